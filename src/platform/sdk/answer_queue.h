// Answers of the SDK stand-ins that are due later: each waits until a later frame and until
// its delay has passed in real time, then goes to the main-thread dispatcher. So no answer
// ever comes inside the call that asked, nor on another thread. It decides nothing itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Dispatcher;
struct TimeState;

namespace sdk {

class AnswerQueue {
  public:
    AnswerQueue(std::shared_ptr<Dispatcher> dispatcher, const TimeState& time);

    // Posts the answer in the first frame after this one in which `delaySeconds` of real
    // time have passed; answers due together keep the order in which they were scheduled.
    void Schedule(double delaySeconds, std::function<void()> answer);
    // Posts the answer in the first frame after this one in which `ready` says so (asked once
    // a frame, on this thread): an answer that waits on a request to a server. Numbered as
    // any other, when scheduled.
    void ScheduleWhen(std::function<bool()> ready, std::function<void()> answer);
    // Posts now, for the frame's own drain (what a stand-in notices while it advances).
    void Post(std::function<void()> answer);
    // Hands what is due to the dispatcher; the engine calls it before the dispatcher drains.
    void Advance();

    std::size_t Waiting() const { return waiting_.size(); }
    // Each scheduled answer's number, in the order they were scheduled from the first on: a
    // ride's recorder keeps which were delivered in which frame, since that rests on real time.
    std::uint64_t scheduled() const { return scheduled_; }
    using Delivered = std::function<void(std::uint64_t number)>;
    void OnDelivered(Delivered watch) { delivered_ = std::move(watch); }
    // A replay's say over which answer is due (asked for in an earlier frame still): the
    // recording's frames, in place of real time. Empty: real time again.
    using Due = std::function<bool(std::uint64_t number)>;
    void DueBy(Due due) { due_ = std::move(due); }
    double now() const;

  private:
    struct Pending {
        double due = 0;
        std::uint64_t askedInFrame = 0;
        std::uint64_t number = 0;
        std::function<void()> answer;
        std::function<bool()> ready;  // empty: due by time alone
    };

    std::shared_ptr<Dispatcher> dispatcher_;
    const TimeState& time_;
    std::vector<Pending> waiting_;
    std::uint64_t scheduled_ = 0;
    Delivered delivered_;
    Due due_;
};

}  // namespace sdk
}  // namespace engine
