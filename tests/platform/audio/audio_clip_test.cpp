// A clip's samples as 16-bit PCM: a synthesised float becomes the nearest step of 32767,
// clamped to full scale, NaN to silence, and reads back within half a step.
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct Conversion {
    float in;
    std::int16_t out;
};

class PcmSample : public testing::TestWithParam<Conversion> {};

TEST_P(PcmSample, IsClampedAndRounded) {
    EXPECT_EQ(engine::PcmSample(GetParam().in), GetParam().out) << GetParam().in;
}

INSTANTIATE_TEST_SUITE_P(Values, PcmSample,
                         testing::Values(Conversion{0.0f, 0}, Conversion{1.0f, 32767},
                                         Conversion{-1.0f, -32767}, Conversion{0.5f, 16384},
                                         Conversion{-0.5f, -16384}, Conversion{1.5f, 32767},
                                         Conversion{-7.0f, -32767}, Conversion{1e-6f, 0},
                                         Conversion{std::nanf(""), 0}));

TEST(PcmSamples, KeepTheOrderAndReadBackWithinHalfAStep) {
    const std::vector<float> in{0.0f, 0.123f, -0.9f, 0.5f, -0.001f};
    const std::vector<std::int16_t> pcm = engine::PcmSamples(in);
    ASSERT_EQ(pcm.size(), in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(pcm[i], engine::PcmSample(in[i])) << i;
        EXPECT_NEAR(engine::SampleValue(pcm[i]), in[i], 0.5f / 32767) << i;
    }
    EXPECT_FLOAT_EQ(engine::SampleValue(32767), 1.0f);
    EXPECT_FLOAT_EQ(engine::SampleValue(-32767), -1.0f);
}

}  // namespace
