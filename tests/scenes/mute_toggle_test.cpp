// The scene's two mute switches, each against its own key and source: at start the toggle
// shows the stored choice without echoing it back and the source follows; a flip stores 1 or
// 0, mutes or unmutes and saves the store at once; a switch leaves the other source be.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scenes/effect_mute_toggle.h"
#include "scenes/music_mute_toggle.h"
#include "scenes/sound_fixture.h"

namespace {

using beetle::DynamicSoundManager;

// Each test runs once per row of Kinds, with the row supplying the switch's type, its key and the
// getters for its own and the other source. Author makes the sound manager first, then the switch
// and a change counter; Build adds the first frame, in which the switch takes up the stored
// choice. The tests then flip the toggle and compare the preferences, the mute flags and the
// store. The class is declared ahead because Kind holds a pointer to one of its members.
class MuteToggleTest;

struct Kind {
    const char* name;
    const char* key;
    const char* otherKey;
    // A member pointer lets a plain table choose the component type: each row names its own
    // instantiation of MakeSwitchOf.
    engine::Toggle& (MuteToggleTest::*make)();
    bool (*muted)(const DynamicSoundManager&);
    bool (*otherMuted)(const DynamicSoundManager&);
};

// GoogleTest finds this by argument lookup and prints the name instead of the struct's bytes.
void PrintTo(const Kind& kind, std::ostream* os) {
    *os << kind.name;
}

class MuteToggleTest : public sound_testing::SoundTest, public testing::WithParamInterface<Kind> {
  public:
    // Public because Kinds, outside the class, takes its address.
    template <typename Switch>
    engine::Toggle& MakeSwitchOf() {
        return MakeSwitch<Switch>("Switch");
    }

  protected:
    // The scene's sound manager and the switch, not started yet.
    engine::Toggle& Author() {
        // Taken anew on each call, so Muted() reads the manager of the scene just authored.
        sound_ = &MakeSceneSound();
        engine::Toggle& toggle = (this->*GetParam().make)();
        // Counting starts before the first frame, so a change raised while the stored choice is
        // restored would be seen.
        changes_ = 0;
        toggle.onValueChanged.Add(toggle, [this](bool) { ++changes_; });
        return toggle;
    }
    engine::Toggle& Build() {
        engine::Toggle& toggle = Author();
        Step(1);
        return toggle;
    }
    bool Muted() const { return GetParam().muted(*sound_); }
    bool OtherMuted() const { return GetParam().otherMuted(*sound_); }

    DynamicSoundManager* sound_ = nullptr;
    int changes_ = 0;
};

TEST_P(MuteToggleTest, ShowsOffAndLeavesTheSourceHeardOnAFirstStart) {
    engine::Toggle& toggle = Build();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(Muted());
    EXPECT_FALSE(engine::Prefs::HasKey(GetParam().key)) << "showing the choice stores nothing";
}

TEST_P(MuteToggleTest, ShowsTheStoredChoiceSilentlyAndOnlyAOneCountsAsOn) {
    // 2 and -1 tell a test for exactly 1 from a test for nonzero.
    const std::vector<std::pair<int, bool>> stored{{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [value, on] : stored) {
        Recreate({});
        // Stored before Build, whose frame is when the switch reads it.
        engine::Prefs::SetInt(GetParam().key, value);
        engine::Toggle& toggle = Build();
        EXPECT_EQ(toggle.isOn(), on) << value;
        EXPECT_EQ(Muted(), on) << value;
        EXPECT_EQ(changes_, 0) << "restoring the choice raises no change";
        EXPECT_EQ(engine::Prefs::GetInt(GetParam().key), value) << "nor writes it back";
    }
}

TEST_P(MuteToggleTest, AFlipStoresOneOrZeroMutesAndIsSavedByItsFramesEnd) {
    engine::Toggle& toggle = Build();
    toggle.OnPointerClick({});
    EXPECT_TRUE(toggle.isOn());
    // The fallback -5 is neither choice, so a key that was never written cannot pass for a stored
    // 0.
    EXPECT_EQ(engine::Prefs::GetInt(GetParam().key, -5), 1);
    EXPECT_TRUE(Muted()) << "before the next frame";
    Step(1);
    toggle.OnPointerClick({});
    EXPECT_EQ(engine::Prefs::GetInt(GetParam().key, -5), 0);
    EXPECT_FALSE(Muted());
    Step(1);
    toggle.Set(true);
    EXPECT_EQ(engine::Prefs::GetInt(GetParam().key, -5), 1);
    EXPECT_TRUE(Muted());
    Step(1);
    EXPECT_EQ(store().saves, 3) << "each flip outlasts a kill";
    EXPECT_EQ(store().saved.at(GetParam().key), engine::PrefValue(1));
}

TEST_P(MuteToggleTest, LeavesTheOtherSourceAndKeyAlone) {
    engine::Prefs::SetInt(GetParam().otherKey, 1);
    engine::Toggle& toggle = Build();
    // Read after the first frame, so only the two flips lie between the readings.
    const bool otherBefore = OtherMuted();
    toggle.Set(true);
    toggle.Set(false);
    EXPECT_EQ(OtherMuted(), otherBefore);
    EXPECT_EQ(engine::Prefs::GetInt(GetParam().otherKey), 1);
}

TEST_P(MuteToggleTest, AChoiceMadeInOneSceneHoldsInTheNext) {
    engine::Toggle& toggle = Build();
    toggle.Set(true);
    // Author and not Build: the frame is stepped below, once the scene has loaded.
    engine().RegisterScene("Next", [this](engine::Scene&) { Author(); });
    engine().LoadScene("Next");
    Step(1);
    ASSERT_TRUE(DynamicSoundManager::Instance());
    EXPECT_TRUE(GetParam().muted(*DynamicSoundManager::Instance()));
}

bool MusicMuted(const DynamicSoundManager& s) {
    return s.IsMusicMuted();
}
bool EffectsMuted(const DynamicSoundManager& s) {
    return s.IsSfxMuted();
}

// The rows mirror each other: one's key and getter are the other's otherKey and otherMuted.
const Kind Kinds[] = {
    {"Music", "musicMuteState", "sfxMuteState",
     &MuteToggleTest::MakeSwitchOf<beetle::MusicMuteToggle>, MusicMuted, EffectsMuted},
    {"Effects", "sfxMuteState", "musicMuteState",
     &MuteToggleTest::MakeSwitchOf<beetle::EffectMuteToggle>, EffectsMuted, MusicMuted},
};

INSTANTIATE_TEST_SUITE_P(Switches, MuteToggleTest, testing::ValuesIn(Kinds),
                         [](const testing::TestParamInfo<Kind>& i) { return i.param.name; });

}  // namespace
