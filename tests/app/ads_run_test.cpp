// The ad service seen from outside: the "ads" trace key through a unit's loading, loaded and
// showing; the run's --ads choice reaching the ad network; and a headless ride whose player
// takes the offer, watches its ad to the end and rides on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "app/driver/game_trace.h"
#include "app/driver/trace_writer.h"
#include "content/ad_manager_object.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/mobile_ads.h"
#include "platform/store/temp_folder.h"
#include "ride/ride_fixture.h"
#include "services/ad_manager.h"
#include "support/engine_fixture.h"
#include "support/json_bridge.h"
#include "support/ride_store.h"
#include "support/trace_lines.h"

namespace {

using beetle::AdManager;
using nlohmann::json;

// Builds the whole "ads" object, so comparing it with a frame also fails on a missing or an
// additional unit. The arguments follow the order of the keys below.
json Units(const char* banner, const char* levelFinished, const char* doubleTheScore,
           const char* oneMoreChance) {
    return {{"Banner", banner},
            {"LevelFinished", levelFinished},
            {"DoubleTheScore", doubleTheScore},
            {"OneMoreChance", oneMoreChance}};
}

class AdsTrace : public testing_support::EngineTest {
  protected:
    // Ends the engine in this body, before the base fixture's own destructor runs.
    ~AdsTrace() override { engine_.reset(); }
    // Takes the trace of the engine's present state with the game's own providers, so these checks
    // need neither a run of the app nor a trace file.
    json Frame() {
        return testing_support::AsNlohmann(
            beetle::TraceFrame(engine(), beetle::GameTraceProviders()));
    }
};

TEST_F(AdsTrace, EachUnitByNameFromNoneThroughLoadingAndLoadedToShowing) {
    EXPECT_FALSE(Frame().contains("ads")) << "no ad service, no key";
    // Set before the ad service exists, so that no ad can start with another countdown; the last
    // wait of this test counts on the one second.
    engine::sdk::MobileAds::Network().settings().countdownSeconds = 1;
    beetle::AddAdManager(scene());
    // The first frame leaves the units at none and the second finds them loading, so the two
    // single steps cannot be merged into one.
    Step();
    EXPECT_EQ(Frame()["ads"], Units("none", "none", "none", "none"));
    Step();
    EXPECT_EQ(Frame()["ads"], Units("loading", "loading", "loading", "loading"));
    // Long enough for all four loads. The banner goes on to showing without a call from the test,
    // while the other three stay loaded until they are asked for.
    StepSeconds(1.1);
    EXPECT_EQ(Frame()["ads"], Units("showing", "loaded", "loaded", "loaded"));
    AdManager::Instance()->ShowAd(AdManager::AdUnit::DoubleTheScore);
    Step();
    EXPECT_EQ(Frame()["ads"], Units("showing", "loaded", "showing", "loaded"));
    // With the step above this passes the one-second countdown: the ad closes by itself and its
    // unit reads loading again, not none.
    StepSeconds(1);
    EXPECT_EQ(Frame()["ads"], Units("showing", "loaded", "loading", "loaded"))
        << "closed, and the next one on its way";
}

// A run in a scene with only the ad service, each --ads choice, read off the network it set up.
class AdsFlagRun : public testing::Test {
  protected:
    AdsFlagRun() {
        additions.scenes.emplace_back("Ads", [](engine::Scene& s) { beetle::AddAdManager(s); });
        // The network's settings are read inside the run, by a provider, and reach the test
        // through the trace file; LastFrame then finds them beside the "ads" key of the same
        // frame.
        additions.trace.Add(
            "network", testing_support::Bridged([](json& f) {
                const engine::sdk::AdNetworkSettings& ads =
                    engine::sdk::MobileAds::Network().settings();
                f["network"] = {
                    {"fill", ads.fill},
                    {"failToShow", ads.failToShow},
                    {"adaptersReady", ads.adaptersReady},
                    {"watchesToEnd", ads.viewer == engine::sdk::AdViewer::WatchesToEnd}};
            }));
    }

    // Runs the "Ads" scene for 90 frames, which is 1.5 s at 60 frames a second, and returns the
    // last trace line parsed. The arguments are a copy, so adding the common ones leaves the
    // caller's case as it was.
    json LastFrame(std::vector<std::string> args) {
        const std::string trace = (folder / "trace.jsonl").string();
        for (const std::string& a :
             std::vector<std::string>{"--headless", "--scene", "Ads", "--frames", "90", "--trace",
                                      trace, "--data-dir", (folder / "data").string()})
            args.push_back(a);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(beetle::RunApp(args, additions), 0);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        std::istringstream lines(folder.Read("trace.jsonl"));
        std::string line, last;
        while (std::getline(lines, line))
            last = line;
        // With exceptions turned off, a line that is not JSON comes back as a discarded value
        // instead of throwing.
        return json::parse(last, nullptr, false);
    }

    testing_support::TempFolder folder;
    beetle::AppAdditions additions;
};

TEST_F(AdsFlagRun, EachChoiceSetsUpTheNetworkAndTheViewerWatchesToTheEnd) {
    struct Case {
        std::vector<std::string> args;
        json network;
        json ads;  // after a second and a half
    };
    // watchesToEnd is fixed at true here, so each case checks the viewer as well as the three
    // settings that vary.
    const auto Network = [](bool fill, bool failToShow, bool ready) {
        return json{{"fill", fill},
                    {"failToShow", failToShow},
                    {"adaptersReady", ready},
                    {"watchesToEnd", true}};
    };
    // No flag and "fill" expect the same, which makes fill the default. "failshow" does not touch
    // loading: its units read as with fill, and the network's settings alone tell them apart.
    // "nofill" and "notready" both end with the units at none and differ in the same way. One case
    // joins flag and value with "=" to cover that spelling too.
    const Case cases[] = {
        {{}, Network(true, false, true), Units("showing", "loaded", "loaded", "loaded")},
        {{"--ads", "fill"},
         Network(true, false, true),
         Units("showing", "loaded", "loaded", "loaded")},
        {{"--ads", "nofill"}, Network(false, false, true), Units("none", "none", "none", "none")},
        {{"--ads=failshow"},
         Network(true, true, true),
         Units("showing", "loaded", "loaded", "loaded")},
        {{"--ads", "notready"}, Network(true, false, false), Units("none", "none", "none", "none")},
    };
    for (const Case& c : cases) {
        // The last argument names the case: "nofill" for the spaced form, "--ads=failshow" for the
        // joined one.
        SCOPED_TRACE(c.args.empty() ? std::string("no --ads") : c.args.back());
        const json last = LastFrame(c.args);
        EXPECT_EQ(last["network"], c.network);
        EXPECT_EQ(last["ads"], c.ads);
    }
}

// The game's own ride, left to run out of time (43.4 s in with this seed), the offer to go on
// taken a second later: with ads, its ad plays out by itself and the ride goes on; without
// fill, the loading notice closes again and the offer runs on to its lapse and the result.
TEST(AdsRide, TheOffersAdPlaysOutInAHeadlessRunOrTheOfferGoesOn) {
    for (const bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "fill" : "no fill");
        // A new folder for each pass, so the second ride does not start from what the first one
        // stored.
        testing_support::TempFolder folder;
        const std::string data = (folder / "data").string();
        testing_support::StoreWithTutorialShown(data);
        // The quit at 58 leaves 13.5 s after the tap, room for the ad to play out or for the offer
        // to lapse.
        folder.Write("ride.txt", "44.5 tap ContinueButton\n58 quit\n");
        const std::string trace = (folder / "trace.jsonl").string();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = beetle::RunApp(
            {"--headless", "--scene", "MainScene", "--seed", "3", "--ads", fill ? "fill" : "nofill",
             "--script", (folder / "ride.txt").string(), "--data-dir", data, "--trace", trace});
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 0);

        std::vector<json> frames = testing_support::ReadTrace(trace);
        const auto Popup = [](const json& f, const char* name) {
            // An absent name reads as "missing", which equals none of the states compared below.
            return f["popups"].value(name, "missing");
        };
        const auto Ad = [](const json& f) { return f["ads"].value("OneMoreChance", "missing"); };
        // Each index keeps the first frame of its event, and 0 stands for "not seen", which works
        // because none of these is expected in the very first frame. The closing counts only once
        // the ad has been shown, since the unit is also not "showing" during the whole ride before
        // it.
        std::size_t offer = 0, shown = 0, closed = 0, notice = 0, result = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const json& f = frames[i];
            if (!offer && Popup(f, "OneMoreChancePopup") != "closed") offer = i;
            if (!shown && Ad(f) == "showing") shown = i;
            if (shown && !closed && Ad(f) != "showing") closed = i;
            if (!notice && Popup(f, "RewardLoadingPopup") != "closed") notice = i;
            if (!result && Popup(f, "TimeIsUpPopup") != "closed") result = i;
        }
        ASSERT_NE(offer, 0u) << "the offer was made";
        ASSERT_FALSE(frames.empty());
        const json& last = frames.back();
        if (fill) {
            ASSERT_NE(shown, 0u) << "the offer's ad never showed";
            ASSERT_NE(closed, 0u) << "the offer's ad never closed by itself";
            EXPECT_EQ(notice, 0u) << "the ad had loaded long before";
            EXPECT_EQ(frames[shown]["timeScale"], 0) << "the ride waits under the ad";
            // Checked in the first frame in which the ad is no longer showing, so the ride must
            // resume together with the closing and not some frames later.
            EXPECT_EQ(frames[closed]["timeScale"], 1) << "the reward set the ride going again";
            EXPECT_EQ(frames[closed]["counting"], true);
            EXPECT_EQ(result, 0u);
            EXPECT_EQ(last["timeScale"], 1);
            EXPECT_EQ(Popup(last, "OneMoreChancePopup"), "closed");
        } else {
            EXPECT_EQ(shown, 0u);
            ASSERT_NE(notice, 0u) << "the notice showed while the ad was asked for";
            // Walks on from the frame where the notice came up; reaching the end of the trace
            // means that it never closed.
            std::size_t gone = notice;
            while (gone < frames.size() && Popup(frames[gone], "RewardLoadingPopup") != "closed")
                ++gone;
            ASSERT_LT(gone, frames.size()) << "the notice stayed up";
            // Measured on unscaledTime, since timeScale can be 0 in these rides and scaled time
            // would then stand still.
            const auto Seconds = [&frames](std::size_t from, std::size_t to) {
                return frames[to]["unscaledTime"].get<double>() -
                       frames[from]["unscaledTime"].get<double>();
            };
            EXPECT_LT(Seconds(notice, gone), 1.5) << "gone once the load had failed";
            EXPECT_EQ(Popup(frames[gone], "OneMoreChancePopup"), "open");
            ASSERT_NE(result, 0u) << "the offer ran on to its lapse";
            // The offer was still open when the notice went, so a failed load must not use it up:
            // more than 3 s have to pass before the result takes over.
            EXPECT_GT(Seconds(gone, result), 3) << "the ring ran on for the time it had left";
            EXPECT_EQ(Popup(last, "TimeIsUpPopup"), "open");
        }
    }
}

}  // namespace
