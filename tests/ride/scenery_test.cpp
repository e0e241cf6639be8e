// The scenery: terrain and sky pictures change at once, the sky's tint blends into the shared
// tinted material and the road from the colour reached, frozen while the ride is paused, and
// the terrain fade-in steps its alpha up to opaque on one material for the three tiles.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "ride/background_manager.h"
#include "ride/road_scroller.h"
#include "ride_fixture.h"
#include "support/engine_fixture.h"

namespace {

using beetle::BackgroundManager;
using engine::Color;
using engine::SpriteRenderer;

// The tints expected for sky 1 and sky 2; sky 0 goes with white. The tests compare finished blends
// with them exactly, so they must match the colours the manager uses.
const Color Orange = Color::FromBytes(241, 154, 112);
const Color Violet = Color::FromBytes(122, 115, 188);
// Deliberately not white, so a road that was overwritten with level one's white tint would be
// noticed.
const Color RoadAuthored{0.8f, 0.8f, 0.7f};

// A small scene around one BackgroundManager: three sky tiles, three terrain tiles and a tree on
// one tinted material, plus a road with its scroller. Tests call the manager, step the engine and
// read the result back from the materials, the sprites and the number of running routines.
class SceneryTest : public testing_support::EngineTest {
  protected:
    SceneryTest() {
        for (int i = 0; i < BackgroundManager::SkyCount; ++i)
            skies.push_back(Picture("sky" + std::to_string(i)));
        for (int i = 0; i < BackgroundManager::TerrainCount; ++i)
            terrains.push_back(Picture("terrain" + std::to_string(i)));
        // The grey makes LevelOneShowsNoTint meaningful: it can only find white if the manager
        // resets the material at the start.
        tinted->color = {0.5f, 0.5f, 0.5f};  // whatever the scene left in it

        // The whole scene is wired between BeginBuild and EndBuild, since the manager's references
        // are filled in only after AddComponent has returned.
        engine().BeginBuild();
        for (std::size_t i = 0; i < 3; ++i) {
            sky[i] = &Tile("Sky" + std::to_string(i), skies[0]);
            terrain[i] = &Tile("Terrain" + std::to_string(i), terrains[0]);
        }
        tree = &Tile("Tree", Picture("tree"));  // any other sprite that takes the tint
        engine::GameObject& road = Make("Road");
        roadSurface = &road.AddComponent<engine::MeshRenderer>();
        roadSurface->size = {12, 0, 400};
        auto roadMaterial = std::make_shared<engine::Material>("Road");
        roadMaterial->color = RoadAuthored;
        roadSurface->SetSharedMaterial(std::move(roadMaterial));
        auto& scroller = road.AddComponent<beetle::RoadScroller>();
        Make("Beetle").AddComponent<ride_testing::CarProbe>();  // the road reads its speed

        manager = &Make("Background").AddComponent<BackgroundManager>();
        manager->skies = skies;
        manager->terrains = terrains;
        manager->skyCenter = sky[0];
        manager->skyRight = sky[1];
        manager->skyLeft = sky[2];
        manager->terrainCenter = terrain[0];
        manager->terrainRight = terrain[1];
        manager->terrainLeft = terrain[2];
        manager->roadScroller = &scroller;
        manager->tintedSpriteMaterial = tinted;
        // Indexed by terrain number, so the list needs one colour for every terrain picture, in
        // the same order.
        for (int i = 0; i < BackgroundManager::TerrainCount; ++i)
            manager->landColors.push_back(LandOf(i));
        manager->landMaterial = land;
        engine().EndBuild();
        // One frame lets the components start, so each test begins with level one already set up.
        Step(1);
    }
    // The engine goes first, while the pictures and materials held by this class still exist. Left
    // to the base class, it would be destroyed after them.
    ~SceneryTest() override { engine_.reset(); }

    // A ground colour of its own for each terrain set.
    static Color LandOf(int terrain) {
        // Terrain 3, for example, gets the bytes 60, 170, 145. All three channels change from one
        // terrain to the next, so a wrong index shows in each of them.
        return Color::FromBytes(20 * terrain, 200 - 10 * terrain, 100 + 15 * terrain);
    }
    static std::shared_ptr<const engine::Sprite> Picture(std::string name) {
        return std::make_shared<const engine::Sprite>(engine::Sprite{std::move(name), {512, 256}});
    }
    SpriteRenderer& Tile(std::string name, std::shared_ptr<const engine::Sprite> picture) {
        auto& r = Make(std::move(name)).AddComponent<SpriteRenderer>();
        r.sprite = std::move(picture);
        // Every tile gets the same material object, so a single colour change reaches all of them.
        r.SetSharedMaterial(tinted);
        return r;
    }

    Color Tint() const { return tinted->color; }
    Color Road() const { return roadSurface->material().color; }
    // How much of the way from one colour to another the tint has gone, per channel.
    std::array<float, 3> Covered(Color from, Color to) const {
        // Gives 0 at the start colour and 1 at the target, for rising and falling channels alike,
        // because the signs cancel. The two colours must differ in every channel, or the division
        // is by zero.
        const Color c = Tint();
        return {(c.r - from.r) / (to.r - from.r), (c.g - from.g) / (to.g - from.g),
                (c.b - from.b) / (to.b - from.b)};
    }
    // Counts the routines of the whole engine, so a running blend or fade shows up as 1 and an
    // idle scene as 0.
    std::size_t Routines() { return engine().routines().Count(); }
    void ExpectPictures(int terrainNumber, int skyNumber) {
        for (std::size_t i = 0; i < 3; ++i) {
            // Compares pointers, so the tile must show the very picture from the list and not just
            // one with an equal name.
            EXPECT_EQ(terrain[i]->sprite, terrains[static_cast<std::size_t>(terrainNumber)]);
            EXPECT_EQ(sky[i]->sprite, skies[static_cast<std::size_t>(skyNumber)]);
        }
    }

    std::shared_ptr<engine::Material> land = std::make_shared<engine::Material>("Land");
    std::vector<std::shared_ptr<const engine::Sprite>> skies, terrains;
    std::shared_ptr<engine::Material> tinted = std::make_shared<engine::Material>("Tinted");
    // These raw pointers refer to components of the scene and are valid only until the engine is
    // reset.
    std::array<SpriteRenderer*, 3> sky{}, terrain{};
    SpriteRenderer* tree = nullptr;
    engine::MeshRenderer* roadSurface = nullptr;
    BackgroundManager* manager = nullptr;
};

TEST_F(SceneryTest, LevelOneShowsNoTint) {
    StepSeconds(1);
    EXPECT_EQ(Tint(), Color::White());
    EXPECT_EQ(Road(), RoadAuthored) << "the road keeps its authored colour";
    EXPECT_EQ(Routines(), 0u);
    ExpectPictures(0, 0);
}

TEST_F(SceneryTest, EachSkyBlendsTheSpritesAndTheRoadAndEndsExactlyOnItsColour) {
    struct Level {
        int terrain, sky;
        Color tint;
    };
    // Levels 2, 3 and 4: sky 1, sky 2, then back to sky 0 and white with the next terrain.
    for (const Level& level :
         {Level{0, 1, Orange}, Level{0, 2, Violet}, Level{1, 0, Color::White()}}) {
        SCOPED_TRACE(level.sky);
        // The scene is not rebuilt between rounds, so each blend starts from the colour the
        // previous level ended on.
        const Color before = Tint();
        manager->SetBackground(level.terrain, level.sky);
        StepSeconds(1);
        for (float part : Covered(before, level.tint)) {
            EXPECT_GT(part, 0.99f);
            EXPECT_LT(part, 1) << "still blending after a second";
        }
        // Together with the second above this makes 5.1 s, just past the five seconds of a blend.
        StepSeconds(4.1);
        EXPECT_EQ(Tint(), level.tint);
        EXPECT_EQ(Road(), level.tint);
        EXPECT_EQ(tree->sharedMaterial(), tinted) << "one material tints every sprite";
        EXPECT_EQ(Routines(), 0u) << "the blend is over after five seconds";
        ExpectPictures(level.terrain, level.sky);
    }
}

TEST_F(SceneryTest, TheLandTakesEachTerrainsGroundAndTheSkysTintWithIt) {
    EXPECT_EQ(land->color, LandOf(0)) << "level 1's ground, untinted";
    // Levels 4 (terrain 1, no tint) and 5 (terrain 1 under the orange sky), then terrain 3.
    struct Level {
        int terrain, sky;
        Color tint;
    };
    for (const Level& level :
         {Level{1, 0, Color::White()}, Level{1, 1, Orange}, Level{3, 2, Violet}}) {
        manager->SetBackground(level.terrain, level.sky);
        StepSeconds(5.1);
        const Color ground = LandOf(level.terrain);
        // The land is the ground times the tint, channel by channel. Terrain 1 under orange has
        // red 20/255 * 241/255, about 0.074.
        EXPECT_NEAR(land->color.r, ground.r * level.tint.r, 1e-5f) << level.terrain;
        EXPECT_NEAR(land->color.g, ground.g * level.tint.g, 1e-5f) << level.terrain;
        EXPECT_NEAR(land->color.b, ground.b * level.tint.b, 1e-5f) << level.terrain;
    }
    // The ground changes at once with the terrain, in the tint reached so far.
    manager->SetBackground(4, 0);
    // The tint is read after the call, so it already includes the first small step of the new
    // blend towards white.
    EXPECT_NEAR(land->color.g, LandOf(4).g * Tint().g, 1e-5f);
}

TEST_F(SceneryTest, PicturesChangeAtOnceInTheFrameTheTintStarts) {
    manager->SetBackground(7, 2);
    ExpectPictures(7, 2);
    EXPECT_EQ(Routines(), 1u);
    // The blend's first step has run too, a sixtieth of a second's worth.
    EXPECT_EQ(Tint(), Color::Lerp(Color::White(), Violet, (1 / 60.0f) / 5));
    EXPECT_EQ(Road(), Tint());
}

TEST_F(SceneryTest, EveryTerrainAndSkyIndexShowsItsPicture) {
    for (int t = 0; t < BackgroundManager::TerrainCount; ++t) {
        for (int s = 0; s < BackgroundManager::SkyCount; ++s) {
            // No frame is stepped in between, so the pictures have to change inside the call
            // itself, even while the previous blend is unfinished.
            manager->SetBackground(t, s);
            ExpectPictures(t, s);
        }
    }
}

TEST_F(SceneryTest, ANewTintWhileOneRunsGoesOnFromTheColourReached) {
    manager->SetBackground(0, 1);
    StepSeconds(0.25);
    const Color reached = Tint();
    // Both checks make sure the blend is really halfway, or the next one could not be told from a
    // blend that starts at white or orange.
    ASSERT_NE(reached, Color::White());
    ASSERT_NE(reached, Orange);

    manager->SetBackground(0, 2);
    EXPECT_EQ(Routines(), 1u) << "the first blend was stopped";
    // The start of this Lerp is the colour reached. A blend that began again from white or jumped
    // to orange first would miss it.
    EXPECT_EQ(Tint(), Color::Lerp(reached, Violet, (1 / 60.0f) / 5));
    StepSeconds(5.1);
    EXPECT_EQ(Tint(), Violet);
    EXPECT_EQ(Road(), Violet);
    EXPECT_EQ(Routines(), 0u);
}

TEST_F(SceneryTest, AtSixtyFramesASecondTheBlendIsMostlyDoneWithinASecond) {
    manager->SetBackground(0, 1);  // the first sixtieth of a second is blended at once
    // With the step made in the call this is frame 30. Moving from the colour reached by k/300 in
    // frame k leaves (1 - 1/300)(1 - 2/300)...(1 - 30/300), about 0.20 of the way, hence the
    // window around 0.80. A linear blend would have covered only 0.1.
    Step(29);
    for (float part : Covered(Color::White(), Orange)) {
        EXPECT_GT(part, 0.78f);
        EXPECT_LT(part, 0.82f);
    }
    // At frame 60 the same product has dropped to about 0.0014, just inside the limit of 0.002.
    Step(30);
    for (float part : Covered(Color::White(), Orange))
        EXPECT_GT(part, 0.998f);
    EXPECT_EQ(Routines(), 1u) << "yet it runs its full five seconds";
}

TEST_F(SceneryTest, APausedRideFreezesTheTint) {
    manager->SetBackground(0, 1);
    StepSeconds(0.2);
    engine::Time::SetTimeScale(0);
    const Color frozen = Tint();
    // Twice the length of a blend, so one that ran in real time would be over by now.
    StepSeconds(10);
    EXPECT_EQ(Tint(), frozen);
    EXPECT_EQ(Road(), frozen);
    EXPECT_EQ(Routines(), 1u);

    engine::Time::SetTimeScale(1);
    // The 0.2 s before the pause count too, so these five seconds are enough to finish.
    StepSeconds(5);
    EXPECT_EQ(Tint(), Orange);
}

TEST_F(SceneryTest, IndicesWithoutPicturesChangeNothing) {
    // Neither terrain 4 nor sky 1 is what the scene starts with, so a fallback to the first
    // pictures or to white would be seen.
    manager->SetBackground(4, 1);
    StepSeconds(5.1);
    for (const auto& [t, s] : {std::pair{-1, 3}, std::pair{10, -1}, std::pair{99, 99}}) {
        manager->SetBackground(t, s);
        StepSeconds(1);
        ExpectPictures(4, 1);
        EXPECT_EQ(Tint(), Orange);
    }
}

TEST_F(SceneryTest, FadeInStepsTheTerrainUpToOpaqueOnOneMaterial) {
    struct Seen {
        double time;
        float alpha;
    };
    const double start = engine().time().time;
    manager->StartFading();
    // The first step is made inside StartFading, so the list begins with that alpha and the loop
    // adds an entry only when the value changes.
    std::vector<Seen> changes{{start, terrain[0]->material().color.a}};
    double ended = -1;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        const float alpha = terrain[0]->sharedMaterial()->color.a;
        if (alpha != changes.back().alpha) changes.push_back({engine().time().time, alpha});
        // Keeps the first frame without a running routine; -1 means that none has been seen yet.
        if (ended < 0 && Routines() == 0) ended = engine().time().time;
    }
    ASSERT_EQ(changes.size(), 5u);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_FLOAT_EQ(changes[i].alpha, 0.2f * static_cast<float>(i + 1));
        if (i > 0) {
            const double gap = changes[i].time - changes[i - 1].time;
            // A wait of 0.05 s ends on the first frame at or after its time, so a gap may be
            // longer by less than one frame. The 1e-6 absorbs rounding in the summed frame times.
            EXPECT_GE(gap, 0.05 - 1e-6);
            EXPECT_LT(gap, 0.05 + 1 / 60.0);
        }
    }
    EXPECT_EQ(changes.back().alpha, 1.0f) << "exactly opaque at the end";
    // Five steps of 0.05 s: the routine still waits once after reaching full alpha, so it ends one
    // step later than the last change.
    EXPECT_GE(ended - start, 0.25 - 1e-6);
    EXPECT_LT(ended - start, 0.25 + 1 / 60.0);

    const auto shared = terrain[0]->sharedMaterial();
    EXPECT_EQ(terrain[1]->sharedMaterial(), shared);
    EXPECT_EQ(terrain[2]->sharedMaterial(), shared);
    EXPECT_NE(shared, tinted) << "the fade works on the centre tile's own copy";
    EXPECT_EQ(tinted->color.a, 1);
    // Asking a tile for its own material could make a copy. The red written here must turn up in
    // the shared one, which proves that no copy was made.
    terrain[1]->material().color.r = 0.25f;  // shared as the tiles' own, not copied again
    EXPECT_EQ(shared->color.r, 0.25f);
}

TEST_F(SceneryTest, ALevelChangeCutsAFadeShort) {
    manager->StartFading();
    Step(4);
    const float alpha = terrain[0]->sharedMaterial()->color.a;
    ASSERT_LT(alpha, 1);
    manager->SetBackground(2, 1);
    StepSeconds(1);
    // A full fade takes about 0.25 s, so an alpha unchanged after a whole second means the fade
    // was stopped and not just delayed.
    EXPECT_EQ(terrain[0]->sharedMaterial()->color.a, alpha);
    EXPECT_EQ(Routines(), 1u) << "only the tint runs";
}

}  // namespace
