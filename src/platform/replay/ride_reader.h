// Reads a ride file that may come from anywhere: every length, count and value is held to
// RideLimits before it is believed, and a refusal says what was wrong and where. Frames come
// one at a time into the caller's frame, so reading holds no more than the file and a frame.
// It plays nothing; a replay feeds what it reads into an engine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/replay/ride_bytes.h"
#include "platform/replay/ride_recording.h"

namespace engine {

class RideReader {
  public:
    // Reads the header of `bytes`, which must outlive the reader; check ok() and error().
    explicit RideReader(std::string_view bytes);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const RideHeader& header() const { return header_; }

    // The next frame into `frame` (its vectors reused); false at the end of the frames or on
    // a refusal (error() then says why).
    bool Next(RideFrame& frame);
    // Every frame read and the file ends with the last one.
    bool done() const { return ok() && read_ == header_.frames && quiet_ == 0; }
    std::uint64_t framesRead() const { return read_; }

  private:
    bool Fail(const std::string& what);
    bool FailFrame(const char* what);  // names the frame being read
    bool ReadHeader();
    bool ReadScreen(RideScreen& screen);
    bool ReadFields(RideFrame& frame, std::uint32_t fields);

    ByteReader in_;
    std::string error_;
    RideHeader header_;
    std::uint64_t read_ = 0;
    std::uint64_t quiet_ = 0;  // frames still to come of the current run
    double gameSeconds_ = 0;
    double lastDelta_ = 0;
    std::uint32_t lastMicros_ = 0;
    InputState lastInput_;
};

// The outcome of checking a whole file: the header when every frame is sound, else why not.
struct RideCheck {
    std::optional<RideHeader> header;
    std::string error;
};

// Reads the file through to its end (nothing kept but the header).
RideCheck CheckRide(std::string_view bytes);

// The whole ride in memory, for tests and tools; refused like CheckRide, and when it has
// more than RideLimits::MaxHeldFrames frames.
std::optional<RideRecording> ReadWholeRide(std::string_view bytes, std::string& error);

}  // namespace engine
