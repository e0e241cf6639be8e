// A clip as a 16-bit PCM WAV file, for listening to synthesised sounds and for tests: the
// clip's samples as they are. It reads no files and plays nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

// The whole file: a 44-byte RIFF header, then the samples little-endian.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);
// Writes EncodeWav's bytes to path; false when the file cannot be written.
bool WriteWav(const AudioClip& clip, const std::string& path);

}  // namespace engine
