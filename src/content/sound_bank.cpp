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
    // What the generator makes, known without running it, so a clip nobody hears has its
    // length at once (the sound tests hold each to its generator).
    std::size_t sampleCount;
};

constexpr Recipe Recipes[] = {
    {"CarEngine", sound::CarEngineHum, 22050}, {"Swipe", sound::SwipeWhoosh, 4410},
    {"Jump", sound::JumpBoing, 7717},          {"Crash", sound::CrashBang, 13230},
    {"LevelUp", sound::LevelUpJingle, 22050},  {"Diamond", sound::DiamondChime, 6615},
    {"RideMusic", sound::RideMusic, 320000},   {"MenuMusic", sound::MenuMusic, 176416},
    {"Click", sound::ButtonClick, 1544},       {"SettingsOpen", sound::SlideOut, 6615},
    {"SettingsClose", sound::SlideIn, 6615},   {"Gain", sound::GainTink, 3969},
    {"Bonus", sound::BonusDrop, 16538},        {"Double", sound::NewBestFanfare, 27563},
};

float Seconds(std::size_t sampleCount) {
    return static_cast<float>(static_cast<double>(sampleCount) / sound::SampleRate);
}

// Synthesised as floats, kept as 16-bit PCM.
engine::AudioClip Make(const Recipe& r) {
    engine::AudioClip clip;
    clip.name = r.name;
    clip.sampleRate = sound::SampleRate;
    clip.channels = 1;
    clip.samples = engine::PcmSamples(r.make());
    clip.length = Seconds(clip.samples.size());
    return clip;
}

// Named and sized only: synthesised the first time someone asks for its samples.
engine::AudioClip Unmade(const Recipe& r) {
    engine::AudioClip clip;
    clip.name = r.name;
    clip.sampleRate = sound::SampleRate;
    clip.channels = 1;
    clip.length = Seconds(r.sampleCount);
    clip.make = [&r] { return engine::PcmSamples(r.make()); };
    return clip;
}

std::future<engine::AudioClip> Ready(engine::AudioClip clip) {
    std::promise<engine::AudioClip> made;
    made.set_value(std::move(clip));
    return made.get_future();
}

}  // namespace

std::vector<engine::AudioClip> SynthesiseSounds() {
    std::vector<engine::AudioClip> clips;
    for (const Recipe& r : Recipes)
        clips.push_back(Make(r));
    return clips;
}

void RegisterSounds(engine::AudioSystem& audio) {
    // The recording output plays nothing: its clips need their samples only if a test or a
    // tool reads them. Every clip still goes through the same making, so its voices begin on
    // the same frame whatever the output.
    const bool heard = audio.recorder() == nullptr;
    for (const Recipe& r : Recipes) {
        if (audio.Has(r.name)) continue;
        if (!heard)
            audio.RegisterMaking(r.name, [&r] { return Ready(Unmade(r)); });
        else if constexpr (engine::WorkerThreads)
            audio.RegisterMaking(r.name, [&r] { return std::async(std::launch::async, Make, r); });
        else  // made where it is first found
            audio.Register(r.name,
                           [&r] { return std::make_shared<const engine::AudioClip>(Make(r)); });
    }
}

}  // namespace beetle
