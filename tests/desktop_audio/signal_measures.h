// Plain measures of a stretch of recorded sound: level, and how often the wave crosses zero,
// which scales with the pitch a clip is played at. No filtering and no spectra.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace desktop_audio {

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

inline Span Seconds(int rate, double from, double to) {
    return {static_cast<std::size_t>(std::max(from, 0.0) * rate),
            static_cast<std::size_t>(std::max(to, 0.0) * rate)};
}

inline double Rms(const std::vector<float>& s, Span span) {
    span.end = std::min(span.end, s.size());
    if (span.begin >= span.end) return 0;
    double sum = 0;
    for (std::size_t i = span.begin; i < span.end; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(span.end - span.begin));
}

inline float Peak(const std::vector<float>& s, Span span) {
    float peak = 0;
    for (std::size_t i = span.begin; i < std::min(span.end, s.size()); ++i)
        peak = std::max(peak, std::abs(s[i]));
    return peak;
}

// Upward zero crossings per second: a tone's frequency, a mix's rough one. A crossing counts
// once the wave has gone from below -hysteresis to above it, so dither and the wobble of a
// slow slope near zero do not count as many.
inline double CrossingRate(const std::vector<float>& s, Span span, int rate,
                           float hysteresis = 0.005f) {
    span.end = std::min(span.end, s.size());
    if (span.begin + 1 >= span.end) return 0;
    int ups = 0;
    bool low = false;
    for (std::size_t i = span.begin; i < span.end; ++i) {
        if (s[i] < -hysteresis) low = true;
        if (low && s[i] > hysteresis) {
            ++ups;
            low = false;
        }
    }
    return ups * static_cast<double>(rate) / static_cast<double>(span.end - span.begin);
}

// The first and one past the last sample louder than the threshold; {0, 0} when none is.
inline Span Heard(const std::vector<float>& s, float threshold) {
    const auto loud = [threshold](float v) { return std::abs(v) > threshold; };
    const auto first = std::find_if(s.begin(), s.end(), loud);
    if (first == s.end()) return {};
    const auto last = std::find_if(s.rbegin(), s.rend(), loud);
    return {static_cast<std::size_t>(first - s.begin()), static_cast<std::size_t>(s.rend() - last)};
}

// Stretches louder than the threshold, split where it stays quiet for at least gap samples.
inline std::vector<Span> Bursts(const std::vector<float>& s, float threshold, std::size_t gap) {
    std::vector<Span> out;
    std::size_t quiet = gap;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::abs(s[i]) <= threshold) {
            ++quiet;
            continue;
        }
        if (quiet >= gap || out.empty())
            out.push_back({i, i + 1});
        else
            out.back().end = i + 1;
        quiet = 0;
    }
    return out;
}

// The middle of a span, trimmed by a share at each end, past the onset and release.
inline Span Middle(Span span, double trim) {
    const auto cut = static_cast<std::size_t>(static_cast<double>(span.end - span.begin) * trim);
    return {span.begin + cut, span.end - cut};
}

}  // namespace desktop_audio
