/*
 * Hashes a ride as if it had ended early by finishing its frames into a complete file; a finished
 * file's first frames are decoded and written again for this.
 */
#include "platform/replay/ride_prefix_hash.h"

#include <utility>

#include "platform/core/sha256.h"
#include "platform/replay/ride_reader.h"

namespace engine {

// Both arguments are copies, so a recorder can pass its live writer and go on adding frames to its
// own.
std::string RidePrefixHash(RideHeader header, RideWriter written) {
    header.finalScore = 0;
    return DigestHex(Sha256(written.Finish(std::move(header))));
}

std::optional<std::string> RidePrefixHashOfFile(std::string_view file, std::uint64_t frames) {
    RideReader reader(file);
    if (!reader.ok() || frames > reader.header().frames) return std::nullopt;
    RideWriter writer;
    RideFrame frame;
    for (std::uint64_t i = 0; i < frames; ++i) {
        if (!reader.Next(frame)) return std::nullopt;
        writer.Add(frame);
    }
    return RidePrefixHash(reader.header(), std::move(writer));
}

}  // namespace engine
