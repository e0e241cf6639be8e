/*
 * Fills a clip's samples on first demand and converts between floats and 16-bit PCM.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

const std::vector<std::int16_t>& AudioClip::Samples() const {
    if (samples.empty() && make) {
        // If making throws, make is still set and the next call tries again.
        samples = make();
        make = nullptr;  // a clip that makes no samples is not made again
    }
    return samples;
}

std::int16_t PcmSample(float sample) {
    const float s = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
    // Scaling by 32767 keeps both signs even: -1 gives -32767, and 0.5 rounds to 16384.
    return static_cast<std::int16_t>(std::lround(s * 32767.0f));
}

std::vector<std::int16_t> PcmSamples(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), PcmSample);
    return pcm;
}

float SampleValue(std::int16_t pcm) {
    return static_cast<float>(pcm) / 32767.0f;
}

}  // namespace engine
