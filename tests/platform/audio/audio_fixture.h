// An engine with the recording mixer, clips made to measure, and frames that drive the audio
// as the engine's frame will. Tests only.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/engine_fixture.h"

namespace testing_support {

class AudioTest : public EngineTest {
  protected:
    engine::AudioSystem& audio() { return engine().audio(); }
    engine::RecordingMixer& mixer() { return *audio().recorder(); }

    std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float length) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = name;
        clip->length = length;
        audio().Register(clip);
        return clip;
    }

    engine::AudioSource& Source(std::shared_ptr<const engine::AudioClip> clip,
                                const std::string& name = "speaker") {
        auto& s = Make(name).AddComponent<engine::AudioSource>();
        s.clip = std::move(clip);
        return s;
    }

    // Frames that move the audio on. Where the engine's frame does not call the audio system
    // itself, it is called after the frame, which with a fixed step is the same thing.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            const auto before = audio().updateCount();
            Step(1);
            if (audio().updateCount() == before) audio().Update(engine().time().unscaledDeltaTime);
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s / FrameStep + 0.5)); }
};

}  // namespace testing_support
