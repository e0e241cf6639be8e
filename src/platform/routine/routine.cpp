#include "platform/routine/routine.h"

#include <algorithm>

namespace engine {

namespace {
thread_local RoutineScheduler::Clock g_clock;
}

RoutineScheduler::Clock& RoutineScheduler::CurrentClock() {
    return g_clock;
}

void Routine::WaitAwaiter::await_suspend(handle_type h) noexcept {
    h.promise().wait = std::move(state);
    h.promise().wait.issuedFrame = g_clock.frame;
}

bool NestedAwaiter::await_suspend(Routine::handle_type parent) noexcept {
    auto child = routine.handle();
    child.resume();                  // the nested routine's first step runs now
    if (child.done()) return false;  // finished at once: the parent goes straight on
    parent.promise().child = child;
    child.promise().parent = parent;
    return true;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    WaitState s;
    s.kind = WaitState::Kind::NextFrame;
    return WaitAwaiter{std::move(s)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds sec) {
    WaitState s;
    s.kind = WaitState::Kind::Scaled;
    s.until = g_clock.scaledTime + sec.seconds;
    return WaitAwaiter{std::move(s)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(RealSeconds sec) {
    WaitState s;
    s.kind = WaitState::Kind::Real;
    s.until = g_clock.unscaledTime + sec.seconds;
    return WaitAwaiter{std::move(s)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Until u) {
    WaitState s;
    s.kind = WaitState::Kind::Predicate;
    s.predicate = std::move(u.predicate);
    return WaitAwaiter{std::move(s)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& r) {
    WaitState s;
    s.kind = WaitState::Kind::Routine;
    s.other = r.status();
    return WaitAwaiter{std::move(s)};
}

Routine::handle_type Routine::Leaf() const {
    auto h = handle_;
    while (h && h.promise().child)
        h = h.promise().child;
    return h;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        e->status->done = true;
}

RoutineHandle RoutineScheduler::Start(const Object& owner, Routine routine) {
    auto e = std::make_unique<Entry>();
    e->routine = std::move(routine);
    e->owner = owner.handle();
    e->status = std::make_shared<RoutineStatus>();
    RoutineHandle result(e->status);
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    // The first step runs now, inside the call that started the routine.
    Step(ref);
    Sweep();
    return result;
}

void RoutineScheduler::Step(Entry& e) {
    if (e.stopped || e.routine.Done()) return;
    auto leaf = e.routine.Leaf();
    leaf.promise().wait = WaitState{};
    e.running = true;
    ++depth_;
    leaf.resume();
    // A nested routine that ended hands control back to the routine that waited for it.
    while (leaf.done() && leaf.promise().parent) {
        auto parent = leaf.promise().parent;
        parent.promise().child = {};
        parent.resume();  // destroys the finished child as its co_await completes
        leaf = parent;
    }
    --depth_;
    e.running = false;
    if (e.routine.Done()) e.status->done = true;
}

namespace {
bool WaitOver(const WaitState& w, const RoutineScheduler::Clock& c) {
    if (c.frame <= w.issuedFrame) return false;  // every wait lasts at least until the next frame
    switch (w.kind) {
        case WaitState::Kind::None:
        case WaitState::Kind::NextFrame:
            return true;
        case WaitState::Kind::Scaled:
            return c.scaledTime >= w.until;
        case WaitState::Kind::Real:
            return c.unscaledTime >= w.until;
        case WaitState::Kind::Predicate:
            return !w.predicate || w.predicate();
        case WaitState::Kind::Routine:
            return !w.other || w.other->done;
    }
    return true;
}
}  // namespace

void RoutineScheduler::Resume(std::uint64_t frame, double scaledTime, double unscaledTime) {
    g_clock = Clock{frame, scaledTime, unscaledTime};
    // By index: routines started during the pass are appended and wait for a later frame.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.routine.Done()) continue;
        if (!e.owner || !e.owner->target) {
            e.stopped = true;
            continue;
        }
        if (!WaitOver(e.routine.Leaf().promise().wait, g_clock)) continue;
        Step(e);
    }
    Sweep();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    for (auto& e : entries_)
        if (e->status == handle.status()) e->stopped = true;
    Sweep();
}

void RoutineScheduler::StopAll(const Object& owner) {
    for (auto& e : entries_)
        if (e->owner == owner.handle()) e->stopped = true;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (depth_ > 0) return;  // a routine is running; its frame must not go yet
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& e : entries_) {
        if (e->stopped || e->routine.Done()) {
            e->status->done = true;
            dead.push_back(std::move(e));
        }
    }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e; });
    // Destroying frames may run destructors of locals; do it after the list is consistent.
    dead.clear();
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) {
        return !e->stopped && !e->routine.Done();
    }));
}

Routine AfterRealSeconds(Routine routine, float seconds) {
    co_await RealSeconds{seconds};
    co_await std::move(routine);
}

}  // namespace engine
