// The result screen's back and replay buttons: the click, then the rating prompt's flow, then
// online the between-games ad and the scene change; offline the change and a log line. Also
// MySceneManager's changes without a cover.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "content/ad_manager_object.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/recording_mixer.h"
#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/sdk/review_store.h"
#include "scene_flow_fixture.h"
#include "scenes/back_button.h"
#include "scenes/dynamic_sound_manager.h"
#include "scenes/loading_panel.h"
#include "scenes/my_scene_manager.h"
#include "scenes/reload_button.h"
#include "scenes/ride_exit_button.h"
#include "scenes/scene_names.h"
#include "services/ad_manager.h"
#include "services/review_presenter.h"

namespace {

using beetle::AdManager;
using beetle::LoadingPanel;
using beetle::ReviewPresenter;
using beetle::RideExitButton;
using scene_flow_testing::MakeLoadingPanel;
using scene_flow_testing::MakeScenesManager;

constexpr const char* ResultSceneName = "ResultStandIn";
constexpr const char* ClickClip = "Click";

// The end of a ride: the services the buttons call, the ride's cover and both buttons.
class RideExitTest : public scene_flow_testing::SceneFlowTest {
  protected:
    RideExitTest() {
        auto click = std::make_shared<engine::AudioClip>();
        click->name = ClickClip;
        click->length = 0.1f;
        engine().audio().Register(click);
        engine().RegisterScene(ResultSceneName, [click](engine::Scene& s) {
            beetle::AddAdManager(s);
            s.CreateObject("ReviewPresenter").AddComponent<ReviewPresenter>();
            engine::GameObject& sound = s.CreateObject("DynamicSoundManager");
            auto& effects = sound.AddComponent<engine::AudioSource>();
            sound.AddComponent<beetle::DynamicSoundManager>().effectSource = &effects;
            beetle::ScenesManager& manager = MakeScenesManager(s, MakeLoadingPanel(s));
            auto& back = s.CreateObject("BackButton").AddComponent<beetle::BackButton>();
            auto& reload = s.CreateObject("ReloadButton").AddComponent<beetle::ReloadButton>();
            for (RideExitButton* b :
                 {static_cast<RideExitButton*>(&back), static_cast<RideExitButton*>(&reload)}) {
                b->clickSound = click;
                b->scenesManager = &manager;
            }
        });
        engine::Time::SetTimeScale(0);  // the ride is over
        Enter(ResultSceneName);
        StepSeconds(LoadingPanel::FadeSeconds + 0.1);
    }

    void SetOnline(bool online) {
        engine().device().reachability = online ? engine::NetworkReachability::ViaCarrierDataNetwork
                                                : engine::NetworkReachability::NotReachable;
    }

    // As the result screen prepares it: the presenter holds a ticket, so a launch shows the
    // store's prompt until the player closes it.
    void PrepareReview() {
        ReviewPresenter& presenter = Only<ReviewPresenter>();
        presenter.StartRoutine(presenter.RequestReviewFlow());
        Step(2);
        ASSERT_TRUE(presenter.hasTicket());
    }

    RideExitButton& Button(bool back) {
        if (back) return Only<beetle::BackButton>();
        return Only<beetle::ReloadButton>();
    }
    LoadingPanel& panel() { return Only<LoadingPanel>(); }
    const std::vector<AdManager::AdUnit>& ads() { return Only<AdManager>().shownAds(); }
    int clicks() {
        return engine().audio().recorder()->Count(engine::MixerEvent::Kind::Start, ClickClip);
    }
    bool loggedOffline() { return engine().log().Contains(RideExitButton::OfflineMessage); }
};

// Which button, online or not, review prompt pending or nothing to show.
class RideExitCases : public RideExitTest,
                      public testing::WithParamInterface<std::tuple<bool, bool, bool>> {};

TEST_P(RideExitCases, WaitForTheReviewFlowThenShowTheAdOnlineAndChangeScene) {
    const auto [back, online, reviewPending] = GetParam();
    const std::string target = back ? beetle::OpeningSceneName : beetle::MainSceneName;
    SetOnline(online);
    if (reviewPending) PrepareReview();
    ReviewPresenter& presenter = Only<ReviewPresenter>();

    Button(back).Clicked();
    EXPECT_EQ(clicks(), 1);
    if (reviewPending) {
        // The prompt is still up: nothing goes on until its flow has ended.
        EXPECT_TRUE(ads().empty());
        EXPECT_FALSE(panel().isChangingScene());
        EXPECT_FALSE(loggedOffline());
        EXPECT_EQ(presenter.OnFlowFinished.Count(), 1u);
        ASSERT_TRUE(engine::sdk::ReviewManager::Store().card()) << "the store's prompt shows";
        Step();
        EXPECT_FALSE(panel().isChangingScene()) << "the prompt is still up";
        // The player closes it; its flow's end comes on a later frame.
        engine::sdk::ReviewManager::Store().DismissCard(4);
        for (int frame = 0; frame < 5 && presenter.hasTicket(); ++frame)
            Step();
        EXPECT_FALSE(presenter.hasTicket());
    }

    EXPECT_EQ(presenter.OnFlowFinished.Count(), 0u) << "still listening after the flow";
    EXPECT_EQ(ads(), online ? std::vector{AdManager::AdUnit::LevelFinished}
                            : std::vector<AdManager::AdUnit>{});
    EXPECT_EQ(loggedOffline(), !online);
    EXPECT_TRUE(panel().isChangingScene());
    EXPECT_EQ(panel().targetSceneName(), target);
    EXPECT_TRUE(StepUntilScene(target));
    EXPECT_EQ(clicks(), 1);
}

std::string CaseName(const testing::TestParamInfo<std::tuple<bool, bool, bool>>& info) {
    const auto [back, online, pending] = info.param;
    return std::string(back ? "Back" : "Reload") + (online ? "Online" : "Offline") +
           (pending ? "ReviewPending" : "NothingToReview");
}

INSTANTIATE_TEST_SUITE_P(Buttons, RideExitCases,
                         testing::Combine(testing::Bool(), testing::Bool(), testing::Bool()),
                         CaseName);

class RideExitRepeat : public RideExitTest, public testing::WithParamInterface<bool> {};

TEST_P(RideExitRepeat, OnlyTheFirstPressCounts) {
    const bool back = GetParam();
    PrepareReview();
    Button(back).Clicked();
    Button(back).Clicked();  // a double tap while the prompt is up
    Step();
    engine::sdk::ReviewManager::Store().DismissCard();  // the player closes the prompt
    Step(3);
    Button(back).Clicked();  // and once more behind the rising cover
    Step();
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(ads().size(), 1u);
    EXPECT_EQ(Only<ReviewPresenter>().OnFlowFinished.Count(), 0u);
}

TEST_P(RideExitRepeat, AFlowEndingLaterDoesNotReachAButtonThatWentOn) {
    const bool back = GetParam();
    Button(back).Clicked();
    ASSERT_EQ(ads().size(), 1u);
    // The other button's press raises the flow's end again.
    Button(!back).Clicked();
    EXPECT_EQ(ads().size(), 2u);  // one each, not two for the first
    EXPECT_TRUE(Button(back).wasPressed());
}

INSTANTIATE_TEST_SUITE_P(Buttons, RideExitRepeat, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Back" : "Reload");
                         });

struct DirectCase {
    const char* name;
    bool toRide;
    float timeScaleAfter;
};

void PrintTo(const DirectCase& c, std::ostream* os) {
    *os << c.name;
}

class MySceneManagerTest : public scene_flow_testing::SceneFlowTest,
                           public testing::WithParamInterface<DirectCase> {};

TEST_P(MySceneManagerTest, ChangesSceneOnTheNextFrameWithoutACover) {
    const DirectCase& c = GetParam();
    const std::string target = c.toRide ? beetle::MainSceneName : beetle::OpeningSceneName;
    auto& manager = Make("MySceneManager").AddComponent<beetle::MySceneManager>();
    engine::Time::SetTimeScale(0);
    Step();
    if (c.toRide) {
        manager.LoadMain();
    } else {
        manager.LoadOpening();
    }
    Step();
    EXPECT_EQ(engine().ActiveSceneName(), target);
    EXPECT_EQ(builds[target], 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.timeScaleAfter);
}

INSTANTIATE_TEST_SUITE_P(Targets, MySceneManagerTest,
                         testing::Values(DirectCase{"Ride", true, 1}, DirectCase{"Menu", false, 0}),
                         [](const testing::TestParamInfo<DirectCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
