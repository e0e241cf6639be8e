// The app's focus: losing it saves at once and lets go of what is held, the game hears each
// change before the next frame's clocks, and input from the time away is never delivered.
#include <vector>

#include "support/engine_fixture.h"

namespace {

using engine::Input;
using engine::Key;
using testing_support::EngineTest;

// Hears the focus changes and pauses on a loss, as the ride's pause does.
class FocusListener : public engine::Component {
  public:
    std::vector<bool> heard;
    std::vector<float> deltaWhenHeard;
    void Awake() override {
        engine::Engine::Current().focusChanged().Add(*this, [this](bool focused) {
            heard.push_back(focused);
            if (!focused) engine::Time::SetTimeScale(0);
        });
    }
    void Update() override {
        if (!heard.empty() && deltaWhenHeard.size() < heard.size())
            deltaWhenHeard.push_back(engine::Time::deltaTime());
    }
};

TEST_F(EngineTest, LosingFocusSavesAtOnceAndTheGameHearsItBeforeTheClocks) {
    auto store = std::make_unique<engine::MemoryStore>();
    engine::MemoryStore& saved = *store;
    engine::EngineSetup setup;
    setup.store = std::move(store);
    Recreate(std::move(setup));
    auto& listener = Make("Listener").AddComponent<FocusListener>();
    Step(2);
    const int savesBefore = saved.saves;

    engine().SetFocused(false);
    EXPECT_EQ(saved.saves, savesBefore + 1);  // before any further frame
    EXPECT_FALSE(engine::Application::isFocused());
    EXPECT_TRUE(listener.heard.empty());
    engine().SetFocused(false);  // no change, nothing more
    EXPECT_EQ(saved.saves, savesBefore + 1);

    const double timeBefore = engine().time().time;
    Step(1);
    ASSERT_EQ(listener.heard, std::vector<bool>{false});
    // The pause it set holds from this very frame: no game time passed.
    EXPECT_EQ(engine().time().time, timeBefore);
    EXPECT_EQ(listener.deltaWhenHeard.front(), 0.0f);

    // A loss and a return between two frames both reach the game, in order.
    engine().SetFocused(true);
    engine().SetFocused(false);
    engine().SetFocused(true);
    Step(1);
    EXPECT_EQ(listener.heard, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(engine::Application::isFocused());
}

TEST_F(EngineTest, InputFromTheTimeAwayIsDroppedAndWhatWasHeldIsLetGo) {
    auto& in = engine().inputCollector();
    in.KeyEvent(Key::Left, true);
    in.TouchDown(0, {100, 100});
    Step(1);
    ASSERT_TRUE(Input::GetKey(Key::Left));

    engine().SetFocused(false);
    // What the player does elsewhere: a click, a key, a touch.
    in.MouseMove({300, 300});
    in.MouseButton(true);
    in.MouseButton(false);
    in.KeyEvent(Key::Space, true);
    in.TouchDown(1, {200, 200});
    Step(1);
    EXPECT_FALSE(Input::GetKey(Key::Left));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Canceled);
    engine().SetFocused(true);
    for (int frame = 0; frame < 3; ++frame) {
        Step(1);
        EXPECT_FALSE(Input::GetMouseButtonDown()) << frame;
        EXPECT_FALSE(Input::GetMouseButtonUp()) << frame;
        EXPECT_FALSE(Input::GetKeyDown(Key::Space)) << frame;
        EXPECT_EQ(Input::touchCount(), 0) << frame;
    }

    // Back in focus, input arrives again.
    in.KeyEvent(Key::Space, true);
    Step(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
}

}  // namespace
