// An autoplayed ride, played as the program plays it, leaves its recording in the data folder:
// a sound file that states the ride's own score (the best the preferences kept), the rules'
// version and the run's seed, one fixed step per frame, and a few KB per minute of ride.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/driver/driven_run.h"
#include "platform/replay/ride_reader.h"
#include "platform/replay/ride_shelf.h"
#include "platform/store/durable_file.h"
#include "platform/store/file_store.h"
#include "platform/store/temp_folder.h"
#include "ride/level_manager.h"
#include "ride/ride_recording_mark.h"
#include "support/recorded_ride.h"

namespace {

using namespace engine;

TEST(RideRecordingRun, AnAutoplayedRideIsKeptWithItsOwnScore) {
    for (const auto offers : {beetle::OfferChoice::Accept, beetle::OfferChoice::Decline}) {
        for (const std::uint64_t seed : {3u, 8u}) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            const testing_support::TempFolder folder;
            const std::string last = testing_support::RecordRideIn(folder.path(), seed, offers);
            ASSERT_FALSE(last.empty()) << "no ride kept";
            std::string error;
            const auto ride = ReadWholeRide(last, error);
            ASSERT_TRUE(ride) << error;
            const RideHeader& h = ride->header;
            const FileStore prefs(folder.path());
            EXPECT_GT(h.finalScore, 0);
            EXPECT_EQ(h.finalScore, prefs.GetInt(beetle::LevelManager::BestScoreKey));
            EXPECT_EQ(h.rulesVersion, beetle::RideRecordingMark::RulesVersion);
            EXPECT_EQ(h.seed, seed);
            for (const RideFrame& f : ride->frames)
                ASSERT_EQ(f.delta, beetle::DrivenRun{}.step);
            const double minutes = static_cast<double>(h.frames) * beetle::DrivenRun{}.step / 60;
            EXPECT_GT(minutes, 0.5);
            EXPECT_LT(static_cast<double>(last.size()), 4096 * minutes);
            std::printf("ride of seed %llu: %.2f minutes, %zu bytes\n",
                        static_cast<unsigned long long>(seed), minutes, last.size());
            // The first ride is the best so far.
            const ReadResult best = ReadSmallFile(folder / BestRideName, RideLimits::MaxFileBytes);
            EXPECT_EQ(best.text, last);
        }
    }
}

}  // namespace
