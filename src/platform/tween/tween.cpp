#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/tween/tween_core.h"
#include "platform/tween/tween_playback.h"

namespace engine {

// A nested tween's timing is fixed once it is in a sequence: its slot was laid out then.
Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (core_ && !core_->nested) core_->realTime = realTime;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!core_ || core_->nested) return *this;
    core_->loops = loops < 0 ? -1 : std::max(loops, 1);
    core_->loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_ && !core_->nested && !core_->begun) core_->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    // Not on an ended tween: nothing would ever drop the action again.
    if (core_ && !core_->ended) core_->onComplete = std::move(action);
    return *this;
}

void Tween::Pause() {
    if (core_ && !core_->nested && !core_->ended) core_->paused = true;
}

void Tween::Play() {
    if (core_ && !core_->nested && !core_->ended) core_->paused = false;
}

void Tween::Kill(bool complete) {
    if (!core_) return;
    // Held for the call: a completion may drop the last other handle.
    const auto keep = core_;
    tweening::Kill(*keep, complete);
}

void Tween::Rewind() {
    if (!core_) return;
    const auto keep = core_;
    tweening::Rewind(*keep);
}

bool Tween::IsActive() const {
    return core_ && !core_->ended;
}

bool Tween::IsPlaying() const {
    return IsActive() && !core_->paused;
}

bool Tween::IsComplete() const {
    return core_ && core_->completed;
}

float Tween::Duration() const {
    return core_ ? core_->duration : 0;
}

}  // namespace engine
