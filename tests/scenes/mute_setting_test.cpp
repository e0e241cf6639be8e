// The four stored mute choices: what each means on a first start (the ride's pair audible,
// the menu sound object's pair muted), that only a stored 1 means muted, and that storing
// writes 1 or 0 under the choice's own key alone without saving the store; and that a watched
// ride's engine is given the player's choices as they mean them, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <variant>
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

void Put(engine::PrefStore& store, const std::string& key, const engine::PrefValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) store.SetInt(key, v);
            if constexpr (std::is_same_v<T, float>) store.SetFloat(key, v);
            if constexpr (std::is_same_v<T, std::string>) store.SetString(key, v);
        },
        value);
}

TEST_F(MuteSettingTest, AWatchedRideIsGivenThePlayersChoicesAsTheyMeanThemAndNothingElse) {
    struct Case {
        const char* name;
        const char* key;
        engine::PrefValue player;  // as the player's store holds it
        int watched;               // as the watched engine's store then holds it
    };
    const Case cases[] = {
        {"muted", "musicMuteState", 1, 1},
        {"audible", "sfxMuteState", 0, 0},
        {"any other number is audible", "musicMuteState", 7, 0},
        {"not a number, the menu's pair: muted, as if absent", "openingMusic", std::string("0"), 1},
        {"not a number, the ride's pair: audible, as if absent", "sfxMuteState", 1.0f, 0},
        {"the menu's pair, audible", "sfx", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryStore player;
        Put(player, c.key, c.player);
        player.SetInt("bestScore", 40);
        engine::MemoryStore watched;
        watched.SetInt("tutorialShown", 1);  // the recording's
        beetle::KeepMuteChoices(player, watched);
        EXPECT_EQ(watched.GetInt(c.key, -5), c.watched);
        EXPECT_EQ(watched.values().size(), 2u) << "only the switch the player set comes along";
        EXPECT_FALSE(watched.HasKey("bestScore"));
        EXPECT_EQ(watched.GetInt("tutorialShown"), 1);

        // The switch reads the same in an engine with either store.
        const auto named = std::find_if(Settings.begin(), Settings.end(),
                                        [&](const Named& n) { return n.setting.key == c.key; });
        ASSERT_NE(named, Settings.end());
        const auto mutedWith = [&](const engine::PrefValue& value) {
            engine::Prefs::DeleteAll();
            Put(engine().prefs(), c.key, value);
            return named->setting.IsMuted();
        };
        EXPECT_EQ(mutedWith(c.watched), mutedWith(c.player));
    }
    engine::MemoryStore none, watched;
    beetle::KeepMuteChoices(none, watched);
    EXPECT_TRUE(watched.values().empty()) << "an unset choice stays unset";
}

}  // namespace
