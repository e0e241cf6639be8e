// The result screen with the ride paused behind it: the icons and the count-up, the marks'
// timeline, the doubling offer and the doubling itself, and the count of finished games that
// prepares the rating prompt.
#include <climits>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/ad_manager_object.h"
#include "input/swipe_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/device.h"
#include "platform/store/pref_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "popups/pick_up_mover.h"
#include "popups/time_is_up_popup.h"
#include "popups/tooltip.h"
#include "ride/level_manager.h"
#include "scenes/dynamic_sound_manager.h"
#include "scenes/scene_names.h"
#include "services/ad_manager.h"
#include "services/play_services.h"
#include "services/review_presenter.h"
#include "support/engine_fixture.h"
#include "support/instant_ads.h"
#include "support/manager_parts.h"
#include "support/popup_fixture.h"

namespace {

using beetle::CollectibleType;
using beetle::DiamondCounts;
using beetle::TimeIsUpPopup;

// About a millisecond, exact in binary: every wait ends within a frame of its time.
constexpr double TimeUpFrame = 1.0 / 1024;
// A frame for each of the waits before the last mark, with room to spare; far below the
// tenth of a second that one icon more or less would shift things.
constexpr double Slack = 0.03;
// How long the card punches before its sequence starts; the expected times below are counted from
// its end.
constexpr double PunchSeconds = 1.0;

// The star and the score's holder on the result panel, relative to its centre; the holder is
// drawn at twice the size, so the star lies at ((300 + 100) / 2, (400 + 200) / 2) in the
// score's own space.
constexpr engine::Vec2 StarAt{300, 400};
// Changing this, the star's place or the scale below means working out StarInScoreSpace again.
constexpr engine::Vec2 ScoreHolderAt{-100, -200};
constexpr float ScoreHolderScale = 2;
constexpr engine::Vec2 StarInScoreSpace{200, 300};

// Writes down every icon as it sets off: its picture, where it hangs and where it starts.
struct IconProbe : engine::Component {
    // A copy of the values at the start, because the icon moves afterwards and may be gone when
    // the test looks.
    struct Launch {
        std::string sprite;
        std::string parent;
        engine::Vec3 start;
        engine::Vec3 scale;
        double time = 0;
    };
    // Points to the fixture's own list, which outlives the scene. It is set on the template and
    // each flying copy carries it along.
    std::vector<Launch>* launches = nullptr;

    // Runs once per copy and not for the template, so a result without diamonds leaves the list
    // empty. A missing picture or parent is written down as an empty name, which fails the
    // comparison instead of crashing. The time is the unscaled one, as scaled time stands still
    // behind the result.
    void Start() override {
        const auto* image = GetComponent<engine::Image>();
        launches->push_back({image && image->sprite ? image->sprite->name : "",
                             transform().parent() ? transform().parent()->gameObject().name : "",
                             transform().localPosition, transform().localScale,
                             engine::Engine::Current().time().unscaledTime});
    }
};

// Takes the colours in the order in which their icons fly, so the arguments read like the expected
// lists.
DiamondCounts Counts(int blue, int green, int purple, int red) {
    DiamondCounts counts = DiamondCounts::ForDiamonds();
    counts[CollectibleType::DiamondBlue] = blue;
    counts[CollectibleType::DiamondGreen] = green;
    counts[CollectibleType::DiamondPurple] = purple;
    counts[CollectibleType::DiamondRed] = red;
    return counts;
}

// Defaults for a plain result without diamonds or a new best; a test names just the fields it is
// about. The scores are handed over as they are, so they need not agree with the multiplier.
struct Result {
    int score = 1000;
    int multipliedScore = 250000;
    int bestScore = 250000;
    int multiplier = 5;
    DiamondCounts counts = Counts(0, 0, 0, 0);
    bool isNewBest = false;
};

// When each step of the sequence was first seen, in seconds after ShowResult; -1: never.
struct Timeline {
    // The fields below are relative to this; add it to compare them with a clock time such as that
    // of an icon's launch.
    double shownAt = 0;  // the clock's time at ShowResult
    double countUpEnd = -1;
    // Taken from the start of the bonus sound, and the new best from the double sound. The marks
    // themselves start almost invisible, which makes them hard to time.
    double multiplierMark = -1;
    double newBestMark = -1;
    // The first frame in which the bubble has some alpha, while offerCatches is the first in which
    // it can be pressed, one fade later.
    double offerFades = -1;
    double offerCatches = -1;
};

// Authors a ride scene around the result popup and watches it from outside: the texts, the groups'
// alpha, the icons' launches and the sounds that were started. LoadRide comes first; then Show or
// Watch starts the sequence, and Run or Watch lets time pass.
class ResultScreenTest : public testing_support::EngineTest {
  protected:
    ResultScreenTest() {
        // Ads finish without waiting, so taking the offer brings its reward within one frame.
        testing_support::UseInstantAds();
        engine().RegisterScene(beetle::MainSceneName, [this](engine::Scene& s) { Author(s); });
        // An empty scene to leave the ride for: whatever still runs there must have come from the
        // ride.
        engine().RegisterScene(beetle::OpeningSceneName, [](engine::Scene&) {});
    }

    // A ride scene with only what the result screen meets, paused as a ride that has ended.
    void LoadRide() {
        // The list belongs to the fixture and would otherwise keep the icons of an earlier ride in
        // the same test.
        launches.clear();
        engine::SceneManager::LoadScene(beetle::MainSceneName);
        // The frame before the pause lets the components start; after it the sequence has unscaled
        // time alone to go by.
        Step(1, TimeUpFrame);
        engine::Time::SetTimeScale(0);
    }

    // Runs anew for every load of the ride and points the fields at the new objects.
    void Author(engine::Scene& s) {
        engine::GameObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        s.CreateObject("Swipes").AddComponent<beetle::SwipeManager>();
        // On a root of its own, as the game has it: it stays on when the ride is left.
        s.CreateObject("PlayServices").AddComponent<beetle::PlayServices>();
        engine::GameObject& services = s.CreateObject("Services");
        services.AddComponent<beetle::ReviewPresenter>();
        beetle::AddAdManager(s);
        ads = s.Find("AdManager")->GetComponent<beetle::AdManager>();
        auto& sound = services.AddComponent<beetle::DynamicSoundManager>();
        // Sounds played through here end up in the audio recorder, which Played reads.
        sound.effectSource = &services.AddComponent<engine::AudioSource>();

        popup = &testing_support::MakePopup<TimeIsUpPopup>(s, "TimeIsUp", &canvas.transform());
        engine::Transform& bar = popup->transform().GetChild(1);
        engine::GameObject& holder = Place(s, "ScoreHolder", bar, ScoreHolderAt);
        // The scale is what makes the star's place in the score's space differ from its offset on
        // the bar; at scale 1 an icon placed without converting its size would go unnoticed.
        holder.transform().localScale = {ScoreHolderScale, ScoreHolderScale, 1};
        // Sits at the holder's origin, so the score's space is the holder's: moved by
        // ScoreHolderAt and scaled by 2.
        scoreText = &Place(s, "Score", holder.transform(), {0, 0}).AddComponent<engine::Text>();
        bestText = &Place(s, "Best", bar, {0, -400}).AddComponent<engine::Text>();
        engine::GameObject& star = Place(s, "Star", bar, StarAt);
        // The popup is given the mark but not its label, so the label has to stay beneath the mark
        // for "x5" to appear in it.
        engine::GameObject& multiplierMark = Place(s, "MarkMultiplier", bar, {200, 0});
        multiplierGroup = &Hidden(multiplierMark);
        multiplierText =
            &Place(s, "Label", multiplierMark.transform(), {0, 0}).AddComponent<engine::Text>();
        engine::GameObject& newBestMark = Place(s, "MarkNewBest", bar, {-200, 0});
        newBestGroup = &Hidden(newBestMark);
        engine::GameObject& bubble = Place(s, "Tooltip", bar, {0, -600});
        offerGroup = &Hidden(bubble);
        offer = &bubble.AddComponent<beetle::Tooltip>();

        // A template and not an object of the scene: it is copied for each icon and does not fly
        // itself.
        engine::GameObject& icon = s.CreateTemplate("UiCollectible", &canvas.transform());
        icon.AddComponent<engine::RectTransform>();
        icon.AddComponent<engine::Image>();
        icon.AddComponent<IconProbe>().launches = &launches;
        auto& mover = icon.AddComponent<beetle::PickUpMover>();

        popup->scoreText = scoreText;
        popup->bestScoreText = bestText;
        popup->breakdownText = &Place(s, "Breakdown", bar, {0, -300}).AddComponent<engine::Text>();
        popup->uiCollectible = &mover;
        popup->star = &star;
        popup->markMultiplier = &multiplierMark;
        popup->markNewBest = &newBestMark;
        popup->doubleTheScoreTooltip = offer;
        // The tests tell the sounds apart by these names: gain for a landed icon, bonus for the
        // multiplier mark, double for the new-best mark.
        popup->gainSound = Clip("gain");
        popup->bonusSound = Clip("bonus");
        popup->doubleSound = Clip("double");
        popup->blueDiamond = Picture("blue");
        popup->greenDiamond = Picture("green");
        popup->purpleDiamond = Picture("purple");
        popup->redDiamond = Picture("red");
        // The way back for a reward: the ad manager hands it to this popup.
        ads->timeIsUpPopup = popup;
        // The rest of the ride, so that the scene is whole; it stays in the background.
        levels = &testing_support::AuthorRideManagers(s, &canvas.transform(), popup, false).levels;
    }

    // Positions are relative to the given parent, so the same numbers mean another place under the
    // scaled holder.
    static engine::GameObject& Place(engine::Scene& s, const char* name, engine::Transform& parent,
                                     engine::Vec2 at) {
        engine::GameObject& go = s.CreateObject(name, &parent);
        go.AddComponent<engine::RectTransform>().SetAnchoredPosition(at);
        return go;
    }
    // As the scene authors the marks and the bubble: invisible and not in the way.
    static engine::FadeGroup& Hidden(engine::GameObject& go) {
        auto& group = go.AddComponent<engine::FadeGroup>();
        group.alpha = 0;
        group.catchesInput = false;
        return group;
    }
    static std::shared_ptr<const engine::AudioClip> Clip(std::string name) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = std::move(name);
        clip->length = 0.3f;
        return clip;
    }
    static std::shared_ptr<const engine::Sprite> Picture(std::string name) {
        return std::make_shared<const engine::Sprite>(engine::Sprite{std::move(name), {64, 64}});
    }

    // The unscaled clock, the one that goes on while the ride is paused.
    double Now() const { return engine_->time().unscaledTime; }
    void Run(double seconds) { StepSeconds(seconds, TimeUpFrame); }
    // Counts starts over the whole test, not since the last call, so a test that shows several
    // things compares it with an earlier count.
    int Played(const std::string& clip) const {
        return engine_->audio().recorder()->Count(engine::MixerEvent::Kind::Start, clip);
    }
    engine::RectTransform& RectOf(const engine::FadeGroup& group) const {
        return *group.GetComponent<engine::RectTransform>();
    }

    // Four ints follow one another in ShowResult and the compiler would not notice two of them
    // swapped; going through named fields keeps the order in this one place.
    void Show(const Result& r) {
        popup->ShowResult(r.score, r.multipliedScore, r.bestScore, r.multiplier, r.counts,
                          r.isNewBest);
    }

    // Shows the result and watches the sequence for this long.
    Timeline Watch(const Result& r, double seconds) {
        // Sounds from before this call must not pass for a mark, hence the counts are taken first.
        const int bonusBefore = Played("bonus");
        const int doubleBefore = Played("double");
        const double start = Now();
        Show(r);
        const std::string final = std::to_string(r.multipliedScore);
        Timeline seen;
        seen.shownAt = start;
        // Keeps the first moment at which a condition holds; later frames do not overwrite it,
        // even if the condition ends and comes back.
        const auto first = [&](double& at, bool holds) {
            if (at < 0 && holds) at = Now() - start;
        };
        // Looks after each step, so a time is late by about a frame at most. A step that lies
        // beyond the given seconds stays at -1.
        while (Now() - start < seconds) {
            Step(1, TimeUpFrame);
            first(seen.countUpEnd, scoreText->text == final);
            first(seen.multiplierMark, Played("bonus") > bonusBefore);
            first(seen.newBestMark, Played("double") > doubleBefore);
            first(seen.offerFades, offerGroup->alpha > 0);
            first(seen.offerCatches, offerGroup->catchesInput);
        }
        return seen;
    }

    // Every value the score shows from now for this long, one entry per change.
    std::vector<std::int64_t> ShownScores(double seconds) {
        // Read in 64 bits, so a count that ran past the largest int would show up as a wrong
        // value. stoll throws if the text is not a number.
        std::vector<std::int64_t> shown{std::stoll(scoreText->text)};
        const double start = Now();
        while (Now() - start < seconds) {
            Step(1, TimeUpFrame);
            const std::int64_t value = std::stoll(scoreText->text);
            // Compared with the last entry alone: a value that comes back later is listed again,
            // which lets the tests catch a count that goes backwards.
            if (value != shown.back()) shown.push_back(value);
        }
        return shown;
    }

    // Written by the probes on the icons; it has to exist for as long as a scene with icons does.
    std::vector<IconProbe::Launch> launches;
    // This and the pointers below belong to the loaded ride and must not be used once it has been
    // left.
    TimeIsUpPopup* popup = nullptr;
    beetle::AdManager* ads = nullptr;
    beetle::LevelManager* levels = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* bestText = nullptr;
    engine::Text* multiplierText = nullptr;
    engine::FadeGroup* multiplierGroup = nullptr;
    engine::FadeGroup* newBestGroup = nullptr;
    engine::FadeGroup* offerGroup = nullptr;
    beetle::Tooltip* offer = nullptr;
};

TEST_F(ResultScreenTest, ShowResultFillsTheScreenAndOpensItWithThePunch) {
    LoadRide();
    Show({.score = 1234, .multipliedScore = 6170, .bestScore = 9000, .multiplier = 5});
    // The screen opens on 1234 and not on 6170 = 5 × 1234; the multiplied score is what the count
    // climbs to.
    EXPECT_EQ(scoreText->text, "1234") << "the count starts from the ride's points";
    EXPECT_EQ(bestText->text, "9000");
    EXPECT_EQ(multiplierText->text, "x5");
    EXPECT_EQ(popup->state(), beetle::Popup::State::Opening);
    EXPECT_TRUE(popup->shown());
    // Halfway through the punch, before the first icon and the count-up are due.
    Run(PunchSeconds / 2);
    EXPECT_EQ(scoreText->text, "1234") << "nothing counts during the punch";
    EXPECT_TRUE(launches.empty());
}

// Icons per colour in entry order (blue, green, purple, red) and the count-up's length.
struct IconCase {
    const char* name;
    DiamondCounts counts;
    // At most 20 icons fly in these cases. With 40 diamonds each colour is halved: 5, 7, 13 and 15
    // give 2.5, 3.5, 6.5 and 7.5, which round to 2, 4, 6 and 8.
    std::vector<int> icons;
    // One second plus a tenth for each diamond, so 29 diamonds take 3.9 s although 20 icons fly.
    // From 30 on the icons count instead: 1 + 20 × 0.1 = 3.0 s.
    double countUpSeconds;
};
void PrintTo(const IconCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultIcons : public ResultScreenTest, public ::testing::WithParamInterface<IconCase> {};

// Rebuilds the expected launches from the case and compares order, place and time with what the
// probes wrote down.
TEST_P(ResultIcons, FlyFromTheStarIntoTheScoreWhileItCountsUp) {
    const IconCase& c = GetParam();
    LoadRide();
    // Six seconds cover the slowest case, whose count-up ends at 1 + 3.9 = 4.9 s.
    const Timeline seen = Watch({.counts = c.counts}, 6);

    const char* colours[] = {"blue", "green", "purple", "red"};
    std::vector<std::string> expected;
    std::vector<double> expectedTimes;
    // The first icon leaves as the punch ends. With icons {1, 2, 0, 3} the blue one goes at 1.0 s,
    // the green ones at 1.2 and 1.3 s, and the red ones at 1.6, 1.7 and 1.8 s: the empty purple
    // still costs its pause.
    double at = PunchSeconds;
    for (std::size_t colour = 0; colour < c.icons.size(); ++colour) {
        for (int i = 0; i < c.icons[colour]; ++i) {
            expected.push_back(colours[colour]);
            expectedTimes.push_back(at);
            at += TimeIsUpPopup::TimeBetweenDiamonds;
        }
        at += TimeIsUpPopup::TimeBetweenDiamonds;  // each colour ends with one more pause
    }
    std::vector<std::string> flown;
    for (const auto& launch : launches)
        flown.push_back(launch.sprite);
    EXPECT_EQ(flown, expected);

    // Both sizes limit the loop, because a wrong number of icons has by then been reported but has
    // not ended the test.
    for (std::size_t i = 0; i < launches.size() && i < expectedTimes.size(); ++i) {
        const IconProbe::Launch& launch = launches[i];
        SCOPED_TRACE("icon " + std::to_string(i));
        // Hanging under the score, an icon can fly to the local origin and still reach the text.
        EXPECT_EQ(launch.parent, "Score");
        EXPECT_NEAR(launch.start.x, StarInScoreSpace.x, 1e-3);
        EXPECT_NEAR(launch.start.y, StarInScoreSpace.y, 1e-3);
        EXPECT_EQ(launch.scale, (engine::Vec3{1, 1, 1})) << "placed locally, not kept in world";
        EXPECT_NEAR(launch.time - seen.shownAt, expectedTimes[i], Slack);
    }
    EXPECT_EQ(Played("gain"), static_cast<int>(expected.size())) << "one chime per icon landed";

    EXPECT_NEAR(seen.countUpEnd, PunchSeconds + c.countUpSeconds, Slack);
    int total = 0;
    for (int n : c.icons)
        total += n;
    // One tenth per icon and one per colour, then half a second. Without diamonds that is 1 + 0.4
    // + 0.5 = 1.9 s, with 20 icons 3.9 s. The mark does not wait for the count-up, which can end
    // later.
    EXPECT_NEAR(seen.multiplierMark, PunchSeconds + (total + 4) * 0.1 + 0.5, Slack);
}

INSTANTIATE_TEST_SUITE_P(
    Totals, ResultIcons,
    ::testing::Values(IconCase{"NoDiamonds", Counts(0, 0, 0, 0), {0, 0, 0, 0}, 1.0},
                      IconCase{"TwentyNine", Counts(0, 29, 0, 0), {0, 20, 0, 0}, 3.9},
                      IconCase{"Thirty", Counts(30, 0, 0, 0), {20, 0, 0, 0}, 3.0},
                      // Half as many icons as diamonds; halves go to the even neighbour.
                      IconCase{"FortyInFourColours", Counts(5, 7, 13, 15), {2, 4, 6, 8}, 3.0},
                      IconCase{"FewOfEach", Counts(1, 2, 0, 3), {1, 2, 0, 3}, 1.6}),
    [](const auto& info) { return std::string(info.param.name); });

struct TimelineCase {
    const char* name;
    bool isNewBest;
    // Decides whether the offer comes: with no network there is no ad to double the score with.
    engine::NetworkReachability network;
    double newBestMark;  // -1: none
    double offer;        // -1: none
};
void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultTimeline : public ResultScreenTest,
                       public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(ResultTimeline, MarksDropInOneAfterTheOtherAndTheOfferComesLast) {
    const TimelineCase& c = GetParam();
    LoadRide();
    // Set before the result is shown, so that the whole sequence sees one and the same network
    // state.
    engine().device().reachability = c.network;
    const Timeline seen = Watch({.counts = Counts(1, 1, 0, 0), .isNewBest = c.isNewBest}, 6);
    // Two icons, four colours: the multiplier mark 0.5 s after the last colour.
    const double multiplierMark = PunchSeconds + (2 + 4) * 0.1 + 0.5;
    EXPECT_NEAR(seen.multiplierMark, multiplierMark, Slack);
    if (c.newBestMark < 0) {
        // Exactly -1 is the timeline's "never seen", so a mark at whatever time fails here.
        EXPECT_EQ(seen.newBestMark, -1);
        EXPECT_EQ(newBestGroup->alpha, 0) << "the new-best mark stays hidden";
    } else {
        EXPECT_NEAR(seen.newBestMark, c.newBestMark, Slack);
        EXPECT_EQ(newBestGroup->alpha, 1);
    }
    if (c.offer < 0) {
        EXPECT_EQ(seen.offerFades, -1);
        EXPECT_FALSE(offerGroup->catchesInput);
    } else {
        EXPECT_NEAR(seen.offerFades, c.offer, Slack);
        // The offer is timed twice: it appears when the last mark has landed and can be pressed
        // one fade later.
        EXPECT_NEAR(seen.offerCatches, c.offer + beetle::Tooltip::FadeSeconds, Slack);
    }
    EXPECT_EQ(multiplierGroup->alpha, 1);
    // The size at which a mark lands; the drop itself is the subject of the next test.
    EXPECT_EQ(RectOf(*multiplierGroup).sizeDelta, (engine::Vec2{150, 150}));
}

constexpr auto Online = engine::NetworkReachability::ViaLocalAreaNetwork;
constexpr auto Offline = engine::NetworkReachability::NotReachable;

INSTANTIATE_TEST_SUITE_P(
    Results, ResultTimeline,
    // The multiplier mark at 2.1 s ends at 2.6 s; a new-best mark 0.5 s later ends at 3.6 s.
    ::testing::Values(TimelineCase{"NoNewBestOnline", false, Online, -1, 2.6},
                      TimelineCase{"NoNewBestOnMobileData", false,
                                   engine::NetworkReachability::ViaCarrierDataNetwork, -1, 2.6},
                      TimelineCase{"NewBestOnline", true, Online, 3.1, 3.6},
                      TimelineCase{"NoNewBestOffline", false, Offline, -1, -1},
                      TimelineCase{"NewBestOffline", true, Offline, 3.1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches the very frame in which the mark begins, since its large, clear start is over soon
// after.
TEST_F(ResultScreenTest, AMarkDropsFromLargeAndClearSlowlyThenLandsHardInRealTime) {
    LoadRide();
    // Stops a tenth of a second short of the mark, so the loop below has few frames to search.
    Watch({}, 1.8);  // the multiplier mark comes at 1.9 s
    ASSERT_EQ(Played("bonus"), 0);
    // A window of 0.2 s reaches to about 2.0 s; if the sound does not come by then, the check
    // below fails and the loop still ends.
    const double end = Now() + 0.2;
    while (Played("bonus") == 0 && Now() < end)
        Step(1, TimeUpFrame);
    ASSERT_EQ(Played("bonus"), 1);
    engine::RectTransform& rect = RectOf(*multiplierGroup);
    EXPECT_GT(rect.sizeDelta.x, 990) << "it starts from a thousand";
    EXPECT_LT(multiplierGroup->alpha, 0.01f);
    // In-expo at half the time gives 2 to the power of -5, or 1/32. From 1000 to 150 that is a
    // drop of about 27, to some 973, and an alpha of about 0.03.
    Run(TimeIsUpPopup::MarkTime / 2);
    // Eased in-expo as a whole: half the time brings the drop only about a thirtieth along.
    EXPECT_GT(rect.sizeDelta.x, 900);
    EXPECT_LT(multiplierGroup->alpha, 0.1f);
    Run(TimeIsUpPopup::MarkTime / 2 + Slack);
    EXPECT_EQ(rect.sizeDelta, (engine::Vec2{150, 150}));
    EXPECT_EQ(multiplierGroup->alpha, 1);
}

TEST_F(ResultScreenTest, AFinalScoreEqualToTheStoredBestIsNoNewBest) {
    // Stored before the ride is loaded, as a best from an earlier game would be.
    engine::Prefs::SetInt(beetle::LevelManager::BestScoreKey, 250000);
    LoadRide();
    // The flag comes from the level manager and is not made up here, so the test covers the
    // comparison and the screen together.
    const auto best = beetle::LevelManager::KeepBestScore(250000);
    const Timeline seen = Watch({.bestScore = best.best, .isNewBest = best.isNewBest}, 5);
    EXPECT_FALSE(popup->isNewBest());
    EXPECT_EQ(seen.newBestMark, -1);
    EXPECT_EQ(bestText->text, "250000");
    EXPECT_NEAR(seen.offerFades, 1.9 + 0.5, Slack) << "the offer follows the multiplier mark";
}

// Scores the count-up runs between; a float count would show numbers never scored past 2^24
// and could not even hold the largest int.
struct CountCase {
    // The cases run through the range of int, up to its very end.
    const char* name;
    int from;
    int to;
};
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultCountUp : public ResultScreenTest, public ::testing::WithParamInterface<CountCase> {};

// The values are checked at every change, because rounding errors on the way would not show in the
// final score.
TEST_P(ResultCountUp, ShowsOnlyValuesBetweenItsEndsRisingAndEndsOnTheFinalScore) {
    const CountCase& c = GetParam();
    LoadRide();
    Show({.score = c.from, .multipliedScore = c.to, .bestScore = c.to});
    // Without diamonds the count runs from 1 s to 2 s, so four seconds see it end and would also
    // see it go on too far.
    const std::vector<std::int64_t> shown = ShownScores(4);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), c.from);
    EXPECT_EQ(shown.back(), c.to);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        // Strictly greater: a list entry is made only on a change, so an equal or lower one means
        // the count went back.
        EXPECT_GT(shown[i], shown[i - 1]) << "at change " << i;
        EXPECT_LE(shown[i], c.to) << "at change " << i;
    }
    EXPECT_EQ(scoreText->text, std::to_string(c.to));
}

// 16777217 is 2^24 + 1, the first whole number a float cannot hold, and INT_MAX would turn into
// 2147483648 there. With 500 to 500 the list keeps its one entry and the loop has nothing to
// compare.
INSTANTIATE_TEST_SUITE_P(Scores, ResultCountUp,
                         ::testing::Values(CountCase{"Small", 0, 10},
                                           CountCase{"Ordinary", 1234, 987654},
                                           CountCase{"PastFloatPrecision", 16777217, 16777219},
                                           CountCase{"UpToTheLargestInt", 0, INT_MAX},
                                           CountCase{"NearTheLargestInt", INT_MAX - 5, INT_MAX},
                                           CountCase{"NothingToCount", 500, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

// A doubling after the sequence: the final score and the best before it, what becomes of them.
struct DoublingCase {
    // The first three numbers are the state before the reward, the next two what the screen must
    // show after it.
    const char* name;
    int multipliedScore;
    int bestScore;
    int multiplier;
    int doubled;
    int doubledMultiplier;
    bool newBest;
};
void PrintTo(const DoublingCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultDoubling : public ResultScreenTest,
                       public ::testing::WithParamInterface<DoublingCase> {};

// Lets the first sequence finish, gives the reward directly, and then follows the second count-up
// and the marks by the clock.
TEST_P(ResultDoubling, CountsUpToTwiceTheScoreReportsItAndKeepsItWhenBest) {
    const DoublingCase& c = GetParam();
    engine::Prefs::SetInt(beetle::LevelManager::BestScoreKey, c.bestScore);
    LoadRide();
    // A ride that set a new best has already stored it, so the two scores being equal is what
    // makes the first showing a new best. Even then the offer starts at about 3.4 s, within the 4
    // s watched.
    Watch({.score = 1000,
           .multipliedScore = c.multipliedScore,
           .bestScore = c.bestScore,
           .multiplier = c.multiplier,
           .isNewBest = c.multipliedScore == c.bestScore},
          4);
    ASSERT_TRUE(offerGroup->catchesInput) << "the offer is up";
    const int bonusBefore = Played("bonus");
    const int doubleBefore = Played("double");

    popup->UserRewarded(beetle::Reward{});
    EXPECT_EQ(popup->multipliedScore(), c.doubled);
    EXPECT_EQ(popup->score(), c.multipliedScore) << "the count starts from the old final score";
    EXPECT_EQ(multiplierText->text, "x" + std::to_string(c.doubledMultiplier));
    EXPECT_EQ(beetle::PlayServices::Instance()->lastReportedScore(), c.doubled);
    // The one report is the doubled score; showing the result did not report anything.
    EXPECT_EQ(beetle::PlayServices::Instance()->reportCount(), 1);
    // Checked without a frame in between: the mark starts within the call itself.
    EXPECT_EQ(Played("bonus"), bonusBefore + 1) << "the multiplier mark drops in again";

    const double rewardedAt = Now();
    std::vector<std::int64_t> shown{std::stoll(scoreText->text)};
    double doneAt = -1;
    double markedAt = -1;
    while (Now() - rewardedAt < 2) {
        Step(1, TimeUpFrame);
        const std::int64_t value = std::stoll(scoreText->text);
        if (value != shown.back()) shown.push_back(value);
        // The first frame with the final value, so a count that reached it too early would be
        // noticed.
        if (doneAt < 0 && value == c.doubled) doneAt = Now() - rewardedAt;
        if (markedAt < 0 && Played("double") > doubleBefore) markedAt = Now() - rewardedAt;
    }
    EXPECT_EQ(shown.front(), c.multipliedScore);
    EXPECT_EQ(shown.back(), c.doubled);
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_GT(shown[i], shown[i - 1]) << "at change " << i;
    // With the score already at the largest int there is nothing to climb, and the time at which
    // it ends means nothing.
    if (c.doubled > c.multipliedScore) {
        EXPECT_NEAR(doneAt, 1.0, Slack);
    }

    // Equal is not better: the old best stays unless the doubled score is higher.
    const int storedBest = c.newBest ? c.doubled : c.bestScore;
    EXPECT_EQ(engine::Prefs::GetInt(beetle::LevelManager::BestScoreKey), storedBest);
    if (c.newBest) {
        // Reads what has been saved, not just set: GetInt would also return a value that is lost
        // when the game ends. The cast relies on the tests using the in-memory store.
        const auto& saved = static_cast<engine::MemoryStore&>(engine().prefs()).saved;
        EXPECT_EQ(saved.at(std::string(beetle::LevelManager::BestScoreKey)),
                  engine::PrefValue(storedBest))
            << "a doubled best is saved as it is stored";
    }
    EXPECT_EQ(popup->bestScore(), storedBest);
    EXPECT_EQ(bestText->text, std::to_string(storedBest));
    if (c.newBest) {
        // The new-best mark follows when the multiplier mark, which takes 0.5 s, has landed.
        EXPECT_NEAR(markedAt, 0.5, Slack);
        EXPECT_EQ(newBestGroup->alpha, 1);
    } else {
        EXPECT_EQ(markedAt, -1);
    }
    EXPECT_EQ(offerGroup->alpha, 0) << "the offer is gone";
}

// INT_MAX / 2 + 1 is 1073741824; twice that is 2147483648, one more than an int can hold, so score
// and multiplier are held at INT_MAX. In the last case the held score only equals the stored best,
// so it is no new one.
INSTANTIATE_TEST_SUITE_P(
    Scores, ResultDoubling,
    ::testing::Values(DoublingCase{"BestBecomesTwiceAsHigh", 250000, 250000, 5, 500000, 10, true},
                      DoublingCase{"StillBelowTheBest", 250000, 600000, 5, 500000, 10, false},
                      DoublingCase{"OnlyEqualToTheBest", 250000, 500000, 5, 500000, 10, false},
                      DoublingCase{"PastTheLargestIntHeldThere", INT_MAX / 2 + 1, INT_MAX / 2 + 1,
                                   7, INT_MAX, 14, true},
                      DoublingCase{"AtTheLargestIntAlready", INT_MAX, INT_MAX, INT_MAX / 2 + 1,
                                   INT_MAX, INT_MAX, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultScreenTest, TheSumShowsUnderTheScoreAsItStartsToClimbAndOnceDoubledSaysSo) {
    LoadRide();
    // The bonus has to be set before the result is shown. It counts in hundredths of a second, so
    // 340 reads as 3.4 s; the final score here is 34614 + 34000 = 68614.
    popup->SetTimeBonus(340);
    Show({.score = 11538,
          .multipliedScore = 11538 * 3 + 34000,
          .bestScore = 90000,
          .multiplier = 3});
    EXPECT_EQ(popup->breakdown(), "") << "nothing to explain while the card punches in";
    // Stops at 0.9 s, and the next run at 1.1 s, on either side of the moment at which the punch
    // ends and the count begins.
    Run(PunchSeconds - 0.1);
    EXPECT_EQ(popup->breakdown(), "");
    Run(0.2);
    EXPECT_EQ(popup->breakdown(), "11538 × 3 + 3.4 s bonus") << "with the count-up";
    EXPECT_NE(scoreText->text, std::to_string(popup->multipliedScore())) << "still climbing";
    Run(5);
    popup->UserRewarded(beetle::Reward{});
    // The brackets matter: the doubling covers the bonus too, while the label multiplies 3 by 2
    // and leaves the bonus out.
    EXPECT_EQ(popup->breakdown(), "(11538 × 3 + 3.4 s bonus) × 2")
        << "the ride's own multiplier, then the ad's doubling";
    EXPECT_EQ(multiplierText->text, "x6");

    // The next ride's result starts bare again.
    Show({.score = 10, .multipliedScore = 10, .bestScore = 90000, .multiplier = 1});
    // Asked at once after the second result, so the line of the doubled ride must be cleared by
    // ShowResult itself.
    EXPECT_EQ(popup->breakdown(), "");
}

// The doubling tests hand the reward over directly; this one goes the whole way from the bubble
// through the ad manager.
TEST_F(ResultScreenTest, TakingTheOfferBringsTheRewardBackToTheOpenScreen) {
    LoadRide();
    // The offer starts to fade in at 2.4 s and can be pressed by 3 s.
    Watch({.multipliedScore = 4000, .bestScore = 9000}, 3);
    ASSERT_TRUE(offerGroup->catchesInput);
    offer->Clicked();
    Step(1, TimeUpFrame);
    EXPECT_EQ(popup->multipliedScore(), 8000);
    EXPECT_EQ(beetle::PlayServices::Instance()->lastReportedScore(), 8000);
    // The second count-up takes a second; the rest is margin.
    Run(1.2);
    EXPECT_EQ(scoreText->text, "8000");
    EXPECT_FALSE(offerGroup->catchesInput);
}

struct FinishCase {
    const char* name;
    // With -1 the key is left unset, which has to count as no finished games.
    int before;  // -1: never stored
    int after;
    bool preparesReview;
};
void PrintTo(const FinishCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultFinishCount : public ResultScreenTest,
                          public ::testing::WithParamInterface<FinishCase> {};

// The review is prepared when the new count leaves 1 on division by 3: at 1, 4 and 7, but not at 2
// or 3.
TEST_P(ResultFinishCount, CountsTheGameAndPreparesTheReviewOnTheFirstAndEveryThird) {
    const FinishCase& c = GetParam();
    if (c.before >= 0) engine::Prefs::SetInt(TimeIsUpPopup::GameFinishCountKey, c.before);
    LoadRide();
    Show({});
    EXPECT_EQ(engine::Prefs::GetInt(TimeIsUpPopup::GameFinishCountKey), c.after);
    // The ticket is not there as soon as ShowResult returns; two frames let the request finish.
    Step(2, TimeUpFrame);
    EXPECT_EQ(beetle::ReviewPresenter::Instance()->hasTicket(), c.preparesReview);
}

// INT_MAX is held instead of wrapping round. It too leaves 1 on division by 3, so the review is
// prepared there.
INSTANTIATE_TEST_SUITE_P(
    Games, ResultFinishCount,
    ::testing::Values(FinishCase{"First", -1, 1, true}, FinishCase{"Second", 1, 2, false},
                      FinishCase{"Third", 2, 3, false}, FinishCase{"Fourth", 3, 4, true},
                      FinishCase{"Seventh", 6, 7, true},
                      FinishCase{"HeldAtTheLargestInt", INT_MAX, INT_MAX, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultScreenTest, RideAfterRideTheReviewIsPreparedOnTheFirstAndTheFourth) {
    std::vector<bool> prepared;
    for (int ride = 1; ride <= 4; ++ride) {
        // Loading the scene again makes a new popup and a new presenter, while the stored count
        // carries on. A ticket from the first ride must not be seen in the second.
        LoadRide();
        Show({});
        Step(2, TimeUpFrame);
        prepared.push_back(beetle::ReviewPresenter::Instance()->hasTicket());
        EXPECT_EQ(engine::Prefs::GetInt(TimeIsUpPopup::GameFinishCountKey), ride);
        // The saved value is checked in each round, so a game that is closed right after a ride
        // still keeps its count.
        EXPECT_EQ(static_cast<engine::MemoryStore&>(engine().prefs())
                      .saved.at(std::string(TimeIsUpPopup::GameFinishCountKey)),
                  engine::PrefValue(ride))
            << "saved as the screen counts it";
    }
    EXPECT_EQ(prepared, (std::vector<bool>{true, false, false, true}));
}

TEST_F(ResultScreenTest, AGainedDiamondChimesOnceOnTheEffectSource) {
    LoadRide();
    popup->DiamondGained();
    EXPECT_EQ(Played("gain"), 1);
    // Counts starts of whatever clip: with the one chime accounted for, nothing else has sounded.
    EXPECT_EQ(engine().audio().recorder()->Count(engine::MixerEvent::Kind::Start), 1);
}

// Checks each colour by its picture's name, since a mix-up of two fields would still return some
// picture.
TEST_F(ResultScreenTest, EachDiamondColourHasItsIconAndOtherPickUpsNone) {
    LoadRide();
    const std::pair<CollectibleType, const char*> cases[] = {
        {CollectibleType::DiamondRed, "red"},
        {CollectibleType::DiamondPurple, "purple"},
        {CollectibleType::DiamondGreen, "green"},
        {CollectibleType::DiamondBlue, "blue"},
    };
    for (const auto& [type, sprite] : cases) {
        const auto picture = popup->GetCollectibleSprite(type);
        ASSERT_TRUE(picture) << sprite;
        EXPECT_EQ(picture->name, sprite);
    }
    EXPECT_EQ(popup->GetCollectibleSprite(CollectibleType::ExtraTime5), nullptr);
}

TEST_F(ResultScreenTest, TheScorePulseSwellsAndSettlesInRealTime) {
    LoadRide();
    popup->AnimateScoreText();
    // Up to one and a half times the size in 0.2 s, and back in the same time.
    Run(0.2);
    EXPECT_NEAR(scoreText->transform().localScale.x, 1.5f, 0.01);
    Run(0.2);
    EXPECT_EQ(scoreText->transform().localScale, (engine::Vec3{1, 1, 1}));
}

TEST_F(ResultScreenTest, LeavingTheRideMidSequenceEndsEverything) {
    LoadRide();
    Show({.counts = Counts(3, 3, 3, 3), .isNewBest = true});
    // Half a second into the icons: 12 of them are due, some have set off and the rest are still
    // waiting.
    Run(1.5);
    ASSERT_FALSE(launches.empty());
    engine::SceneManager::LoadScene(beetle::OpeningSceneName);
    Step(1, TimeUpFrame);
    // Taken after the first frame of the new scene, so that sounds started before the change are
    // not held against it.
    const int sounds = engine().audio().recorder()->Count(engine::MixerEvent::Kind::Start);
    // Unbroken, the sequence would show its multiplier mark at 3.1 s and its new-best mark a
    // second later; five more seconds would bring both sounds.
    Run(5);
    EXPECT_EQ(engine().audio().recorder()->Count(engine::MixerEvent::Kind::Start), sounds);
    // The opening scene here is empty, so a routine still running would be one that outlived its
    // popup.
    EXPECT_EQ(engine().routines().Count(), 0u);
}

}  // namespace
