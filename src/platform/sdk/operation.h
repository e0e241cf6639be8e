// An SDK operation the game waits on: done or not, its result, and callbacks for when it is
// done. The stand-in completes it through an OperationSource, on the frame loop's thread
// inside a dispatched answer; a callback added after completion is posted, never run inside
// the call that adds it. Routines can co_await an operation (it has WaitDone).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/dispatcher.h"
#include "platform/core/fatal.h"

namespace engine::sdk {

namespace detail {
template <typename T>
struct OperationState {
    std::optional<T> result;
    std::vector<std::function<void(const T&)>> callbacks;
};
}  // namespace detail

template <typename T>
class Operation {
  public:
    bool IsDone() const { return state_->result.has_value(); }
    bool WaitDone() const { return IsDone(); }
    // Only once done: asking earlier is a fault of the caller.
    const T& Result() const {
        ENGINE_CHECK(IsDone(), "Result of an SDK operation that has not completed");
        return *state_->result;
    }
    // Runs once, on the frame loop's thread, when the operation completes (posted if it has).
    void OnCompleted(std::function<void(const T&)> callback) const {
        if (!IsDone()) {
            state_->callbacks.push_back(std::move(callback));
            return;
        }
        MainThread::Post(
            [state = state_, callback = std::move(callback)] { callback(*state->result); });
    }

  private:
    template <typename>
    friend class OperationSource;
    explicit Operation(std::shared_ptr<detail::OperationState<T>> state)
        : state_(std::move(state)) {}
    std::shared_ptr<detail::OperationState<T>> state_;
};

// The stand-in's side: makes the operation and completes it, once.
template <typename T>
class OperationSource {
  public:
    OperationSource() : state_(std::make_shared<detail::OperationState<T>>()) {}

    Operation<T> operation() const { return Operation<T>(state_); }
    void Complete(T result) const {
        ENGINE_CHECK(!state_->result, "an SDK operation completed twice");
        state_->result = std::move(result);
        const auto callbacks = std::exchange(state_->callbacks, {});
        for (const auto& c : callbacks)
            c(*state_->result);
    }

  private:
    std::shared_ptr<detail::OperationState<T>> state_;
};

}  // namespace engine::sdk
