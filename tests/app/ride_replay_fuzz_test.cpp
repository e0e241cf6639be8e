// Hostile recordings through the verifier's whole path (loading, then playing into a fresh
// engine with the ride scene): bit flips, bytes changed at random and truncations of two
// short rides. None may crash, hang or trip the sanitizers (the asan build runs this); each
// is refused with a reason, or plays exactly the frames it states.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/driver/ride_replay_run.h"
#include "platform/replay/ride_reader.h"
#include "platform/replay/ride_sample.h"
#include "platform/replay/ride_writer.h"
#include "ride/ride_recording_mark.h"

namespace {

using namespace engine;

std::string Written(const RideHeader& header, const std::vector<RideFrame>& frames) {
    RideWriter writer;
    for (const RideFrame& f : frames)
        writer.Add(f);
    return writer.Finish(header);
}

// The start of a ride as the game records one: a phone's screen, a tap and a swipe.
std::string RideStart() {
    RideHeader h;
    h.rulesVersion = beetle::RideRecordingMark::RulesVersion;
    h.seed = 7;
    h.screen = {540, 960, 160, {0, 0, 540, 960}};
    h.language = "English";
    h.prefs = {{"tutorialShown", RidePref::Kind::Int, 1, 0, ""}};
    h.finalScore = 0;
    std::vector<RideFrame> frames;
    RideFrame f;
    f.delta = 1.0 / 60;
    f.input.mousePresent = true;
    f.input.mousePosition = {270, 700};
    for (int i = 0; i < 14; ++i) {
        f.input.mouseDown = i == 2 || i == 6;
        f.input.mouseHeld = (i >= 2 && i < 4) || (i >= 6 && i < 11);
        f.input.mouseUp = i == 4 || i == 11;
        if (i >= 6 && i <= 11) f.input.mousePosition.x = 270 + 30.0f * static_cast<float>(i - 6);
        f.answers.clear();
        if (i == 3) f.answers = {0};
        frames.push_back(f);
    }
    return Written(h, frames);
}

void ExpectRefusedOrPlayed(const std::string& file) {
    const RideCheck check = CheckRide(file);
    const beetle::RecordingPlay play = beetle::PlayRecording(file);
    if (!check.header) {
        ASSERT_FALSE(play.error.empty());
        return;
    }
    ASSERT_EQ(play.error, "");
    ASSERT_EQ(play.state.frames, check.header->frames);
}

// 5,000 of each base's changes, each through the verifier's path; some of them sound enough
// to be played, so that the playing path is fuzzed too.
void FuzzFrom(const std::string& base, std::uint32_t seed) {
    std::mt19937 random(seed);
    int played = 0;
    ExpectRefusedOrPlayed(base);
    for (int i = 0; i < 5000; ++i) {
        std::string changed = base;
        switch (i % 3) {
            case 0:  // one bit flipped
                changed[random() % changed.size()] ^= static_cast<char>(1 << (random() % 8));
                break;
            case 1:  // a few bytes changed
                for (int c = 1 + static_cast<int>(random() % 4); c > 0; --c)
                    changed[random() % changed.size()] = static_cast<char>(random());
                break;
            default:  // cut short, maybe with noise after
                changed.resize(random() % changed.size());
                for (int c = static_cast<int>(random() % 3); c > 0; --c)
                    changed.push_back(static_cast<char>(random()));
                break;
        }
        ExpectRefusedOrPlayed(changed);
        if (CheckRide(changed).header) ++played;
        if (testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(played, 100);
}

TEST(RideReplayFuzz, ChangedRideStartsAreRefusedOrPlayedToTheirEnd) {
    FuzzFrom(RideStart(), 20261226);
}

TEST(RideReplayFuzz, ChangedSampleRidesAreRefusedOrPlayedToTheirEnd) {
    FuzzFrom(Written(testing_support::SampleHeader(), testing_support::SampleFrames()), 20261227);
}

}  // namespace
