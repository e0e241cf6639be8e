/*
 * Turns the game time gathered so far into a frame number, and puts that frame's sprite on the
 * renderer.
 */
#include "platform/render/sprite_animation.h"

#include <cmath>

#include "platform/core/authoring_check.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"

namespace engine {

void SpriteAnimation::Start() {
    Show(0);
}

void SpriteAnimation::Update() {
    if (finished_ || framesPerSecond <= 0) return;
    elapsed_ += Time::deltaTime();
    const int count = static_cast<int>(frames.size());
    // Worked from the total time, so a slow tick skips frames: 0.3 seconds at 12 a second gives
    // floor(3.6), frame 3.
    const int step = static_cast<int>(std::floor(elapsed_ * framesPerSecond));
    // Four frames end at step 4; the sprite last shown stays up.
    if (!loop && step >= count) {
        finished_ = true;
        if (onFinished) onFinished(gameObject());
        return;
    }
    Show(loop ? step % count : step);
}

void SpriteAnimation::Show(int index) {
    index_ = index;
    gameObject().GetComponentInChildren<SpriteRenderer>()->sprite =
        frames[static_cast<std::size_t>(index)];
}

void SpriteAnimation::Validate(AuthoringCheck& check) const {
    check.RequireEach(frames, "frames");
    check.RequireCompanion(gameObject().GetComponentInChildren<SpriteRenderer>() != nullptr,
                           "SpriteRenderer");
}

}  // namespace engine
