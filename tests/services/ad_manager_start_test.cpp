// The ad service's creation and start-up: one service for the whole game, whichever scene made
// it first; the pause option, the network started once, a log line per adapter, the four
// units loaded in order and the banner along the bottom; with an adapter not ready, nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ad_service_fixture.h"
#include "platform/sdk/ad_size.h"
#include "services/adapter_report.h"
#include "services/banner_wrapper.h"

namespace {

using ad_service_testing::AdManager;
using ad_service_testing::AdServiceTest;
using ad_service_testing::AllUnits;
using ad_service_testing::IdOf;
using ad_service_testing::Unit;
using beetle::AdState;
using Lines = std::vector<std::string>;

// Every scene here builds its own ad service, so each load after the first produces a second one.
// The checks hold the singleton to the same pointer and also count the objects, because a copy
// that merely failed to become the instance would still run its own banner.
TEST_F(AdServiceTest, ASecondServiceRemovesItselfAndTheFirstLivesOnThroughSceneLoads) {
    for (const char* name : {"First", "Second"})
        engine().RegisterScene(name, [](engine::Scene& s) { beetle::AddAdManager(s); });
    engine::SceneManager::LoadScene("First");
    // Three frames take a new service to its loaded ads: one for its start, one for the network's
    // answer, one for the loads to come in.
    Step(3);
    AdManager* first = AdManager::Instance().get();
    ASSERT_NE(first, nullptr);
    // Going back to "First" matters: the scene that made the service builds another one when it
    // loads again, and that one must give way too.
    for (const char* next : {"Second", "First", "Second"}) {
        SCOPED_TRACE(next);
        engine::SceneManager::LoadScene(next);
        Step(3);
        EXPECT_EQ(engine().ActiveSceneName(), next);
        EXPECT_EQ(AdManager::Instance().get(), first);
        EXPECT_EQ(engine().FindObjectsOfType<AdManager>().size(), 1u);
        EXPECT_EQ(engine().FindObjectsOfType<beetle::BannerWrapper>().size(), 1u)
            << "the copy's banner went with it";
        // Compares addresses: the service has to sit in the engine's persistent scene itself,
        // which is what carries it through a scene load.
        EXPECT_EQ(&first->gameObject().scene(), &engine().persistentScene());
    }
    // Four loads are one per unit. A copy that had started up before removing itself in any of the
    // three later scene loads would push the count past four.
    EXPECT_EQ(network().loads().size(), 4u) << "started up once";
    ASSERT_EQ(network().screen().banners.size(), 1u);
    EXPECT_EQ(StateOf(Unit::Banner), AdState::Showing);
}

TEST_F(AdServiceTest, ARideStartsTheLastingServiceAgainAndGoes) {
    engine().RegisterScene("Menu", [](engine::Scene& s) { beetle::AddAdManager(s); });
    // The flag is set on the ride's own copy, yet its effect is checked on the menu's service,
    // which stays the instance.
    engine().RegisterScene(
        "Ride", [](engine::Scene& s) { beetle::AddAdManager(s).startsTheLastingOneAgain = true; });
    // The menu's service, its ads loaded; then two rides, each starting it again.
    engine::SceneManager::LoadScene("Menu");
    Step(3);
    AdManager* first = AdManager::Instance().get();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(StateOf(Unit::DoubleTheScore), AdState::Loaded);
    for (int ride = 1; ride <= 2; ++ride) {
        SCOPED_TRACE("ride " + std::to_string(ride));
        engine::SceneManager::LoadScene("Ride");
        // Just one frame, to catch the moment between dropping the old ads and the network's new
        // answer. With another step the units would already be loading and the None check below
        // would fail.
        Step();
        // The first frame's Start: the menu's service dropped its ads and starts again.
        EXPECT_EQ(AdManager::Instance().get(), first);
        for (const Unit unit : AllUnits)
            EXPECT_EQ(StateOf(unit), AdState::None) << static_cast<int>(unit);
        Step(2);
        EXPECT_EQ(engine().FindObjectsOfType<AdManager>().size(), 1u);
        EXPECT_EQ(engine().FindObjectsOfType<beetle::BannerWrapper>().size(), 1u);
        EXPECT_EQ(StateOf(Unit::Banner), AdState::Showing);
        for (const Unit unit : {Unit::LevelFinished, Unit::DoubleTheScore, Unit::OneMoreChance})
            EXPECT_EQ(StateOf(unit), AdState::Loaded) << static_cast<int>(unit);
        ASSERT_EQ(network().screen().banners.size(), 1u) << "the old banner went";
        // The network's list of loads runs on across scenes: 4 from the menu, 8 after the first
        // ride, 12 after the second.
        EXPECT_EQ(network().loads().size(), 4u * (ride + 1)) << "every unit loaded anew";
    }
}

TEST_F(AdServiceTest, StartUpSetsThePauseOptionStartsTheNetworkAndLoadsEveryUnit) {
    // The option must begin as false, or finding it true after start-up would prove nothing.
    ASSERT_FALSE(network().iOSAppPauseOnBackground());
    Author();
    EXPECT_TRUE(network().iOSAppPauseOnBackground());
    EXPECT_TRUE(LogLines().empty()) << "the network answers in a later frame";
    for (const Unit unit : AllUnits)
        EXPECT_EQ(StateOf(unit), AdState::None);

    // The answer's frame does two things: it logs the adapters, then asks for all four units.
    // Their ads arrive only in the following frame, so Loading can be seen here.
    Step();
    EXPECT_EQ(LogLines(), (Lines{"Adapter: HouseAds is initialized.",
                                 "Adapter: TestMediation is initialized."}));
    for (const Unit unit : AllUnits)
        EXPECT_EQ(StateOf(unit), AdState::Loading) << static_cast<int>(unit);

    Step();
    // The banner goes on to Showing by itself, while the full-screen units stop at Loaded until
    // ShowAd asks for them.
    EXPECT_EQ(StateOf(Unit::Banner), AdState::Showing);
    for (const Unit unit : {Unit::LevelFinished, Unit::DoubleTheScore, Unit::OneMoreChance})
        EXPECT_EQ(StateOf(unit), AdState::Loaded) << static_cast<int>(unit);
    // The banner has no listener of the service's: three loaded lines, not four.
    EXPECT_EQ(LogLines(),
              (Lines{"Adapter: HouseAds is initialized.", "Adapter: TestMediation is initialized.",
                     "OnAdLoaded", "OnAdLoaded", "OnAdLoaded"}));
    EXPECT_FALSE(AdOnScreen()) << "nothing shows by itself";
}

TEST_F(AdServiceTest, TheBannerLiesAlongTheBottomAsWideAsTheScreen) {
    // The screen is set before start-up because the banner's size is worked out from it. Ad sizes
    // are in density-independent units of 1/160 inch: 480 dpi gives 3 pixels a unit, so 1080
    // pixels are 360 units wide.
    engine().device().screenWidth = 1080;
    engine().device().screenHeight = 1920;
    engine().device().dpi = 480;
    StartUp();
    ASSERT_EQ(network().screen().banners.size(), 1u);
    const engine::sdk::BannerStrip& strip = network().screen().banners[0];
    EXPECT_EQ(strip.unitId, IdOf(Unit::Banner));
    EXPECT_EQ(strip.position, engine::sdk::AdPosition::Bottom);
    EXPECT_EQ(strip.size, (engine::sdk::AdSize{360, 54}));
    EXPECT_EQ(strip.size, engine::sdk::AdSize::FullWidthAnchoredAdaptive());
}

// Until the network has started with every adapter ready there is no ad of any unit: asking
// for one returns, the between-games ad is simply not shown, and an offer waiting for a
// rewarded ad goes on at once.
class WithoutAds : public AdServiceTest, public testing::WithParamInterface<bool> {};

TEST_P(WithoutAds, AskingReturnsAndTheOfferGoesOn) {
    const bool adaptersNotReady = GetParam();
    if (adaptersNotReady) {
        network().settings().adaptersReady = false;
        StartUp();
        EXPECT_EQ(LogLines(),
                  (Lines{"Adapter: HouseAds not ready.", "Adapter: TestMediation not ready."}));
    } else {
        Author();  // the network has not answered yet
    }
    ads().ShowAd(Unit::LevelFinished);
    ads().ShowAd(Unit::DoubleTheScore);
    // No frame is stepped between the click and the checks, so the ring must be running again by
    // the time ContinueClicked returns, not after some later callback.
    offer->Show();
    offer->ContinueClicked();
    EXPECT_TRUE(offer->started()) << "the ring runs on";
    EXPECT_FALSE(loading->IsOpen());
    EXPECT_FALSE(AdOnScreen());
    // The other case ends here: stepping on would let the network answer and load its ads, so the
    // checks below hold only when the adapters are not ready.
    if (!adaptersNotReady) return;
    Step(10, 0.25);
    EXPECT_TRUE(network().loads().empty());
    EXPECT_TRUE(network().screen().banners.empty());
    for (const Unit unit : AllUnits)
        EXPECT_EQ(StateOf(unit), AdState::None) << static_cast<int>(unit);
}

INSTANTIATE_TEST_SUITE_P(Ads, WithoutAds, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AdaptersNotReady"
                                                           : "NetworkNotStartedYet");
                         });

// The maps list B before A while the expected lines start with A, so the order comes from the
// map's keys and not from insertion. An empty map counts as all ready, with nothing logged.
TEST(AdapterReport, OneLinePerAdapterInTheNetworksOrderAndAllReadyOnlyWhenEachIs) {
    using engine::sdk::AdapterState;
    // A state forced from a bare number, to reach the branch for values the report does not
    // recognise. It counts as not ready.
    const auto unknown = static_cast<AdapterState>(7);
    struct Case {
        const char* name;
        engine::sdk::AdapterStatusMap adapters;
        Lines lines;
        bool allReady;
    };
    const Case cases[] = {
        {"none", {}, {}, true},
        {"all ready",
         {{"B", {AdapterState::Ready, ""}}, {"A", {AdapterState::Ready, ""}}},
         {"Adapter: A is initialized.", "Adapter: B is initialized."},
         true},
        {"one not ready",
         {{"A", {AdapterState::Ready, ""}}, {"B", {AdapterState::NotReady, ""}}},
         {"Adapter: A is initialized.", "Adapter: B not ready."},
         false},
        {"one unknown",
         {{"A", {unknown, ""}}, {"B", {AdapterState::Ready, ""}}},
         {"Adapter: A has unknown initialization state.", "Adapter: B is initialized."},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case starts with an empty log, so lines from one case cannot leak
        // into the next.
        engine::Engine engine;
        engine.log().echo = false;
        EXPECT_EQ(beetle::ReportAdapters(c.adapters), c.allReady);
        Lines lines;
        for (const engine::LogLine& line : engine.log().lines()) {
            // An adapter that is not ready or unknown is still logged as plain information, not as
            // a warning.
            EXPECT_EQ(line.level, engine::LogLevel::Info);
            lines.push_back(line.text);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

}  // namespace
