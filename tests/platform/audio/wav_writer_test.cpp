// The WAV writer as a player program reads its files: the RIFF header's fields for the clip's
// format, the clip's samples as little-endian 16-bit values in order, and a written file
// holding exactly the encoded bytes.
#include "platform/audio/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;

// Builds the value from its highest byte down, so the byte at `at` ends up lowest: 22050 is stored
// as 0x22 0x56 and read back as 0x56, then 0x5622. `bytes` may be at most 4, the width of the
// result, and the caller must know the range lies inside `b`, since the index is not checked.
std::uint32_t Read(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + std::size_t(i)];
    return v;
}

std::string TagAt(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + long(at), b.begin() + long(at) + 4);
}

// The samples of all channels share one list, so the length divides by channels before rate: 6
// samples in 2 channels at 44100 are 3 frames, or 3/44100 s. Neither divisor may be zero.
AudioClip Small(int rate, int channels, std::vector<float> samples) {
    AudioClip c;
    c.name = "small";
    c.sampleRate = rate;
    c.channels = channels;
    c.samples = engine::PcmSamples(samples);
    c.length = float(c.samples.size()) / float(channels) / float(rate);
    return c;
}

struct Format {
    int rate;
    int channels;
    std::size_t samples;
};

class WavHeader : public testing::TestWithParam<Format> {};

TEST_P(WavHeader, DescribesTheClip) {
    const Format f = GetParam();
    const std::vector<std::uint8_t> b =
        engine::EncodeWav(Small(f.rate, f.channels, std::vector<float>(f.samples, 0.25f)));
    const std::uint32_t data = std::uint32_t(f.samples * 2);
    // Fatal on a mismatch, because the reads below index up to byte 43 unchecked.
    ASSERT_EQ(b.size(), 44 + data);
    EXPECT_EQ(TagAt(b, 0), "RIFF");
    EXPECT_EQ(Read(b, 4, 4), 36 + data);
    EXPECT_EQ(TagAt(b, 8), "WAVE");
    EXPECT_EQ(TagAt(b, 12), "fmt ");
    EXPECT_EQ(Read(b, 16, 4), 16u);
    EXPECT_EQ(Read(b, 20, 2), 1u);  // PCM
    EXPECT_EQ(Read(b, 22, 2), std::uint32_t(f.channels));
    EXPECT_EQ(Read(b, 24, 4), std::uint32_t(f.rate));
    EXPECT_EQ(Read(b, 28, 4), std::uint32_t(f.rate * f.channels * 2));
    EXPECT_EQ(Read(b, 32, 2), std::uint32_t(f.channels * 2));
    EXPECT_EQ(Read(b, 34, 2), 16u);
    EXPECT_EQ(TagAt(b, 36), "data");
    EXPECT_EQ(Read(b, 40, 4), data);
}

// The format with 0 samples pins the empty clip: a bare 44-byte header, with 36 in the RIFF size
// and 0 in the data size.
INSTANTIATE_TEST_SUITE_P(Formats, WavHeader,
                         testing::Values(Format{22050, 1, 5}, Format{44100, 2, 6},
                                         Format{8000, 1, 0}, Format{48000, 2, 1000}));

TEST(WavWriter, SamplesFollowTheHeaderLittleEndianInOrder) {
    const std::vector<std::uint8_t> b =
        engine::EncodeWav(Small(22050, 1, {0.0f, 1.0f, -1.0f, 2.0f, -0.25f}));
    ASSERT_EQ(b.size(), 44u + 10u);
    // Full scale is 32767 both ways, 2.0 is held to it, and -0.25 gives -8191.75, which must round
    // to -8192 where truncation would give -8191.
    const std::int16_t expected[] = {0, 32767, -32767, 32767, -8192};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(std::int16_t(Read(b, 44 + 2 * i, 2)), expected[i]) << "sample " << i;
}

TEST(WavWriter, WritesTheEncodedBytesAndReportsAFolderThatIsNotThere) {
    const AudioClip clip = Small(22050, 1, {0.1f, -0.2f, 0.3f});
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "beetle-wav-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "small.wav").string();
    ASSERT_TRUE(engine::WriteWav(clip, path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> read((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    EXPECT_EQ(read, engine::EncodeWav(clip));
    std::filesystem::remove_all(dir);
    // The folder was just removed, so neither it nor `missing` exists and the write has nowhere to
    // go.
    EXPECT_FALSE(engine::WriteWav(clip, (dir / "missing" / "small.wav").string()));
}

}  // namespace
