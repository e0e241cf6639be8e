// Showing ads: the between-games ad when it has loaded (and a fresh load when it has not), a
// rewarded ad at once or behind the loading notice as soon as it loads, the reward only to the
// open popup that offered it, an early close that lets the offer run on, a new load after
// every close, and the way back when an ad the player asked for fails to load or to show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ad_service_fixture.h"
#include "platform/tween/tween.h"

namespace {

using ad_service_testing::AdManager;
using ad_service_testing::AdServiceTest;
using ad_service_testing::AllUnits;
using ad_service_testing::IdOf;
using ad_service_testing::Unit;
using beetle::AdState;
using State = beetle::Popup::State;
using Lines = std::vector<std::string>;
using engine::sdk::AdFormat;

constexpr double Quarter = 0.25;  // four frames a second: exact sums of real time
const Lines StartUpLines{"Adapter: HouseAds is initialized.",
                         "Adapter: TestMediation is initialized.", "OnAdLoaded", "OnAdLoaded",
                         "OnAdLoaded"};

Lines After(const Lines& first, const Lines& more) {
    Lines all = first;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

class NotAnAdUnit : public AdServiceTest, public testing::WithParamInterface<Unit> {};

TEST_P(NotAnAdUnit, WarnsAndChangesNothing) {
    StartUp();
    offer->Show();
    OpenTheResult();
    const std::size_t loads = network().loads().size();
    std::vector<AdState> states;
    for (const Unit unit : AllUnits)
        states.push_back(StateOf(unit));

    ads().ShowAd(GetParam());
    EXPECT_EQ(LogLines(), After(StartUpLines, {"warning: Unknown ad unit type"}));
    Step();
    EXPECT_EQ(network().loads().size(), loads);
    for (std::size_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(StateOf(AllUnits[i]), states[i]) << i;
    EXPECT_EQ(network().screen().banners.size(), 1u);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_TRUE(offer->started()) << "the offer's ring runs on as before";
    EXPECT_FALSE(loading->IsOpen());
    EXPECT_EQ(result->multipliedScore(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Units, NotAnAdUnit,
                         testing::Values(Unit::Banner, static_cast<Unit>(4), static_cast<Unit>(-1)),
                         [](const testing::TestParamInfo<Unit>& info) {
                             switch (static_cast<int>(info.param)) {
                                 case 0:
                                     return std::string("Banner");
                                 case 4:
                                     return std::string("OnePastTheLast");
                                 default:
                                     return std::string("Negative");
                             }
                         });

TEST_F(AdServiceTest, TheBetweenGamesAdShowsOnceLoadedAndItsCloseLoadsTheNext) {
    StartUp();
    ads().ShowAd(Unit::LevelFinished);
    ASSERT_TRUE(AdOnScreen());
    EXPECT_EQ(network().screen().fullScreen->format, AdFormat::Interstitial);
    EXPECT_EQ(network().screen().fullScreen->unitId, IdOf(Unit::LevelFinished));
    Step();
    EXPECT_EQ(StateOf(Unit::LevelFinished), AdState::Showing);
    Step(4, Quarter);  // the one-second countdown, then the viewer closes it
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(LogLines(), After(StartUpLines, {"OnAdClosed"}));
    EXPECT_EQ(LoadsOf(Unit::LevelFinished), 2);
    EXPECT_EQ(StateOf(Unit::LevelFinished), AdState::Loading);
    Step();
    EXPECT_EQ(StateOf(Unit::LevelFinished), AdState::Loaded);
    EXPECT_EQ(LoadsOf(Unit::OneMoreChance), 1);
    EXPECT_EQ(LoadsOf(Unit::DoubleTheScore), 1);
}

TEST_F(AdServiceTest, TheBetweenGamesAdAskedForWhileLoadingIsReplacedAndNeverShows) {
    network().settings().loadDelaySeconds = 1;
    Author();
    Step(1, Quarter);
    ASSERT_EQ(StateOf(Unit::LevelFinished), AdState::Loading);
    ads().ShowAd(Unit::LevelFinished);
    EXPECT_EQ(LoadsOf(Unit::LevelFinished), 2) << "a fresh load";
    EXPECT_EQ(StateOf(Unit::LevelFinished), AdState::Loading);
    EXPECT_FALSE(AdOnScreen());
    Step(8, Quarter);
    EXPECT_EQ(StateOf(Unit::LevelFinished), AdState::Loaded);
    EXPECT_FALSE(AdOnScreen()) << "shown when it loaded";
    // The dropped load's answer never reaches the service.
    EXPECT_EQ(LogLines(), StartUpLines);
}

// The continue control pressed while its ad is still loading, then once more (a double tap),
// with the first load still under way or after it had failed.
class AskingTwiceWhileLoading : public AdServiceTest, public testing::WithParamInterface<bool> {};

TEST_P(AskingTwiceWhileLoading, StartsOneLoadAndTheAdShowsWhenItComes) {
    const bool firstLoadFailed = GetParam();
    network().settings().viewer = engine::sdk::AdViewer::Person;  // the ad stays up
    if (firstLoadFailed) {
        network().settings().fill = false;
        StartUp();
        ASSERT_EQ(StateOf(Unit::OneMoreChance), AdState::None);
        network().settings().fill = true;
    } else {
        network().settings().loadDelaySeconds = 1;
        Author();
        Step(1, Quarter);
        ASSERT_EQ(StateOf(Unit::OneMoreChance), AdState::Loading);
    }
    ContinueOnTheOffer();
    EXPECT_TRUE(loading->IsOpen());
    EXPECT_EQ(loading->state(), State::Opening);
    ads().ShowAd(Unit::OneMoreChance);
    EXPECT_EQ(LoadsOf(Unit::OneMoreChance), firstLoadFailed ? 2 : 1);
    EXPECT_TRUE(loading->IsOpen());
    EXPECT_FALSE(AdOnScreen());
    EXPECT_FALSE(offer->started()) << "the ring waits for the ad";

    Step(5, Quarter);
    EXPECT_EQ(LoadsOf(Unit::OneMoreChance), firstLoadFailed ? 2 : 1);
    ASSERT_TRUE(AdOnScreen());
    EXPECT_EQ(network().screen().fullScreen->format, AdFormat::Rewarded);
    EXPECT_EQ(network().screen().fullScreen->unitId, IdOf(Unit::OneMoreChance));
    EXPECT_FALSE(loading->IsOpen() && loading->state() != State::Closing);
}

INSTANTIATE_TEST_SUITE_P(Ads, AskingTwiceWhileLoading, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AfterAFailedLoad"
                                                           : "WhileTheFirstLoads");
                         });

// A loading notice that notes, each time it is told to close, whether an ad was on the screen.
struct WatchedNotice : beetle::RewardLoadingPopup {
    std::vector<bool> adOnScreenAtHide;
    void Hide() override {
        adOnScreenAtHide.push_back(
            engine::sdk::MobileAds::Network().screen().fullScreen.has_value());
        RewardLoadingPopup::Hide();
    }
};

TEST_F(AdServiceTest, TheNoticeIsToldToCloseBeforeTheAdShows) {
    network().settings().loadDelaySeconds = 1;
    Author();
    auto& notice = testing_support::MakePopup<WatchedNotice>(scene(), "WatchedNotice");
    ads().rewardLoadingPopup = &notice;
    Step(1, Quarter);
    ContinueOnTheOffer();
    ASSERT_TRUE(notice.IsOpen());
    Step(5, Quarter);
    EXPECT_EQ(notice.adOnScreenAtHide, std::vector<bool>{false});
    EXPECT_TRUE(AdOnScreen());
    EXPECT_NE(notice.state(), State::Open);
    EXPECT_NE(notice.state(), State::Opening);
}

TEST_F(AdServiceTest, ALoadedRewardedAdShowsAtOnceWithoutTheNotice) {
    StartUp();
    ContinueOnTheOffer();
    EXPECT_TRUE(AdOnScreen());
    EXPECT_FALSE(loading->IsOpen());
    Step();
    EXPECT_EQ(StateOf(Unit::OneMoreChance), AdState::Showing);
}

// The one-more-chance ad watched to the end hands its reward to the offer, which lets the
// ride go on; closed early, the offer's ring runs on. Either close loads the next ad.
class OneMoreChanceClose : public AdServiceTest, public testing::WithParamInterface<bool> {};

TEST_P(OneMoreChanceClose, RewardContinuesTheRideAndAnEarlyCloseResumesTheOffer) {
    const bool watched = GetParam();
    network().settings().viewer =
        watched ? engine::sdk::AdViewer::WatchesToEnd : engine::sdk::AdViewer::ClosesEarly;
    StartUp();
    ads().ShowAd(Unit::Banner);
    ContinueOnTheOffer();
    ASSERT_TRUE(AdOnScreen());
    Step(5, Quarter);
    EXPECT_FALSE(AdOnScreen());
    if (watched) {
        EXPECT_FALSE(offer->started());
        EXPECT_NE(offer->state(), State::Open) << "the offer closed for the ride";
    } else {
        EXPECT_TRUE(offer->started()) << "the ring runs on";
        EXPECT_TRUE(offer->IsOpen());
    }
    const Lines shown = watched ? Lines{"OnUserEarnedReward", "OnAdClosed"} : Lines{"OnAdClosed"};
    EXPECT_EQ(LogLines(), After(After(StartUpLines, {"warning: Unknown ad unit type"}),
                                After(shown, {"OnAdLoaded"})));
    EXPECT_EQ(LoadsOf(Unit::OneMoreChance), 2);
    EXPECT_EQ(StateOf(Unit::OneMoreChance), AdState::Loaded);
}

INSTANTIATE_TEST_SUITE_P(Viewers, OneMoreChanceClose, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WatchedToTheEnd" : "ClosedEarly");
                         });

// The doubling ad's reward doubles the score only while the result screen is open.
TEST_F(AdServiceTest, ADoublingRewardReachesOnlyAnOpenResultScreen) {
    enum class Closed { Never, BeforeAsking, WhileTheAdPlays };
    struct Case {
        const char* name;
        Closed closed;
        int score;
    };
    const Case cases[] = {
        {"open", Closed::Never, 2000},
        {"closed before asking", Closed::BeforeAsking, 1000},
        {"closed while the ad plays", Closed::WhileTheAdPlays, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recreate({});
        network().settings().loadDelaySeconds = 0;
        network().settings().countdownSeconds = 1;
        StartUp();
        OpenTheResult();
        if (c.closed == Closed::BeforeAsking) {
            result->Hide();
            Step(2, Quarter);
            ASSERT_FALSE(result->IsOpen());
        }
        ads().ShowAd(Unit::DoubleTheScore);
        ASSERT_TRUE(AdOnScreen());
        if (c.closed == Closed::WhileTheAdPlays) {
            // The game stands still under the ad, so its shrink is run to its end at once.
            result->Hide();
            engine::Tweens::Kill(result->transform().GetChild(1), true);  // its bar
            ASSERT_FALSE(result->IsOpen());
        }
        Step(5, Quarter);
        EXPECT_FALSE(AdOnScreen());
        EXPECT_EQ(result->multipliedScore(), c.score);
        EXPECT_TRUE(engine().log().Contains("OnUserEarnedReward")) << "the reward came";
        EXPECT_EQ(LoadsOf(Unit::DoubleTheScore), 2) << "the close loads the next";
    }
}

// An ad the player asked for that fails to load or to show: the notice closes, the offer's ring
// runs on (the result screen simply stays), and asking again tries again.
struct FailureCase {
    const char* name;
    bool noFill;  // else it loads and fails to show
    Unit unit;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class AdThatCannotCome : public AdServiceTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(AdThatCannotCome, ClosesTheNoticeAndLetsTheOfferGoOn) {
    const FailureCase& c = GetParam();
    if (c.noFill) {
        network().settings().fill = false;
    } else {
        network().settings().failToShow = true;
    }
    StartUp();
    OpenTheResult();
    for (int ask = 1; ask <= 2; ++ask) {
        SCOPED_TRACE(testing::Message() << "ask " << ask);
        const int loads = LoadsOf(c.unit);
        if (c.unit == Unit::OneMoreChance) {
            ContinueOnTheOffer();
        } else {
            ads().ShowAd(c.unit);
        }
        // A load that failed, or a showing that did, leaves no ad: asking loads again.
        const bool loadsAgain = c.noFill || ask == 2;
        EXPECT_EQ(LoadsOf(c.unit), loads + (loadsAgain ? 1 : 0));
        EXPECT_EQ(loading->IsOpen(), loadsAgain);
        Step(2, Quarter);
        EXPECT_FALSE(AdOnScreen());
        EXPECT_TRUE(!loading->IsOpen() || loading->state() == State::Closing)
            << "the notice is left up";
        if (c.unit == Unit::OneMoreChance) {
            EXPECT_TRUE(offer->started()) << "the ring is left frozen";
            EXPECT_TRUE(offer->IsOpen());
        }
        EXPECT_TRUE(result->IsOpen());
        EXPECT_EQ(result->multipliedScore(), 1000);
    }
    for (const std::string& line : LogLines())
        EXPECT_TRUE(line.rfind("Adapter: ", 0) == 0 || line == "OnAdLoaded") << line;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AdThatCannotCome,
    testing::Values(FailureCase{"OneMoreChanceNoFill", true, Unit::OneMoreChance},
                    FailureCase{"OneMoreChanceFailsToShow", false, Unit::OneMoreChance},
                    FailureCase{"DoubleTheScoreNoFill", true, Unit::DoubleTheScore},
                    FailureCase{"DoubleTheScoreFailsToShow", false, Unit::DoubleTheScore}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(AdServiceTest, TheRidesPopupsAreFoundAgainAndAnswersAfterTheyWentReachNoOne) {
    StartUp();
    EXPECT_EQ(ads().rewardLoadingPopup.get(), loading);
    EXPECT_EQ(ads().oneMoreChancePopup.get(), offer);
    EXPECT_EQ(ads().timeIsUpPopup.get(), result);
    ContinueOnTheOffer();
    ASSERT_TRUE(AdOnScreen());
    // The ride scene goes while its ad plays.
    for (beetle::Popup* popup : std::vector<beetle::Popup*>{loading, offer, result})
        engine::Destroy(popup->gameObject());
    Step(5, Quarter);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_TRUE(engine().log().Contains("OnUserEarnedReward"));
    EXPECT_EQ(LoadsOf(Unit::OneMoreChance), 2);
    ads().RefreshPopupReference();
    EXPECT_FALSE(ads().rewardLoadingPopup);
    EXPECT_FALSE(ads().oneMoreChancePopup);
    EXPECT_FALSE(ads().timeIsUpPopup);
    ads().ShowAd(Unit::DoubleTheScore);  // a popup-less scene asking still returns
    Step(5, Quarter);
    EXPECT_EQ(LoadsOf(Unit::DoubleTheScore), 2);
}

TEST_F(AdServiceTest, EveryUnitAskedForIsRemembered) {
    StartUp();
    for (const Unit unit : {Unit::LevelFinished, Unit::Banner, Unit::DoubleTheScore})
        ads().ShowAd(unit);
    EXPECT_EQ(ads().shownAds(),
              (std::vector<Unit>{Unit::LevelFinished, Unit::Banner, Unit::DoubleTheScore}));
}

}  // namespace
