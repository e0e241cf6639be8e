// "The ride's hash" a reward token is signed over: SHA-256 of the ride file the recording
// would be had the ride ended after its first `frames` frames, stating a score of 0. The
// recorder takes it as a reward comes; the server takes it again from the finished file.
// It signs nothing and judges nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/replay/ride_recording.h"
#include "platform/replay/ride_writer.h"

namespace engine {

// The hash (64 hex digits) of `header` (its stated score taken as 0) and the frames written.
std::string RidePrefixHash(RideHeader header, RideWriter written);
// The same from a finished file's header and its first `frames` frames; none when the file is
// refused or has fewer frames.
std::optional<std::string> RidePrefixHashOfFile(std::string_view file, std::uint64_t frames);

}  // namespace engine
