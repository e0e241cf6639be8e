// Clips by name and the output that plays what sources ask for.
#pragma once

#include <memory>

namespace engine {

// What a backend implements to make sound.
class AudioOut {
  public:
    virtual ~AudioOut() = default;
};

// The headless output: records what was played so tests can read it.
class RecordingMixer : public AudioOut {};

class AudioSystem {
  public:
    explicit AudioSystem(std::unique_ptr<AudioOut> out)
        : out_(out ? std::move(out) : std::make_unique<RecordingMixer>()) {}
    AudioOut& out() { return *out_; }

  private:
    std::unique_ptr<AudioOut> out_;
};

}  // namespace engine
