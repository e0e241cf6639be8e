#include "platform/tween/tween_playback.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::tweening {

namespace {

// A position past every loop: shows the tween's final state.
constexpr double End = std::numeric_limits<double>::infinity();

void Show(TweenCore& t, double pos, bool fire);

double Span(const TweenCore& t) {
    if (t.loops < 0) return End;
    return static_cast<double>(t.duration) * t.loops;
}

// Which loop a position falls in, and how far into that loop it is.
void Split(const TweenCore& t, double pos, int& loop, float& local) {
    const double d = t.duration;
    if (t.loops >= 0 && pos >= Span(t)) {
        loop = t.loops - 1;
        local = t.duration;
        return;
    }
    const double whole = std::min(std::floor(pos / d), 1e9);  // an endless one, years on
    loop = static_cast<int>(whole);
    local = static_cast<float>(std::clamp(pos - whole * d, 0.0, d));
    if (t.loops >= 0 && loop >= t.loops) {
        loop = t.loops - 1;
        local = t.duration;
    }
}

bool Backward(const TweenCore& t, int loop) {
    return t.loopType == LoopType::Yoyo && loop % 2 == 1;
}

void Begin(TweenCore& t) {
    if (t.begun) return;
    t.begun = true;
    if (t.driver && TargetAlive(t)) t.driver->Begin();
}

// Copies first: the action may replace or drop the function it lives in.
void RunAction(const std::function<void()>& action) {
    if (!action) return;
    const std::function<void()> copy = action;
    copy();
}

void ShowValue(TweenCore& t, double pos) {
    if (!TargetAlive(t) || !t.driver) return;
    if (t.duration <= 0) {
        t.driver->Apply(1);
        return;
    }
    int loop = 0;
    float local = 0;
    Split(t, pos, loop, local);
    float f = local / t.duration;
    if (Backward(t, loop)) f = 1 - f;
    t.driver->Apply(Evaluate(t.ease, f));
}

void MoveForward(TweenCore& s, float to, bool fire) {
    // Items stay put while a sequence plays (it cannot be built then), so indices hold.
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        SequenceItem& item = s.items[i];
        if (item.phase == SequenceItem::Phase::Done || to < item.begin) continue;
        if (!item.tween) {
            item.phase = SequenceItem::Phase::Done;
            if (fire) {
                RunAction(item.callback);
                if (s.ended) return;
            }
            continue;
        }
        TweenCore& n = *item.tween;
        Begin(n);
        if (to < item.end) {
            item.phase = SequenceItem::Phase::Running;
            Show(n, to - item.begin, fire);
            if (s.ended) return;
            continue;
        }
        item.phase = SequenceItem::Phase::Done;
        Show(n, End, fire);
        if (s.ended) return;
        if (fire && TargetAlive(n)) {
            RunAction(n.onComplete);
            if (s.ended) return;
        }
    }
}

void MoveBackward(TweenCore& s, float to) {
    // Latest first, so that a value shared by two items ends on the earlier one's state.
    for (std::size_t i = s.items.size(); i-- > 0;) {
        SequenceItem& item = s.items[i];
        if (item.phase == SequenceItem::Phase::Waiting) continue;
        if (to <= item.begin) {
            // Reached again on the next forward pass: callbacks fire once per pass.
            item.phase = SequenceItem::Phase::Waiting;
            if (item.tween) Show(*item.tween, 0, false);
        } else if (to < item.end) {
            item.phase = SequenceItem::Phase::Running;
            Show(*item.tween, to - item.begin, false);
        }
    }
}

void MoveTimeline(TweenCore& s, float to, bool fire) {
    const bool forward = to >= s.cursor;
    s.cursor = to;
    if (forward) {
        MoveForward(s, to, fire);
    } else {
        MoveBackward(s, to);
    }
}

// Where on the timeline a point of a loop lies, after the sequence's own ease.
float TimelineAt(const TweenCore& s, int loop, float local) {
    const float d = s.duration;
    const bool back = Backward(s, loop);
    // Linear without dividing and multiplying back: items end on the frame their time comes.
    if (s.ease == Ease::Linear) return std::clamp(back ? d - local : local, 0.0f, d);
    const float f = back ? 1 - local / d : local / d;
    return std::clamp(Evaluate(s.ease, f) * d, 0.0f, d);
}

void ShowSequence(TweenCore& s, double pos, bool fire) {
    if (s.duration <= 0) {
        MoveTimeline(s, 0, fire);
        return;
    }
    int loop = 0;
    float local = 0;
    Split(s, pos, loop, local);
    if (loop < s.loop) {
        // Going back (a rewind): the timeline's state depends on its position alone.
        s.loop = loop;
        fire = false;
    }
    while (s.loop < loop) {
        MoveTimeline(s, Backward(s, s.loop) ? 0 : s.duration, fire);
        if (s.ended) return;
        ++s.loop;
        if (s.loopType == LoopType::Restart) MoveTimeline(s, 0, false);
    }
    MoveTimeline(s, TimelineAt(s, loop, local), fire);
}

void Show(TweenCore& t, double pos, bool fire) {
    if (t.isSequence) {
        ShowSequence(t, pos, fire);
    } else {
        ShowValue(t, pos);
    }
}

// Shows the final state and runs the completion once.
void Finish(TweenCore& t) {
    Show(t, End, true);
    if (t.ended) return;
    if (!TargetAlive(t)) {
        EndTree(t, false);
        return;
    }
    EndTree(t, true);
    // It runs once: moved out, so that it can set a new action or drop this tween safely.
    const std::function<void()> action = std::move(t.onComplete);
    t.onComplete = nullptr;
    if (action) action();
}

}  // namespace

bool TargetAlive(const TweenCore& t) {
    return !t.target || t.target->target != nullptr;
}

void Step(TweenCore& t, float delta) {
    if (t.ended || t.nested || t.paused) return;
    if (!TargetAlive(t)) {
        EndTree(t, false);
        return;
    }
    t.elapsed += delta;
    const double pos = t.elapsed - t.delay;
    if (pos < 0) return;
    Begin(t);
    if (t.ended) return;
    if (pos >= Span(t)) {
        Finish(t);
    } else {
        Show(t, pos, true);
    }
}

void Kill(TweenCore& t, bool complete) {
    if (t.ended || t.nested) return;
    if (!complete || !TargetAlive(t)) {
        EndTree(t, false);
        return;
    }
    Begin(t);
    if (t.ended) return;
    if (t.loops < 0) {
        // An endless tween ends with the loop it is in.
        const double pos = std::max(0.0, t.elapsed - t.delay);
        const double done = t.duration > 0 ? std::floor(pos / t.duration) : 0;
        t.loops = static_cast<int>(std::min(done + 1, 1e9));
    }
    Finish(t);
}

void Rewind(TweenCore& t) {
    if (t.ended || t.nested) return;
    if (t.begun && TargetAlive(t)) Show(t, 0, false);
    EndTree(t, false);
}

void EndTree(TweenCore& t, bool completed) {
    t.ended = true;
    t.completed = completed;
    for (SequenceItem& item : t.items)
        if (item.tween) EndTree(*item.tween, completed);
}

void Release(TweenCore& t) {
    t.driver.reset();
    t.onComplete = nullptr;
    for (SequenceItem& item : t.items)
        if (item.tween) Release(*item.tween);
    t.items.clear();
}

}  // namespace engine::tweening
