// The loading panel: it uncovers its own scene (but not the age gate), covers the screen in
// real time before it loads, fills its slider, holds it full before the scene changes, starts
// the clock only on the way into the ride, and loads once however often it is asked.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "scene_flow_fixture.h"
#include "scenes/loading_panel.h"
#include "scenes/scene_names.h"

namespace {

using beetle::LoadingPanel;
using scene_flow_testing::GroupOf;
using scene_flow_testing::MakeLoadingPanel;

// The active scene's name until a change happens; StepUntilReplaced() takes any other name as
// proof that the change is done.
constexpr const char* StartSceneName = "Untitled";

// A panel in the test's own scene, already uncovered, with the ride's clock stopped so that
// anything following scaled time would stand still.
class LoadingPanelTest : public scene_flow_testing::SceneFlowTest {
  protected:
    LoadingPanelTest() : panel(&MakeLoadingPanel(scene())) {
        // The clock is stopped before any stepping, so the panel can only finish uncovering if its
        // fade runs on real time. The extra 0.1 s makes sure the fade is over when a test begins.
        engine::Time::SetTimeScale(0);
        StepSeconds(LoadingPanel::FadeSeconds + 0.1);
    }

    engine::FadeGroup& group() { return GroupOf(*panel); }
    float slider() { return panel->slider->value(); }

    // What the panel shows each frame until its scene is replaced.
    struct Sample {
        double time;
        float slider;
        float alpha;
        bool catchesInput;
    };
    struct Run {
        std::vector<Sample> samples;
        double changedAt = -1;  // when the next scene became active; -1 if it never did
    };
    // Steps one frame at a time and records the panel after each. If the time runs out, changedAt
    // stays -1, so callers check that it is positive before using it.
    Run StepUntilReplaced(double maxSeconds = 5) {
        Run run;
        for (double t = 0; t < maxSeconds; t += testing_support::FrameStep) {
            Step();
            // This has to come before the sample is taken: once the scene is replaced its panel is
            // gone, and reading the slider or the group would go through an empty reference.
            if (engine().ActiveSceneName() != StartSceneName) {
                run.changedAt = Now();
                return run;
            }
            run.samples.push_back({Now(), slider(), group().alpha, group().catchesInput});
        }
        return run;
    }

    engine::Ref<LoadingPanel> panel;
};

TEST_F(LoadingPanelTest, FadesInOverRealTimeAndCatchesInputOnlyOnceCovered) {
    ASSERT_FLOAT_EQ(group().alpha, 0);
    ASSERT_FALSE(group().catchesInput);

    panel->LoadScene(beetle::OpeningSceneName);
    EXPECT_TRUE(panel->isChangingScene());
    // Halfway through the cover the panel is partly visible, but input still passes and nothing is
    // loading yet.
    StepSeconds(0.35);
    EXPECT_GT(group().alpha, 0.3f);
    EXPECT_LT(group().alpha, 1);
    EXPECT_FALSE(group().catchesInput);
    EXPECT_FALSE(panel->isLoading());
    StepSeconds(0.3);  // 0.65 s in
    EXPECT_FALSE(group().catchesInput);
    EXPECT_FALSE(panel->isLoading());
    // Now 0.75 s in. With the check at 0.65 s this pins the end of the cover between the two, and
    // full alpha, caught input and the start of loading must all have come by then.
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(group().alpha, 1);
    EXPECT_TRUE(group().catchesInput);
    EXPECT_TRUE(panel->isLoading());
    EXPECT_EQ(engine().ActiveSceneName(), StartSceneName);
}

TEST_F(LoadingPanelTest, SliderRisesThenHoldsFullBeforeTheSceneChanges) {
    panel->LoadScene(beetle::OpeningSceneName);
    const Run run = StepUntilReplaced();

    ASSERT_GT(run.changedAt, 0) << "the scene never changed";
    EXPECT_EQ(engine().ActiveSceneName(), beetle::OpeningSceneName);
    EXPECT_EQ(builds[beetle::OpeningSceneName], 1);
    ASSERT_FALSE(run.samples.empty());
    bool partway = false;
    // Stays -1 until the first frame with a full slider, and then keeps that frame's time.
    double fullSince = -1;
    for (std::size_t i = 0; i < run.samples.size(); ++i) {
        const Sample& s = run.samples[i];
        if (i > 0) {
            EXPECT_GE(s.slider, run.samples[i - 1].slider) << "at " << s.time;
        }
        // Needs at least one frame strictly between empty and ReadyProgress, which a slider that
        // jumps would never give.
        if (s.slider > 0 && s.slider < LoadingPanel::ReadyProgress) partway = true;
        if (s.slider > 0) {
            EXPECT_TRUE(s.catchesInput) << "loading before the cover was up";
        }
        if (s.slider == 1 && fullSince < 0) fullSince = s.time;
    }
    EXPECT_TRUE(partway) << "the slider jumped straight to full";
    EXPECT_FLOAT_EQ(run.samples.back().slider, 1);
    ASSERT_GT(fullSince, 0);
    // The hold is measured from the first full frame to the first frame in the new scene. The
    // small tolerance covers rounding in the summed frame times.
    EXPECT_GE(run.changedAt - fullSince, LoadingPanel::FullSliderSeconds - 1e-4);
}

struct ClockCase {
    const char* target;
    float timeScaleAtActivation;
};

// GoogleTest finds this by its name and uses it to print the parameter; without it a failure would
// show the struct's raw bytes.
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.target;
}

class LoadingPanelClock : public LoadingPanelTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(LoadingPanelClock, OnlyTheRideStartsTheClockAndBeforeItActivates) {
    const ClockCase& c = GetParam();
    panel->LoadScene(c.target);
    // Half a second is still within the cover, so even on the way to the ride the clock must not
    // have been started yet.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "set before the load was ready";

    ASSERT_TRUE(StepUntilScene(c.target));
    // Noted while the new scene was built, before any of its objects woke.
    EXPECT_FLOAT_EQ(timeScaleAtBuild[c.target], c.timeScaleAtActivation);
    // Read again after arrival, so a scale that was right during the build but changed as the
    // scene started would also fail.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.timeScaleAtActivation);
}

// The fixture stops the clock, so the 0 for the opening scene means it was left alone, and the 1
// for the ride means the panel started it.
INSTANTIATE_TEST_SUITE_P(Targets, LoadingPanelClock,
                         testing::Values(ClockCase{beetle::MainSceneName, 1},
                                         ClockCase{beetle::OpeningSceneName, 0}));

struct SecondCallCase {
    const char* name;
    double after;  // seconds after the first call
    const char* second;
};

void PrintTo(const SecondCallCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadingPanelSecondCall : public LoadingPanelTest,
                               public testing::WithParamInterface<SecondCallCase> {};

TEST_P(LoadingPanelSecondCall, IsIgnoredSoTheSceneLoadsOnce) {
    const SecondCallCase& c = GetParam();
    // Taken before the first call, so the time limit below covers the whole change. A second call
    // that restarted the cover 0.8 s in would add that time again and overrun it.
    const double start = Now();
    panel->LoadScene(beetle::OpeningSceneName);
    StepSeconds(c.after);
    // No frame runs between this reading and the check after the second call, so exact equality
    // holds unless the call itself resets the slider.
    const float sliderBefore = slider();
    panel->LoadScene(c.second);
    EXPECT_EQ(panel->targetSceneName(), beetle::OpeningSceneName);
    EXPECT_EQ(slider(), sliderBefore);
    const Run run = StepUntilReplaced();

    ASSERT_GT(run.changedAt, 0) << "the scene never changed";
    EXPECT_EQ(engine().ActiveSceneName(), beetle::OpeningSceneName);
    EXPECT_EQ(builds[beetle::OpeningSceneName], 1);
    EXPECT_EQ(builds[beetle::MainSceneName], 0);
    // As soon as a single call gets there: cover, load, hold, and a few frames.
    EXPECT_LE(run.changedAt - start,
              LoadingPanel::FadeSeconds + 0.3 + LoadingPanel::FullSliderSeconds + 0.15);
    // A restarted cover or load would show as a drop in alpha or in the slider, and input once
    // caught must not be let through again before the scene changes.
    for (std::size_t i = 1; i < run.samples.size(); ++i) {
        EXPECT_GE(run.samples[i].slider, run.samples[i - 1].slider) << "at " << run.samples[i].time;
        EXPECT_GE(run.samples[i].alpha, run.samples[i - 1].alpha) << "at " << run.samples[i].time;
        if (run.samples[i - 1].catchesInput) {
            EXPECT_TRUE(run.samples[i].catchesInput) << "at " << run.samples[i].time;
        }
    }
}

// Calls at 0.35 s land in the cover and those at 0.8 s after it, when loading has begun. The names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    DoubleTaps, LoadingPanelSecondCall,
    testing::Values(SecondCallCase{"SameWhileCovering", 0.35, beetle::OpeningSceneName},
                    SecondCallCase{"OtherWhileCovering", 0.35, beetle::MainSceneName},
                    SecondCallCase{"SameWhileLoading", 0.8, beetle::OpeningSceneName},
                    SecondCallCase{"OtherWhileLoading", 0.8, beetle::MainSceneName}),
    [](const testing::TestParamInfo<SecondCallCase>& info) { return info.param.name; });

TEST_F(LoadingPanelTest, HideDuringTheCoverCallsTheChangeOff) {
    panel->LoadScene(beetle::OpeningSceneName);
    StepSeconds(0.35);
    panel->Hide();
    EXPECT_FALSE(panel->isChangingScene());
    // Far longer than the rest of the cover would have taken, so a fade or load that survived
    // Hide() has time to show itself.
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(group().alpha, 0);
    EXPECT_FALSE(group().catchesInput);
    EXPECT_EQ(engine().ActiveSceneName(), StartSceneName);

    // The panel is free for the next change.
    panel->LoadScene(beetle::MainSceneName);
    EXPECT_TRUE(StepUntilScene(beetle::MainSceneName));
    // The change that was called off must not come back along with the second one.
    EXPECT_EQ(builds[beetle::OpeningSceneName], 0);
}

TEST_F(LoadingPanelTest, StartLoadingWithoutATargetDoesNothing) {
    // No LoadScene() came before, so there is no target, and the call must not even mark the panel
    // as loading.
    panel->StartLoading();
    EXPECT_FALSE(panel->isLoading());
    StepSeconds(1.5);
    EXPECT_EQ(engine().ActiveSceneName(), StartSceneName);
}

// A slow load, so that the cover's fade ends while the early load still runs.
TEST_F(LoadingPanelTest, StartLoadingDuringTheCoverLoadsOnceWithoutWaitingForIt) {
    engine::EngineSetup setup;
    setup.backgroundLoadSeconds = 2;
    // A new engine starts from nothing: the scenes have to be registered, the clock stopped and
    // the panel made again, and the old reference must be replaced before it is used.
    Recreate(std::move(setup));
    RegisterBareScenes();
    engine::Time::SetTimeScale(0);
    panel = &MakeLoadingPanel(scene());
    StepSeconds(LoadingPanel::FadeSeconds + 0.1);

    panel->LoadScene(beetle::OpeningSceneName);
    // Six frames are only a small part of the cover. With a load of 2 s, the cover then ends in
    // the middle of the load, which is when a second load could be started by mistake.
    Step(6);
    panel->StartLoading();
    EXPECT_TRUE(panel->isLoading());
    const Run run = StepUntilReplaced();

    ASSERT_GT(run.changedAt, 0) << "the scene never changed";
    EXPECT_EQ(builds[beetle::OpeningSceneName], 1);
    ASSERT_FALSE(run.samples.empty());
    // The very first frame after StartLoading() must already show progress.
    EXPECT_GT(run.samples.front().slider, 0) << "loading waited for the cover";
    for (std::size_t i = 1; i < run.samples.size(); ++i)
        EXPECT_GE(run.samples[i].slider, run.samples[i - 1].slider) << "at " << run.samples[i].time;
}

class NewScenePanel : public scene_flow_testing::SceneFlowTest,
                      public testing::WithParamInterface<const char*> {};

TEST_P(NewScenePanel, UncoversItsSceneInRealTimeExceptAtTheAgeGate) {
    // Held as a std::string so that the comparison with the age gate's name below compares the
    // text and not two pointers.
    const std::string name = GetParam();
    engine().RegisterScene(name, [](engine::Scene& s) { MakeLoadingPanel(s); });
    engine::Time::SetTimeScale(0);
    Enter(name);
    auto& panel = Only<LoadingPanel>();
    const bool uncovers = name != beetle::AgeSelectSceneName;

    StepSeconds(0.35);
    EXPECT_EQ(GroupOf(panel).alpha < 1, uncovers);
    EXPECT_TRUE(GroupOf(panel).catchesInput) << "let input through while still covering";
    // Now 0.85 s in, past the end of the fade. A panel that uncovers is fully clear and lets input
    // through, while the age gate's is still opaque and catching it.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(GroupOf(panel).alpha, uncovers ? 0 : 1);
    EXPECT_EQ(GroupOf(panel).catchesInput, !uncovers);
}

INSTANTIATE_TEST_SUITE_P(Scenes, NewScenePanel,
                         testing::Values(beetle::OpeningSceneName, beetle::MainSceneName,
                                         beetle::AgeSelectSceneName));

TEST_F(LoadingPanelTest, ACoverAskedForWhileItsSceneUncoversStaysUp) {
    engine().RegisterScene("Shop", [](engine::Scene& s) { MakeLoadingPanel(s); });
    Enter("Shop");
    auto& fresh = Only<LoadingPanel>();
    // The uncovering fade is still running when the cover is asked for, so the two would pull
    // alpha in opposite directions if the first were not stopped.
    StepSeconds(0.3);  // still uncovering
    fresh.LoadScene(beetle::MainSceneName);
    // The panel goes away with its scene, which leaves the plain reference dangling. From here on
    // it is read through this one, which turns false when the panel is gone and so ends the loop.
    const engine::Ref<LoadingPanel> watched(fresh);
    float alpha = GroupOf(fresh).alpha;
    while (watched) {
        // Also keeps the loop from running for ever if the scene does not change.
        ASSERT_LT(Now(), 5) << "the scene never changed";
        EXPECT_TRUE(GroupOf(*watched).catchesInput) << "input let through at " << Now();
        EXPECT_GE(GroupOf(*watched).alpha, alpha) << "at " << Now();
        alpha = GroupOf(*watched).alpha;
        // Stepping comes last, so the loop condition checks that the panel still exists before it
        // is read again. The alpha kept above is then the last one shown, which must be full
        // cover.
        Step();
    }
    EXPECT_FLOAT_EQ(alpha, 1);
    EXPECT_EQ(engine().ActiveSceneName(), beetle::MainSceneName);
}

}  // namespace
