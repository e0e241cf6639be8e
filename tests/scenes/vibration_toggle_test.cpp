// The settings bar's vibration switch: on while silenced, like the sound switches beside it. At
// start it shows the stored choice without echoing it back (only a stored 1 or none vibrates);
// a flip stores 0 or 1 under "vibration" and saves the store at once.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "scenes/sound_fixture.h"
#include "scenes/vibration_setting.h"
#include "scenes/vibration_toggle.h"

namespace {

class VibrationToggleTest : public sound_testing::SoundTest {
  protected:
    engine::Toggle& Build() {
        engine::Toggle& toggle = MakeSwitch<beetle::VibrationToggle>("VibrationToggle");
        changes = 0;
        toggle.onValueChanged.Add(toggle, [this](bool) { ++changes; });
        Step(1);
        return toggle;
    }
    int changes = 0;
};

TEST_F(VibrationToggleTest, ShowsTheStoredChoiceSilently) {
    const std::vector<std::pair<std::optional<int>, bool>> stored{
        {std::nullopt, false}, {1, false}, {0, true}, {2, true}};
    for (const auto& [value, silenced] : stored) {
        Recreate({});
        if (value) engine::Prefs::SetInt(beetle::VibrationKey, *value);
        engine::Toggle& toggle = Build();
        EXPECT_EQ(toggle.isOn(), silenced) << value.value_or(-99);
        EXPECT_EQ(beetle::VibrationOn(), !silenced);
        EXPECT_EQ(changes, 0) << "restoring the choice raises no change";
        EXPECT_EQ(engine::Prefs::HasKey(beetle::VibrationKey), value.has_value()) << "nor stores";
    }
}

TEST_F(VibrationToggleTest, AFlipStoresZeroOrOneAndIsSavedByItsFramesEnd) {
    engine::Toggle& toggle = Build();
    const int before = store().saves;
    toggle.Set(true);
    EXPECT_EQ(engine::Prefs::GetInt(beetle::VibrationKey, -1), 0);
    EXPECT_FALSE(beetle::VibrationOn());
    Step(1);
    toggle.Set(false);
    EXPECT_EQ(engine::Prefs::GetInt(beetle::VibrationKey, -1), 1);
    EXPECT_TRUE(beetle::VibrationOn());
    Step(1);
    EXPECT_EQ(store().saves, before + 2) << "each flip outlasts a kill";
    EXPECT_EQ(store().saved.at(beetle::VibrationKey), engine::PrefValue(1));
}

}  // namespace
