// A ride the game autoplays to its end by itself, headless, from the age gate (one ride, its
// offers declined or taken), in a data folder of its own that goes afterwards: the recording
// it kept as last.ride (empty when it kept none). For tests that need a real ride's file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/driver/driven_run.h"
#include "content/game_scenes.h"
#include "platform/replay/ride_recording.h"
#include "platform/replay/ride_shelf.h"
#include "platform/store/durable_file.h"
#include "platform/store/temp_folder.h"
#include "scenes/scene_names.h"

namespace testing_support {

// The same in a data folder the caller keeps, for a look at what else the ride left there.
inline std::string RecordRideIn(const std::filesystem::path& dataDir, std::uint64_t seed,
                                beetle::OfferChoice offers) {
    beetle::DrivenRun run;
    run.registerScenes = beetle::RegisterGameScenes;
    run.startScene = beetle::AgeSelectSceneName;
    run.seed = seed;
    run.dataDir = dataDir.string();
    run.autoplay = true;
    run.rides = 1;
    run.offers = offers;
    EXPECT_EQ(beetle::RunDriven(run), 0);
    return engine::ReadSmallFile(dataDir / engine::LastRideName, engine::RideLimits::MaxFileBytes)
        .text;
}

inline std::string RecordRide(std::uint64_t seed, beetle::OfferChoice offers) {
    const TempFolder folder;
    return RecordRideIn(folder.path(), seed, offers);
}

}  // namespace testing_support
