// The sound objects on a headless engine with a memory store: a scene sound manager with its
// music and effect sources, switches on objects of their own, stand-in clips by name, and
// reads of what the recording mixer heard. Every sound shared instance is reset around a test.
#pragma once

#include <memory>
#include <string>

#include "input/swipe_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/store/pref_store.h"
#include "platform/ui/toggle.h"
#include "ride/beetle_controller.h"
#include "scenes/car_engine_audio.h"
#include "scenes/dynamic_sound_manager.h"
#include "scenes/sound_manager.h"
#include "support/engine_fixture.h"

namespace sound_testing {

inline std::shared_ptr<const engine::AudioClip> Clip(std::string name, float seconds = 0.5f) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->length = seconds;
    return clip;
}

class SoundTest : public testing_support::EngineTest {
  protected:
    ~SoundTest() override { engine_.reset(); }

    // A scene sound manager with a looping music source and an effect source, started.
    beetle::DynamicSoundManager& MakeSceneSound() {
        engine().BeginBuild();
        engine::GameObject& go = Make("SceneSound");
        auto& music = go.AddComponent<engine::AudioSource>();
        music.clip = Clip("music", 8);
        music.loop = true;
        music.playOnAwake = true;
        auto& manager = go.AddComponent<beetle::DynamicSoundManager>();
        manager.musicSource = &music;
        manager.effectSource = &go.AddComponent<engine::AudioSource>();
        engine().EndBuild();
        return manager;
    }

    // A switch: a toggle with the given component beside it on an object of its own.
    template <typename Switch>
    engine::Toggle& MakeSwitch(const std::string& name) {
        engine().BeginBuild();
        engine::GameObject& go = Make(name);
        auto& toggle = go.AddComponent<engine::Toggle>();
        go.AddComponent<Switch>();
        engine().EndBuild();
        return toggle;
    }

    engine::MemoryStore& store() { return static_cast<engine::MemoryStore&>(engine().prefs()); }
    engine::RecordingMixer& mixer() { return *engine().audio().recorder(); }
    int Started(const std::string& clip) {
        return mixer().Count(engine::MixerEvent::Kind::Start, clip);
    }
};

}  // namespace sound_testing
