// Level progression: the start of the ride, the steps of a level change in their order, the
// terrain and sky over the levels, the label and its pulse, the finish line that reports
// once, the final score (held at the largest int), the best score kept, the offer, and the
// progress bar's car icon.
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "popups/one_more_chance_popup.h"
#include "popups/time_is_up_popup.h"
#include "ride/background_manager.h"
#include "ride/game_statistics.h"
#include "ride/level_finish_checker.h"
#include "ride/progress_checker.h"
#include "ride/road_scroller.h"
#include "ride_fixture.h"
#include "support/manager_parts.h"
#include "support/popup_fixture.h"

namespace {

using beetle::LevelManager;
using engine::GameObject;
using engine::Vec3;

// Writes down what the level manager asks of the spawner, and what the ride looked like then.
struct SpawnerProbe : beetle::Spawner {
    // Called by both overrides below. It has to be set before the first frame, since calling an
    // empty std::function throws and the ride's start already calls the spawner.
    std::function<void(const std::string&, int, float)> heard;
    // Left empty so that the base class's own Start does not run and the probe only answers calls.
    void Start() override {}
    // Reports first and then runs the real update, so the snapshot shows the ride before the mix
    // changes while wayFrequency() still holds a real result to check.
    void UpdateWayFrequency() override {
        heard("UpdateWayFrequency", 0, 0);
        Spawner::UpdateWayFrequency();
    }
    // Does not pass the call on, so no finish line appears in the scene. Tests that need one make
    // it themselves.
    void SpawnFinishLineForLevel(int level, float distance) override {
        heard("SpawnFinishLineForLevel", level, distance);
    }
};

// What was true at a call to the spawner.
struct Seen {
    // Field order matters: the tests fill this struct by position, first the call and its two
    // arguments, then the state read from the ride.
    std::string call;
    int level = 0;  // as passed
    float distance = 0;
    int currentLevel = 0;
    int terrain = 0;
    int sky = 0;
    std::string label;
    // Name of the centre terrain sprite, empty when there is none. It can lag behind the terrain
    // number, which is how the tests see that the scenery changes later.
    std::string terrainShown;
    float banked = 0;
    // Number of "levelup" sounds started since the engine was created, not since the last
    // snapshot.
    int levelUps = 0;
    bool operator==(const Seen&) const = default;
};

// Spells out the fields in a failed comparison, so that the step taken out of order can be read
// from the message.
void PrintTo(const Seen& s, std::ostream* os) {
    *os << s.call << "(" << s.level << ", " << s.distance << ") at level " << s.currentLevel
        << ", terrain " << s.terrain << ", sky " << s.sky << ", label \"" << s.label
        << "\", showing " << s.terrainShown << ", banked " << s.banked << ", level-ups "
        << s.levelUps;
}

// The level manager with the neighbours it calls: scenery, the timer, points, the sound,
// the engine hum, the result screen and the offer; the spawner is a probe.
class LevelTest : public testing_support::EngineTest {
  protected:
    // Destroys the engine while the members still exist. Left to the base class it would go after
    // `seen`, which the probe's callback writes to through `this`.
    ~LevelTest() override { engine_.reset(); }

    // Builds the whole scene between BeginBuild and EndBuild, with the references set before the
    // components start. A second call in one test needs Recreate first, so that the new scene does
    // not stand beside the old one.
    void Build() {
        engine().BeginBuild();
        GameObject& managers = Make("Managers");
        levelManager = &managers.AddComponent<LevelManager>();
        timeManager = &managers.AddComponent<beetle::TimeManager>();
        pointManager = &managers.AddComponent<beetle::PointManager>();
        spawner = &Make("Spawner").AddComponent<SpawnerProbe>();
        // Takes the snapshot during the call itself, so a step the level manager has not yet done
        // shows its old value.
        spawner->heard = [this](const std::string& call, int level, float distance) {
            seen.push_back(Look(call, level, distance));
        };
        levelManager->spawner = spawner;

        Make("Beetle").AddComponent<ride_testing::CarProbe>();  // the road reads its speed
        background = &testing_support::AuthorScenery(scene(), *levelManager);

        GameObject& label = Make("LevelLabel");
        label.AddComponent<engine::RectTransform>();
        levelNumber = &label.AddComponent<engine::Text>();
        levelNumber->text = "Level 1";
        levelManager->levelNumber = levelNumber;

        testing_support::AuthorRideSound(scene());
        engineAudio = &testing_support::AuthorEngineHum(scene());

        result = &testing_support::MakePopup<beetle::TimeIsUpPopup>(scene(), "TimeIsUp");
        offer = &testing_support::MakePopup<beetle::OneMoreChancePopup>(scene(), "OneMoreChance");
        levelManager->timeIsUpPopup = result;
        levelManager->oneMoreChancePopup = offer;
        testing_support::AuthorCountdown(scene(), *timeManager);
        testing_support::AuthorScorePanel(scene(), *pointManager);
        engine().EndBuild();
        // The first frame starts the components. After it `seen` already holds the two calls of
        // the ride's start, so tests that look at a later change clear it first.
        Step(1);
    }

    // Counts recorded start events, so it tells how often the sound was asked for, whether or not
    // it is still playing.
    int LevelUps() {
        return engine().audio().recorder()->Count(engine::MixerEvent::Kind::Start, "levelup");
    }
    Seen Look(const std::string& call, int level, float distance) {
        const auto& shown = background->terrainCenter->sprite;
        return {call,
                level,
                distance,
                levelManager->GetCurrentLevel(),
                levelManager->GetTerrainNumber(),
                levelManager->GetSkyNumber(),
                levelNumber->text,
                shown ? shown->name : "",
                timeManager->GetTotalBonus(),
                LevelUps()};
    }
    // Climbs through real level changes, so seconds are banked and sounds started on the way. It
    // never goes down: at or above the wanted level it does nothing.
    void ToLevel(int level) {
        while (levelManager->GetCurrentLevel() < level)
            levelManager->LevelFinished();
    }

    LevelManager* levelManager = nullptr;
    beetle::TimeManager* timeManager = nullptr;
    beetle::PointManager* pointManager = nullptr;
    beetle::BackgroundManager* background = nullptr;
    beetle::CarEngineAudio* engineAudio = nullptr;
    beetle::TimeIsUpPopup* result = nullptr;
    beetle::OneMoreChancePopup* offer = nullptr;
    engine::Text* levelNumber = nullptr;
    SpawnerProbe* spawner = nullptr;
    std::vector<Seen> seen;
};

TEST_F(LevelTest, RideStartsAtLevelOneWithItsMixAndAFinishLineALevelAhead) {
    Build();
    EXPECT_EQ(levelManager->GetCurrentLevel(), 1);
    // In the second row 1 and 650 are the arguments. Then follow current level 1, terrain 0, sky
    // 0, the label, the sprite, nothing banked and no sound. The sprite is still "authored": the
    // start sets the numbers without redrawing the scenery.
    EXPECT_EQ(seen, (std::vector<Seen>{
                        {"UpdateWayFrequency", 0, 0, 1, 0, 0, "Level 1", "authored", 0, 0},
                        {"SpawnFinishLineForLevel", 1, 650, 1, 0, 0, "Level 1", "authored", 0, 0},
                    }));
    EXPECT_EQ(spawner->wayFrequency(), beetle::Spawner::GetWayFrequencyForLevel(1));
    EXPECT_FALSE(levelManager->IsOneMoreChanceAvailable());
    EXPECT_EQ(levelManager->GetLevelDistance(), 650);
}

TEST_F(LevelTest, LevelChangeTakesItsStepsInOrder) {
    Build();
    seen.clear();
    // A bank that is not zero lets the snapshots tell the bank before the change from an empty
    // one.
    timeManager->totalBonus = 2;
    levelManager->LevelFinished();  // leaving level 1: only the sky changes
    ToLevel(3);
    // Drops the calls of the start and of the first two changes, so that only the change from
    // level 3 to 4 is compared.
    seen.clear();
    // Taken just before the change. Both snapshots below must still show these two values, which
    // proves that banking and the sound come after both spawner calls.
    const float banked = timeManager->GetTotalBonus();
    const int levelUps = LevelUps();
    levelManager->LevelFinished();  // leaving level 3: terrain 1, sky 0
    // Level, terrain and sky first; the spawner's mix reads the new level before the scenery
    // and the label change; the next line comes after them, then the timer and the sound.
    EXPECT_EQ(
        seen,
        (std::vector<Seen>{
            {"UpdateWayFrequency", 0, 0, 4, 1, 0, "Level 3", "terrain0", banked, levelUps},
            {"SpawnFinishLineForLevel", 4, 650, 4, 1, 0, "Level 4", "terrain1", banked, levelUps},
        }));
    EXPECT_EQ(spawner->wayFrequency(), beetle::Spawner::GetWayFrequencyForLevel(4));
    EXPECT_GT(timeManager->GetTotalBonus(), banked);
    // The countdown has been refilled, and as no frame has run since, it equals the allowance
    // exactly.
    EXPECT_EQ(timeManager->GetRemainingTime(), timeManager->GetLevelTime());
    EXPECT_EQ(timeManager->GetLevelTime(), 27);  // the allowance of level 4
    EXPECT_EQ(LevelUps(), levelUps + 1);
}

TEST_F(LevelTest, TerrainChangesEveryThreeLevelsAndTheSkyEveryLevel) {
    Build();
    // Level 31 is the first where the terrain wraps around: 30 / 3 is 10, and 10 % 10 is 0. Level
    // 30 still has 29 / 3 = 9.
    for (int level = 1; level <= 31; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        ToLevel(level);
        EXPECT_EQ(levelManager->GetTerrainNumber(), ((level - 1) / 3) % 10);
        EXPECT_EQ(levelManager->GetSkyNumber(), (level - 1) % 3);
        // At level 1 the authored sprites are still showing, so the names can only be checked
        // after the first change.
        if (level > 1) {
            EXPECT_EQ(background->terrainCenter->sprite->name,
                      "terrain" + std::to_string(levelManager->GetTerrainNumber()));
            EXPECT_EQ(background->skyCenter->sprite->name,
                      "sky" + std::to_string(levelManager->GetSkyNumber()));
        }
    }
    struct Row {
        int level, terrain, sky;
    };
    // Numbers written out by hand, so that a mistake shared by the formula above and the level
    // manager would still show.
    for (const Row r : {Row{1, 0, 0}, Row{2, 0, 1}, Row{3, 0, 2}, Row{4, 1, 0}, Row{5, 1, 1},
                        Row{6, 1, 2}, Row{7, 2, 0}, Row{30, 9, 2}, Row{31, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "level " << r.level);
        // Each row needs a new ride: ToLevel only climbs, and without this the row for level 1
        // would be checked at level 31.
        Recreate({});
        Build();
        ToLevel(r.level);
        EXPECT_EQ(levelManager->GetTerrainNumber(), r.terrain);
        EXPECT_EQ(levelManager->GetSkyNumber(), r.sky);
    }
}

TEST_F(LevelTest, LabelSaysBolumInTurkishAndLevelInEveryOtherLanguage) {
    struct Case {
        const char* language;
        const char* label;
    };
    for (const Case c : {Case{"English", "Level 2"}, Case{"Turkish", "Bölüm 2"},
                         Case{"German", "Level 2"}, Case{"Unknown", "Level 2"}}) {
        SCOPED_TRACE(c.language);
        Recreate({});
        // Has to stand between the two calls around it: Recreate replaces the engine and its
        // device, and Build already runs a frame in which the language may be read.
        engine().device().systemLanguage = c.language;
        Build();
        EXPECT_EQ(levelNumber->text, "Level 1");  // the authored text until the first change
        levelManager->LevelFinished();
        EXPECT_EQ(levelNumber->text, c.label);
    }
}

TEST_F(LevelTest, LabelPulsesUpAndBackInScaledTime) {
    Build();
    engine::Transform& label = levelNumber->transform();
    // Time is stopped before the level change, so the pulse begins while paused and must not move
    // in the 0.3 seconds that follow.
    engine::Time::SetTimeScale(0);
    levelManager->LevelFinished();
    StepSeconds(0.3);
    EXPECT_EQ(label.localScale, (Vec3{1, 1, 1}));  // paused: the pulse waits
    engine::Time::SetTimeScale(1);
    StepSeconds(0.1);
    EXPECT_GT(label.localScale.x, 1.1f);
    // 0.2 seconds of game time have now passed, the top of the pulse at 1.3. By 0.45 seconds the
    // scale must be back at exactly 1.
    StepSeconds(0.1);
    EXPECT_NEAR(label.localScale.x, 1.3f, 0.01f);
    EXPECT_EQ(label.localScale.x, label.localScale.y);
    EXPECT_EQ(label.localScale.x, label.localScale.z);
    StepSeconds(0.25);
    EXPECT_EQ(label.localScale, (Vec3{1, 1, 1}));
}

TEST_F(LevelTest, FinishLineEndsTheLevelOnceInTheFirstFrameBehindTheCar) {
    Build();
    GameObject& line = Make("FinishLine");
    line.AddComponent<beetle::LevelFinishChecker>();
    struct Frame {
        float z;
        int level;
    };
    // Exactly 0 still counts as not passed, and the first value below it ends the level. Moving
    // the line further back, ahead again and behind once more must not end another level.
    for (const Frame f : {Frame{5, 1}, Frame{0.001f, 1}, Frame{0, 1}, Frame{-0.001f, 2},
                          Frame{-0.5f, 2}, Frame{-40, 2}, Frame{3, 2}, Frame{-3, 2}}) {
        SCOPED_TRACE(testing::Message() << "at " << f.z);
        line.transform().localPosition = {0, 0, f.z};
        Step(1);
        EXPECT_EQ(levelManager->GetCurrentLevel(), f.level);
    }
    // The next line reports for itself.
    GameObject& next = Make("FinishLine");
    next.AddComponent<beetle::LevelFinishChecker>();
    next.transform().localPosition = {0, 0, -1};
    // Two frames behind the car, yet only one more level. The first line also still lies behind at
    // -3 and must stay silent.
    Step(2);
    EXPECT_EQ(levelManager->GetCurrentLevel(), 3);
}

// Needs no engine, as FinalScore works on its arguments alone. The bonus comes in hundredths of a
// second and counts 100 points each.
TEST(FinalScore, IsScoreTimesMultiplierPlusTheBonusHeldAtTheLargestInt) {
    struct Case {
        const char* name;
        int score, multiplier, bonus;
        int expected;
    };
    for (const Case& c : {
             // 1250 * 8 = 10000 and 325 * 100 = 32500, together 42500. In the fourth case the
             // bonus adds exactly the missing 100 and reaches INT_MAX without being cut. The later
             // cases go beyond an int at the product, the bonus or the sum, where plain int
             // arithmetic would overflow.
             Case{"Example", 1250, 8, 325, 42500},
             Case{"NoBonusMultiplierOne", 1234, 1, 0, 1234},
             Case{"NothingAtAll", 0, 1, 0, 0},
             Case{"LargestThatFits", INT_MAX - 100, 1, 1, INT_MAX},
             Case{"ProductPastAnInt", 50000, 50000, 0, INT_MAX},
             Case{"LargestScoreDoubled", INT_MAX, 2, 0, INT_MAX},
             Case{"BonusPastAnInt", 0, 1, INT_MAX, INT_MAX},
             Case{"SumPastAnInt", INT_MAX / 2, 2, 1, INT_MAX},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LevelManager::FinalScore(c.score, c.multiplier, c.bonus), c.expected);
    }
}

TEST_F(LevelTest, BestScoreIsKeptOnlyWhenBeaten) {
    struct Case {
        const char* name;
        int stored;  // -1: none yet
        int score;
        int best;
        bool isNewBest;
    };
    for (const Case& c :
         {Case{"FirstRideWithAScore", -1, 10, 10, true},
          Case{"FirstRideWithNothing", -1, 0, 0, false}, Case{"Equal", 500, 500, 500, false},
          Case{"Lower", 500, 499, 500, false}, Case{"Higher", 500, 501, 501, true}}) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();
        if (c.stored >= 0) engine::Prefs::SetInt("bestScore", c.stored);
        const LevelManager::BestScore best = LevelManager::KeepBestScore(c.score);
        EXPECT_EQ(best.best, c.best);
        EXPECT_EQ(best.isNewBest, c.isNewBest);
        EXPECT_EQ(engine::Prefs::HasKey("bestScore"), c.stored >= 0 || c.isNewBest);
        // With -1 as the default, a missing key reads as -1, the same value the case uses for
        // "none yet", so one line covers both.
        EXPECT_EQ(engine::Prefs::GetInt("bestScore", -1), c.isNewBest ? c.score : c.stored);
    }
    // KeepBestScore changes the preference in memory only. Writing it to the store is left to the
    // end of the ride.
    EXPECT_EQ(static_cast<engine::MemoryStore&>(engine().prefs()).saves, 0);
}

TEST_F(LevelTest, GameOverStopsTheEngineAndShowsTheResult) {
    Build();
    engineAudio->StartEngine();
    timeManager->GameStarted();
    StepSeconds(2);  // points accrue while counting
    const int score = pointManager->GetPoints();
    ASSERT_GT(score, 0);
    pointManager->DiamondCollected(beetle::CollectibleType::DiamondRed, nullptr, {}, 0);
    pointManager->DiamondCollected(beetle::CollectibleType::DiamondBlue, nullptr, {}, 0);
    ASSERT_EQ(pointManager->GetMultiplier(), 8);
    // 3.25 seconds are 325 hundredths, worth 32500 points on top of the multiplied score.
    timeManager->totalBonus = 3.25f;
    timeManager->PauseGame();
    // Pausing has already stopped the engine hum. It is started again so that the check below can
    // only pass if GameOver itself stops it.
    engineAudio->StartEngine();
    levelManager->GameOver();
    EXPECT_FALSE(engineAudio->isRunning());
    ASSERT_TRUE(result->shown());
    EXPECT_EQ(result->score(), score);
    EXPECT_EQ(result->multiplier(), 8);
    EXPECT_EQ(result->multipliedScore(), score * 8 + 32500);
    // No best was stored before, so this ride's own total is the best.
    EXPECT_EQ(result->bestScore(), score * 8 + 32500);
    EXPECT_TRUE(result->isNewBest());
    EXPECT_EQ(engine::Prefs::GetInt("bestScore"), score * 8 + 32500);
}

TEST_F(LevelTest, TheRideEndsSavedWithTheBestAndTheStayTimes) {
    Build();
    timeManager->GameStarted();
    StepSeconds(1);
    beetle::GameStatistics::IncreaseWayStayTimeBy(1, 2.5f);
    timeManager->PauseGame();
    levelManager->GameOver();
    Step(1);  // its save point
    // Looks at what was written by a save, not at the live preferences, which would hold the
    // values even if nothing had been saved.
    const auto& saved = static_cast<engine::MemoryStore&>(engine().prefs()).saved;
    ASSERT_TRUE(saved.count("bestScore"));
    EXPECT_EQ(saved.at("bestScore"), engine::PrefValue(result->bestScore()));
    // Guards the comparison above: a score of 0 would not have been kept as a best at all.
    EXPECT_GT(result->bestScore(), 0);
    ASSERT_TRUE(saved.count("1_stayTime"));
    EXPECT_EQ(saved.at("1_stayTime"), engine::PrefValue(2.5f));
}

// Ends the ride from its Update once told to, as the countdown's end does inside a frame.
struct RideEnder : engine::Component {
    bool now = false;
    void Update() override {
        // std::exchange clears the flag before GameOver runs, so the ride is ended once however
        // many frames follow.
        if (std::exchange(now, false)) LevelManager::Instance()->GameOver();
    }
};

TEST_F(LevelTest, TheRideEndsInAFrameWithOneSaveOfWhatItsResultScreenShows) {
    Build();
    RideEnder& ender = Make("Ender").AddComponent<RideEnder>();
    timeManager->GameStarted();
    StepSeconds(1);
    // A reference, so the counts and values read after the frame are the current ones.
    const auto& store = static_cast<engine::MemoryStore&>(engine().prefs());
    const int before = store.saves;
    ender.now = true;
    Step(1);  // the best and the stay times are asked to be saved, then the games played
    ASSERT_TRUE(result->shown());
    // Several requests to save within one frame must end in a single write that holds all the
    // values checked below.
    EXPECT_EQ(store.saves, before + 1);
    EXPECT_EQ(store.saved.at("bestScore"), engine::PrefValue(result->bestScore()));
    EXPECT_EQ(store.saved.at(std::string(beetle::TimeIsUpPopup::GameFinishCountKey)),
              engine::PrefValue(1));
}

TEST_F(LevelTest, GameOverWithABankTooLargeForAnIntHoldsTheScoreAtTheLargestInt) {
    Build();
    timeManager->totalBonus = 3.0e7f;  // 3e9 hundredths: held at the largest int, then x100
    levelManager->GameOver();
    ASSERT_TRUE(result->shown());
    EXPECT_EQ(result->multipliedScore(), INT_MAX);
    EXPECT_EQ(engine::Prefs::GetInt("bestScore"), INT_MAX);
}

TEST_F(LevelTest, ScoreEqualToTheBestIsNoNewBest) {
    Build();
    // One second is 100 hundredths, so 10000 points. The countdown was never started and adds no
    // points, which makes the total equal to the stored best.
    timeManager->totalBonus = 1;
    // Stored after the scene was built, so the ride has to read the best when it ends and not at
    // its start.
    engine::Prefs::SetInt("bestScore", 10000);
    levelManager->GameOver();
    ASSERT_TRUE(result->shown());
    EXPECT_EQ(result->multipliedScore(), 10000);
    EXPECT_EQ(result->bestScore(), 10000);
    EXPECT_FALSE(result->isNewBest());
}

TEST_F(LevelTest, OfferOpensThePopupAndAMissedOneEndsTheRide) {
    Build();
    levelManager->SetOneMoreChanceAvailable(true);
    EXPECT_TRUE(levelManager->IsOneMoreChanceAvailable());
    levelManager->AskForOneMoreChance();
    EXPECT_TRUE(offer->IsOpen());
    // A new scene, so that the offer opened above cannot affect the missed one checked below.
    Recreate({});
    Build();
    levelManager->OneMoreChanceMissed();
    EXPECT_TRUE(result->shown());
    EXPECT_FALSE(offer->IsOpen());
}

// A bar 800 high with a car icon 80 high that stays inside it.
class ProgressBarTest : public testing_support::EngineTest {
  protected:
    ProgressBarTest() {
        engine().BeginBuild();
        // The progress bar is tested with a level manager in the scene, whose level distance of
        // 650 is the full length of the bar.
        testing_support::AuthorLevelParts(scene(),
                                          Make("LevelManager").AddComponent<LevelManager>());
        GameObject& bar = Make("Progress");
        bar.AddComponent<engine::RectTransform>().sizeDelta = {40, 800};
        slider = &bar.AddComponent<engine::Slider>();
        progress = &bar.AddComponent<beetle::ProgressChecker>();
        auto& fill = Make("Fill", &bar.transform()).AddComponent<engine::RectTransform>();
        fill.anchorMin = {0, 0};
        fill.anchorMax = {1, 1};
        fill.sizeDelta = {};
        icon = &Make("Icon", &bar.transform()).AddComponent<engine::RectTransform>();
        icon->sizeDelta = {60, 80};
        // An x other than 0 lets the tests see that the icon is moved in height only.
        icon->SetAnchoredPosition({7, 0});
        progress->fillRect = &fill;
        progress->beetleRect = icon;
        // Only created here. Each test decides whether to register it with the progress bar.
        line = &Make("FinishLine");
        engine().EndBuild();
        Step(1);
    }
    ~ProgressBarTest() override { engine_.reset(); }

    engine::Slider* slider = nullptr;
    beetle::ProgressChecker* progress = nullptr;
    engine::RectTransform* icon = nullptr;
    GameObject* line = nullptr;
};

TEST_F(ProgressBarTest, IdleUntilAFinishLineIsRegistered) {
    // Half of the 650 ahead, so a registered line would give 0.5. The icon's height also stays 0,
    // not the 40 it would have at the bar's lower end.
    line->transform().localPosition = {0, 0, 325};
    Step(1);
    EXPECT_EQ(progress->GetProgress(), 0);
    EXPECT_EQ(icon->anchoredPosition().y, 0);
}

TEST_F(ProgressBarTest, IconFollowsTheLineAndStaysInsideTheBar) {
    progress->SetFinishLine(*line);
    struct Case {
        float z;
        float value;
        float iconY;
    };
    for (const Case c :
         {Case{650, 0, 40}, Case{637, 0.02f, 40}, Case{325, 0.5f, 400}, Case{13, 0.98f, 760},
          Case{0, 1, 760}, Case{-100, 1, 760}, Case{900, 0, 40}}) {
        SCOPED_TRACE(testing::Message() << "line at " << c.z);
        line->transform().localPosition = {0, 0, c.z};
        Step(1);
        EXPECT_NEAR(progress->GetProgress(), c.value, 1e-5f);
        EXPECT_NEAR(slider->value(), c.value, 1e-5f);
        EXPECT_NEAR(icon->anchoredPosition().y, c.iconY, 1e-3f);
        EXPECT_EQ(icon->anchoredPosition().x, 7);
    }
}

}  // namespace
