// Rides recorded by the real program and checked by it: each autoplayed ride (`--autoplay
// --rides 1`, offers declined and taken) played back with `--replay FILE --headless --trace`
// gives the recorded run's ride lines frame for frame, in every key but the clocks and the
// frame number, and `--verify` accepts it; a recording whose stated score, seed or one input
// is changed is refuted (exit 1), and one played by other rules is refused (exit 2), by
// `--replay` as by `--verify`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "platform/replay/ride_reader.h"
#include "platform/replay/ride_writer.h"
#include "platform/store/durable_file.h"
#include "platform/store/temp_folder.h"
#include "ride/ride_recording_mark.h"
#include "support/trace_lines.h"

namespace {

using nlohmann::json;

struct RideCase {
    int seed;
    bool takeOffers;
};

std::string CaseName(const testing::TestParamInfo<RideCase>& info) {
    return "seed" + std::to_string(info.param.seed) +
           (info.param.takeOffers ? "Taken" : "Declined");
}

// A frame's line without the clocks and the frame number, which a replay starts afresh.
json WithoutClocks(json line) {
    for (const char* key : {"frame", "time", "unscaledTime", "timeScale"})
        line.erase(key);
    return line;
}

class RideVerify : public testing::Test {
  protected:
    // Records one autoplayed ride with its trace; the recording's bytes.
    std::string Record(int seed, bool takeOffers) {
        EXPECT_EQ(
            beetle::RunApp({"--headless", "--autoplay", "--rides", "1", "--seed",
                            std::to_string(seed), "--offers", takeOffers ? "accept" : "decline",
                            "--data-dir", Data(), "--trace", Path("recorded.jsonl")}),
            0);
        return engine::ReadSmallFile(Data() + "/last.ride", engine::RideLimits::MaxFileBytes).text;
    }
    int Verify(const std::string& file, const std::string& name) {
        folder.Write(name, file);
        return beetle::RunApp({"--verify", Path(name)});
    }
    std::string Data() const { return (folder / "data").string(); }
    std::string Path(const std::string& name) const { return (folder / name).string(); }

    testing_support::TempFolder folder;
};

class RecordedRide : public RideVerify, public testing::WithParamInterface<RideCase> {};

TEST_P(RecordedRide, ReplaysFrameForFrameAndVerifies) {
    const std::string file = Record(GetParam().seed, GetParam().takeOffers);
    const engine::RideCheck check = engine::CheckRide(file);
    ASSERT_TRUE(check.header) << check.error;
    EXPECT_GT(check.header->finalScore, 0);

    ASSERT_EQ(beetle::RunApp({"--replay", Data() + "/last.ride", "--headless", "--trace",
                              Path("replayed.jsonl")}),
              0);
    const std::vector<json> recorded = testing_support::ReadTrace(Path("recorded.jsonl"));
    const std::vector<json> replayed = testing_support::ReadTrace(Path("replayed.jsonl"));
    // The ride's frames: from the one its scene was built in, as many as it recorded.
    std::size_t first = 0;
    while (first < recorded.size() && recorded[first].value("scene", "") != "MainScene")
        ++first;
    ASSERT_EQ(replayed.size(), check.header->frames);
    ASSERT_LE(first + replayed.size(), recorded.size());
    for (std::size_t i = 0; i < replayed.size(); ++i) {
        const json want = WithoutClocks(recorded[first + i]);
        const json got = WithoutClocks(replayed[i]);
        ASSERT_EQ(got, want) << "the ride's frame " << i << " (recorded frame "
                             << recorded[first + i].value("frame", 0) << ") differs:\n"
                             << json::diff(want, got).dump();
    }

    EXPECT_EQ(Verify(file, "ride.ride"), 0);
}

std::vector<RideCase> Cases() {
    std::vector<RideCase> cases;
    for (int seed = 1; seed <= 10; ++seed)
        for (const bool take : {false, true})
            cases.push_back({seed, take});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Autoplayed, RecordedRide, testing::ValuesIn(Cases()), CaseName);

// The recording written again with one thing changed.
std::string Tampered(const std::string& file,
                     const std::function<void(engine::RideRecording&)>& change) {
    std::string error;
    std::optional<engine::RideRecording> ride = engine::ReadWholeRide(file, error);
    EXPECT_TRUE(ride) << error;
    if (!ride) return {};
    change(*ride);
    engine::RideWriter writer;
    for (const engine::RideFrame& f : ride->frames)
        writer.Add(f);
    return writer.Finish(ride->header);
}

TEST_F(RideVerify, ATamperedRecordingIsRefuted) {
    const std::string file = Record(3, false);
    ASSERT_EQ(Verify(file, "sound.ride"), 0);
    // The middle one of the ride's swipes, mirrored across the screen: it goes the other way.
    const auto swipeTheOtherWay = [](engine::RideRecording& ride) {
        std::vector<std::size_t> presses;
        for (std::size_t i = 0; i < ride.frames.size(); ++i)
            if (ride.frames[i].input.mouseDown) presses.push_back(i);
        ASSERT_FALSE(presses.empty()) << "the ride has no swipe";
        const float width = static_cast<float>(ride.header.screen.width);
        for (std::size_t i = presses[presses.size() / 2]; i < ride.frames.size(); ++i) {
            engine::InputState& input = ride.frames[i].input;
            input.mousePosition.x = width - input.mousePosition.x;
            if (input.mouseUp) return;
        }
    };
    const struct {
        const char* what;
        std::function<void(engine::RideRecording&)> change;
    } cases[] = {
        {"the stated score", [](engine::RideRecording& r) { r.header.finalScore += 1; }},
        {"the seed", [](engine::RideRecording& r) { r.header.seed += 1; }},
        {"one input", swipeTheOtherWay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string changed = Tampered(file, c.change);
        ASSERT_NE(changed, file);
        EXPECT_EQ(Verify(changed, "tampered.ride"), 1);
    }
    // And a file that is no recording at all is refused.
    EXPECT_EQ(Verify(file.substr(0, file.size() / 2), "cut.ride"), 2);
}

TEST_F(RideVerify, ARideOfOtherRulesIsRefusedThoughItWouldReplayToItsScore) {
    const std::string file = Record(4, false);
    ASSERT_EQ(Verify(file, "ours.ride"), 0);
    const std::uint32_t ours = beetle::RideRecordingMark::RulesVersion;
    for (const std::uint32_t other : {ours - 1, ours + 1}) {
        SCOPED_TRACE("rules " + std::to_string(other));
        const std::string changed =
            Tampered(file, [other](engine::RideRecording& r) { r.header.rulesVersion = other; });
        ASSERT_NE(changed, file);
        folder.Write("other.ride", changed);
        // Verified or replayed (headless, as fast as it goes): refused alike, with one word.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--verify", Path("other.ride")},
              std::vector<std::string>{"--replay", Path("other.ride"), "--headless"}}) {
            SCOPED_TRACE(args[0]);
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            EXPECT_EQ(beetle::RunApp(args), 2);
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no score for it";
            EXPECT_NE(
                said.find("beetle: " + Path("other.ride") + ": the ride was played by rules " +
                          std::to_string(other) + ", this game plays " + std::to_string(ours)),
                std::string::npos)
                << said;
        }
    }
}

}  // namespace
