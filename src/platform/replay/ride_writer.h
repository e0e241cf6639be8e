// Writes a ride frame by frame into the compact file (docs/ride-recording.md): each frame
// against the one before, runs of frames with nothing new as one count. It checks nothing:
// what it is given comes from the engine's own frames.
#pragma once

#include <cstdint>
#include <string>

#include "platform/replay/ride_bytes.h"
#include "platform/replay/ride_recording.h"

namespace engine {

class RideWriter {
  public:
    void Add(const RideFrame& frame);
    // The whole file: the header (its frame count set to the frames added) and the frames.
    std::string Finish(RideHeader header);

    std::uint64_t frames() const { return frames_; }
    std::size_t size() const { return out_.bytes().size(); }

  private:
    void FlushQuiet();

    ByteWriter out_;
    std::uint64_t frames_ = 0;
    std::uint64_t quiet_ = 0;  // frames like the last, not yet written
    double lastDelta_ = 0;
    std::uint32_t lastMicros_ = 0;
    InputState lastInput_;
};

// The header alone, as the file starts with it.
void WriteRideHeader(ByteWriter& out, const RideHeader& header);

}  // namespace engine
