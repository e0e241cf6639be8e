/*
 * Hashes the results of the engine's math over fixed inputs, so that builds can be compared by one
 * number for each function. MathFingerprints makes the input list once and shares it between
 * OfOne, OfTwo and OfRotations, while OfEases and OfPunches walk grids of their own. Each helper
 * starts a fresh BitHash, so a difference points to the function it came from. The grids, the
 * steps and the order of Add calls are part of the result: after a change to them, hashes no
 * longer compare with earlier ones.
 */
#include "platform/core/math_fingerprint.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/core/exact_math.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/punch_wave.h"

namespace engine {

namespace {

// FNV-1a over the results' bits, every NaN counted as one: a NaN's sign and payload are the
// one thing IEEE leaves to the machine (x86-64 and WebAssembly do differ there).
class BitHash {
  public:
    // Works on bits, not values, so 0.0 and -0.0 hash differently although they compare equal.
    void Add(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        // Only a NaN differs from itself.
        if (v != v) bits = 0x7fc00000u;
        for (int b = 0; b < 4; ++b) {
            // Shifting takes the lowest byte first on every machine, whatever its own byte order
            // in memory.
            hash_ ^= (bits >> (8 * b)) & 0xffu;
            hash_ *= 0x100000001b3u;
        }
    }
    void Add(Vec3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(Quat q) {
        Add(q.x);
        Add(q.y);
        Add(q.z);
        Add(q.w);
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325u;
};

// The inputs: the edges (zeros, the smallest and largest floats, infinities, NaN), a grid over
// [-20, 20] in hundredths, and bit patterns spread over every exponent.
std::vector<float> Inputs() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::vector<float> in = {0.0f,
                             -0.0f,
                             std::numeric_limits<float>::denorm_min(),
                             -std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::max(),
                             -std::numeric_limits<float>::max(),
                             inf,
                             -inf,
                             std::numeric_limits<float>::quiet_NaN(),
                             1.0f,
                             -1.0f,
                             Pi / 2,
                             Pi,
                             2 * Pi};
    // Each value is divided from a whole number; adding 0.01 again and again would pile up
    // rounding errors.
    for (int i = -2000; i <= 2000; ++i)
        in.push_back(static_cast<float>(i) / 100);
    // A fixed seed and integer shifts give the same 2048 patterns in each run. The seed must not
    // be zero, since these shifts would then give zero for ever.
    std::uint32_t state = 0x9e3779b9u;
    for (int i = 0; i < 2048; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        float f = 0;
        std::memcpy(&f, &state, sizeof f);
        in.push_back(f);
    }
    return in;
}

std::uint64_t OfOne(const std::vector<float>& in, const std::function<float(float)>& f) {
    BitHash h;
    for (float x : in)
        h.Add(f(x));
    return h.value();
}

// Pairs: every 7th input against every 61st, so each kind of edge meets each other kind.
std::uint64_t OfTwo(const std::vector<float>& in, const std::function<float(float, float)>& f) {
    BitHash h;
    // The list has 15 + 4001 + 2048 = 6064 inputs, so the steps leave 867 times 100 pairs instead
    // of nearly 37 million.
    for (std::size_t i = 0; i < in.size(); i += 7)
        for (std::size_t j = 0; j < in.size(); j += 61)
            h.Add(f(in[i], in[j]));
    return h.value();
}

std::uint64_t OfEases() {
    BitHash h;
    // Goes through the enum by number: an ease added between these two joins the hash and changes
    // it, and one added after OutBounce is not covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutBounce); ++e)
        for (int i = -8; i <= 1032; ++i)
            h.Add(Evaluate(static_cast<Ease>(e), i / 1024.0f));
    return h.value();
}

std::uint64_t OfPunches() {
    BitHash h;
    for (int swings : {1, 2, 5, 10, 37})
        for (float elasticity : {0.0f, 0.35f, 1.0f})
            for (int i = 0; i <= 256; ++i)
                h.Add(PunchWave(i / 256.0f, swings, elasticity));
    return h.value();
}

// Rotations as the ride turns things: Euler angles both ways, slerps and angles between them.
std::uint64_t OfRotations(const std::vector<float>& in) {
    BitHash h;
    for (int i = -36; i <= 36; ++i) {
        // Runs from -359.75 to 360.25 degrees; the added quarter keeps the angles off the exact
        // multiples of ten.
        const float a = i * 10.0f + 0.25f;
        const Quat q = Quat::Euler(a, a * 0.5f - 7, 90 - a);
        h.Add(q);
        h.Add(q.EulerAngles());
        // The axis is not of unit length, so the scaling inside AngleAxis is covered too.
        const Quat r = Quat::AngleAxis(a * 3, {0.2f, 1, -0.4f});
        h.Add(r);
        h.Add(Quat::Angle(q, r));
        // Both ends are included, as are points close to them.
        for (float t : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f})
            h.Add(Quat::Slerp(q, r, t));
    }
    // Raw inputs, bit patterns among them, serve as the Z angle alone and also exercise the wrap
    // into [0, 360).
    for (std::size_t i = 0; i < in.size(); i += 13)
        h.Add(Quat::Euler(0, 0, in[i]).EulerAngles());
    return h.value();
}

}  // namespace

std::vector<MathFingerprint> MathFingerprints() {
    const std::vector<float> in = Inputs();
    return {
        {"sin", OfOne(in, exact::Sin)},
        {"cos", OfOne(in, exact::Cos)},
        {"tan", OfOne(in, exact::Tan)},
        {"asin", OfOne(in, exact::Asin)},
        {"acos", OfOne(in, exact::Acos)},
        {"atan2", OfTwo(in, exact::Atan2)},
        {"exp", OfOne(in, exact::Exp)},
        {"exp2", OfOne(in, exact::Exp2)},
        {"log", OfOne(in, exact::Log)},
        {"pow", OfTwo(in, exact::Pow)},
        {"ease", OfEases()},
        {"punch", OfPunches()},
        {"quat", OfRotations(in)},
    };
}

std::string MathFingerprintJson() {
    std::string json = "{";
    for (const MathFingerprint& f : MathFingerprints()) {
        // Sixteen hex digits and the closing zero; padding with zeros gives every hash the same
        // width.
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(f.hash));
        // The text starts as "{", so a size above 1 means an entry is already there and needs a
        // comma after it.
        if (json.size() > 1) json += ",";
        // Names go in without escaping, which holds while they are plain words like those in
        // MathFingerprints.
        json += "\"" + f.name + "\":\"" + hex + "\"";
    }
    return json + "}";
}

}  // namespace engine
