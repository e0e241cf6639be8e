#include "content/sound_bank.h"

#include <memory>

#include "content/sound/clips.h"
#include "platform/audio/audio_system.h"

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
    {"RideMusic", sound::RideMusic},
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
        // Synthesised when first found: the scene finds its effects as it builds, and a clip
        // no scene asks for (the music, so far) is never made.
        audio.Register(r.name, [&r] { return std::make_shared<const engine::AudioClip>(Make(r)); });
    }
}

}  // namespace beetle
