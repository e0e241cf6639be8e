// A recorded ride played back into a fresh engine, from the recording alone (its header and
// frames): the ride comes out with the score the recording states, its offers declined or
// taken (a taken one shows a rewarded ad, which the ride loads itself as it starts).
#include <gtest/gtest.h>

#include "app/driver/driven_run.h"
#include "app/driver/ride_replay_run.h"
#include "content/game_scenes.h"
#include "platform/core/engine.h"
#include "platform/replay/ride_player.h"
#include "platform/replay/ride_shelf.h"
#include "platform/store/durable_file.h"
#include "platform/store/temp_folder.h"
#include "scenes/scene_names.h"
#include "support/recorded_ride.h"

namespace {

using namespace engine;

using testing_support::RecordRide;

TEST(RideReplay, ARecordedRideReplaysToItsScore) {
    for (const auto offers : {beetle::OfferChoice::Decline, beetle::OfferChoice::Accept}) {
        for (const std::uint64_t seed : {3u, 8u, 21u}) {
            SCOPED_TRACE("seed " + std::to_string(seed) +
                         (offers == beetle::OfferChoice::Accept ? ", offers taken" : ""));
            const std::string file = RecordRide(seed, offers);
            Engine e;
            e.log().echo = false;
            // Played in the fresh engine's frames to the recording's last: the ride's result
            // screen still shows, with the score the recording states.
            RidePlayer player(e, file);
            ASSERT_EQ(player.error(), "");
            PrepareForRide(e, player.header());
            beetle::RegisterGameScenes(e);
            e.LoadScene(beetle::MainSceneName);
            while (player.Step()) {
            }
            ASSERT_EQ(player.error(), "");
            EXPECT_EQ(player.framesPlayed(), player.header().frames);
            const beetle::RideFinalState end = beetle::ReadRideFinalState(e, player.framesPlayed());
            EXPECT_EQ(end.score, player.header().finalScore);
            EXPECT_GT(end.score, 0);
            // The program's own path (a fresh engine of its own) comes to the same state.
            const beetle::RecordingPlay again = beetle::PlayRecording(file);
            ASSERT_EQ(again.error, "");
            EXPECT_EQ(again.state.Hash(), end.Hash());
        }
    }
}

}  // namespace
