// A recorded ride played back into a fresh engine, from the recording alone (its header and
// frames): the ride comes out with the score the recording states. Rides whose offers were
// declined only: a taken offer shows a rewarded ad that the menu's ad service loaded before
// the ride, which a fresh engine has not (docs/ride-recording.md, What a replay needs).
#include <gtest/gtest.h>

#include "app/driver/driven_run.h"
#include "content/game_scenes.h"
#include "platform/core/engine.h"
#include "platform/replay/ride_player.h"
#include "platform/replay/ride_recorder.h"
#include "platform/replay/ride_shelf.h"
#include "platform/store/durable_file.h"
#include "platform/store/temp_folder.h"
#include "scenes/scene_names.h"

namespace {

using namespace engine;

std::string RecordRide(std::uint64_t seed, beetle::OfferChoice offers) {
    testing_support::TempFolder folder;
    beetle::DrivenRun run;
    run.registerScenes = beetle::RegisterGameScenes;
    run.startScene = beetle::AgeSelectSceneName;
    run.seed = seed;
    run.dataDir = folder.path().string();
    run.autoplay = true;
    run.rides = 1;
    run.offers = offers;
    EXPECT_EQ(beetle::RunDriven(run), 0);
    return ReadSmallFile(folder / LastRideName, RideLimits::MaxFileBytes).text;
}

TEST(RideReplay, ARecordedRideReplaysToItsScore) {
    for (const std::uint64_t seed : {3u, 8u, 21u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string file = RecordRide(seed, beetle::OfferChoice::Decline);
        Engine e;
        e.log().echo = false;
        // The replay's own ride is recorded too, from its first frame: its stated score.
        RideRecorder& again = RideRecorder::Of(e);
        RidePlayer player(e, file);
        ASSERT_EQ(player.error(), "");
        PrepareForRide(e, player.header());
        beetle::RegisterGameScenes(e);
        e.LoadScene(beetle::MainSceneName);
        while (player.Step() && again.lastFile().empty()) {
        }
        ASSERT_EQ(player.error(), "");
        ASSERT_FALSE(again.lastFile().empty()) << "the replayed ride never ended";
        const RideCheck replayed = CheckRide(again.lastFile());
        ASSERT_TRUE(replayed.header) << replayed.error;
        EXPECT_EQ(replayed.header->finalScore, player.header().finalScore);
    }
}

}  // namespace
