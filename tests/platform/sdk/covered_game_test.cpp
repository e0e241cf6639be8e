// Behind the ad network's full-screen ad or the review store's rating card the game stands
// still, as behind another app's screen: no scene change, no game or unscaled time, no
// physics, Start, Update, LateUpdate, routines or tweens, and its sound holds. Real time and
// the frame count go on, so the cover counts down and goes, its answers still reach the game,
// and the game then goes on from where it stood.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ad_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "platform/sdk/review_store.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace {

using namespace engine::sdk;
using engine::MixerEvent;
using testing_support::AdTest;
using testing_support::FrameStep;
using testing_support::Units;

// Everything of the game that moves in a frame, counted.
struct Game : engine::Component {
    int starts = 0, updates = 0, lateUpdates = 0, nextFrames = 0, realSeconds = 0;
    void Start() override {
        ++starts;
        StartRoutine(EveryFrame());
        StartRoutine(EveryRealTenth());
    }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    engine::Routine EveryFrame() {
        for (;;) {
            co_await engine::NextFrame{};
            ++nextFrames;
        }
    }
    engine::Routine EveryRealTenth() {
        for (;;) {
            co_await engine::RealSeconds{0.1f};
            ++realSeconds;
        }
    }
};

// What the game's frames have moved, to compare before and after a stretch of frames.
struct Moved {
    double time = 0, unscaledTime = 0;
    int starts = 0, updates = 0, lateUpdates = 0, nextFrames = 0, realSeconds = 0;
    float scaledTween = 0, realTween = 0, fallen = 0;
    std::string scene;
    bool operator==(const Moved&) const = default;
};

void PrintTo(const Moved& m, std::ostream* os) {
    *os << "time " << m.time << ", unscaled " << m.unscaledTime << ", starts " << m.starts
        << ", updates " << m.updates << ", late " << m.lateUpdates << ", next frames "
        << m.nextFrames << ", real tenths " << m.realSeconds << ", tweens " << m.scaledTween << "/"
        << m.realTween << ", fallen " << m.fallen << ", scene " << m.scene;
}

// Frames until the cover has gone by itself, on real time (at most three seconds).
class CoverTest : public AdTest {
  protected:
    void StepUntilUncovered() {
        for (int i = 0; i < 180 && sdk().CoversGame(); ++i)
            Step();
        ASSERT_FALSE(sdk().CoversGame()) << "the cover never went";
    }
};

enum class Cover { Interstitial, Rewarded, RatingCard };

class CoveredGameTest : public CoverTest, public testing::WithParamInterface<Cover> {
  protected:
    CoveredGameTest() {
        network().settings().countdownSeconds = 1;
        sdk().review().settings().cardSeconds = 1;
        engine().RegisterScene("Next", [](engine::Scene& s) { s.CreateObject("next"); });
        game = &Make("game").AddComponent<Game>();
        scaled = &Make("scaled").transform();
        real = &Make("real").transform();
        body = &Make("body").AddComponent<engine::Rigidbody>();
        engine::Tweens::MoveX(*scaled, 100, 100);
        engine::Tweens::MoveX(*real, 100, 100).SetUpdate(true);
    }

    Moved Now() {
        const engine::TimeState& t = engine().time();
        return {t.time,
                t.unscaledTime,
                game->starts,
                game->updates,
                game->lateUpdates,
                game->nextFrames,
                game->realSeconds,
                scaled->position().x,
                real->position().x,
                body->transform().position().y,
                std::string(engine::SceneManager::GetActiveSceneName())};
    }

    // Puts the cover up between two frames, as an answer drained at a frame's end does.
    void PutUp(Cover cover) {
        switch (cover) {
            case Cover::Interstitial:
                interstitial = std::make_unique<InterstitialAd>(Units.levelFinished);
                Watch(*interstitial);
                interstitial->LoadAd({});
                Step();
                interstitial->Show();
                break;
            case Cover::Rewarded:
                rewarded = std::make_unique<RewardedAd>(Units.oneMoreChance);
                Watch(*rewarded);
                rewarded->LoadAd({});
                Step();
                rewarded->Show();
                break;
            case Cover::RatingCard: {
                std::optional<ReviewInfo> ticket;
                sdk().review().RequestReviewFlow().OnCompleted(
                    [&](const ReviewRequestResult& r) { ticket = r.info; });
                Step();
                ASSERT_TRUE(ticket);
                sdk().review().LaunchReviewFlow(*ticket).OnCompleted(
                    [this](ReviewErrorCode) { Note("flowDone"); });
                break;
            }
        }
        ASSERT_TRUE(sdk().CoversGame());
    }

    Game* game = nullptr;
    engine::Transform* scaled = nullptr;
    engine::Transform* real = nullptr;
    engine::Rigidbody* body = nullptr;
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<RewardedAd> rewarded;
};

TEST_P(CoveredGameTest, TheGameStandsStillWhileRealTimeCountsTheCoverDownAndItGoesOnAfter) {
    Step(3);
    EXPECT_FALSE(sdk().CoversGame());
    PutUp(GetParam());
    // A scene change asked for just before the cover waits for it too.
    engine::SceneManager::LoadScene("Next");
    const Moved before = Now();
    const double realBefore = engine().time().realtimeSinceStartup;
    const auto framesBefore = engine().time().frameCount;

    StepSeconds(0.5);
    ASSERT_TRUE(sdk().CoversGame());
    EXPECT_EQ(Now(), before) << "the game moved under the cover";
    EXPECT_EQ(engine().time().deltaTime, 0);
    EXPECT_EQ(engine().time().unscaledDeltaTime, 0);
    EXPECT_EQ(engine::Time::deltaTime(), 0);
    EXPECT_EQ(engine().time().frameCount, framesBefore + 30);
    EXPECT_NEAR(engine().time().realtimeSinceStartup - realBefore, 0.5, 1e-9);
    if (GetParam() != Cover::RatingCard) {
        EXPECT_NEAR(network().screen().fullScreen->secondsLeft, 0.5, 1e-6)
            << "the countdown runs on real time";
    }

    // The stand-in's viewer (or the card's own moment) ends it on real time alone.
    StepUntilUncovered();
    EXPECT_EQ(Now(), before) << "the frame that took the cover down still stood";
    const std::string last = seen.empty() ? "" : seen.back();
    EXPECT_EQ(last.substr(0, last.find('@')), GetParam() == Cover::RatingCard ? "" : "closed")
        << "the close reached the game in a covered frame";

    Step();
    // The scene change has now taken the game's objects away: only the clocks and the scene.
    EXPECT_NEAR(engine().time().time - before.time, FrameStep, 1e-6)
        << "game time goes on from there";
    EXPECT_NEAR(engine().time().unscaledTime - before.unscaledTime, FrameStep, 1e-9);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Next")
        << "the scene change waited for the cover";
    if (GetParam() == Cover::RatingCard) {
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().substr(0, 8), "flowDone") << "the flow's end came after the card";
    }
}

std::string CoverName(const testing::TestParamInfo<Cover>& info) {
    constexpr const char* Names[] = {"Interstitial", "Rewarded", "RatingCard"};
    return Names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachCover, CoveredGameTest,
                         testing::Values(Cover::Interstitial, Cover::Rewarded, Cover::RatingCard),
                         CoverName);

// Components, routines and tweens of a scene that stays: they go on where they stood.
TEST_F(CoverTest, AfterTheCoverEveryPartOfTheGameGoesOnFromWhereItStood) {
    network().settings().countdownSeconds = 1;
    auto& game = Make("game").AddComponent<Game>();
    engine::Transform& real = Make("real").transform();
    engine::Tweens::MoveX(real, 10, 1).SetUpdate(true).SetEase(engine::Ease::Linear);
    Step(30);  // half a second: half way
    const int updates = game.updates, tenths = game.realSeconds;
    const float halfWay = real.position().x;
    EXPECT_NEAR(halfWay, 5, 0.2f);

    InterstitialAd ad(Units.levelFinished);
    ad.LoadAd({});
    Step();
    ad.Show();
    StepUntilUncovered();
    EXPECT_EQ(game.updates, updates + 1) << "only the frame that loaded the ad";
    EXPECT_EQ(game.realSeconds, tenths) << "nor did a wait on real seconds end";
    Step(29);
    EXPECT_EQ(game.updates, updates + 30);
    EXPECT_NEAR(real.position().x, 10, 0.2f) << "the tween ends half a second after the ad";
}

// The game's sound holds under the cover: every voice pauses where it is and goes on after,
// and a clip's end does not come while it is held.
TEST_F(CoverTest, EveryVoiceHoldsUnderTheCoverAndItsClipRunsOutOnlyAfter) {
    network().settings().countdownSeconds = 1;
    auto music = std::make_shared<engine::AudioClip>();
    music->name = "music";
    music->length = 1;
    engine().audio().Register(music);
    auto& source = Make("speaker").AddComponent<engine::AudioSource>();
    source.clip = music;
    engine::RecordingMixer& mixer = *engine().audio().recorder();
    source.Play();
    Step(30);  // half of the clip

    RewardedAd ad(Units.oneMoreChance);
    ad.LoadAd({});
    Step();
    ad.Show();
    Step();
    EXPECT_TRUE(mixer.paused()) << "held from the first covered frame's end";
    EXPECT_TRUE(engine().audio().paused());
    StepUntilUncovered();
    EXPECT_FALSE(mixer.paused()) << "let go in the frame the cover went";
    EXPECT_TRUE(source.isPlaying()) << "its end did not come while it was held";
    EXPECT_EQ(mixer.LiveCount("music"), 1);
    EXPECT_EQ(mixer.Count(MixerEvent::Kind::Pause), 1) << mixer.Transcript();
    EXPECT_EQ(mixer.Count(MixerEvent::Kind::Resume), 1) << mixer.Transcript();
    EXPECT_EQ(mixer.Count(MixerEvent::Kind::Stop), 0) << mixer.Transcript();

    Step(27);
    EXPECT_TRUE(source.isPlaying());
    Step(3);
    EXPECT_FALSE(source.isPlaying()) << "a second of play in all, the cover not counted";
}

}  // namespace
