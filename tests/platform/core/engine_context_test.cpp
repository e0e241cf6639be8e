// The engine's per-type state: one slot per type and engine, made on first use, kept across
// scene changes and gone with its engine; the current engine is per thread.
#include <memory>
#include <thread>

#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

struct Counter {
    int value = 0;
};
// Same layout as `Counter` on purpose: only the type tells the two slots apart.
struct OtherCounter {
    int value = 0;
};
// Tells the test when the engine lets go of it.
struct Watched {
    // The flag is shared so that a test can keep its own pointer to it and still read it after
    // this object is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    ~Watched() { *alive = false; }
};

using EngineContextTest = EngineTest;

TEST_F(EngineContextTest, EachTypeHasOneSlotPerEngineKeptAcrossScenes) {
    EXPECT_EQ(engine().Context<Counter>().value, 0) << "made on first use";
    engine().Context<Counter>().value = 3;
    engine().Context<OtherCounter>().value = 7;
    // Compares addresses, since equal values could also come from two copies.
    EXPECT_EQ(&engine().Context<Counter>(), &engine().Context<Counter>());
    EXPECT_EQ(engine().Context<Counter>().value, 3) << "another type has its own slot";

    engine().RegisterScene("Next", [](engine::Scene&) {});
    engine().LoadScene("Next");
    Step();
    EXPECT_EQ(engine().ActiveSceneName(), "Next");
    EXPECT_EQ(engine().Context<Counter>().value, 3) << "a scene change keeps it";

    engine::Engine other;
    EXPECT_EQ(other.Context<Counter>().value, 0) << "another engine has its own";
    EXPECT_EQ(engine().Context<Counter>().value, 3);
}

TEST_F(EngineContextTest, TheSlotGoesWithItsEngine) {
    // Copies the pointer, not a reference into the slot, which `Recreate` would leave dangling.
    const std::shared_ptr<bool> alive = engine().Context<Watched>().alive;
    EXPECT_TRUE(*alive);
    Recreate({});
    EXPECT_FALSE(*alive);
    EXPECT_TRUE(*engine().Context<Watched>().alive) << "the new engine starts its own";
}

TEST_F(EngineContextTest, AnotherThreadHasNoCurrentEngineUntilItMakesOne) {
    // Each starting value is the opposite of what is expected, or out of range, so a worker that
    // set nothing would fail the test.
    bool hadOne = true;
    bool madeIsCurrent = false;
    int seen = -1;
    std::thread worker([&] {
        // Must be asked before `own` exists, as making an engine makes it current on this thread.
        hadOne = engine::Engine::HasCurrent();
        engine::Engine own;
        madeIsCurrent = &engine::Engine::Current() == &own;
        seen = engine::Engine::Current().Context<Counter>().value;
    });
    engine().Context<Counter>().value = 5;
    // The join comes before the checks because the worker writes these locals without a lock.
    worker.join();
    EXPECT_FALSE(hadOne) << "this thread's engine is not the other thread's";
    EXPECT_TRUE(madeIsCurrent);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(&engine::Engine::Current(), &engine()) << "still current here";
}

TEST(EngineCurrent, WhenTheCurrentEngineGoesTheLatestOneLeftIsCurrentInAnyOrder) {
    for (const bool firstGoesFirst : {true, false}) {
        auto first = std::make_unique<engine::Engine>();
        auto second = std::make_unique<engine::Engine>();
        // Either order must work: if the second goes, the first becomes current again; if the
        // first goes, the second simply stays current.
        engine::Engine* const stays = firstGoesFirst ? second.get() : first.get();
        (firstGoesFirst ? first : second).reset();
        EXPECT_EQ(&engine::Engine::Current(), stays);
        // One of the two is already empty here, and resetting an empty pointer does nothing.
        first.reset();
        second.reset();
        EXPECT_FALSE(engine::Engine::HasCurrent()) << "never one already gone";
    }
}

}  // namespace
