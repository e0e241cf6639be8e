// The ride's vibration cues: a crash's pulse, a pick-up's tick and a level's pattern reach the
// platform's motor once each, while the stored "vibration" is 1 (or absent); any other value
// keeps the phone still. Without a motor (the desktop) the cues go nowhere.
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/haptics.h"
#include "ride_fixture.h"
#include "scenes/vibration_setting.h"

namespace {

using engine::HapticCue;
using ride_testing::RideTest;

// The motor given here is a callback that appends to felt, so a test can compare the whole
// sequence of cues. The callback captures the fixture and belongs to the current engine's haptics,
// so GiveMotor has to be called again after each Recreate.
class RideVibrationTest : public RideTest {
  protected:
    void GiveMotor() {
        engine::Haptics::Of(engine()).SetMotor([this](HapticCue cue) { felt.push_back(cue); });
    }
    // At speed 30 a pick-up 3 units ahead in the car's own way arrives within 0.1 s, well inside
    // the 0.5 s the test then waits.
    void TouchPickUp() {
        HoldSpeed(30);
        engine::GameObject& pickUp = MakeRoadObject("PickUp", {WayX[2], RestY, 3}, false, 2);
        pickUp.tag = "Diamond";
        pickUp.AddComponent<beetle::Collectible>().type = beetle::CollectibleType::DiamondRed;
        pickUp.GetComponent<beetle::Collectible>()->SetWayIndex(2);
    }
    std::vector<HapticCue> felt;
};

TEST_F(RideVibrationTest, EachCueReachesTheMotorOnceWhileVibrationIsOn) {
    struct Event {
        const char* what;
        std::function<void()> happen;
        HapticCue cue;
    };
    const Event events[] = {
        {"a crash", [this] { controller->Crashed(); }, HapticCue::Crash},
        {"a pick-up", [this] { TouchPickUp(); }, HapticCue::PickUp},
        {"a level up", [this] { levelManager->LevelFinished(); }, HapticCue::LevelUp},
    };
    // The 2 shows that only an exact 1 counts as on, not just a value other than zero.
    const std::optional<int> stored[] = {std::nullopt, 1, 0, 2};
    for (const Event& event : events)
        for (const std::optional<int> value : stored) {
            SCOPED_TRACE(std::string(event.what) + ", vibration " +
                         (value ? std::to_string(*value) : std::string("absent")));
            // Every round needs fresh preferences and counters: the pick-up's "absent" round comes
            // right after the crash's round with a stored 2.
            Recreate({});
            felt.clear();
            if (value) engine::Prefs::SetInt(beetle::VibrationKey, *value);
            GiveMotor();
            BuildRide();
            event.happen();
            StepSeconds(0.5);
            const bool on = !value || *value == 1;
            // Comparing whole lists catches a doubled cue and a wrong one as well as a missing
            // one.
            EXPECT_EQ(felt, on ? std::vector<HapticCue>{event.cue} : std::vector<HapticCue>{});
            EXPECT_EQ(engine::Haptics::Of(engine()).played(event.cue), on ? 1 : 0);
            // A cue that the setting keeps back is counted as held, so each event ends up in
            // exactly one of the two counters.
            EXPECT_EQ(engine::Haptics::Of(engine()).held(event.cue), on ? 0 : 1);
        }
}

TEST_F(RideVibrationTest, WithoutAMotorTheCuesGoNowhere) {
    BuildRide();
    EXPECT_FALSE(engine::Haptics::Of(engine()).available());
    controller->Crashed();
    levelManager->LevelFinished();
    StepSeconds(0.2);
    // The cue counts as played although no motor is there to feel it: the counter follows the
    // setting, not the delivery.
    EXPECT_EQ(engine::Haptics::Of(engine()).played(HapticCue::Crash), 1);
    EXPECT_TRUE(felt.empty());
}

TEST(VibrationPattern, EachCueHasItsOwnShapeWithinWhatAPhoneDoes) {
    // A pulse, a shorter tick, and a pattern of several beats; none long enough to annoy.
    const auto crash = engine::VibrationPattern(HapticCue::Crash);
    const auto tick = engine::VibrationPattern(HapticCue::PickUp);
    const auto level = engine::VibrationPattern(HapticCue::LevelUp);
    ASSERT_EQ(crash.size(), 1u);
    ASSERT_EQ(tick.size(), 1u);
    EXPECT_LT(tick[0], crash[0]);
    EXPECT_GE(level.size(), 3u);
    // Beats and pauses alternate, starting with a beat, so beat, pause, beat has three entries and
    // an even count would end on a pause.
    EXPECT_EQ(level.size() % 2, 1u) << "a pattern ends on a beat, not a pause";
    for (const HapticCue cue : {HapticCue::Crash, HapticCue::PickUp, HapticCue::LevelUp}) {
        // The sum takes in the pauses too, so the limit is on the whole length of a pattern in
        // milliseconds.
        int total = 0;
        for (const int ms : engine::VibrationPattern(cue)) {
            EXPECT_GT(ms, 0);
            total += ms;
        }
        EXPECT_LE(total, 400) << engine::HapticCueName(cue);
    }
}

}  // namespace
