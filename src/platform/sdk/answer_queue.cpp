/*
 * Holds answers until they are due, then passes them to the dispatcher in the order they were
 * scheduled. Advance sorts the waiting list into due and later ones, by real time and ready, or by
 * due_ alone when a replay has set it.
 */
#include "platform/sdk/answer_queue.h"

#include <cmath>

#include "platform/core/dispatcher.h"
#include "platform/core/time.h"

namespace engine::sdk {

AnswerQueue::AnswerQueue(std::shared_ptr<Dispatcher> dispatcher, const TimeState& time)
    : dispatcher_(std::move(dispatcher)), time_(time) {}

double AnswerQueue::now() const {
    return time_.realtimeSinceStartup;
}

void AnswerQueue::Schedule(double delaySeconds, std::function<void()> answer) {
    // A negative, infinite or NaN delay counts as 0, which means the next frame.
    const double delay = std::isfinite(delaySeconds) && delaySeconds > 0 ? delaySeconds : 0.0;
    waiting_.push_back({now() + delay, time_.frameCount, scheduled_++, std::move(answer), {}});
}

void AnswerQueue::ScheduleWhen(std::function<bool()> ready, std::function<void()> answer) {
    waiting_.push_back(
        {now(), time_.frameCount, scheduled_++, std::move(answer), std::move(ready)});
}

void AnswerQueue::Post(std::function<void()> answer) {
    dispatcher_->Post(std::move(answer));
}

void AnswerQueue::Advance() {
    // Take the due ones out first: an answer may schedule another, which waits its turn.
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& w : waiting_) {
        // The frame test comes first: an answer asked for in frame 10 goes out in frame 11 at the
        // earliest, even with no delay. A ready function must not schedule answers, since waiting_
        // is being walked here.
        const bool isDue = w.askedInFrame < time_.frameCount &&
                           (due_ ? due_(w.number) : w.due <= now() && (!w.ready || w.ready()));
        (isDue ? due : later).push_back(std::move(w));
    }
    waiting_ = std::move(later);
    for (auto& w : due) {
        if (delivered_) delivered_(w.number);
        dispatcher_->Post(std::move(w.answer));
    }
}

}  // namespace engine::sdk
