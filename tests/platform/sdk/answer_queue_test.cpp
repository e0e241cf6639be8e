// Answers of the stand-ins: never inside the call that asked, always in a later frame's
// drain on the frame loop's thread, after their delay in real time, once, in order; and
// operations that complete once, with callbacks added late posted rather than run at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/sdk/answer_queue.h"
#include "platform/sdk/operation.h"
#include "sdk_fixture.h"

namespace {

using engine::sdk::Operation;
using engine::sdk::OperationSource;
using testing_support::SdkTest;

using AnswerQueueTest = SdkTest;

// Checks when answers arrive and how operations pass their results on. A scheduled answer waits in
// the queue until a frame finds it due, is then posted to the dispatcher and runs in that frame's
// drain. Most tests schedule, step a known number of frames and compare notes that carry the frame
// number. The last ones complete an operation directly or through such an answer and watch its
// callbacks, or a routine waiting on it.
TEST_F(AnswerQueueTest, AnAnswerWithoutDelayComesInTheNextFrameNotInTheCallThatAsked) {
    Step();
    sdk().answers().Schedule(0, [this] { Note("answer"); });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(engine().dispatcher()->Pending(), 0u);  // not even posted yet
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"answer@2"}));
    Step(3);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(AnswerQueueTest, AnAnswerAskedForInsideADrainWaitsForTheNextFrame) {
    Step();
    // By the time this post runs, frame 2 has already moved its due answers to the dispatcher. An
    // answer asked for now therefore waits for frame 3, even with no delay.
    engine::MainThread::Post([this] { sdk().answers().Schedule(0, [this] { Note("answer"); }); });
    Step();  // the post runs in this frame's drain and asks
    EXPECT_TRUE(seen.empty());
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"answer@3"}));
}

TEST_F(AnswerQueueTest, DelaysRunOnRealTimeAndKeepTheirOrder) {
    engine::Time::SetTimeScale(0);  // a paused ride: answers still come
    sdk().answers().Schedule(0.5, [this] { Note("late"); });
    sdk().answers().Schedule(0.25, [this] { Note("early"); });
    // Same delay as the one before it: ties must come out in the order they were asked for.
    sdk().answers().Schedule(0.25, [this] { Note("early-second"); });
    // Steps of an eighth add up exactly, so 0.25 s falls on frame 2 and 0.5 s on frame 4.
    Step(1, 0.125);
    EXPECT_TRUE(seen.empty());
    Step(1, 0.125);  // 0.25 s
    EXPECT_EQ(seen, (std::vector<std::string>{"early@2", "early-second@2"}));
    Step(1, 0.125);
    EXPECT_EQ(seen.size(), 2u);
    Step(1, 0.125);
    EXPECT_EQ(seen.back(), "late@4");
    EXPECT_EQ(sdk().answers().Waiting(), 0u);
}

TEST_F(AnswerQueueTest, AReplaySaysWhichAnswerIsDueAndEveryDeliveryIsToldByNumber) {
    std::vector<std::uint64_t> delivered;
    sdk().answers().OnDelivered([&](std::uint64_t n) { delivered.push_back(n); });
    // Read before anything is scheduled, this count is the number the next answer gets: "slow" is
    // first, "quick" first + 1 and "asked-with-them" first + 2.
    const std::uint64_t first = sdk().answers().scheduled();
    std::vector<std::uint64_t> dueNow;
    // Captures dueNow by reference, so changing the list between steps changes what the next frame
    // delivers.
    sdk().answers().DueBy([&](std::uint64_t n) {
        return std::find(dueNow.begin(), dueNow.end(), n) != dueNow.end();
    });
    sdk().answers().Schedule(100, [this] { Note("slow"); });
    sdk().answers().Schedule(0, [this] { Note("quick"); });
    dueNow = {first, first + 1};
    sdk().answers().Schedule(0, [this] { Note("asked-with-them"); });
    EXPECT_EQ(sdk().answers().scheduled(), first + 3);
    // As the replay says, whatever their delays.
    dueNow = {first + 1};
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"quick@1"}));
    // The 100 s answer comes now because its number is listed, and "asked-with-them", with no
    // delay, was held back until now for the same reason. Within the frame the lower number goes
    // first.
    dueNow = {first, first + 2};
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"quick@1", "slow@2", "asked-with-them@2"}));
    EXPECT_EQ(delivered, (std::vector<std::uint64_t>{first + 1, first, first + 2}));
    // Real time again once the replay lets go.
    sdk().answers().DueBy({});
    // An empty function has put delays back in charge; one default frame lasts longer than 0.01 s,
    // so a single step is enough.
    sdk().answers().Schedule(0.01, [this] { Note("timed"); });
    Step();
    EXPECT_EQ(seen.back(), "timed@3");
}

TEST_F(AnswerQueueTest, AnAnswerWaitingOnARequestComesInTheFirstLaterFrameThatFindsItReady) {
    bool ready = false;
    const std::uint64_t number = sdk().answers().scheduled();
    std::vector<std::uint64_t> delivered;
    sdk().answers().OnDelivered([&](std::uint64_t n) { delivered.push_back(n); });
    // The condition holds this answer back alone: "other", asked for later, overtakes it in frame
    // 1.
    sdk().answers().ScheduleWhen([&] { return ready; }, [this] { Note("answer"); });
    sdk().answers().Schedule(0, [this] { Note("other"); });
    Step(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"other@1"}));
    ready = true;
    Step();
    EXPECT_EQ(seen.back(), "answer@4");
    EXPECT_EQ(delivered, (std::vector<std::uint64_t>{number + 1, number}))
        << "numbered when asked for, as any answer";
    // A replay says when it is due, ready or not: the recording's frames stand for the server.
    bool never = false;
    // With a due rule set, the rule decides and the condition does not: the flag stays false and
    // the answer still comes in the next frame.
    sdk().answers().DueBy([](std::uint64_t) { return true; });
    sdk().answers().ScheduleWhen([&] { return never; }, [this] { Note("replayed"); });
    Step();
    EXPECT_EQ(seen.back(), "replayed@5");
}

TEST_F(AnswerQueueTest, AnswersRunOnTheFrameLoopsThread) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    sdk().answers().Schedule(0, [&] { ranOn = std::this_thread::get_id(); });
    Step();
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(AnswerQueueTest, AnOperationCompletesOnceAndCallsEachCallbackOnce) {
    OperationSource<int> source;
    const Operation<int> op = source.operation();
    int calls = 0;
    // Adds the value rather than 1, so a single 7 proves both the right result and one call; a
    // second call would make 14.
    op.OnCompleted([&](const int& v) { calls += v; });
    EXPECT_FALSE(op.IsDone());
    EXPECT_FALSE(op.WaitDone());
    source.Complete(7);
    EXPECT_TRUE(op.IsDone());
    EXPECT_EQ(op.Result(), 7);
    // No frame was stepped since Complete: a callback added beforehand runs inside that call,
    // unlike one added to an operation already done.
    EXPECT_EQ(calls, 7);
    Step(2);
    EXPECT_EQ(calls, 7);
}

TEST_F(AnswerQueueTest, ACallbackAddedToADoneOperationIsPostedNotRunInTheCall) {
    OperationSource<std::string> source;
    source.Complete("done");
    std::vector<std::string> got;
    // The result is kept for latecomers, but the callback has to wait for the next drain, so the
    // caller is never re-entered from OnCompleted.
    source.operation().OnCompleted([&](const std::string& s) { got.push_back(s); });
    EXPECT_TRUE(got.empty());
    Step();
    EXPECT_EQ(got, (std::vector<std::string>{"done"}));
    Step();
    EXPECT_EQ(got.size(), 1u);
}

// Keeps its own copy of the operation, which shares its state with the source, and notes the
// result and the frame in which its routine went on.
struct Waiter : engine::Component {
    explicit Waiter(Operation<int> o) : op(std::move(o)) {}
    Operation<int> op;
    int got = 0;
    std::uint64_t doneInFrame = 0;
    engine::Routine Wait() {
        co_await op;
        got = op.Result();
        doneInFrame = engine::Time::frameCount();
    }
};

TEST_F(AnswerQueueTest, ARoutineGoesOnInTheFirstFrameThatFindsTheOperationDone) {
    const OperationSource<int> source;
    auto& w = Make("w").AddComponent<Waiter>(source.operation());
    w.StartRoutine(w.Wait());
    Step();
    // The lambda holds a copy of the source; completing the copy completes the operation the
    // waiter holds.
    sdk().answers().Schedule(0, [source] { source.Complete(5); });
    Step();  // completes in this frame's drain, after routines have run
    EXPECT_EQ(w.got, 0);
    Step();
    EXPECT_EQ(w.got, 5);
    // Frame 2 runs routines first and completes the operation in its drain, so the wait is seen to
    // be over only in frame 3.
    EXPECT_EQ(w.doneInFrame, 3u);
}

}  // namespace
