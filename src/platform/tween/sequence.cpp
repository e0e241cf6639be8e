#include <algorithm>

#include "platform/tween/tween.h"
#include "platform/tween/tween_core.h"

namespace engine {

namespace {

// A sequence is laid out before it plays; once playing or nested its timeline is fixed.
bool CanBuild(const std::shared_ptr<TweenCore>& s) {
    return s && s->isSequence && !s->begun && !s->ended && !s->nested;
}

void AddItem(TweenCore& s, SequenceItem item) {
    const auto at = std::upper_bound(
        s.items.begin(), s.items.end(), item.begin,
        [](float begin, const SequenceItem& other) { return begin < other.begin; });
    s.duration = std::max(s.duration, item.end);
    s.items.insert(at, std::move(item));
}

void Nest(const std::shared_ptr<TweenCore>& s, float at, const Tween& t) {
    const auto& n = t.core();
    if (!CanBuild(s) || !n || n == s || n->nested || n->ended) return;
    // From now on the sequence runs it, and reads its start values when it gets there.
    n->nested = true;
    n->begun = false;
    n->paused = false;
    n->elapsed = 0;
    if (n->loops < 0) n->loops = 1;  // an endless one would hold the timeline for ever
    at = std::max(at, 0.0f);
    SequenceItem item;
    item.tween = n;
    item.begin = at + n->delay;
    item.end = item.begin + n->duration * static_cast<float>(n->loops);
    AddItem(*s, std::move(item));
    s->lastStart = at;
    if (!s->target) s->target = n->target;
}

}  // namespace

Sequence& Sequence::Append(Tween t) {
    if (core_) Nest(core_, core_->duration, t);
    return *this;
}

Sequence& Sequence::Join(Tween t) {
    if (core_) Nest(core_, core_->lastStart, t);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween t) {
    Nest(core_, at, t);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!CanBuild(core_)) return *this;
    core_->lastStart = core_->duration;
    core_->duration += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    if (!CanBuild(core_)) return *this;
    SequenceItem item;
    item.callback = std::move(action);
    item.begin = item.end = core_->duration;
    core_->lastStart = core_->duration;
    AddItem(*core_, std::move(item));
    return *this;
}

}  // namespace engine
