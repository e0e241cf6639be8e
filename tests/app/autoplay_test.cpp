// The autoplay driver: what it reads off the road, the swipe it chooses for each kind of road
// ahead, rides in which it dodges a car, fetches a pick-up and jumps a full row through real
// drags (and would not have without it), its share of the pointer with a script, and runs of
// the program with --autoplay that end with the ride, at ten minutes or after a long pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "app/driver/autoplay.h"
#include "app/driver/autoplay_pointer_share.h"
#include "app/driver/autoplay_policy.h"
#include "app/driver/autoplay_road.h"
#include "app/driver/script_parser.h"
#include "app/driver/script_player.h"
#include "app/flags.h"
#include "content/ad_manager_object.h"
#include "platform/core/time.h"
#include "platform/store/temp_folder.h"
#include "platform/ui/fade_group.h"
#include "popups/one_more_chance_popup.h"
#include "ride/collectible.h"
#include "ride/ride_fixture.h"
#include "ride/time_manager.h"
#include "support/manager_parts.h"
#include "support/popup_fixture.h"
#include "support/trace_lines.h"

namespace {

using beetle::Never;
using beetle::RoadAhead;
using beetle::Swipe;
using beetle::WayAhead;
using nlohmann::json;

// ---- what the driver reads and chooses ------------------------------------------------

TEST(AutoplayMeet, SpansThatCloseInMeetAndOnesDrawingApartNever) {
    // Here closing is a speed along z, and a positive one carries the other span towards lower z.
    // touch is the seconds until the spans first overlap, centre the seconds until their middles
    // line up.
    struct Case {
        const char* what;
        float near, far, closing;
        float touch, centre;
    };
    // The car spans z -1 .. 1.
    const Case cases[] = {
        {"ahead, closing in", 9, 11, 10, 0.8f, 1.0f},
        {"ahead, drawing away", 9, 11, -10, Never, Never},
        {"behind, catching up", -11, -9, -10, 0.8f, 1.0f},
        {"behind, falling back", -11, -9, 10, Never, Never},
        {"alongside, centre still ahead", 0, 2, 10, 0, 0.1f},
        {"alongside, standing still", 0, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // For the span 9 .. 11 closing at 10, the gap to the car's edge at 1 is 8, so they touch
        // after 0.8 s, and the middle at 10 reaches 0 after 1 s. Spans that already overlap touch
        // at 0, whatever the speed.
        const beetle::Meeting m = beetle::Meet(-1, 1, c.near, c.far, c.closing);
        EXPECT_FLOAT_EQ(m.touchSeconds, c.touch) << c.what;
        EXPECT_FLOAT_EQ(m.centreSeconds, c.centre) << c.what;
    }
}

// Builds a RoadAhead in one expression. Each step returns the same Road, so calls chain, and
// taking .ahead at the end copies the result out before the temporary goes away.
struct Road {
    RoadAhead ahead;
    explicit Road(int way, bool grounded = true) {
        ahead.ride = true;
        ahead.way = way;
        ahead.grounded = grounded;
        ahead.speed = 55;
    }
    // An enemy car this many seconds from touching, its centre a twentieth later.
    Road& Car(int way, float seconds) {
        WayAhead& w = ahead.ways[static_cast<std::size_t>(way)];
        w.threatSeconds = seconds;
        w.threatCentreSeconds = seconds + 0.05f;
        return *this;
    }
    // Gives all four ways the same threat, so no slide to either side leads to a free one.
    Road& Row(float seconds) {
        for (int w = 0; w < 4; ++w)
            Car(w, seconds);
        return *this;
    }
    Road& PickUp(int way, float seconds) {
        // Leaves the way's threat as it is, so a way can hold a car and a pick-up together, as the
        // case of a pick-up behind a car needs.
        ahead.ways[static_cast<std::size_t>(way)].pickUpSeconds = seconds;
        return *this;
    }
};

TEST(AutoplayPolicy, ChoosesTheSwipeTheRoadAheadAsksFor) {
    // Sixty frames a second: drags of 0.1 s, one way over in 0.3 s, threats within 1 s.
    const beetle::PolicyTiming timing = beetle::TimingFor(1 / 60.0, 6);
    // The cases' times are picked around this horizon: a car at 0.8 s counts and one at 1.2 s does
    // not. If the timing changes, the table must change with it, so the test stops here.
    ASSERT_NEAR(timing.horizonSeconds(), 1.0f, 1e-6f);
    struct Case {
        const char* what;
        RoadAhead road;
        Swipe expected;
    };
    // The times sit on either side of what a move takes. Two ways over need 2 x 0.3 = 0.6 s of
    // sliding alone, so a car at 0.9 s can still be dodged that way and one at 0.6 s cannot. In
    // the same manner a pick-up two ways over is worth a swipe at 1.0 s but not at 0.5 s. A row is
    // left alone at 0.8 s and jumped at 0.39 s, since a jump made too early would come down before
    // the row has passed.
    const Case cases[] = {
        {"an empty road", Road(2).ahead, Swipe::None},
        {"no car", RoadAhead{}, Swipe::None},
        {"a car beyond the look ahead", Road(2).Car(2, 1.2f).ahead, Swipe::None},
        {"a car ahead, both sides free: left first", Road(2).Car(2, 0.8f).ahead, Swipe::Left},
        {"a car ahead, a pick-up on the right", Road(2).Car(2, 0.8f).PickUp(3, 1.2f).ahead,
         Swipe::Right},
        {"a car ahead, a later one on the left: the clearer right",
         Road(2).Car(2, 0.8f).Car(1, 1.5f).ahead, Swipe::Right},
        {"a car ahead, one on the left too", Road(2).Car(2, 0.8f).Car(1, 0.9f).ahead, Swipe::Right},
        {"in the leftmost way", Road(0).Car(0, 0.8f).ahead, Swipe::Right},
        {"in the rightmost way", Road(3).Car(3, 0.8f).ahead, Swipe::Left},
        {"two ways over, passing in time", Road(3).Car(3, 0.9f).Car(2, 0.9f).ahead, Swipe::Left},
        {"two ways over, not in time", Road(3).Car(3, 0.6f).Car(2, 0.6f).Car(0, 0.6f).ahead,
         Swipe::None},
        {"a row of four, far off: wait", Road(1).Row(0.8f).ahead, Swipe::None},
        {"a row of four, at the moment: jump", Road(1).Row(0.39f).ahead, Swipe::Up},
        {"a car too close to slide away from: jump", Road(2).Car(2, 0.1f).ahead, Swipe::Up},
        {"in the air", Road(2, false).Row(0.39f).ahead, Swipe::None},
        {"a pick-up on the right", Road(2).PickUp(3, 1.0f).ahead, Swipe::Right},
        {"a pick-up two ways over", Road(2).PickUp(0, 1.0f).ahead, Swipe::Left},
        {"a pick-up two ways over, too soon", Road(2).PickUp(0, 0.5f).ahead, Swipe::None},
        {"a pick-up too far off", Road(2).PickUp(3, 2.5f).ahead, Swipe::None},
        {"a pick-up in the car's way and one beside", Road(2).PickUp(2, 1.5f).PickUp(3, 1).ahead,
         Swipe::None},
        {"a pick-up behind a car", Road(2).PickUp(3, 1.0f).Car(3, 0.9f).ahead, Swipe::None},
        {"the sooner of two pick-ups", Road(2).PickUp(0, 1.5f).PickUp(3, 1.0f).ahead, Swipe::Right},
    };
    for (const Case& c : cases)
        EXPECT_EQ(beetle::ChooseSwipe(c.road, timing), c.expected) << c.what;
}

// ---- rides ----------------------------------------------------------------------------

class AutoplayRide : public ride_testing::RideTest {
  protected:
    static constexpr float Speed = 40;  // enemy cars close in at 25, pick-ups at 40

    // Builds the ride afresh, so that a test can run the same road twice, once with nobody driving
    // and once with the driver. The old driver is dropped first and a new one is made only when
    // asked for.
    void Start(bool withAutoplay) {
        Recreate({});
        BuildRide();
        HoldSpeed(Speed);
        autoplay.reset();
        if (withAutoplay) autoplay.emplace(testing_support::FrameStep);
    }
    engine::GameObject& Enemy(int way, float z) {
        // The way is part of the name, so a row gets Enemy0 to Enemy3, and the same index picks
        // the x position.
        return MakeRoadObject("Enemy" + std::to_string(way), {WayX[way], RestY, z}, true, way);
    }
    engine::GameObject& Diamond(int way, float z) {
        engine::GameObject& go =
            MakeRoadObject("Diamond", {WayX[way], -1.5f, z}, false, way, {1.2f, 2.2f, 1.2f});
        go.tag = "Diamond";
        auto& pickUp = go.AddComponent<beetle::Collectible>();
        pickUp.type = beetle::CollectibleType::DiamondBlue;
        // The pick-up keeps a way index of its own, which has to agree with the one given to the
        // road object above.
        pickUp.SetWayIndex(way);
        return go;
    }
    // Frames with the driver's hands on the input before each one.
    void Drive(double seconds) {
        // Counts sixty frames to a second and rounds, so that a product a hair below a whole
        // number does not lose a frame; 3 seconds are 180 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
            // The driver has to act before the step, because the frame reads the pointer as the
            // driver left it.
            if (autoplay) autoplay->BeforeFrame(engine());
            Step();
            lowest = std::min(lowest, CarY());
            highest = std::max(highest, CarY());
        }
    }

    // Empty in the passes without autoplay, where the car simply keeps its way.
    std::optional<beetle::Autoplay> autoplay;
    // The car's height at its extremes, widened after each frame in Drive. The starting values are
    // far outside the road's range, so the first frame replaces both.
    float lowest = 1e9f, highest = -1e9f;
};

TEST_F(AutoplayRide, DodgesAnEnemyCarInItsWayBySwipingToAFreeWay) {
    // The pass without the driver is the control: it must crash, which shows that the road really
    // is dangerous and that the driver is what saves the car in the other pass.
    for (const bool withAutoplay : {false, true}) {
        SCOPED_TRACE(withAutoplay ? "with autoplay" : "without");
        Start(withAutoplay);
        Enemy(2, 50);
        Enemy(1, 50);  // the left way is taken at the same depth, so only the right is free
        // From z 50 at a closing speed of 25 the cars arrive after about 2 s, so 3 s cover the
        // meeting and some road after it.
        Drive(3);
        EXPECT_EQ(Played("crash"), withAutoplay ? 0 : 1);
        if (!withAutoplay) continue;
        EXPECT_EQ(autoplay->swipes(), std::vector<Swipe>{Swipe::Right});
        EXPECT_EQ(Way(), 3);
        // The tight tolerance asks for a finished slide, with the car settled in the middle of its
        // new way.
        EXPECT_NEAR(CarX(), WayX[3], 1e-4f);
        EXPECT_EQ(Played("swipe"), 1) << "the car heard a swipe, not a call";
    }
}

TEST_F(AutoplayRide, GoesForAPickUpTwoWaysOver) {
    for (const bool withAutoplay : {false, true}) {
        SCOPED_TRACE(withAutoplay ? "with autoplay" : "without");
        Start(withAutoplay);
        Diamond(0, 70);  // 1.75 s away
        Drive(2);        // a missed one is still short of the removal volume behind the car
        EXPECT_EQ(Exists("Diamond"), !withAutoplay);
        EXPECT_EQ(Played("diamond"), withAutoplay ? 1 : 0);
        if (withAutoplay) {
            // One swipe moves the car one way, so going from way 2 to way 0 takes exactly two
            // drags, with way 1 passed between them.
            EXPECT_EQ(autoplay->swipes(), (std::vector<Swipe>{Swipe::Left, Swipe::Left}));
            EXPECT_EQ(Way(), 0);
        }
    }
}

TEST_F(AutoplayRide, JumpsARowOfFour) {
    for (const bool withAutoplay : {false, true}) {
        SCOPED_TRACE(withAutoplay ? "with autoplay" : "without");
        Start(withAutoplay);
        for (int w = 0; w < 4; ++w)
            Enemy(w, 50);
        Drive(3);
        EXPECT_EQ(Played("crash"), withAutoplay ? 0 : 1);
        if (!withAutoplay) continue;
        // With every way taken at the same depth a slide gains nothing, so the list must hold a
        // single jump and no sideways swipe before or after it.
        EXPECT_EQ(autoplay->swipes(), std::vector<Swipe>{Swipe::Up});
        EXPECT_EQ(Played("jump"), 1);
        EXPECT_EQ(Way(), 2);
        EXPECT_GT(highest - RestY, 1.0f);
        EXPECT_NEAR(CarY(), RestY, 0.05f) << "back on the road";
    }
}

TEST_F(AutoplayRide, DoesNothingWhileTheRideIsPaused) {
    Start(true);
    Enemy(2, 30);
    // Time stands still while Drive goes on calling the driver each frame. The enemy at z 30 is
    // near enough to need a swipe soon, so only the pause can explain the empty list.
    engine::Time::SetTimeScale(0);
    Drive(2);
    EXPECT_TRUE(autoplay->swipes().empty());
    // A button left held would mean that a drag had begun during the pause, even if it had not yet
    // been counted as a swipe.
    EXPECT_FALSE(engine().input().mouseHeld);

    engine::Time::SetTimeScale(1);
    // At a closing speed of 25 the enemy is 30 / 25 = 1.2 s away once time runs, so 2 s are enough
    // to see the dodge the driver held back.
    Drive(2);
    EXPECT_EQ(Played("crash"), 0);
    EXPECT_EQ(autoplay->swipes().size(), 1u);
}

TEST_F(AutoplayRide, SharesThePointerWithAScriptWithoutBreakingEitherDrag) {
    Start(true);
    std::vector<Swipe> heard;
    // Records the swipes as the car receives them, whoever made them. The callback holds a
    // reference to the list, so the list must stay alive while the ride steps.
    beetle::SwipeManager::AddOnSwipeDetected(*car,
                                             [&](Swipe s, engine::Vec2) { heard.push_back(s); });
    // The script pulls the car left while the driver goes for a pick-up on the right.
    beetle::ScriptParse parsed =
        beetle::ParseScript("0.1 swipe left\n0.2 swipe left\n0.25 swipe left\n", "t.txt");
    ASSERT_EQ(parsed.error, "");
    // The share has to be built from the parsed script before the next line moves that script into
    // the player, after which parsed.script no longer holds anything to rely on.
    const beetle::PointerShare share(&parsed.script, testing_support::FrameStep,
                                     beetle::Autoplay::GestureFrames());
    beetle::ScriptPlayer player(std::move(parsed.script), false);
    Diamond(3, 78);  // 1.95 s away
    for (int i = 0; i < 150; ++i) {
        // The order within a frame matters: the script takes its turn first, then the share is
        // asked whether the driver may start a drag, and only then does the frame step read the
        // pointer.
        ASSERT_EQ(player.BeforeFrame(engine()), beetle::ScriptPlayer::Next::Run);
        autoplay->BeforeFrame(engine(), share.AutoplayMayStart(engine()));
        Step();
    }
    std::vector<Swipe> made = autoplay->swipes();
    // The driver's own swipes plus the script's three to the left should be all the car heard.
    // Both lists are sorted because the two sources interleave, and only the number of each swipe
    // is compared. A drag cut short or merged with another would change those numbers.
    made.insert(made.end(), 3, Swipe::Left);
    std::sort(made.begin(), made.end());
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, made) << "every drag was heard whole, as what it was";
    EXPECT_EQ(Played("diamond"), 1);
}

// ---- the program ----------------------------------------------------------------------

TEST(AutoplayFlag, IsASwitch) {
    EXPECT_FALSE(beetle::ParseFlags({}).flags.autoplay);
    const beetle::FlagResult on = beetle::ParseFlags({"--headless", "--autoplay", "--frames", "3"});
    EXPECT_EQ(on.error, "");
    EXPECT_TRUE(on.flags.autoplay);
    // The equals spelling is valid for flags that take a value, so a switch has to refuse it by
    // name and not quietly ignore the value.
    EXPECT_EQ(beetle::ParseFlags({"--autoplay=1"}).error, "flag --autoplay takes no value");
    EXPECT_NE(beetle::UsageText().find("--autoplay"), std::string::npos);
}

// A ride reduced to its clock: the countdown runs from the start and runs out after two
// seconds; with an offer, the offer then stays open for one second of real time.
struct ShortRide : engine::Component {
    engine::FadeGroup* offer = nullptr;
    // Negative until the offer opens, so the last line of Update does nothing before then.
    double closedAt = -1;
    void Start() override { beetle::TimeManager::Instance()->GameStarted(); }
    void Update() override {
        const auto& clock = gameObject().engine().time();
        // The IsCounting test keeps this from running again after the pause; otherwise closedAt
        // would be pushed a second further on in each frame and the offer would never close.
        if (beetle::TimeManager::Instance()->IsCounting() && clock.time >= 2) {
            beetle::TimeManager::Instance()->PauseGame();
            if (offer) {
                offer->catchesInput = true;
                // Measured in unscaled time, which goes on while the ride is paused. Paused at 2
                // s, the offer closes at 3 s, the end the OfferRide case expects.
                closedAt = clock.unscaledTime + 1;
            }
        }
        if (offer && closedAt > 0 && clock.unscaledTime >= closedAt) offer->catchesInput = false;
    }
};

class AutoplayRun : public testing::Test {
  protected:
    AutoplayRun() {
        for (const bool withOffer : {false, true}) {
            // withOffer is captured by value, because the scene is built later, inside RunApp,
            // when the loop variable is gone.
            additions.scenes.emplace_back(
                withOffer ? "OfferRide" : "ShortRide", [withOffer](engine::Scene& s) {
                    beetle::AddAdManager(s);  // the result screen's offer asks it
                    testing_support::AuthorRideManagers(s);
                    auto& ride = s.CreateObject("Ride").AddComponent<ShortRide>();
                    if (!withOffer) return;
                    auto& popup =
                        testing_support::MakePopup<beetle::OneMoreChancePopup>(s, "Offer");
                    // ShortRide opens and closes the offer through this group's catchesInput
                    // alone, without the popup's own buttons.
                    ride.offer = popup.GetComponent<engine::FadeGroup>();
                });
        }
        // With no ride in it, nothing in this scene can end the run, which leaves the ten-minute
        // limit to do so.
        additions.scenes.emplace_back("Endless", [](engine::Scene&) {});
        additions.scenes.emplace_back("Held", [](engine::Scene& s) {
            beetle::AddAdManager(s);
            testing_support::AuthorRideManagers(s);
            // The ride's managers exist but time is stopped from the outset and nothing starts it
            // again, so the run can only end through the limit on a long pause.
            engine::Time::SetTimeScale(0);
        });
    }

    struct Outcome {
        int code;
        std::vector<json> frames;
        std::string err;
    };
    Outcome Run(std::vector<std::string> args, const char* script = nullptr) {
        for (const std::string& a :
             std::vector<std::string>{"--autoplay", "--trace", trace, "--data-dir", data})
            args.push_back(a);
        if (script) {
            folder.Write("run.txt", script);
            args.push_back("--script");
            args.push_back((folder / "run.txt").string());
        }
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        Outcome out{beetle::RunApp(args, additions), {}, ""};
        // The captured output is thrown away. The call is still needed, as it ends the capture
        // begun above and lets the next Run start its own.
        testing::internal::GetCapturedStdout();
        out.err = testing::internal::GetCapturedStderr();
        out.frames = testing_support::ReadTrace((folder / "trace.jsonl").string());
        return out;
    }

    // Must stay declared before trace and data, whose initial values are paths inside it; members
    // are initialised in the order of declaration.
    testing_support::TempFolder folder;
    const std::string trace = (folder / "trace.jsonl").string();
    // Shared by all runs of one test, so a second Run finds what the first one saved.
    const std::string data = (folder / "data").string();
    beetle::AppAdditions additions;
};

TEST_F(AutoplayRun, WithoutAFrameCountTheRunLastsUntilTheRideIsOver) {
    struct Case {
        std::vector<std::string> args;
        const char* script;
        const char* why;
        double lastUnscaled;  // seconds, within a frame
    };
    // Each row starts with --scene and its name, since the loop labels failures with args[1]. The
    // long cases use a step of 0.25 s to stay short: 600 s are 2400 frames and 60 s are 240.
    const Case cases[] = {
        {{"--scene", "ShortRide"}, nullptr, "the ride is over", 2},
        {{"--scene", "OfferRide"}, nullptr, "the ride is over", 3},
        {{"--scene", "ShortRide"}, "0.5 network off\n", "the ride is over", 2},
        {{"--scene", "Endless", "--step", "0.25"},
         nullptr,
         "ten minutes of game time have passed",
         600},
        {{"--scene", "Held", "--step", "0.25"},
         nullptr,
         "the ride has stood paused for a minute",
         60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const Outcome out = Run(c.args, c.script);
        EXPECT_EQ(out.code, 0);
        EXPECT_NE(out.err.find(std::string("beetle: autoplay: ") + c.why), std::string::npos)
            << out.err;
        ASSERT_FALSE(out.frames.empty());
        const double last = out.frames.back()["unscaledTime"].get<double>();
        EXPECT_GE(last, c.lastUnscaled - 1e-6);
        // The run may notice the end one frame late, so the largest step used, 0.25 s, is allowed
        // on top. The millionth covers rounding in the summed time.
        EXPECT_LE(last, c.lastUnscaled + 0.25 + 1e-6);
    }
}

TEST_F(AutoplayRun, AFrameCountOrAScriptsQuitStillDecides) {
    const Outcome counted = Run({"--scene", "ShortRide", "--frames", "200"});
    EXPECT_EQ(counted.code, 0);
    EXPECT_EQ(counted.frames.size(), 200u) << "the ride ended at 2 s, the frames go on";
    const Outcome quit = Run({"--scene", "ShortRide"}, "1 quit\n");
    EXPECT_EQ(quit.code, 0);
    // The quit at 1 s lets the frame of that moment finish: sixty frames for the second and one
    // more.
    EXPECT_EQ(quit.frames.size(), 61u);
}

TEST_F(AutoplayRun, TheGamesFirstRideIsPlayedPastItsTutorialAndTheNextAtOnce) {
    // A first ride holds at the tutorial until the driver presses its control, once it is
    // fully open; then the ride runs.
    const Outcome first = Run({"--headless", "--scene", "MainScene", "--frames", "150"});
    EXPECT_EQ(first.code, 0);
    // Zero stands for not found, so the loop keeps only the first frame of each state.
    std::size_t opened = 0, closing = 0;
    for (std::size_t i = 0; i < first.frames.size(); ++i) {
        const std::string state = first.frames[i]["popups"].value("GameplayTutorial", "");
        if (!opened && state == "open") opened = i;
        if (!closing && state == "closing") closing = i;
    }
    ASSERT_NE(opened, 0u) << "the tutorial opened";
    // Besides checking the order, this makes sure that closing - 1 below is a valid index.
    ASSERT_GT(closing, opened) << "the driver closed it";
    EXPECT_EQ(first.frames[closing - 1]["timeScale"], 0) << "held until then";
    EXPECT_EQ(first.frames.back()["timeScale"], 1);
    EXPECT_GT(first.frames.back()["speed"].get<double>(), 0);

    // The next one drives through the game's own traffic without a crash.
    const Outcome second =
        Run({"--headless", "--scene", "MainScene", "--seed", "7", "--frames", "1800"});
    EXPECT_EQ(second.code, 0);
    ASSERT_EQ(second.frames.size(), 1800u);
    std::size_t mostOnRoad = 0, wayChanges = 0;
    double speed = 0;
    // Starts at 1 because each frame's way is compared with that of the frame before.
    for (std::size_t i = 1; i < second.frames.size(); ++i) {
        const json& f = second.frames[i];
        ASSERT_EQ(f["scene"], "MainScene");
        // The speed may only stay or grow from frame to frame, so any drop is taken as a crash.
        EXPECT_GE(f["speed"].get<double>(), speed) << "a crash in frame " << f["frame"];
        speed = f["speed"].get<double>();
        mostOnRoad = std::max(mostOnRoad, f["roadObjects"].get<std::size_t>());
        if (f["way"] != second.frames[i - 1]["way"]) ++wayChanges;
    }
    // Without traffic on the road and at least one change of way, a ride free of crashes would
    // prove nothing about the driver.
    EXPECT_GT(mostOnRoad, 4u);
    EXPECT_GT(wayChanges, 0u);
}

}  // namespace
