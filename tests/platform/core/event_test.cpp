// Events: registration order, listeners that die, changes made while the event is raised.
#include <vector>

#include "platform/core/event.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

struct Listener : engine::Component {
    // Must be set before the event is raised, as `Heard` uses it unchecked.
    std::vector<float>* log = nullptr;
    void Heard(float v) { log->push_back(v); }
};

TEST_F(EngineTest, EventNeverCallsADestroyedListener) {
    engine::Event<float> speedChanged;
    std::vector<float> heardA, heardB;
    auto& a = Make("a").AddComponent<Listener>();
    auto& b = Make("b").AddComponent<Listener>();
    a.log = &heardA;
    b.log = &heardB;
    speedChanged.Add(a, &Listener::Heard);
    speedChanged.Add(b, &Listener::Heard);
    speedChanged.Invoke(1);
    engine::Destroy(b.gameObject());
    // The step lets the destruction take effect before the next raise. Nobody calls `Remove` for
    // `b`, yet its handler is gone from the count too.
    Step(1);
    speedChanged.Invoke(2);
    EXPECT_EQ(heardA, (std::vector<float>{1, 2}));
    EXPECT_EQ(heardB, (std::vector<float>{1}));
    EXPECT_EQ(speedChanged.Count(), 1u);
}

TEST_F(EngineTest, EventChangesDuringARaiseTakeEffectNextTime) {
    engine::Event<> ev;
    auto& owner = Make("o").AddComponent<Listener>();
    std::vector<int> calls;
    // Declared ahead of the first handler, which captures it by reference, and filled in before
    // the raise, so the handler sees the real id.
    std::uint64_t second = 0;
    ev.Add(owner, [&] {
        calls.push_back(1);
        ev.Remove(second);  // removing a later handler stops it at once
        ev.Add(owner, [&] { calls.push_back(3); });
    });
    second = ev.Add(owner, [&] { calls.push_back(2); });
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    ev.Invoke();
    // The second raise runs 1 and the 3 added last time. It also adds another 3, which must wait
    // its turn, and removes `second` again, which disturbs nothing.
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
    ev.Remove(owner);
    EXPECT_FALSE(ev.HasHandlers());
}

TEST_F(EngineTest, ACopiedEventStartsWithoutHandlers) {
    engine::Event<> original;
    auto& owner = Make("o").AddComponent<Listener>();
    int calls = 0;
    original.Add(owner, [&] { ++calls; });
    engine::Event<> copy = original;
    copy.Invoke();
    EXPECT_EQ(calls, 0);
    copy.Add(owner, [&] { calls += 10; });
    // The same owner has a handler in both events, so this shows that removal from the copy does
    // not reach the original.
    copy.Remove(owner);
    original.Invoke();
    EXPECT_EQ(calls, 1) << "the original keeps its handler";
}

}  // namespace
