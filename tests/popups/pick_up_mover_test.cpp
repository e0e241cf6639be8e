// The flying pick-up icon: the side its curve bows to, the curve and the shrink, landing in
// real time while the ride is paused, landing at once when launched within reach, and the one
// counter it feeds on arrival.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "popups/pick_up_mover.h"
#include "popups/time_is_up_popup.h"
#include "ride/level_manager.h"
#include "ride/point_manager.h"
#include "ride/time_manager.h"
#include "scenes/dynamic_sound_manager.h"
#include "support/engine_fixture.h"
#include "support/manager_parts.h"
#include "support/popup_fixture.h"

namespace {

using beetle::CollectibleType;
using beetle::PickUpMover;
using Fly = PickUpMover::FlyDirection;
using engine::Vec2;

constexpr double MoverFrame = 1.0 / 64;  // exact in binary: half a second is 32 frames exactly
constexpr Vec2 FarBelow{0, -800};        // where a pick-up on the road shows, seen from the panel

// Turns a direction into a word for the trace messages of failed cases. The final return is
// reached only by a value that is none of the three enumerators.
const char* Name(Fly direction) {
    switch (direction) {
        case Fly::Left:
            return "Left";
        case Fly::Right:
            return "Right";
        case Fly::Both:
            return "Both";
    }
    return "?";
}

// A canvas with the target an icon flies into, the icon template, and the three counters an
// icon can feed: the timer's digits, the multiplier label and the result screen.
class PickUpMoverTest : public testing_support::EngineTest {
  protected:
    // The scene is built by a separate method so that a case can call Recreate and then Build to
    // start over in the middle of a test.
    PickUpMoverTest() { Build(); }
    // Drops the engine while this class's members still exist. The base class's destructor would
    // run only after they are gone.
    ~PickUpMoverTest() override { engine_.reset(); }

    // Authors the whole scene between BeginBuild and EndBuild, then runs one frame. It sets each
    // of the raw pointers below, which do not own what they point to, so after a Recreate they
    // must not be used until Build has run again.
    void Build() {
        engine().BeginBuild();
        engine::GameObject& canvas = Make("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        target = &Make("Target", &canvas.transform());
        target->AddComponent<engine::RectTransform>();

        // The template that Launch clones. It carries an Image because a launched icon shows its
        // sprite there, and the cases read the template's own state only to prove that it stays at
        // rest.
        engine::GameObject& icon = scene().CreateTemplate("UiCollectible");
        icon.AddComponent<engine::RectTransform>();
        icon.AddComponent<engine::Image>();
        iconTemplate = &icon.AddComponent<PickUpMover>();

        timeText = &Label(canvas, "TimeText", "30");
        // "x?" is a marker that the counter itself does not write: an arrival replaces it with
        // "x1", so a label still reading "x?" proves that no call came.
        multiplierText = &Label(canvas, "MultiplierText", "x?");
        engine::GameObject& managers = Make("Managers");
        auto& timer = managers.AddComponent<beetle::TimeManager>();
        timer.timeText = timeText;
        auto& points = managers.AddComponent<beetle::PointManager>();
        points.multiplierText = multiplierText;
        pointManager = &points;
        auto& levels = managers.AddComponent<beetle::LevelManager>();
        result = &testing_support::MakePopup<beetle::TimeIsUpPopup>(scene(), "TimeIsUp",
                                                                    &canvas.transform());
        levels.timeIsUpPopup = result;
        testing_support::AuthorCountdown(scene(), timer, &canvas.transform());
        testing_support::AuthorScorePanel(scene(), points, &canvas.transform());
        testing_support::AuthorLevelParts(scene(), levels, &canvas.transform());
        // The result screen's gain clip needs a sound manager with an effect source to be heard,
        // and GainsPlayed reads the outcome from the mixer's recorder.
        engine::GameObject& sound = Make("Sound");
        sound.AddComponent<beetle::DynamicSoundManager>().effectSource =
            &sound.AddComponent<engine::AudioSource>();
        result->gainSound = GainClip();
        engine().EndBuild();
        Step(1);
    }

    engine::Text& Label(engine::GameObject& parent, std::string name, std::string shown) {
        engine::GameObject& go = Make(std::move(name), &parent.transform());
        go.AddComponent<engine::RectTransform>();
        auto& label = go.AddComponent<engine::Text>();
        label.text = std::move(shown);
        return label;
    }

    // The name given here is the one GainsPlayed counts by, so the two must stay the same.
    static std::shared_ptr<const engine::AudioClip> GainClip() {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = "gain";
        clip->length = 0.2f;
        return clip;
    }
    // A running total since the engine was made, not the number since the last look. A test that
    // plays the clip several times has to compare with the sum.
    int GainsPlayed() {
        return engine().audio().recorder()->Count(engine::MixerEvent::Kind::Start, "gain");
    }

    // Cloned into the target as the counters do, and sent off.
    PickUpMover& Launch(Vec2 start, Fly direction = Fly::Both,
                        CollectibleType type = CollectibleType::DiamondRed,
                        bool forScoreAnimation = false) {
        // The clone is a child of the target, so its local position is its offset from the target
        // and the end point (0, 0) is the target itself.
        engine::GameObject& icon =
            engine::Instantiate(iconTemplate->gameObject(), &target->transform());
        auto* mover = icon.GetComponent<PickUpMover>();
        // The random bow is drawn during this call, so a test that wants a known curve seeds the
        // generator before Launch. The returned reference dies with the icon on landing; a caller
        // that steps frames holds an engine::Ref and checks it first.
        mover->Prepare(type, nullptr, start, {0, 0}, forScoreAnimation, direction);
        return *mover;
    }

    // Frames of real time until the icon is gone; -1 if it still flies after two seconds.
    double SecondsToLand(const engine::Ref<PickUpMover>& icon, double dt = MoverFrame) {
        // The frame in which the icon disappears is counted too: gone in the 32nd frame of 1/64 s
        // gives 0.5. The result is negative on a timeout, which is why callers assert that it is
        // above zero.
        for (int frame = 1; frame * dt <= 2.0; ++frame) {
            Step(1, dt);
            if (!icon) return frame * dt;
        }
        return -1;
    }

    static float Distance(const PickUpMover& icon) {
        return icon.transform().localPosition.xy().Length();
    }

    engine::GameObject* target = nullptr;
    PickUpMover* iconTemplate = nullptr;
    engine::Text* timeText = nullptr;
    engine::Text* multiplierText = nullptr;
    beetle::PointManager* pointManager = nullptr;
    beetle::TimeIsUpPopup* result = nullptr;
};

// Reads the three path points straight after launch and never steps a frame, so it checks the
// choice of the curve alone, not the flight.
TEST_F(PickUpMoverTest, TheCurveBowsOnlyToTheSideOfItsDirection) {
    struct Case {
        Fly direction;
        float least;
        float most;
    };
    // The range in which the middle point may lie sideways from the straight line's midpoint. From
    // (-600, 0) the midpoint is x = -300, so a Left curve must have its middle point between x =
    // -700 and x = -300.
    const std::vector<Case> cases{
        {Fly::Left, -400, 0}, {Fly::Right, 0, 400}, {Fly::Both, -400, 400}};
    // Up the screen and across it: the bow is sideways in x whichever way the icon travels.
    const std::vector<Vec2> starts{FarBelow, {-600, 0}, {250, 700}};
    // Enough draws to reach both ends of the range. The seeds run from 1 to 300 in each round, so
    // the outcome is the same on every run.
    constexpr int Seeds = 300;
    for (const Case& c : cases) {
        for (const Vec2 start : starts) {
            SCOPED_TRACE(testing::Message()
                         << Name(c.direction) << " from (" << start.x << ", " << start.y << ")");
            const Vec2 middle = start / 2;
            // Start values far outside any allowed bow, so the first draw replaces both.
            float lowest = 1e9f;
            float highest = -1e9f;
            for (int seed = 1; seed <= Seeds; ++seed) {
                engine().random().Seed(static_cast<std::uint64_t>(seed));
                const auto points = Launch(start, c.direction).pathPoints();
                ASSERT_EQ(points[0], start);
                ASSERT_EQ(points[2], Vec2(0, 0));
                ASSERT_EQ(points[1].y, middle.y) << "only x is offset";
                const float bow = points[1].x - middle.x;
                ASSERT_GE(bow, c.least) << "seed " << seed;
                ASSERT_LE(bow, c.most) << "seed " << seed;
                lowest = std::min(lowest, bow);
                highest = std::max(highest, bow);
            }
            // Drawn across the whole range, not a corner of it.
            EXPECT_LT(lowest, c.least + 40);
            // For Left the upper limit is 0, so at least one of the 300 bows has to lie above -40.
            // A draw that stayed near the middle of its range would pass the limits above but fail
            // here.
            EXPECT_GT(highest, c.most - 40);
            if (c.direction == Fly::Both) {
                EXPECT_LT(lowest, 0) << "Both bows to the left at times";
                EXPECT_GT(highest, 0) << "and to the right at others";
            }
        }
    }
}

TEST_F(PickUpMoverTest, AFixedSeedBowsTheSameWay) {
    std::vector<float> bows;
    for (int round = 0; round < 2; ++round) {
        // Seeded inside the loop: with a single seeding before it, the second launch would take
        // later numbers from the generator and could bow differently.
        engine().random().Seed(42);
        bows.push_back(Launch(FarBelow, Fly::Both).pathPoints()[1].x);
    }
    EXPECT_EQ(bows[0], bows[1]);
}

TEST_F(PickUpMoverTest, FliesAlongTheCurveAndShrinksNearTheTarget) {
    engine().random().Seed(7);
    PickUpMover& icon = Launch({-300, -700}, Fly::Right);
    // Tells when the icon has landed and been destroyed. The plain reference above must not be
    // touched after that, so the loop checks this one after each step.
    const engine::Ref<PickUpMover> alive(icon);
    const auto points = icon.pathPoints();
    // About 761.6 units, so the scale reaches its floor of 0.8 when the icon is roughly 609 units
    // from the target.
    const float startDistance = Vec2(-300, -700).Length();
    EXPECT_EQ(icon.transform().localScale, engine::Vec3::One()) << "the template's size";
    float shrunkTo = 1;
    for (int frame = 1; alive; ++frame) {
        Step(1, MoverFrame);
        if (!alive) break;
        // At frame 32 t would be 32 / 64 * 2 = 1, the end of the curve, so an icon still alive
        // there has missed its landing.
        ASSERT_LT(frame, 32) << "the curve ends on the target within half a second";
        // t advances twice the real time; the quadratic curve through the three points.
        const float t = static_cast<float>(frame * MoverFrame * 2);
        const float u = 1 - t;
        // At frame 16 t and u are both 0.5: a quarter of the start plus half of the middle point.
        // In y that is -175 - 175 = -350, half the way, because the middle point is offset in x
        // alone.
        const Vec2 expected = points[0] * (u * u) + points[1] * (2 * t * u) + points[2] * (t * t);
        const engine::Vec3 at = icon.transform().localPosition;
        EXPECT_NEAR(at.x, expected.x, 1e-3) << "frame " << frame;
        EXPECT_NEAR(at.y, expected.y, 1e-3) << "frame " << frame;
        EXPECT_EQ(at.z, 0);
        const float scale = icon.transform().localScale.x;
        EXPECT_FLOAT_EQ(scale, std::max(0.8f, Distance(icon) / startDistance)) << frame;
        EXPECT_EQ(icon.transform().localScale, engine::Vec3(scale, scale, scale)) << "uniform";
        // Kept during the flight because the icon no longer exists when the loop ends.
        shrunkTo = std::min(shrunkTo, scale);
    }
    EXPECT_FLOAT_EQ(shrunkTo, 0.8f) << "held at 0.8 over the last fifth";
}

TEST_F(PickUpMoverTest, ScaleIsTheShareOfTheStartDistanceButNeverBelowEightTenths) {
    struct Case {
        float distance;
        float start;
        float scale;
    };
    const std::vector<Case> cases{
        {100, 100, 1},   {150, 100, 1.5f},  // swinging away from the target it grows
        {90, 100, 0.9f}, {80, 100, 0.8f},  {50, 100, 0.8f}, {0, 100, 0.8f},
        {0, 0, 0.8f},    {5, 0, 0.8f},  // launched on the target: nothing to shrink over
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PickUpMover::ScaleFor(c.distance, c.start), c.scale)
            << c.distance << " of " << c.start;
}

TEST_F(PickUpMoverTest, LandsWithinHalfASecondOfRealTimeWhileTheRideIsPaused) {
    engine::Time::SetTimeScale(0);
    // Half a second is 32, 30 and 15 frames of these lengths, so landing must not depend on one
    // particular frame rate.
    const std::vector<double> frameSteps{MoverFrame, 1.0 / 60, 1.0 / 30};
    const std::vector<Vec2> starts{FarBelow, {-540, -960}, {540, 960}, {900, 0}};
    for (const double dt : frameSteps) {
        for (const Vec2 start : starts) {
            for (const Fly direction : {Fly::Left, Fly::Right, Fly::Both}) {
                SCOPED_TRACE(testing::Message() << Name(direction) << " from (" << start.x << ", "
                                                << start.y << "), frames of " << dt);
                // Put back before each launch, or the "x1" left by the previous icon would pass
                // for this one's arrival.
                multiplierText->text = "x?";
                const engine::Ref<PickUpMover> icon(Launch(start, direction));
                const double landed = SecondsToLand(icon, dt);
                ASSERT_GT(landed, 0) << "still flying after two seconds";
                // The small allowance is for frame lengths such as 1/60 that have no exact binary
                // form.
                EXPECT_LE(landed, 0.5 + 1e-6);
                EXPECT_GT(landed, 0.4) << "it flies, it does not jump";
                EXPECT_EQ(multiplierText->text, "x1") << "the counter heard of it";
            }
        }
    }
    // Neither the flights nor the landings may set the paused ride going again.
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(PickUpMoverTest, LaunchedWithinReachItLandsInItsFirstFrameAndCallsOnce) {
    engine::Time::SetTimeScale(0);  // the pulse stays alive, so every call can be counted
    // These lie 0, 5, 10, 9.9 and 10 units from the target, so a distance of exactly 10 still
    // counts as within reach.
    const std::vector<Vec2> starts{{0, 0}, {3, -4}, {6, 8}, {-9.9f, 0}, {0, 10}};
    int seed = 0;
    for (const Vec2 start : starts) {
        for (const Fly direction : {Fly::Left, Fly::Right, Fly::Both}) {
            // Several bows for each start, because a wide one could carry the icon off before it
            // lands. In the first frame t is 1/32, and a bow of 400 would shift it by 2 * 1/32 *
            // 31/32 * 400, about 24 units, well out of reach.
            for (int draw = 0; draw < 5; ++draw) {
                SCOPED_TRACE(testing::Message() << Name(direction) << " from (" << start.x << ", "
                                                << start.y << "), seed " << seed);
                engine().random().Seed(static_cast<std::uint64_t>(++seed));
                multiplierText->text = "x?";
                // Other tweens may be running, so the checks below compare only what is added to
                // this count.
                const int tweensBefore = engine::Tweens::ActiveCount();
                const engine::Ref<PickUpMover> icon(Launch(start, direction));
                Step(1, MoverFrame);
                EXPECT_FALSE(icon) << "landed and gone in its first frame";
                EXPECT_EQ(multiplierText->text, "x1");
                // How many tweens the arrival started. The number itself is not asserted, only
                // compared with that of a direct call further down.
                const int arrivalTweens = engine::Tweens::ActiveCount() - tweensBefore;
                Step(5, MoverFrame);
                EXPECT_EQ(engine::Tweens::ActiveCount() - tweensBefore, arrivalTweens)
                    << "no later call";
                // One direct call as the measure. If a call starts one tween, a single arrival
                // gives 1 + 1 = 2, twice the arrival's count; an arrival that called twice would
                // give 2 + 1 = 3, which is not twice 2.
                pointManager->AnimateMultiplierText();
                EXPECT_EQ(engine::Tweens::ActiveCount() - tweensBefore, 2 * arrivalTweens)
                    << "the arrival pulsed the label exactly as one call does";
                // With game time stopped the pulses would not run out by themselves, so they are
                // removed before the next launch takes its count.
                engine::Tweens::Kill(multiplierText->transform());
            }
        }
    }
}

TEST_F(PickUpMoverTest, JustBeyondReachItFliesTheCurve) {
    // The counterpart of the case above: half a unit past the reach of 10, the icon must survive
    // its first frame and land later.
    const engine::Ref<PickUpMover> icon(Launch({0, -10.5f}, Fly::Left));
    Step(1, MoverFrame);
    EXPECT_TRUE(icon) << "10.5 units off is not yet there";
    EXPECT_GT(SecondsToLand(icon), 0);
}

// Pins the order in which an arrival picks its counter: the clock type wins even when the score
// flag is set, then the flag leads to the result screen, and what remains goes to the multiplier.
TEST_F(PickUpMoverTest, ArrivalFeedsOneCounterClockFirstThenResultScreenThenMultiplier) {
    enum class Fed { Timer, ResultScreen, Multiplier };
    struct Case {
        CollectibleType type;
        bool forScoreAnimation;
        Fed fed;
    };
    const std::vector<Case> cases{
        {CollectibleType::ExtraTime5, false, Fed::Timer},
        {CollectibleType::ExtraTime5, true, Fed::Timer},  // a clock is never a score diamond
        {CollectibleType::DiamondRed, false, Fed::Multiplier},
        {CollectibleType::DiamondBlue, false, Fed::Multiplier},
        {CollectibleType::DiamondGreen, true, Fed::ResultScreen},
        {CollectibleType::DiamondPurple, true, Fed::ResultScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << beetle::CollectibleTypeName(c.type)
                                        << (c.forScoreAnimation ? " for the score" : ""));
        // A fresh engine for each case, so that no pulse, label text or count of sounds carries
        // over from the one before.
        Recreate({});
        Build();
        const engine::Ref<PickUpMover> icon(
            Launch(FarBelow, Fly::Both, c.type, c.forScoreAnimation));
        ASSERT_GT(SecondsToLand(icon), 0);
        // A pulse shows as a label scaled above 1, so the check has to come a few frames after
        // landing, while the pulse is under way.
        Step(6, MoverFrame);  // the pulses are in game time, which runs here
        const bool timerPulsed = timeText->transform().localScale.x > 1;
        const bool multiplierPulsed = multiplierText->transform().localScale.x > 1;
        EXPECT_EQ(timerPulsed, c.fed == Fed::Timer);
        EXPECT_EQ(multiplierPulsed, c.fed == Fed::Multiplier);
        EXPECT_EQ(multiplierText->text, c.fed == Fed::Multiplier ? "x1" : "x?");
        EXPECT_EQ(GainsPlayed(), c.fed == Fed::ResultScreen ? 1 : 0)
            << "the gain sound comes through the result screen alone";
    }
}

// The result screen's gain sound is its own; the icon has to reach it, as a direct call does.
TEST_F(PickUpMoverTest, ScoreDiamondsReachTheResultScreenLikeADirectCall) {
    // The direct call comes first, to learn how many sounds one gain starts; the icons are then
    // held to that number.
    result->DiamondGained();
    Step(1, MoverFrame);
    const int perCall = GainsPlayed();
    // With no sound per call the last check would compare 0 with 0 and pass without proving
    // anything, so the test is skipped instead.
    if (perCall == 0) GTEST_SKIP() << "the result screen plays no gain sound yet";
    for (const Fly direction : {Fly::Left, Fly::Right, Fly::Both}) {
        const engine::Ref<PickUpMover> icon(
            Launch({0, 500}, direction, CollectibleType::DiamondBlue, true));
        ASSERT_GT(SecondsToLand(icon), 0);
    }
    // One direct call and three icons, one for each direction, make four gains in the running
    // total.
    EXPECT_EQ(GainsPlayed(), 4 * perCall);
}

TEST_F(PickUpMoverTest, AnIconWhoseCounterGoesFirstGoesWithIt) {
    const engine::Ref<PickUpMover> icon(Launch(FarBelow));
    // Three frames put the icon at t = 3/32, under way and far from landing.
    Step(3, MoverFrame);
    // The icon is the target's child, so it is destroyed along with it.
    engine::Destroy(*target);
    Step(1, MoverFrame);
    EXPECT_FALSE(icon);
    // 40 frames are 0.625 s, longer than the half second a flight may take, so a landing call that
    // was still pending would have come by now.
    Step(40, MoverFrame);
    EXPECT_EQ(multiplierText->text, "x?") << "no call from an icon that never landed";
}

TEST_F(PickUpMoverTest, ShowsTheSpriteItIsGiven) {
    auto sprite = std::make_shared<engine::Sprite>();
    // Cloned by hand because Launch always passes a null sprite.
    engine::GameObject& clone =
        engine::Instantiate(iconTemplate->gameObject(), &target->transform());
    clone.GetComponent<PickUpMover>()->Prepare(CollectibleType::DiamondGreen, sprite, FarBelow,
                                               {0, 0}, false, Fly::Left);
    EXPECT_EQ(clone.GetComponent<engine::Image>()->sprite, sprite);
    // No frame has run since Prepare, so it is Prepare itself that sets the icon flying.
    EXPECT_TRUE(clone.GetComponent<PickUpMover>()->isMoving());
    EXPECT_FALSE(iconTemplate->isMoving()) << "the template never flies";
}

}  // namespace
