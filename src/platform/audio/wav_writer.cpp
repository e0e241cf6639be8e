/*
 * Builds a WAV file in memory and, on request, writes it out in one go. EncodeWav lays down the
 * header fields in file order through Tag and Put, then the samples; WriteWav saves those bytes.
 */
#include "platform/audio/wav_writer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace engine {

namespace {

// Lowest byte first, whatever the machine's own order: 0x1234 in 2 bytes becomes 34 12.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The array of 5 is four letters and the closing zero, so a tag of another length does not
// compile.
void Tag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
    const auto channels = static_cast<std::uint32_t>(std::max(clip.channels, 1));
    const auto rate = static_cast<std::uint32_t>(std::max(clip.sampleRate, 1));
    const std::vector<std::int16_t>& samples = clip.Samples();
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    Tag(out, "RIFF");
    // The size leaves out the tag and the size field itself: 44 - 8 = 36.
    Put(out, 36 + dataBytes, 4);
    Tag(out, "WAVE");
    Tag(out, "fmt ");
    Put(out, 16, 4);  // format chunk size
    Put(out, 1, 2);   // PCM
    Put(out, channels, 2);
    Put(out, rate, 4);
    // For 44100 Hz stereo, 44100 * 2 * 2 = 176400.
    Put(out, rate * channels * 2, 4);  // bytes a second
    Put(out, channels * 2, 2);         // bytes a frame
    Put(out, 16, 2);                   // bits a sample
    Tag(out, "data");
    Put(out, dataBytes, 4);
    for (const std::int16_t s : samples)
        Put(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

bool WriteWav(const AudioClip& clip, const std::string& path) {
    const std::vector<std::uint8_t> bytes = EncodeWav(clip);
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return false;
    // Closing can fail as buffered bytes are flushed, so its result counts too. release() keeps
    // Closer from closing the file again.
    return std::fclose(file.release()) == 0;
}

}  // namespace engine
