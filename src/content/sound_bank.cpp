#include "content/sound_bank.h"

#include <functional>
#include <future>
#include <memory>

#include "content/sound/clips.h"
#include "content/sound/ui_clips.h"
#include "platform/audio/audio_system.h"

namespace beetle {

namespace {

struct Recipe {
    const char* name;
    sound::Samples (*make)();
    // Made on a worker from registration on, for a scene that finds it as it builds (the
    // effects); else made when first found.
    bool ahead = true;
};

constexpr Recipe Recipes[] = {
    {"CarEngine", sound::CarEngineHum}, {"Swipe", sound::SwipeWhoosh},
    {"Jump", sound::JumpBoing},         {"Crash", sound::CrashBang},
    {"LevelUp", sound::LevelUpJingle},  {"Diamond", sound::DiamondChime},
    {"RideMusic", sound::RideMusic},    {"MenuMusic", sound::MenuMusic, false},
    {"Click", sound::ButtonClick},      {"SettingsOpen", sound::SlideOut},
    {"SettingsClose", sound::SlideIn},  {"Gain", sound::GainTink},
    {"Bonus", sound::BonusDrop},        {"Double", sound::NewBestFanfare},
};

engine::AudioClip Make(const Recipe& r) {
    engine::AudioClip clip;
    clip.name = r.name;
    clip.sampleRate = sound::SampleRate;
    clip.channels = 1;
    clip.samples = r.make();
    clip.length = static_cast<float>(static_cast<double>(clip.samples.size()) / sound::SampleRate);
    return clip;
}

using Maker = std::function<std::shared_ptr<const engine::AudioClip>()>;

// The effects are synthesised side by side while the scene goes on building, and are there
// when it finds them; a clip no scene asks for (the music, so far) is never made. The samples
// are the same either way.
Maker MakerFor(const Recipe& r) {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    if (r.ahead) {
        std::shared_future<std::shared_ptr<const engine::AudioClip>> made =
            std::async(std::launch::async, [&r] {
                return std::make_shared<const engine::AudioClip>(Make(r));
            }).share();
        return [made] { return made.get(); };
    }
#endif
    return [&r] { return std::make_shared<const engine::AudioClip>(Make(r)); };
}

}  // namespace

std::vector<engine::AudioClip> SynthesiseSounds() {
    std::vector<engine::AudioClip> clips;
    for (const Recipe& r : Recipes)
        clips.push_back(Make(r));
    return clips;
}

void RegisterSounds(engine::AudioSystem& audio) {
    for (const Recipe& r : Recipes) {
        if (audio.Has(r.name)) continue;
        audio.Register(r.name, MakerFor(r));
    }
}

}  // namespace beetle
