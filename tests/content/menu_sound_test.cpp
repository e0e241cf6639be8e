// The menu's and the result screen's sounds as a listener would judge them, beyond what every
// clip must be: the settings bar's swish rises as it opens and falls as it closes, the mark
// whistles down before it lands, the click and the gain are over almost at once (a run of
// gains stays a sparkle), and the menu music is quieter than the effects and even, without
// gaps or bursts, all the way round its loop.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "content/sound/samples.h"
#include "content/sound/ui_clips.h"

namespace {

using beetle::sound::SampleCount;
using beetle::sound::Samples;

double Rms(const Samples& s, double from, double to) {
    const std::size_t a = SampleCount(from);
    const std::size_t b = std::min(SampleCount(to), s.size());
    double sum = 0;
    for (std::size_t i = a; i < b; ++i)
        sum += double(s[i]) * s[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

// Sign changes per second between two moments: a rough pitch.
double CrossingRate(const Samples& s, double from, double to) {
    const std::size_t a = SampleCount(from);
    const std::size_t b = std::min(SampleCount(to), s.size());
    int crossings = 0;
    for (std::size_t i = a + 1; i < b; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    return crossings * double(beetle::sound::SampleRate) / double(b - a);
}

struct Glide {
    const char* name;
    Samples (*make)();
    double early[2];  // seconds
    double late[2];
    double rise;  // late crossings over early ones: above 1 rises, below falls
};

void PrintTo(const Glide& g, std::ostream* os) {
    *os << g.name;
}

class GlidingClip : public testing::TestWithParam<Glide> {};

TEST_P(GlidingClip, MovesItsPitchTheWayTheMotionGoes) {
    const Glide& g = GetParam();
    const Samples s = g.make();
    const double early = CrossingRate(s, g.early[0], g.early[1]);
    const double late = CrossingRate(s, g.late[0], g.late[1]);
    const double ratio = late / early;
    if (g.rise > 1) {
        EXPECT_GT(ratio, g.rise) << "early " << early << " late " << late;
    } else {
        EXPECT_LT(ratio, g.rise) << "early " << early << " late " << late;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, GlidingClip,
    testing::Values(Glide{"SettingsOpen", beetle::sound::SlideOut, {0, 0.07}, {0.2, 0.3}, 1.6},
                    Glide{"SettingsClose", beetle::sound::SlideIn, {0, 0.07}, {0.2, 0.3}, 0.75},
                    Glide{"BonusFalls", beetle::sound::BonusDrop, {0.01, 0.05}, {0.1, 0.15}, 0.5}),
    [](const testing::TestParamInfo<Glide>& i) { return std::string(i.param.name); });

struct Short {
    const char* name;
    Samples (*make)();
    double body;  // seconds that carry the sound
};

void PrintTo(const Short& c, std::ostream* os) {
    *os << c.name;
}

class ShortClip : public testing::TestWithParam<Short> {};

TEST_P(ShortClip, IsOverAlmostAtOnce) {
    const Short& c = GetParam();
    const Samples s = c.make();
    const double end = double(s.size()) / beetle::sound::SampleRate;
    EXPECT_LE(end, 0.2) << "a quick run of them must not smear";
    EXPECT_GT(Rms(s, 0, c.body), 4 * Rms(s, c.body, end));
}

INSTANTIATE_TEST_SUITE_P(Sounds, ShortClip,
                         testing::Values(Short{"Click", beetle::sound::ButtonClick, 0.02},
                                         Short{"Gain", beetle::sound::GainTink, 0.06}),
                         [](const testing::TestParamInfo<Short>& i) {
                             return std::string(i.param.name);
                         });

TEST(Sounds, TheMenuMusicSitsUnderTheEffectsAndStaysEvenRoundItsLoop) {
    const Samples music = beetle::sound::MenuMusic();
    float peak = 0;
    for (float v : music)
        peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, 0.5f);
    const double length = double(music.size()) / beetle::sound::SampleRate;
    const double whole = Rms(music, 0, length);
    for (double at = 0; at + 0.5 <= length; at += 0.5) {
        const double half = Rms(music, at, at + 0.5);
        EXPECT_GT(half, 0.5 * whole) << "a gap at " << at << " s";
        EXPECT_LT(half, 2.0 * whole) << "a burst at " << at << " s";
    }
}

}  // namespace
