// The painter threads: every picture comes back to the caller as painted, in order, however
// the work was shared out; painting keeps only a couple of pictures ahead of the caller; and
// pictures never asked for are dropped without a hang; painters stopped start nothing more,
// and a picture they never started is painted by the caller when it is taken.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/worker_threads.h"
#include "platform/render/painters.h"

namespace {

using engine::Painters;
using engine::Pixmap;
using engine::Texture;

struct Counts {
    std::atomic<int> started{0};
};

// Picture i is i+1 pixels wide, so each can be told from the others.
std::vector<std::shared_ptr<const Texture>> Pictures(int n, Counts& counts) {
    std::vector<std::shared_ptr<const Texture>> out;
    for (int i = 0; i < n; ++i)
        out.push_back(std::make_shared<const Texture>([i, &counts] {
            ++counts.started;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return std::make_shared<const Pixmap>(i + 1, 1);
        }));
    return out;
}

TEST(Painters, EveryPictureComesBackInOrderAndPaintingStaysCloseBehindTheCaller) {
    if (!engine::WorkerThreads) GTEST_SKIP() << "a build without threads";
    Counts counts;
    Painters painters(Pictures(12, counts), 1);
    for (std::size_t i = 0; i < 12; ++i) {
        // Slower than the painters, so they would run far ahead if let.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto p = painters.Take(i);
        ASSERT_TRUE(p) << i;
        EXPECT_EQ(p->width(), int(i) + 1);
        EXPECT_LE(counts.started.load(), int(i) + 1 + 3) << "no more than a few pictures ahead";
    }
    EXPECT_EQ(counts.started.load(), 12) << "each painted once";
}

TEST(Painters, PicturesSkippedOrNeverTakenAreDroppedWithoutAHang) {
    if (!engine::WorkerThreads) GTEST_SKIP() << "a build without threads";
    Counts counts;
    {
        Painters painters(Pictures(10, counts), 1);
        EXPECT_EQ(painters.Take(0)->width(), 1);
        EXPECT_EQ(painters.Take(4)->width(), 5) << "a picture further on, others skipped";
    }  // the rest is not asked for: the painters stop
    EXPECT_LE(counts.started.load(), 10);

    Counts one;
    Painters alone(Pictures(1, one), 1);
    EXPECT_EQ(one.started.load(), 0) << "a single picture is painted by the caller, when asked";
    EXPECT_EQ(alone.Take(0)->width(), 1);
    EXPECT_EQ(one.started.load(), 1);
}

TEST(Painters, StoppedPaintersStartNothingMoreAndTheCallerPaintsWhatTheyDidNot) {
    if (!engine::WorkerThreads) GTEST_SKIP() << "a build without threads";
    Counts counts;
    Painters painters(Pictures(12, counts), 1);
    EXPECT_EQ(painters.Take(0)->width(), 1);
    // Painting keeps ahead of the caller: the next picture is painted without being asked.
    while (!painters.Ready(1))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    painters.Stop();
    const int started = counts.started.load();
    EXPECT_LT(started, 12) << "a few ahead at most";
    for (std::size_t i = 1; i < 12; ++i) {
        const auto p = painters.Take(i);
        ASSERT_TRUE(p) << i;
        EXPECT_EQ(p->width(), int(i) + 1);
    }
    EXPECT_EQ(counts.started.load(), 12) << "the caller painted the ones never started, once each";

    Counts one;
    Painters alone(Pictures(1, one), 1);
    EXPECT_FALSE(alone.Ready(0)) << "the caller paints a single picture, when it takes it";
}

}  // namespace
