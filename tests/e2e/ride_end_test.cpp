// How a ride ends, played from outside by a script: nobody steers, so the car crashes its way
// into level 2 and runs out of time there, 43.4 s in with this seed. Offline the time-up goes
// straight to the result screen; online the offer comes first, and tapping its decline
// control leads to the result screen too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "platform/store/temp_folder.h"
#include "ride/ride_fixture.h"
#include "support/ride_store.h"
#include "support/trace_lines.h"

namespace {

using nlohmann::json;

class RideEnd : public testing::Test {
  protected:
    // A ride past its tutorial, played with the given flags; the trace's frames.
    std::vector<json> Ride(std::vector<std::string> flags, const std::string& script) {
        const std::string data = (folder / "data").string();
        const std::string trace = (folder / "trace.jsonl").string();
        testing_support::StoreWithTutorialShown(data);
        folder.Write("ride.txt", script);
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "MainScene",
                                         "--seed",
                                         "3",
                                         "--data-dir",
                                         data,
                                         "--trace",
                                         trace,
                                         "--script",
                                         (folder / "ride.txt").string()};
        args.insert(args.end(), flags.begin(), flags.end());
        EXPECT_EQ(beetle::RunApp(args), 0);
        return testing_support::ReadTrace((folder / "trace.jsonl").string());
    }

    static std::string State(const json& frame, const char* popup) {
        return frame["popups"].value(popup, "missing");
    }

    testing_support::TempFolder folder;
};

TEST_F(RideEnd, OfflineTheTimeUpOpensTheResultScreenAtOnce) {
    const auto frames = Ride({}, "0.1 network off\n50 quit\n");
    ASSERT_FALSE(frames.empty());
    std::size_t end = 0;
    for (std::size_t i = 0; i < frames.size() && !end; ++i)
        if (State(frames[i], "TimeIsUpPopup") != "closed") end = i;
    ASSERT_NE(end, 0u) << "the result screen opened";
    EXPECT_FALSE(frames[end]["counting"].get<bool>());
    EXPECT_EQ(frames[end]["timeScale"], 0);
    for (const json& f : frames)
        EXPECT_EQ(State(f, "OneMoreChancePopup"), "closed");
    EXPECT_EQ(State(frames.back(), "TimeIsUpPopup"), "open");
}

TEST_F(RideEnd, OnlineDecliningTheOfferLeadsToTheResultScreen) {
    // The decline control shows 2.5 s into the offer.
    const auto frames = Ride({}, "46.5 tap NoThanks\n52 quit\n");
    ASSERT_FALSE(frames.empty());
    std::size_t offer = 0, result = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (!offer && State(frames[i], "OneMoreChancePopup") != "closed") offer = i;
        if (!result && State(frames[i], "TimeIsUpPopup") != "closed") result = i;
    }
    ASSERT_NE(offer, 0u) << "the offer was made";
    ASSERT_NE(result, 0u) << "the result screen opened";
    EXPECT_LT(offer, result);
    // Declined before the offer would have lapsed.
    const double waited =
        frames[result]["unscaledTime"].get<double>() - frames[offer]["unscaledTime"].get<double>();
    EXPECT_GT(waited, 2.5);
    EXPECT_LT(waited, 4.5);
    EXPECT_EQ(frames[result]["timeScale"], 0);
}

}  // namespace
