// A scene's sound manager: on a first start its music and effects are heard; a stored 1 mutes
// each (any other value does not); effects overlap as one-shots on the effect source, the music
// takes a new clip and starts it; muting by hand stores nothing; a second one in the scene goes,
// and the next scene's own takes over.
#include <gtest/gtest.h>

#include <vector>

#include "scenes/sound_fixture.h"

namespace {

using beetle::DynamicSoundManager;
using sound_testing::Clip;

class DynamicSoundManagerTest : public sound_testing::SoundTest {};

TEST_F(DynamicSoundManagerTest, OnAFirstStartTheMusicPlaysAndBothAreHeard) {
    DynamicSoundManager& sound = MakeSceneSound();
    Step(1);
    EXPECT_FALSE(sound.IsMusicMuted());
    EXPECT_FALSE(sound.IsSfxMuted());
    EXPECT_TRUE(sound.musicSource->isPlaying()) << "the music starts with its scene";
    EXPECT_EQ(mixer().LiveCount("music"), 1);
    EXPECT_FALSE(engine::Prefs::HasKey("musicMuteState")) << "reading writes nothing";
    EXPECT_FALSE(engine::Prefs::HasKey("sfxMuteState"));
}

TEST_F(DynamicSoundManagerTest, OnlyAStoredOneMutesEachSource) {
    struct Case {
        int music;
        int sfx;
        bool musicMuted;
        bool sfxMuted;
    };
    // The two keys are varied separately, so a manager that mixed them up would fail on {1, 0} or
    // {0, 1}. The last two rows put another number beside a real 1, to show that neither key
    // affects how the other is read.
    const std::vector<Case> cases{
        {1, 0, true, false},   {0, 1, false, true}, {1, 1, true, true},    {0, 0, false, false},
        {2, -1, false, false}, {7, 1, false, true}, {1, 100, true, false},
    };
    for (const Case& c : cases) {
        // Stored values must be in place before the manager starts, since that is when it reads
        // them, and a new engine keeps one case from leaking into the next.
        Recreate({});
        engine::Prefs::SetInt("musicMuteState", c.music);
        engine::Prefs::SetInt("sfxMuteState", c.sfx);
        DynamicSoundManager& sound = MakeSceneSound();
        Step(1);
        EXPECT_EQ(sound.IsMusicMuted(), c.musicMuted) << c.music << ", " << c.sfx;
        EXPECT_EQ(sound.IsSfxMuted(), c.sfxMuted) << c.music << ", " << c.sfx;
        // The source is asked directly as well, so a manager that only kept a flag of its own
        // without muting anything would fail.
        EXPECT_EQ(sound.musicSource->mute(), c.musicMuted) << "the flag is the source's own";
        EXPECT_TRUE(sound.musicSource->isPlaying()) << "muted music plays on unheard";
    }
}

TEST_F(DynamicSoundManagerTest, EffectsOverlapOnTheEffectSourceAndTheMusicPlaysOn) {
    DynamicSoundManager& sound = MakeSceneSound();
    Step(1);
    sound.PlaySound(Clip("jump"));
    sound.PlaySound(Clip("jump"));
    sound.PlaySound(Clip("crash"));
    Step(1);
    EXPECT_EQ(mixer().LiveCount("jump"), 2) << "a second one-shot does not cut the first";
    EXPECT_EQ(mixer().LiveCount("crash"), 1);
    EXPECT_EQ(mixer().LiveCount("music"), 1);
    EXPECT_TRUE(sound.musicSource->isPlaying());
    EXPECT_FALSE(sound.effectSource->isPlaying()) << "one-shots leave the source's own clip";

    sound.PlaySound(nullptr);
    Step(1);
    // The four starts are the music, two jumps and a crash; a null clip must not add a fifth.
    EXPECT_EQ(mixer().Count(engine::MixerEvent::Kind::Start), 4) << "no clip plays nothing";
}

TEST_F(DynamicSoundManagerTest, AMutedEffectSourceSilencesLaterEffectsOnly) {
    DynamicSoundManager& sound = MakeSceneSound();
    Step(1);
    // The mute comes before the sound, so the one-shot starts out muted.
    sound.SetEffectMute(true);
    sound.PlaySound(Clip("swipe"));
    Step(1);
    // A muted one-shot still counts as a live voice, so the music and the swipe make two. Without
    // this check the loop below could pass on an empty mixer.
    ASSERT_EQ(mixer().live().size(), 2u);
    // The flag must be true for the swipe and false for the music, so muting the wrong source
    // fails too.
    for (const auto& [id, voice] : mixer().live())
        EXPECT_EQ(voice.params.mute, voice.clip == "swipe") << voice.clip;
}

TEST_F(DynamicSoundManagerTest, PlayMusicStartsTheNewClipFromItsBeginning) {
    DynamicSoundManager& sound = MakeSceneSound();
    // The first music is given time to be under way, so that the change has something to cut.
    Step(10);
    sound.PlayMusic(Clip("menu", 4));
    Step(1);
    EXPECT_EQ(sound.musicSource->clip->name, "menu");
    EXPECT_EQ(mixer().LiveCount("menu"), 1);
    // Unlike effects, music replaces what its source was playing, so the two clips must not be
    // live together.
    EXPECT_EQ(mixer().LiveCount("music"), 0) << "the old music is cut";
    EXPECT_TRUE(sound.musicSource->isPlaying());
}

TEST_F(DynamicSoundManagerTest, MutingByHandStoresNothing) {
    DynamicSoundManager& sound = MakeSceneSound();
    Step(1);
    sound.SetMusicMute(true);
    sound.SetEffectMute(true);
    EXPECT_TRUE(sound.IsMusicMuted());
    EXPECT_TRUE(sound.IsSfxMuted());
    sound.SetMusicMute(false);
    EXPECT_FALSE(sound.IsMusicMuted());
    // This comes after muting and unmuting, so neither direction may leave a key behind, not even
    // one holding 0.
    EXPECT_TRUE(engine().prefs().values().empty());
    EXPECT_EQ(store().saves, 0);
}

TEST_F(DynamicSoundManagerTest, WithoutMusicOnlyEffectsPlayAndAMissingEffectSourceIsNamed) {
    // The age gate's: effects only.
    engine().BeginBuild();
    engine::GameObject& go = Make("GateSound");
    DynamicSoundManager& sound = go.AddComponent<DynamicSoundManager>();
    sound.effectSource = &go.AddComponent<engine::AudioSource>();
    engine().EndBuild();
    // Both the stored 1 and the SetMusicMute(true) below ask for silence, but with no music source
    // there is nothing to mute, so IsMusicMuted() stays false. PlayMusic() has to cope with the
    // missing source in the same way and start nothing.
    engine::Prefs::SetInt("musicMuteState", 1);
    Step(1);
    sound.PlayMusic(Clip("menu"));
    sound.SetMusicMute(true);
    sound.PlaySound(Clip("jump"));
    Step(1);
    EXPECT_FALSE(sound.IsMusicMuted()) << "no music counts as audible";
    EXPECT_EQ(mixer().Count(engine::MixerEvent::Kind::Start, "menu"), 0);
    EXPECT_EQ(mixer().LiveCount("jump"), 1);

    Recreate({});
    engine().BeginBuild();
    Make("Bare").AddComponent<DynamicSoundManager>();
    engine().EndBuild();
    const auto problems = engine().CheckAuthoring(scene());
    // Exactly one problem is expected although this object has neither source: the effect source
    // is required, while a missing music source is accepted, as for the gate above.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, "Bare");
    EXPECT_EQ(problems[0].field, "effectSource");
}

TEST_F(DynamicSoundManagerTest, ASecondOneGoesAndTheNextScenesOwnTakesOver) {
    DynamicSoundManager& first = MakeSceneSound();
    engine::GameObject* second = nullptr;
    engine().BeginBuild();
    second = &Make("Second");
    // The second manager has no sources of its own, so if it won, the scene would be left without
    // sound.
    second->AddComponent<DynamicSoundManager>();
    engine().EndBuild();
    // The duplicate is looked for after a frame has run. Both outcomes matter: the instance is
    // still the first one, and the second's object is gone from the scene.
    Step(1);
    EXPECT_EQ(DynamicSoundManager::Instance().get(), &first);
    EXPECT_EQ(scene().Find("Second"), nullptr);

    // The builder runs when the scene is loaded, so this manager does not exist while the first is
    // still in charge.
    engine().RegisterScene("Next", [](engine::Scene& s) {
        engine::GameObject& go = s.CreateObject("NextSound");
        go.AddComponent<DynamicSoundManager>().effectSource =
            &go.AddComponent<engine::AudioSource>();
    });
    engine().LoadScene("Next");
    Step(1);
    // The next line dereferences the instance, so the test stops here if no manager took over.
    ASSERT_TRUE(DynamicSoundManager::Instance());
    // The owning object is compared, not just checked for existence, so an instance left over from
    // the old scene would fail.
    EXPECT_EQ(&DynamicSoundManager::Instance()->gameObject(), scene().Find("NextSound"));
}

}  // namespace
