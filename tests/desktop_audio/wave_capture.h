// Points OpenAL Soft at its wave-file writer for this test process and reads back what it
// wrote, mixed down to mono floats. OpenAL reads its settings once per process, so one file
// serves every test here; it does not mix or play anything itself.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace desktop_audio {

struct Recording {
    int rate = 0;
    int channels = 0;
    std::vector<float> mono;  // the channels averaged
    double seconds() const { return rate ? static_cast<double>(mono.size()) / rate : 0; }
};

// The file the wave writer overwrites each time a device is opened. Call before any AL call.
inline const std::string& WaveCapturePath() {
    static const std::string path = [] {
        const std::string stem =
            ::testing::TempDir() + "beetle_openal_" + std::to_string(::getpid());
        const std::string wav = stem + ".wav";
        const std::string conf = stem + ".conf";
        std::ofstream(conf) << "[general]\n"
                               "drivers = wave\n"
                               "frequency = 44100\n"
                               "channels = stereo\n"
                               "sample-type = int16\n"
                               "[wave]\n"
                               "file = "
                            << wav << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
        ::setenv("ALSOFT_LOGLEVEL", "0", 1);
        return wav;
    }();
    // Both files go with the process: each test binary run writes a pair of its own.
    static const struct Cleanup {
        std::string wav, conf;
        ~Cleanup() {
            std::error_code ignored;
            std::filesystem::remove(wav, ignored);
            std::filesystem::remove(conf, ignored);
        }
    } cleanup{path, path.substr(0, path.size() - 4) + ".conf"};
    return path;
}

inline std::uint32_t ReadLe(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// 16-bit PCM or 32-bit float, plain or extensible; empty when the file is not such a WAV.
inline Recording ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), {}};
    Recording r;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF") return r;
    int format = 0, bits = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string tag(b.begin() + static_cast<long>(at),
                              b.begin() + static_cast<long>(at) + 4);
        std::size_t size = ReadLe(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (tag == "fmt " && body + 16 <= b.size()) {
            format = static_cast<int>(ReadLe(b, body, 2));
            r.channels = static_cast<int>(ReadLe(b, body + 2, 2));
            r.rate = static_cast<int>(ReadLe(b, body + 4, 4));
            bits = static_cast<int>(ReadLe(b, body + 14, 2));
            // Extensible: the real format opens the sub-format GUID.
            if (format == 0xFFFE && body + 26 <= b.size())
                format = static_cast<int>(ReadLe(b, body + 24, 2));
        } else if (tag == "data") {
            // A writer stopped before it could fill in the size leaves 0 or too much.
            if (size == 0 || body + size > b.size()) size = b.size() - body;
            const int width = bits / 8;
            if (r.channels < 1 || width < 2) return {};
            const std::size_t frame = static_cast<std::size_t>(width * r.channels);
            for (std::size_t f = body; f + frame <= body + size; f += frame) {
                float sum = 0;
                for (int c = 0; c < r.channels; ++c) {
                    const std::size_t s = f + static_cast<std::size_t>(c * width);
                    if (format == 3 && width == 4) {
                        const std::uint32_t raw = ReadLe(b, s, 4);
                        float v;
                        static_assert(sizeof v == sizeof raw);
                        std::memcpy(&v, &raw, sizeof v);
                        sum += v;
                    } else if (format == 1 && width == 2) {
                        sum += static_cast<float>(static_cast<std::int16_t>(ReadLe(b, s, 2))) /
                               32768.0f;
                    } else {
                        return {};
                    }
                }
                r.mono.push_back(sum / static_cast<float>(r.channels));
            }
            return r;
        }
        at = body + size + (size & 1);
    }
    return {};
}

}  // namespace desktop_audio
