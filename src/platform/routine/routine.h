// Resumable routines: C++20 coroutines owned by an object and driven by the frame loop.
// A routine's first step runs when it is started; it can wait for the next frame, scaled or
// real seconds, a predicate, a tween (anything with WaitDone()) or another routine.
// Routines end when their owner is destroyed or stops them. No threads: all on the frame loop.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/routine/coroutine_shim.h"

namespace engine {

struct RoutineStatus {
    bool done = false;
};

// Identifies a started routine: to stop it or to wait until it ends.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineStatus> s) : status_(std::move(s)) {}
    bool Done() const { return !status_ || status_->done; }
    const std::shared_ptr<RoutineStatus>& status() const { return status_; }

  private:
    std::shared_ptr<RoutineStatus> status_;
};

// What a suspended routine waits for.
struct NextFrame {};
struct Seconds {
    float seconds;
};
struct RealSeconds {
    float seconds;
};
struct Until {
    std::function<bool()> predicate;
};

template <typename T>
concept WaitableDone = requires(const T& t) {
    { t.WaitDone() } -> std::convertible_to<bool>;
};

struct WaitState {
    enum class Kind { None, NextFrame, Scaled, Real, Predicate, Routine };
    Kind kind = Kind::None;
    double until = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineStatus> other;
    std::uint64_t issuedFrame = 0;
};

struct NestedAwaiter;

class Routine {
  public:
    struct promise_type;
    using handle_type = coro::coroutine_handle<promise_type>;

    // Routines stop at their end and the scheduler resumes the parent: no symmetric transfer,
    // which the browser's WebAssembly cannot do without tail calls.
    using FinalAwaiter = coro::suspend_always;

    struct WaitAwaiter {
        WaitState state;
        bool await_ready() noexcept { return false; }
        void await_suspend(handle_type h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        handle_type parent{};
        handle_type child{};
        WaitState wait;
        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::abort(); }

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(Seconds s);
        WaitAwaiter await_transform(RealSeconds s);
        WaitAwaiter await_transform(Until u);
        WaitAwaiter await_transform(const RoutineHandle& r);
        NestedAwaiter await_transform(Routine&& r);
        template <WaitableDone T>
        WaitAwaiter await_transform(const T& t) {
            T copy = t;
            return await_transform(Until{[copy] { return copy.WaitDone(); }});
        }
    };

    Routine() = default;
    explicit Routine(handle_type h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Done() const { return !handle_ || handle_.done(); }
    handle_type handle() const { return handle_; }
    // The innermost running nested routine: the one whose wait decides when to go on.
    handle_type Leaf() const;

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    handle_type handle_{};
};

// Runs a nested routine at once; the parent goes on when it has ended.
struct NestedAwaiter {
    Routine routine;
    bool await_ready() noexcept { return routine.Done(); }
    bool await_suspend(Routine::handle_type parent) noexcept;
    void await_resume() noexcept {}
};

inline NestedAwaiter Routine::promise_type::await_transform(Routine&& r) {
    return NestedAwaiter{std::move(r)};
}

// Drives every started routine once per frame. Owned by the engine.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(const Object& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Object& owner);
    // Resumes every routine whose wait is over; frame is the current frame's number.
    void Resume(std::uint64_t frame, double scaledTime, double unscaledTime);
    std::size_t Count() const;

    // Filled in by the engine before every pass so that waits can read the clocks.
    struct Clock {
        std::uint64_t frame = 0;
        double scaledTime = 0;
        double unscaledTime = 0;
    };
    static Clock& CurrentClock();

  private:
    struct Entry {
        Routine routine;
        std::shared_ptr<Handle> owner;
        std::shared_ptr<RoutineStatus> status;
        bool stopped = false;
        bool running = false;
    };
    void Step(Entry& e);
    void Sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    int depth_ = 0;
};

// Wraps a routine so it first waits real seconds (unaffected by the time scale).
Routine AfterRealSeconds(Routine routine, float seconds);

}  // namespace engine
