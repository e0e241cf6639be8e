// The game's synthesised sounds as a listener would judge them: each clip is there in its
// format and length, audible but never past 0.9, clean at its edges, the loops join without
// a click, the crash is noise where the chime is tone, the jump and the jingle rise, the
// engine hum stays low, and the same clip comes out the same every time. Setting
// BEETLE_SOUND_DIR makes the export test leave every clip there as a WAV file to listen to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/sound_bank.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/wav_writer.h"

namespace {

using engine::AudioClip;
using Samples = std::vector<float>;

// Checks the synthesised clips by measuring their samples instead of comparing them with stored
// recordings. The whole set is synthesised once, on first use, and shared read-only by the tests,
// which look clips up by name and pass them to small measures of loudness, zero crossings and
// spectrum. One table row per clip drives the parameterised tests, and single tests cover the set
// as a whole. The last tests turn to registration with an audio system, where a clip is made only
// once it is asked for, and to WAV export.
const std::vector<AudioClip>& Clips() {
    static const std::vector<AudioClip> clips = beetle::SynthesiseSounds();
    return clips;
}

// A missing name records a failure but does not stop the test, so the caller goes on with an empty
// clip. Tests that index samples therefore assert a size first.
const AudioClip& ClipNamed(const std::string& name) {
    for (const AudioClip& c : Clips())
        if (c.name == name) return c;
    // Static, because the function returns a reference that must outlive the call.
    static const AudioClip none;
    ADD_FAILURE() << "no clip " << name;
    return none;
}

// The clip's samples as the synthesis made them, before they were kept as 16-bit PCM.
Samples Floats(const AudioClip& c) {
    Samples s;
    s.reserve(c.samples.size());
    for (const std::int16_t v : c.samples)
        s.push_back(engine::SampleValue(v));
    return s;
}

// Root mean square over [from, to), summed in double so that long clips lose little precision. An
// empty range gives 0 instead of dividing by zero.
float Rms(const Samples& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return to > from ? float(std::sqrt(sum / double(to - from))) : 0.0f;
}

// Sign changes per second over [from, to).
double ZeroCrossingRate(const AudioClip& c, std::size_t from, std::size_t to) {
    // Zero counts as positive, so -1, 0, 1 is one crossing, not two. A plain tone crosses twice a
    // period: 440 Hz gives about 880 a second. The range must not be empty, since its length is
    // the divisor.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((c.samples[i - 1] < 0) != (c.samples[i] < 0)) ++crossings;
    return crossings * double(c.sampleRate) / double(to - from);
}

// The power in each bin of a Hann-windowed frame, by a plain DFT (tests need no speed).
std::vector<double> PowerSpectrum(const Samples& s, std::size_t from, std::size_t n) {
    const double pi = 3.14159265358979323846;
    // Bin k stands for k * sampleRate / n Hz. Bin 0, the constant offset, stays 0 and callers
    // start at 1. The caller must make sure that from + n lies within the samples.
    std::vector<double> power(n / 2);
    for (std::size_t k = 1; k < n / 2; ++k) {
        double re = 0;
        double im = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // The weight is 0 at the frame's start and 1 at its middle. Without this fade, a tone
            // that doesn't fit a whole number of cycles would spill over many bins and look more
            // like noise.
            const double w = 0.5 - 0.5 * std::cos(2 * pi * double(i) / double(n));
            const double a = 2 * pi * double(k * i) / double(n);
            re += w * s[from + i] * std::cos(a);
            im -= w * s[from + i] * std::sin(a);
        }
        power[k] = re * re + im * im;
    }
    return power;
}

// Geometric over arithmetic mean of the power, averaged over the loud frames: near 1 for
// noise, near 0 for a few clean tones.
double SpectralFlatness(const AudioClip& c) {
    // At 22050 Hz a frame is about 23 ms and a bin about 43 Hz wide. A last part shorter than a
    // frame is left out.
    constexpr std::size_t n = 512;
    const Samples s = Floats(c);
    double total = 0;
    int frames = 0;
    for (std::size_t from = 0; from + n <= s.size(); from += n) {
        // Quiet frames say little about the sound's character, and a fully silent one would make
        // the division below a division by zero.
        if (Rms(s, from, from + n) < 0.02f) continue;
        const std::vector<double> p = PowerSpectrum(s, from, n);
        double logSum = 0;
        double sum = 0;
        for (std::size_t k = 1; k < p.size(); ++k) {
            // The tiny addition keeps the logarithm finite for a bin with no power.
            logSum += std::log(p[k] + 1e-12);
            sum += p[k];
        }
        const double bins = double(p.size() - 1);
        // The mean of the logs, raised back, is the geometric mean. Two bins of power 1 and 1 give
        // 1; 1 and 0.0001 give 0.01 / 0.5, about 0.02.
        total += std::exp(logSum / bins) / (sum / bins);
        ++frames;
    }
    return frames ? total / frames : 0;
}

struct Expect {
    const char* name;
    float minSeconds;
    float maxSeconds;
    bool loop;
    float minRms;
};

// The names also become test names, so they must be unique and made of letters and digits. A new
// clip needs a row here, or the test of the exact set fails.
constexpr Expect Table[] = {
    {"CarEngine", 0.95f, 1.05f, true, 0.15f},
    {"Swipe", 0.15f, 0.25f, false, 0.08f},
    {"Jump", 0.3f, 0.4f, false, 0.12f},
    {"Crash", 0.5f, 0.7f, false, 0.1f},
    {"LevelUp", 0.9f, 1.1f, false, 0.1f},
    {"Diamond", 0.25f, 0.35f, false, 0.05f},
    {"RideMusic", 8.0f, 16.0f, true, 0.05f},
    {"MenuMusic", 6.0f, 10.0f, true, 0.04f},
    {"Click", 0.05f, 0.1f, false, 0.02f},
    {"SettingsOpen", 0.25f, 0.35f, false, 0.05f},
    {"SettingsClose", 0.25f, 0.35f, false, 0.05f},
    {"Gain", 0.12f, 0.25f, false, 0.04f},
    {"Bonus", 0.6f, 0.9f, false, 0.05f},
    {"Double", 1.0f, 1.5f, false, 0.08f},
};

class EveryClip : public testing::TestWithParam<Expect> {};

TEST_P(EveryClip, HasItsFormatAndLength) {
    const Expect& e = GetParam();
    const AudioClip& c = ClipNamed(e.name);
    EXPECT_EQ(c.channels, 1);
    EXPECT_EQ(c.sampleRate, 22050);
    EXPECT_GE(c.length, e.minSeconds);
    EXPECT_LE(c.length, e.maxSeconds);
    // The tolerance of 0.0001 s is about two samples at 22050 Hz.
    EXPECT_NEAR(c.length, float(c.samples.size()) / float(c.sampleRate), 1e-4f);
}

TEST_P(EveryClip, IsAudibleAndNeverPastTheCeiling) {
    const Expect& e = GetParam();
    const Samples s = Floats(ClipNamed(e.name));
    ASSERT_FALSE(s.empty());
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, 0.9f);
    EXPECT_GE(peak, 0.3f);
    EXPECT_GT(Rms(s, 0, s.size()), e.minRms);
}

TEST_P(EveryClip, StartsWithoutAClick) {
    const Samples s = Floats(ClipNamed(GetParam().name));
    ASSERT_GT(s.size(), 10u);
    EXPECT_LT(std::fabs(s.front()), 0.02f);
    // The first steps are small: no jump straight to a loud level.
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_LT(std::fabs(s[i] - s[i - 1]), 0.05f) << "at " << i;
}

TEST_P(EveryClip, EndsWithoutAClickOrJoinsItsStart) {
    const Expect& e = GetParam();
    const Samples s = Floats(ClipNamed(e.name));
    // Even the shortest length the table allows, 0.05 s, is about 1102 samples. The join check
    // below needs some 200 on either side.
    ASSERT_GT(s.size(), 1000u);
    const std::size_t n = s.size();
    if (!e.loop) {
        EXPECT_LT(std::fabs(s.back()), 0.01f);
        return;
    }
    // Played round, the sample after the last is the first: its step and its bend should
    // look like those just around the join, not like a click.
    auto at = [&](long i) { return s[std::size_t((i % long(n) + long(n)) % long(n))]; };
    double meanStep = 0;
    double meanBend = 0;
    constexpr long Around = 200;
    for (long i = -Around; i < Around; ++i) {
        // The bends at 0 and 1 and the step at 0 reach across the join. Counting them would let a
        // click raise the average it is measured against. That leaves 398 terms, the divisor
        // below.
        if (i == 0 || i == 1) continue;
        meanStep += std::fabs(at(i) - at(i - 1));
        meanBend += std::fabs(at(i) - 2 * at(i - 1) + at(i - 2));
    }
    meanStep /= 2 * Around - 2;
    meanBend /= 2 * Around - 2;
    const double joinStep = std::fabs(at(0) - at(-1));
    const double joinBend =
        std::max(std::fabs(at(0) - 2 * at(-1) + at(-2)), std::fabs(at(1) - 2 * at(0) + at(-1)));
    // With a mean step of 0.005 the join may step 0.0201. The small constant matters where the
    // loop is nearly silent at its join and the mean is close to 0. The bend catches a kink where
    // the levels meet but the slope turns sharply.
    EXPECT_LE(joinStep, 4 * meanStep + 1e-4);
    EXPECT_LE(joinBend, 4 * meanBend + 1e-4);
}

TEST_P(EveryClip, ComesOutTheSameEveryTime) {
    const Expect& e = GetParam();
    // A fresh synthesis, compared sample for sample with the shared set, so anything random in it
    // has to start from the same state each time.
    const std::vector<AudioClip> again = beetle::SynthesiseSounds();
    const auto it = std::find_if(again.begin(), again.end(),
                                 [&](const AudioClip& c) { return c.name == e.name; });
    ASSERT_NE(it, again.end());
    EXPECT_EQ(it->samples, ClipNamed(e.name).samples);
}

INSTANTIATE_TEST_SUITE_P(Sounds, EveryClip, testing::ValuesIn(Table),
                         [](const testing::TestParamInfo<Expect>& i) { return i.param.name; });

TEST(Sounds, TheSetIsExactlyTheGamesClips) {
    // Equal counts, with every distinct table name found, leave no room for an extra clip.
    ASSERT_EQ(Clips().size(), std::size(Table));
    for (const Expect& e : Table)
        EXPECT_EQ(ClipNamed(e.name).name, e.name);
}

// At two bytes a sample, the table's longest lengths add up to 33.3 s, or about 1.47 MB at 22050
// Hz.
TEST(Sounds, TheWholeSetStaysUnderThreeMegabytes) {
    std::size_t bytes = 0;
    for (const AudioClip& c : Clips())
        bytes += c.samples.size() * sizeof c.samples[0];
    EXPECT_LT(bytes, 3u * 1024 * 1024);
}

TEST(Sounds, TheCrashIsNoiseWhereTheChimeIsTone) {
    const double crash = SpectralFlatness(ClipNamed("Crash"));
    const double chime = SpectralFlatness(ClipNamed("Diamond"));
    EXPECT_GT(crash, 0.05);
    EXPECT_LT(chime, 0.02);
    // The two limits alone would accept 0.051 against 0.019; this also asks for a clear gap.
    EXPECT_GT(crash, 5 * chime);
}

struct Rise {
    const char* name;
    double factor;  // how much faster the last quarter crosses zero than the first
};

class RisingClip : public testing::TestWithParam<Rise> {};

TEST_P(RisingClip, EndsHigherThanItBegins) {
    const AudioClip& c = ClipNamed(GetParam().name);
    // Whole quarters only: up to three samples at the end are ignored.
    const std::size_t q = c.samples.size() / 4;
    const double first = ZeroCrossingRate(c, 0, q);
    const double last = ZeroCrossingRate(c, 3 * q, 4 * q);
    EXPECT_GT(last, GetParam().factor * first) << "first " << first << " last " << last;
}

INSTANTIATE_TEST_SUITE_P(Sounds, RisingClip,
                         testing::Values(Rise{"Jump", 1.8}, Rise{"LevelUp", 1.8}),
                         [](const testing::TestParamInfo<Rise>& i) { return i.param.name; });

TEST(Sounds, TheEngineHumStaysLowSoAHighPitchIsNotHarsh) {
    // At pitch 2 everything doubles: the hum's energy should sit well below 1.5 kHz.
    const AudioClip& c = ClipNamed("CarEngine");
    const Samples s = Floats(c);
    constexpr std::size_t n = 1024;
    double low = 0;
    double high = 0;
    // Every fourth frame is enough for a steady hum and spares the slow transform.
    for (std::size_t from = 0; from + n <= s.size(); from += 4 * n) {
        const std::vector<double> p = PowerSpectrum(s, from, n);
        // Bins are about 21.5 Hz wide, so bin 69 (1486 Hz) counts as low and bin 70 (1507 Hz) as
        // high.
        for (std::size_t k = 1; k < p.size(); ++k)
            (double(k) * c.sampleRate / n < 1500 ? low : high) += p[k];
    }
    EXPECT_LT(high, 0.01 * low);
}

TEST(Sounds, RegisteringGivesEveryNameAndKeepsWhatIsThere) {
    engine::AudioSystem audio(nullptr);
    auto mine = std::make_shared<AudioClip>();
    mine->name = "Jump";
    // Registered before the game's own sounds, so that RegisterSounds meets a name already taken.
    // This clip has no samples, which is why the check for samples passes over it.
    audio.Register(mine);
    beetle::RegisterSounds(audio);
    for (const Expect& e : Table)
        ASSERT_TRUE(audio.Find(e.name)) << e.name;
    audio.FinishMaking();
    for (const Expect& e : Table)
        if (std::string(e.name) != "Jump") {
            EXPECT_FALSE(audio.Find(e.name)->Samples().empty()) << e.name;
        }
    EXPECT_EQ(audio.Find("Jump"), mine);
}

TEST(Sounds, ARegisteredClipIsMadeFromWhenItIsFirstFoundAndIsTheSynthesisedOne) {
    engine::AudioSystem audio(nullptr);
    beetle::RegisterSounds(audio);
    using State = engine::AudioSystem::ClipState;
    std::vector<std::shared_ptr<const AudioClip>> handedOut;
    for (const AudioClip& made : Clips()) {
        // The state has to be read before Find, because Find is what moves the clip from ToMake to
        // Making.
        EXPECT_EQ(audio.StateOf(made.name), State::ToMake) << made.name;
        handedOut.push_back(audio.Find(made.name));
        ASSERT_TRUE(handedOut.back()) << made.name;
        EXPECT_EQ(handedOut.back()->name, made.name);
        EXPECT_EQ(audio.StateOf(made.name), State::Making) << made.name;
    }
    audio.FinishMaking();
    for (std::size_t i = 0; i < Clips().size(); ++i) {
        const AudioClip& made = Clips()[i];
        const auto found = audio.Find(made.name);
        EXPECT_EQ(found, handedOut[i]) << "the clip handed out is the one filled in: " << made.name;
        EXPECT_EQ(audio.StateOf(made.name), State::Made) << made.name;
        EXPECT_EQ(found->sampleRate, made.sampleRate);
        EXPECT_FLOAT_EQ(found->length, made.length);
        EXPECT_EQ(found->Samples(), made.samples) << made.name;
    }
}

TEST(Sounds, ExportWritesEveryClipAsAWavFile) {
    const char* wanted = std::getenv("BEETLE_SOUND_DIR");
    const std::filesystem::path dir =
        wanted ? std::filesystem::path(wanted)
               : std::filesystem::temp_directory_path() / "beetle-sound-test";
    std::filesystem::create_directories(dir);
    for (const AudioClip& c : Clips()) {
        const std::filesystem::path file = dir / (c.name + ".wav");
        ASSERT_TRUE(engine::WriteWav(c, file.string())) << file;
        // A 44-byte header and two bytes for each mono sample: 22050 samples make 44144 bytes.
        EXPECT_EQ(std::filesystem::file_size(file), 44 + 2 * c.samples.size()) << file;
    }
    // Only the temporary folder is removed; one named by the variable keeps its files.
    if (!wanted) std::filesystem::remove_all(dir);
}

}  // namespace
