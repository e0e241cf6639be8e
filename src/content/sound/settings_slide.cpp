// The settings bar's two swishes: air through a band that glides with a soft tone, up as the
// bar slides out and down as it slides back, each landing on a small tick where the bar stops.
#include <cmath>
#include <cstdint>

#include "content/sound/bell.h"
#include "content/sound/low_pass.h"
#include "content/sound/mix.h"
#include "content/sound/noise.h"
#include "content/sound/oscillator.h"
#include "content/sound/sweep.h"
#include "content/sound/ui_clips.h"

namespace beetle::sound {

namespace {

struct Slide {
    double fromHz;  // the tone's glide
    double toHz;
    double tickHz;  // the stop
    std::uint32_t seed;
};

constexpr double Length = 0.3;
constexpr double Travel = 0.2;  // seconds the bar moves before it stops

Samples SlideSound(const Slide& slide) {
    const std::size_t n = SampleCount(Length);
    Samples out(n, 0.0f);
    Oscillator tone(Wave::Triangle);
    Noise noise(slide.seed);
    LowPass upper;
    LowPass smooth;
    LowPass lower;
    LowPass soften;
    for (std::size_t i = 0; i < n; ++i) {
        const double s = TimeOf(i);
        const double t = std::min(1.0, s / Travel);
        const double hz = ExpSweep(slide.fromHz, slide.toHz, t);
        // Swells as the bar gathers speed and eases away as it slows to its stop.
        const double swell = s < Travel ? std::sin(Pi * std::pow(t, 0.8)) : 0.0;
        const float x = noise.Next();
        // Above the low edge, then two poles on top, so the air is a breath, not a hiss.
        const float top = static_cast<float>(hz * 3);
        const float high = x - lower.Process(x, static_cast<float>(hz * 1.2));
        const float air = smooth.Process(upper.Process(high, top), top);
        const float v = 0.6f * soften.Process(tone.Next(hz), 2500) + 0.6f * air;
        out[i] = v * static_cast<float>(swell * swell);
    }
    const Samples tick =
        Bell(slide.tickHz, Length - Travel + 0.02, {{1, 1.0f, 0.03}, {2.4, 0.3f, 0.012}}, 0.002);
    AddInto(out, tick, 0.45f, SampleCount(Travel - 0.02));
    ScaleToPeak(out, 0.7f);
    FadeEdges(out, 0.005);
    return out;
}

}  // namespace

Samples SlideOut() {
    return SlideSound({420, 900, 1320, 0x0BE4u});
}

Samples SlideIn() {
    return SlideSound({900, 420, 660, 0xC105u});
}

}  // namespace beetle::sound
