/*
 * Works in place on whole buffers, apart from the peak reading and the single-sample limiter.
 * Scaling measures the buffer first, so it belongs after the last voice is added.
 */
#include "content/sound/mix.h"

#include <algorithm>
#include <cmath>

namespace beetle::sound {

void AddInto(Samples& dst, const Samples& src, float gain, std::size_t offset) {
    for (std::size_t i = 0; i < src.size() && offset + i < dst.size(); ++i)
        dst[offset + i] += src[i] * gain;
}

void AddWrapped(Samples& dst, const Samples& src, float gain, std::size_t offset) {
    if (dst.empty()) return;
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[(offset + i) % dst.size()] += src[i] * gain;
}

float Peak(const Samples& s) {
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

void ScaleToPeak(Samples& s, float peak) {
    const float now = Peak(s);
    // Silence would divide by zero.
    if (now <= 0) return;
    const float gain = peak / now;
    for (float& v : s)
        v *= gain;
}

float SoftLimit(float x, float knee, float ceiling) {
    const float m = std::fabs(x);
    if (m <= knee) return x;
    const float room = ceiling - knee;
    // The tanh has slope 1 at the knee, so the curve joins without a corner. With knee 0.75 and
    // ceiling 0.9, an input of 0.9 gives about 0.864.
    const float out = knee + room * std::tanh((m - knee) / room);
    return x < 0 ? -out : out;
}

void SoftLimit(Samples& s, float knee, float ceiling) {
    for (float& v : s)
        v = SoftLimit(v, knee, ceiling);
}

void FadeEdges(Samples& s, double seconds) {
    // Capping at half the buffer keeps the two fades from overlapping in a very short clip.
    const std::size_t n = std::min(SampleCount(seconds), s.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(0.5 - 0.5 * std::cos(Pi * static_cast<double>(i) / n));
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

void StartLoopAtZero(Samples& s, std::size_t window) {
    if (s.size() < 2) return;
    std::size_t best = 0;
    float bestLevel = 2;
    for (std::size_t i = 0; i < std::min(window, s.size()); ++i) {
        // For i = 0 this is the last sample, which the loop plays just before the first. If no
        // crossing is found, best stays 0 and nothing moves.
        const float before = s[(i + s.size() - 1) % s.size()];
        if (before < 0 && s[i] >= 0 && s[i] < bestLevel) {
            best = i;
            bestLevel = s[i];
        }
    }
    std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(best), s.end());
}

}  // namespace beetle::sound
