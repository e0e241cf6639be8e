// The frame: the order of its steps, the clocks, and background scene loads.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

// Logs each callback into a list owned by the test. Start also launches a routine, which shows
// where resumed routines fall between Update and LateUpdate.
struct Phases : engine::Component {
    std::vector<std::string>* out = nullptr;
    void Start() override {
        out->push_back("Start");
        StartRoutine(Loop());
    }
    void Update() override {
        out->push_back("Update");
        engine::MainThread::Post([this] { out->push_back("Dispatched"); });
    }
    void LateUpdate() override { out->push_back("LateUpdate"); }
    void OnDestroy() override { out->push_back("OnDestroy"); }
    engine::Routine Loop() {
        for (;;) {
            // The wait comes before the entry, so the routine started in the first frame logs
            // nothing until the second.
            co_await engine::NextFrame{};
            out->push_back("Routine");
        }
    }
};

TEST_F(EngineTest, FrameRunsItsStepsInOrder) {
    std::vector<std::string> seen;
    auto& p = Make("p").AddComponent<Phases>();
    p.out = &seen;
    Step(2);
    // The first four entries are frame one, with Start and no Routine; the other four are frame
    // two, with Routine and no second Start.
    EXPECT_EQ(seen, (std::vector<std::string>{"Start", "Update", "LateUpdate", "Dispatched",  //
                                              "Update", "Routine", "LateUpdate", "Dispatched"}));
    seen.clear();
    engine::Destroy(p.gameObject());
    Step(1);
    // Marked objects take no more Update calls; they go at the end of the frame.
    EXPECT_EQ(seen.back(), "OnDestroy");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Update"), 0);
}

TEST_F(EngineTest, ClocksClampAndScale) {
    struct Case {
        double real;
        float unscaled;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A second is cut to a third of one, and infinity is cut the same way. Negative time and NaN
    // count as no time, so the clocks can't run backwards or turn into NaN.
    for (const Case c :
         {Case{0.01, 0.01f}, Case{1.0, 1.0f / 3}, Case{-1, 0}, Case{nan, 0}, Case{inf, 1.0f / 3}}) {
        engine().Frame(c.real);
        EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), c.unscaled) << c.real;
    }
    engine::Time::SetTimeScale(0.5f);
    // The cases above have already moved the clocks, so only differences from here are compared.
    const float before = engine::Time::time();
    const float realBefore = engine::Time::realtimeSinceStartup();
    // 0.2 is below the cap of a third, so only the scale acts: 0.2 * 0.5 gives 0.1 of game time,
    // while real time moves the full 0.2.
    engine().Frame(0.2);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::time() - before, 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::realtimeSinceStartup() - realBefore, 0.2f);
}

TEST_F(EngineTest, BackgroundLoadHoldsAtNineTenthsUntilAllowed) {
    engine().RegisterScene("Ride", [](engine::Scene& s) { s.CreateObject("road"); });
    const auto load = engine::SceneManager::LoadSceneAsync("Ride");
    // Set before any frame runs, so the load has no chance to activate first.
    load->allowSceneActivation = false;
    StepSeconds(2);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Untitled");
    load->allowSceneActivation = true;
    // One frame after permission is enough to finish the load, switch the active scene and have
    // its objects in place.
    Step(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Ride");
    EXPECT_NE(scene().Find("road"), nullptr);
}

TEST_F(EngineTest, BackgroundLoadProgressRisesOverTime) {
    engine().RegisterScene("Ride", [](engine::Scene&) {});
    const auto load = engine::SceneManager::LoadSceneAsync("Ride");
    load->allowSceneActivation = false;
    Step(1);
    const float early = load->progress;
    // One frame must leave the progress strictly between its ends: a load that jumped straight to
    // 0.9 would fail here.
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.9f);
    Step(3);
    EXPECT_GT(load->progress, early);
}

}  // namespace
