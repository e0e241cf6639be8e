#include "content/sound_bank.h"

#include <future>
#include <memory>

#include "content/sound/clips.h"
#include "content/sound/ui_clips.h"
#include "platform/audio/audio_system.h"
#include "platform/core/worker_threads.h"

namespace beetle {

namespace {

struct Recipe {
    const char* name;
    sound::Samples (*make)();
};

constexpr Recipe Recipes[] = {
    {"CarEngine", sound::CarEngineHum}, {"Swipe", sound::SwipeWhoosh},
    {"Jump", sound::JumpBoing},         {"Crash", sound::CrashBang},
    {"LevelUp", sound::LevelUpJingle},  {"Diamond", sound::DiamondChime},
    {"RideMusic", sound::RideMusic},    {"MenuMusic", sound::MenuMusic},
    {"Click", sound::ButtonClick},      {"SettingsOpen", sound::SlideOut},
    {"SettingsClose", sound::SlideIn},  {"Gain", sound::GainTink},
    {"Bonus", sound::BonusDrop},        {"Double", sound::NewBestFanfare},
};

// Synthesised as floats, kept as 16-bit PCM.
engine::AudioClip Make(const Recipe& r) {
    engine::AudioClip clip;
    clip.name = r.name;
    clip.sampleRate = sound::SampleRate;
    clip.channels = 1;
    clip.samples = engine::PcmSamples(r.make());
    clip.length = static_cast<float>(static_cast<double>(clip.samples.size()) / sound::SampleRate);
    return clip;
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
        if constexpr (engine::WorkerThreads)
            audio.RegisterMaking(r.name, [&r] { return std::async(std::launch::async, Make, r); });
        else  // made where it is first found
            audio.Register(r.name,
                           [&r] { return std::make_shared<const engine::AudioClip>(Make(r)); });
    }
}

}  // namespace beetle
