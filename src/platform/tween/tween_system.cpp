#include "platform/tween/tween_system.h"

#include "platform/tween/tween_core.h"
#include "platform/tween/tween_playback.h"

namespace engine {

namespace {
bool Live(const TweenCore& t) {
    return !t.ended && !t.nested;
}
}  // namespace

TweenSystem::~TweenSystem() {
    // Actions can hold handles to their own tween; dropping them breaks those cycles.
    for (const auto& core : running_)
        if (!core->nested) tweening::Release(*core);
}

void TweenSystem::Advance(float delta, float unscaledDelta) {
    // By index up to today's count: actions may add tweens (they play from the next frame)
    // and the local copy keeps each one alive while it runs.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenCore> core = running_[i];
        tweening::Step(*core, core->realTime ? unscaledDelta : delta);
    }
    Sweep();
}

void TweenSystem::Sweep() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (Live(*running_[i])) {
            if (kept != i) running_[kept] = std::move(running_[i]);
            ++kept;
        } else {
            swept_.push_back(std::move(running_[i]));
        }
    }
    running_.resize(kept);
    // Released only now, with no action running: an action may be the one being dropped.
    for (const auto& core : swept_)
        if (core->ended && !core->nested) tweening::Release(*core);
    swept_.clear();
}

void TweenSystem::Add(std::shared_ptr<TweenCore> core) {
    if (core) running_.push_back(std::move(core));
}

std::vector<std::shared_ptr<TweenCore>> TweenSystem::Matching(const Handle* target) const {
    std::vector<std::shared_ptr<TweenCore>> out;
    if (!target) return out;
    for (const auto& core : running_)
        if (Live(*core) && core->target.get() == target) out.push_back(core);
    return out;
}

int TweenSystem::Kill(const Handle* target, bool complete) {
    // Over a copy: completions may start or kill other tweens.
    const auto hits = Matching(target);
    for (const auto& core : hits)
        tweening::Kill(*core, complete);
    return static_cast<int>(hits.size());
}

int TweenSystem::Rewind(const Handle* target) {
    const auto hits = Matching(target);
    for (const auto& core : hits)
        tweening::Rewind(*core);
    return static_cast<int>(hits.size());
}

bool TweenSystem::IsTweening(const Handle* target) const {
    if (!target) return false;
    for (const auto& core : running_)
        if (Live(*core) && core->target.get() == target) return true;
    return false;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (const auto& core : running_)
        if (Live(*core)) ++n;
    return n;
}

}  // namespace engine
