#include "content/sound_bank.h"

#include <memory>

#include "platform/audio/audio_system.h"

namespace beetle {

void RegisterSounds(engine::AudioSystem& audio) {
    struct Entry {
        const char* name;
        float seconds;
    };
    static constexpr Entry clips[] = {
        {"Swipe", 0.18f},  {"Jump", 0.35f},     {"Crash", 0.6f},
        {"LevelUp", 1.0f}, {"CarEngine", 1.0f}, {"Diamond", 0.3f},
    };
    for (const Entry& e : clips) {
        if (audio.Find(e.name)) continue;
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = e.name;
        clip->length = e.seconds;
        audio.Register(std::move(clip));
    }
}

}  // namespace beetle
