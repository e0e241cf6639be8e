// The menu's lasting sound object: on a first start its music and effects are muted and its
// switches show on; only a stored 1 mutes; a flip stores 1 or 0, applies it and saves at once;
// the six clips play by name on its own effect source and any other name plays nothing; it
// outlives scene changes, and a later menu's one goes while the first serves that menu's
// switches and music in place of those that went with the earlier menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/sound_fixture.h"

namespace {

using beetle::SoundManager;
using sound_testing::Clip;

constexpr const char* GameClips[] = {"Swipe", "Jump", "Crash", "LevelUp", "CarEngine", "Diamond"};

// Scenes are registered here but not opened, so a test can store choices, or drop the clips,
// before the sound object comes to life. A test then moves between scenes with Open and looks
// objects up by name in the current one, while the sound object is reached through its shared
// instance.
class SoundManagerTest : public sound_testing::SoundTest {
  protected:
    SoundManagerTest() {
        for (const char* name : GameClips)
            engine().audio().Register(Clip(name));
        // The builder runs for each load, so opening "Menu" twice authors a second sound object,
        // second switches and a second music source. The later-menu test rests on this. "Ride" has
        // no sound objects at all.
        engine().RegisterScene("Menu", [](engine::Scene& s) { AuthorMenu(s); });
        engine().RegisterScene("Ride", [](engine::Scene& s) { s.CreateObject("Road"); });
    }

    // The sound object on a root of its own, its music and its switches in the menu.
    static void AuthorMenu(engine::Scene& s) {
        engine::GameObject& music = s.CreateObject("OpeningMusic");
        auto& source = music.AddComponent<engine::AudioSource>();
        source.clip = Clip("menuMusic", 6);
        source.loop = true;
        source.playOnAwake = true;
        auto& musicSwitch = s.CreateObject("MusicSwitch").AddComponent<engine::Toggle>();
        auto& sfxSwitch = s.CreateObject("SfxSwitch").AddComponent<engine::Toggle>();
        // The effect source sits on the manager's own object and is not wired to a field below,
        // unlike the music and the two switches, which stand on separate objects and therefore go
        // with the menu.
        engine::GameObject& go = s.CreateObject("SoundManager");
        go.AddComponent<engine::AudioSource>();
        auto& manager = go.AddComponent<SoundManager>();
        manager.openingMusicSource = &source;
        manager.openingMusicToggle = &musicSwitch;
        manager.sfxToggle = &sfxSwitch;
    }

    // Runs one frame after asking for the scene, so a test looks at objects that have had their
    // start. References taken from the scene before must not be used afterwards; look them up
    // again.
    void Open(const char* sceneName) {
        engine().LoadScene(sceneName);
        Step(1);
    }
    // The name has to be in the current scene: Find gives null for one that is not, and the result
    // is used unchecked.
    engine::Toggle& Switch(const char* name) {
        return *scene().Find(name)->GetComponent<engine::Toggle>();
    }
    engine::AudioSource& Music() {
        return *scene().Find("OpeningMusic")->GetComponent<engine::AudioSource>();
    }
    // Goes through the shared instance, so a sound object must exist. Unlike Music(), it keeps
    // giving the same source after a scene change.
    static engine::AudioSource& Effects() {
        return *SoundManager::Instance()->GetComponent<engine::AudioSource>();
    }
};

TEST_F(SoundManagerTest, OnAFirstStartBothAreMutedAndTheSwitchesShowOn) {
    Open("Menu");
    ASSERT_TRUE(SoundManager::Instance());
    EXPECT_TRUE(Switch("MusicSwitch").isOn());
    EXPECT_TRUE(Switch("SfxSwitch").isOn());
    EXPECT_TRUE(Music().mute());
    EXPECT_TRUE(Effects().mute());
    EXPECT_TRUE(Music().isPlaying()) << "muted music plays on unheard";
    EXPECT_FALSE(engine::Prefs::HasKey("openingMusic")) << "showing the choice stores nothing";
    EXPECT_FALSE(engine::Prefs::HasKey("sfx"));
    EXPECT_EQ(store().saves, 0);
}

TEST_F(SoundManagerTest, OnlyAStoredOneMutes) {
    struct Case {
        int music;
        int sfx;
    };
    // The first two pairs differ, so swapped keys would show. The values 2, -1 and 7 tell "equals
    // 1" from "is not zero": {2, -1} must leave both sounding, and {-1, 1} must mute the effects
    // alone.
    const std::vector<Case> cases{{1, 0}, {0, 1}, {0, 0}, {2, -1}, {-1, 1}, {1, 7}};
    for (const Case& c : cases) {
        // A fresh engine for each pair, with the choices stored before the menu opens, since the
        // sound object takes them up as it starts.
        Recreate({});
        for (const char* name : GameClips)
            engine().audio().Register(Clip(name));
        engine().RegisterScene("Menu", [](engine::Scene& s) { AuthorMenu(s); });
        engine::Prefs::SetInt("openingMusic", c.music);
        engine::Prefs::SetInt("sfx", c.sfx);
        Open("Menu");
        const std::string what = std::to_string(c.music) + ", " + std::to_string(c.sfx);
        EXPECT_EQ(Switch("MusicSwitch").isOn(), c.music == 1) << what;
        EXPECT_EQ(Music().mute(), c.music == 1) << what;
        EXPECT_EQ(Switch("SfxSwitch").isOn(), c.sfx == 1) << what;
        EXPECT_EQ(Effects().mute(), c.sfx == 1) << what;
    }
}

TEST_F(SoundManagerTest, EachFlipStoresAppliesAndIsSavedByItsFramesEnd) {
    struct Flip {
        const char* toggle;
        const char* key;
        bool music;  // else the effects
    };
    const Flip flips[] = {{"MusicSwitch", "openingMusic", true}, {"SfxSwitch", "sfx", false}};
    Open("Menu");
    // Running count, raised by one before each comparison: two flips for each of two switches end
    // four saves above the start.
    int saves = store().saves;
    for (const Flip& f : flips) {
        engine::AudioSource& source = f.music ? Music() : Effects();
        // Nothing is stored yet, so the switch shows on and the first click turns it off, giving 0
        // and sound; the second gives 1 and mute.
        Switch(f.toggle).OnPointerClick({});
        // The fallback -5 is neither 0 nor 1, so a key that was never written fails the check.
        EXPECT_EQ(engine::Prefs::GetInt(f.key, -5), 0) << f.key;
        EXPECT_FALSE(source.mute()) << f.key;
        Step(1);
        EXPECT_EQ(store().saves, ++saves) << f.key << ": saved at the frame's end";
        Switch(f.toggle).OnPointerClick({});
        EXPECT_EQ(engine::Prefs::GetInt(f.key, -5), 1) << f.key;
        EXPECT_TRUE(source.mute()) << f.key;
        Step(1);
        EXPECT_EQ(store().saves, ++saves) << f.key;
        // GetInt reads the current value; this looks at what the last save put in the store.
        EXPECT_EQ(store().saved.at(f.key), engine::PrefValue(1)) << f.key;
    }
    EXPECT_FALSE(engine::Prefs::HasKey("musicMuteState")) << "the scene pair's keys stay apart";
    EXPECT_FALSE(engine::Prefs::HasKey("sfxMuteState"));
}

TEST_F(SoundManagerTest, PlaysTheSixClipsByNameAndNothingElse) {
    // Unmutes the effects but leaves the music choice unset, so the two kinds of voice differ in
    // the mute check below.
    engine::Prefs::SetInt("sfx", 0);
    Open("Menu");
    for (const char* name : GameClips) {
        SoundManager::PlaySound(name);
        EXPECT_EQ(Started(name), 1) << name;
    }
    // Near misses: "swipe" differs in case and "Diamonds" by one letter, so the match must be
    // exact. "menuMusic" names a real clip in the scene, yet not one this call may play.
    for (const char* other : {"", "swipe", "RideMusic", "menuMusic", "Diamonds"})
        SoundManager::PlaySound(other);
    Step(1);
    // Six effects and the menu music that started by itself make 7; a start from any of the other
    // names would raise it.
    EXPECT_EQ(mixer().Count(engine::MixerEvent::Kind::Start), 7) << mixer().Transcript();
    for (const auto& [id, voice] : mixer().live()) {
        const bool music = voice.clip == "menuMusic";  // its own switch is still on
        EXPECT_EQ(voice.params.mute, music) << voice.clip;
    }
}

TEST_F(SoundManagerTest, ItsEffectsAreMutedWhileTheSwitchIsOn) {
    Open("Menu");
    SoundManager::PlaySound("Jump");
    Step(1);
    // Has to hold before the loop, which would otherwise check nothing. The clip does start; it is
    // silenced, not skipped.
    ASSERT_EQ(mixer().LiveCount("Jump"), 1);
    for (const auto& [id, voice] : mixer().live())
        if (voice.clip == "Jump") {
            EXPECT_TRUE(voice.params.mute);
        }
}

TEST_F(SoundManagerTest, AMissingClipPlaysNothingAndNoInstancePlaysNothing) {
    // No scene has been opened, so there is no instance and the call must simply return.
    SoundManager::PlaySound("Jump");
    // Drops the clips the constructor registered. They are left out on purpose here, while the
    // menu is registered again.
    Recreate({});
    engine().RegisterScene("Menu", [](engine::Scene& s) { AuthorMenu(s); });
    Open("Menu");
    SoundManager::PlaySound("Jump");
    Step(1);
    EXPECT_EQ(Started("Jump"), 0);
    // One warning for each of the six names; "at least", as other warnings may be logged too.
    EXPECT_GE(engine().log().Count(engine::LogLevel::Warning), 6) << "each missing clip is named";
}

TEST_F(SoundManagerTest, OutlivesSceneChangesWithItsOwnEffects) {
    engine::Prefs::SetInt("sfx", 0);
    Open("Menu");
    const engine::Ref<SoundManager> first = SoundManager::Instance();
    Open("Ride");
    ASSERT_TRUE(first);
    EXPECT_EQ(SoundManager::Instance().get(), first.get());
    EXPECT_EQ(&first->gameObject().scene(), &engine().persistentScene());
    EXPECT_EQ(mixer().LiveCount("menuMusic"), 0) << "the menu's music stayed with the menu";
    SoundManager::PlaySound("Crash");
    Step(1);
    EXPECT_EQ(mixer().LiveCount("Crash"), 1);
}

TEST_F(SoundManagerTest, ALaterMenusOneGoesAndTheFirstServesThatMenusSwitches) {
    Open("Menu");
    const engine::Ref<SoundManager> first = SoundManager::Instance();
    // Stores 0 for the effects while the music choice stays unset, so the second menu must show
    // its music switch on and its effects switch off.
    Switch("SfxSwitch").Set(false);
    Open("Ride");
    Open("Menu");
    ASSERT_TRUE(first);
    EXPECT_EQ(SoundManager::Instance().get(), first.get());
    EXPECT_EQ(engine().FindObjectsOfType<SoundManager>().size(), 1u);
    // The first sound object lives in the persistent scene, so a find in the menu's scene would
    // meet only the later one.
    EXPECT_EQ(scene().Find("SoundManager"), nullptr) << "the later one went with its object";

    // The menu's new switches show what was chosen before and still work.
    EXPECT_TRUE(Switch("MusicSwitch").isOn());
    EXPECT_FALSE(Switch("SfxSwitch").isOn());
    EXPECT_TRUE(Music().mute());
    EXPECT_FALSE(Effects().mute());
    // Taken after the second menu has opened, so the save from the earlier flip is not counted.
    const int saves = store().saves;
    Switch("MusicSwitch").Set(false);
    EXPECT_EQ(engine::Prefs::GetInt("openingMusic", -5), 0);
    EXPECT_FALSE(Music().mute());
    Switch("SfxSwitch").Set(true);
    EXPECT_EQ(engine::Prefs::GetInt("sfx", -5), 1);
    EXPECT_TRUE(Effects().mute());
    Step(1);
    EXPECT_EQ(store().saves, saves + 1) << "the two flips of one frame are saved once";
    EXPECT_EQ(store().saved.at("openingMusic"), engine::PrefValue(0));
    EXPECT_EQ(store().saved.at("sfx"), engine::PrefValue(1));
}

TEST_F(SoundManagerTest, SwitchesThatStillLiveStayInUse) {
    // Here the effects switch sits under the sound object, so it goes along with it.
    engine().RegisterScene("Lasting", [](engine::Scene& s) {
        // Unlike the menu, this scene splits the two switches: one under the sound object, one
        // outside it, so one reference outlives the change and the other does not.
        engine::GameObject& go = s.CreateObject("SoundManager");
        go.AddComponent<engine::AudioSource>();
        auto& keep = s.CreateObject("KeptSwitch", &go.transform()).AddComponent<engine::Toggle>();
        auto& manager = go.AddComponent<SoundManager>();
        manager.sfxToggle = &keep;
        // The music and its switch stand in the scene and go with it.
        engine::GameObject& gone = s.CreateObject("Gone");
        manager.openingMusicSource = &gone.AddComponent<engine::AudioSource>();
        manager.openingMusicToggle = &gone.AddComponent<engine::Toggle>();
    });
    Open("Lasting");
    const engine::Ref<engine::Toggle> kept = SoundManager::Instance()->sfxToggle;
    Open("Menu");
    ASSERT_TRUE(kept);
    EXPECT_EQ(SoundManager::Instance()->sfxToggle.get(), kept.get());
    // Replacement goes reference by reference: the music switch is taken from the later menu
    // although the effects switch is kept.
    EXPECT_EQ(SoundManager::Instance()->openingMusicToggle.get(), &Switch("MusicSwitch"))
        << "the one that went with its scene comes from the later menu";
    kept->Set(false);
    EXPECT_EQ(engine::Prefs::GetInt("sfx", -5), 0);
    // The stored 0 from the kept switch must stand; a 1 would mean that both switches had been
    // connected.
    Switch("SfxSwitch").Set(true);
    EXPECT_EQ(engine::Prefs::GetInt("sfx", -5), 0) << "the later menu's own one is not heard";
    kept->Set(true);
    EXPECT_EQ(engine::Prefs::GetInt("sfx", -5), 1);
}

}  // namespace
