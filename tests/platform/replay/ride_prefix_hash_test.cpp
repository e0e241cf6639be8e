// "The ride's hash" a reward is signed over: the recorder's writer as it stands after K frames
// and the finished file's first K frames hash alike for every K (so the server takes from the
// file what the ad network signed in the ride), and any other frame, count or start does not.
#include <gtest/gtest.h>

#include "platform/replay/ride_prefix_hash.h"
#include "platform/replay/ride_writer.h"

namespace {

using namespace engine;

std::vector<RideFrame> Frames() {
    std::vector<RideFrame> frames;
    for (int i = 0; i < 40; ++i) {
        RideFrame f;
        f.delta = i % 7 == 3 ? 0.0171 : 1.0 / 60.0;  // quiet runs and whole microseconds
        if (i % 9 == 4) f.input.keyHeld[static_cast<std::size_t>(i % 5)] = true;
        if (i == 12) f.answers = {2, 3};
        if (i == 20) f.focusChanges = {false, true};
        frames.push_back(f);
    }
    return frames;
}

TEST(RidePrefixHash, TheWriterSoFarAndTheFinishedFileAgreeAtEveryFrame) {
    RideHeader header;
    header.rulesVersion = 2;
    header.seed = 99;
    header.language = "English";
    header.screen = {540, 960, 160, {0, 0, 540, 960}};
    const auto frames = Frames();
    std::vector<std::string> stamps;
    RideWriter writer;
    stamps.push_back(RidePrefixHash(header, writer));
    for (const auto& f : frames) {
        writer.Add(f);
        stamps.push_back(RidePrefixHash(header, writer));
    }
    RideHeader finished = header;
    finished.finalScore = 123456;  // stated at the end: not part of the hash
    const std::string file = writer.Finish(finished);
    for (std::size_t k = 0; k <= frames.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(RidePrefixHashOfFile(file, k), stamps[k]);
        if (k) {
            EXPECT_NE(stamps[k], stamps[k - 1]);
        }
    }
    EXPECT_FALSE(RidePrefixHashOfFile(file, frames.size() + 1)) << "no such frame";
    EXPECT_FALSE(RidePrefixHashOfFile("not a ride", 0));

    RideHeader otherStart = header;
    otherStart.seed = 100;
    EXPECT_NE(RidePrefixHash(otherStart, RideWriter{}), stamps[0]);
}

}  // namespace
