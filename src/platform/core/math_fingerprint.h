// A fingerprint of the math a ride depends on: per function, a hash of its results' bits over a
// fixed table of inputs. Every build must give the same fingerprint, and the native tests and
// the page each compare theirs with one recorded table. It checks sameness, not accuracy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct MathFingerprint {
    std::string name;  // "sin", "pow", "ease", "quat", ...
    std::uint64_t hash = 0;
};

std::vector<MathFingerprint> MathFingerprints();

// The fingerprints as one JSON object of 16-digit hex strings: {"sin":"0123456789abcdef",...}.
std::string MathFingerprintJson();

}  // namespace engine
