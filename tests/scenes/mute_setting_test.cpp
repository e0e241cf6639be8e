// The four stored mute choices: what each means on a first start (the ride's pair audible,
// the menu sound object's pair muted), that only a stored 1 means muted, and that storing
// writes 1 or 0 under the choice's own key alone without saving the store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/pref_store.h"
#include "scenes/mute_setting.h"
#include "scenes/sound_fixture.h"

namespace {

using beetle::MuteSetting;

struct Named {
    const char* name;
    MuteSetting setting;
    bool mutedOnFirstStart;
};

const std::vector<Named> Settings{
    {"musicMuteState", beetle::RideMusicMute, false},
    {"sfxMuteState", beetle::RideEffectsMute, false},
    {"openingMusic", beetle::OpeningMusicMute, true},
    {"sfx", beetle::OpeningEffectsMute, true},
};

class MuteSettingTest : public sound_testing::SoundTest {};

TEST_F(MuteSettingTest, EachKeyIsItsOwnAndTheTwoPairsStartDifferently) {
    for (const Named& n : Settings) {
        EXPECT_EQ(n.setting.key, n.name);
        EXPECT_EQ(n.setting.IsMuted(), n.mutedOnFirstStart) << n.name;
    }
}

TEST_F(MuteSettingTest, OnlyAStoredOneMeansMuted) {
    const std::vector<std::pair<int, bool>> stored{{1, true},   {0, false}, {2, false},
                                                   {-1, false}, {7, false}, {100, false}};
    for (const Named& n : Settings) {
        for (const auto& [value, muted] : stored) {
            engine::Prefs::SetInt(n.name, value);
            EXPECT_EQ(n.setting.IsMuted(), muted) << n.name << " = " << value;
        }
    }
}

TEST_F(MuteSettingTest, StoringWritesOneOrZeroUnderItsKeyAloneAndDoesNotSave) {
    for (const Named& n : Settings) {
        engine::Prefs::DeleteAll();
        n.setting.Store(true);
        EXPECT_EQ(engine::Prefs::GetInt(n.name, -5), 1) << n.name;
        EXPECT_EQ(engine().prefs().values().size(), 1u) << n.name;
        n.setting.Store(false);
        EXPECT_EQ(engine::Prefs::GetInt(n.name, -5), 0) << n.name;
        EXPECT_FALSE(n.setting.IsMuted()) << n.name;
    }
    EXPECT_EQ(store().saves, 0);
}

}  // namespace
