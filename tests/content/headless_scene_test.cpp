// The ride scene built headless, where nothing hears or sees it: every clip is known by its
// name, length and format and every picture by its name and size, none of them made yet; and
// asking for a clip's samples or a picture's pixels still gives what the art and the sound
// bank make.
#include <algorithm>
#include <set>

#include "content/art/art_book.h"
#include "content/game_scenes.h"
#include "content/sound_bank.h"
#include "platform/audio/audio_source.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"

namespace {

// Loads the ride scene into a fresh engine and checks that sprites and audio clips stay unmade
// until something asks for their data. SetUp steps the scene until it is built; Sprites and Clips
// then gather what its components hold. The first two tests read only the plain fields, since
// calling Pixels or Samples would make the very data they expect to be absent. The last test does
// call them and compares the results with the art and sound code called directly.
class HeadlessScene : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        // Must be stored before the scene loads: with 0 here the ride opens under its tutorial
        // with time stopped.
        engine::Prefs::SetInt("tutorialShown", 1);
        beetle::RegisterGameScenes(engine());
        engine().LoadScene(beetle::MainSceneName);
        Step(3);  // built, started, and the clips found while building filled in
    }
    // Runs before the base fixture's destructor, so the engine goes while the rest of the fixture
    // still exists.
    ~HeadlessScene() override { engine_.reset(); }

    // Components without a sprite are skipped, and a sprite shared by two components appears
    // twice.
    std::vector<std::shared_ptr<const engine::Sprite>> Sprites() {
        std::vector<std::shared_ptr<const engine::Sprite>> all;
        for (const auto* r : engine().FindObjectsOfType<engine::SpriteRenderer>())
            if (r->sprite) all.push_back(r->sprite);
        for (const auto* i : engine().FindObjectsOfType<engine::Image>())
            if (i->sprite) all.push_back(i->sprite);
        return all;
    }
    std::vector<std::shared_ptr<const engine::AudioClip>> Clips() {
        std::vector<std::shared_ptr<const engine::AudioClip>> all;
        for (const auto* s : engine().FindObjectsOfType<engine::AudioSource>())
            if (s->clip) all.push_back(s->clip);
        return all;
    }
};

TEST_F(HeadlessScene, HoldsPicturesByNameAndSizeWithoutPaintingThem) {
    const auto sprites = Sprites();
    // Without a minimum, a scene that built nothing would pass the loop below unnoticed.
    ASSERT_GT(sprites.size(), 10u);
    std::set<std::string> painted;
    for (const auto& s : sprites) {
        EXPECT_FALSE(s->name.empty());
        EXPECT_GT(s->size.x, 0) << s->name;
        EXPECT_GT(s->size.y, 0) << s->name;
        if (s->pixels) painted.insert(s->name);
    }
    // The message is evaluated only on failure, when the set has a first name to dereference.
    EXPECT_TRUE(painted.empty()) << "painted: " << *painted.begin();
}

TEST_F(HeadlessScene, HoldsClipsByNameLengthAndFormatWithoutSynthesisingThem) {
    const auto clips = Clips();
    ASSERT_FALSE(clips.empty());
    const std::vector<engine::AudioClip> made = beetle::SynthesiseSounds();
    for (const auto& c : clips) {
        const auto same = std::find_if(made.begin(), made.end(), [&](const engine::AudioClip& m) {
            return m.name == c->name;
        });
        // ASSERT rather than EXPECT, because the lines below dereference the match.
        ASSERT_NE(same, made.end()) << c->name;
        EXPECT_FLOAT_EQ(c->length, same->length) << c->name;
        EXPECT_EQ(c->channels, same->channels) << c->name;
        EXPECT_EQ(c->sampleRate, same->sampleRate) << c->name;
        EXPECT_FALSE(c->HoldsSamples()) << c->name;
        EXPECT_TRUE(c->samples.empty()) << c->name;
    }
}

TEST_F(HeadlessScene, AskingForAPictureOrAClipMakesWhatTheArtAndTheSoundBankMake) {
    const auto sprites = Sprites();
    const auto sprite = std::find_if(sprites.begin(), sprites.end(), [](const auto& s) {
        // rfind from position 0 is a prefix test: "enemy_car_2" matches, "old_enemy_car" does not.
        return s->name == "car" || s->name.rfind("enemy_car", 0) == 0;
    });
    ASSERT_NE(sprite, sprites.end());
    const auto drawn = beetle::art::DrawPicture((*sprite)->name, (*sprite)->size);
    ASSERT_TRUE(drawn);
    const auto& pixels = (*sprite)->Pixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width(), drawn->width());
    EXPECT_EQ(pixels->height(), drawn->height());
    // Compared inside EXPECT_TRUE so that a mismatch prints the picture's name, not two whole
    // pixel buffers.
    EXPECT_TRUE(pixels->pixels() == drawn->pixels()) << (*sprite)->name;

    const auto clips = Clips();
    const auto hum = std::find_if(clips.begin(), clips.end(),
                                  [](const auto& c) { return c->name == "CarEngine"; });
    ASSERT_NE(hum, clips.end());
    const std::vector<engine::AudioClip> made = beetle::SynthesiseSounds();
    const auto same = std::find_if(
        made.begin(), made.end(), [](const engine::AudioClip& m) { return m.name == "CarEngine"; });
    ASSERT_NE(same, made.end());
    EXPECT_TRUE((*hum)->Samples() == same->samples);
    // Has to follow the Samples call above, which is what makes the clip hold its samples.
    EXPECT_TRUE((*hum)->HoldsSamples());
    EXPECT_FLOAT_EQ((*hum)->length, same->length);
}

}  // namespace
