// The result screen says where its score came from: an autoplayed ride, read back through the
// trace, shows under the score the ride's points times its multiplier plus its banked seconds,
// in the player's language, and the score it counts up to is exactly that sum (twice it after
// the doubling ad).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "platform/store/temp_folder.h"
#include "support/ride_store.h"
#include "support/trace_lines.h"

namespace {

using nlohmann::json;

struct Case {
    const char* what;
    const char* language;
    const char* offers;
    bool online;
    const char* seconds;  // the word after the banked seconds
    const char* mark;     // the decimal mark
    bool doubled;
};

class ResultBreakdown : public testing::TestWithParam<Case> {
  protected:
    testing_support::TempFolder folder;
};

TEST_P(ResultBreakdown, MatchesThePointsMultiplierAndBonusOfTheRide) {
    const Case c = GetParam();
    const std::string data = (folder / "data").string();
    const std::string trace = (folder / "trace.jsonl").string();
    testing_support::StoreWithTutorialShown(data);
    folder.Write("ride.txt", c.online ? "" : "0.1 network off\n");
    ASSERT_EQ(
        beetle::RunApp({"--headless", "--scene", "MainScene", "--seed", "3", "--data-dir", data,
                        "--autoplay", "--rides", "1", "--offers", c.offers, "--language",
                        c.language, "--script", (folder / "ride.txt").string(), "--trace", trace}),
        0);
    const std::vector<json> frames = testing_support::ReadTrace(trace);

    // Nothing under the score before the count-up; the sum as the screen last showed it.
    const json* first = nullptr;
    const json* last = nullptr;
    for (const json& f : frames) {
        if (!f.contains("resultBreakdown")) continue;
        if (f["resultBreakdown"] == "") {
            EXPECT_EQ(first, nullptr) << "once shown, the sum stays";
            continue;
        }
        if (!first) first = &f;
        last = &f;
    }
    ASSERT_NE(first, nullptr) << "the breakdown showed";
    EXPECT_EQ((*first)["resultScore"], (*first)["points"]) << "shown as the count-up starts";

    const std::string shown = (*last)["resultBreakdown"].get<std::string>();
    const std::string sum = std::string(R"((\d+) × (\d+) \+ (\d+)(?:)") + c.mark + R"((\d\d?))? )" +
                            c.seconds + " bonus";
    const std::regex pattern(c.doubled ? R"(\()" + sum + R"(\) × 2)" : sum);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(shown, m, pattern)) << shown;

    // The ride's own figures, as its last ride frame holds them.
    const long long points = (*last)["points"].get<long long>();
    const long long multiplier = (*last)["multiplier"].get<long long>();
    const long long banked =
        static_cast<long long>(std::floor((*last)["bonus"].get<float>() * 100.0f));
    EXPECT_EQ(std::stoll(m[1]), points);
    EXPECT_EQ(std::stoll(m[2]), multiplier);
    std::string cents = m[4].str();
    if (cents.size() == 1) cents += '0';
    EXPECT_EQ(std::stoll(m[3]) * 100 + (cents.empty() ? 0 : std::stoll(cents)), banked) << shown;
    EXPECT_GT(multiplier, 1) << "the ride took diamonds, so the sum has something to say";
    EXPECT_GT(banked, 0) << "the ride finished levels with time to spare";

    const long long sumValue = points * multiplier + banked * 100;
    EXPECT_EQ((*last)["resultScore"].get<long long>(), c.doubled ? 2 * sumValue : sumValue);
}

INSTANTIATE_TEST_SUITE_P(
    Rides, ResultBreakdown,
    testing::Values(Case{"english_offline", "en", "decline", false, "s", R"(\.)", false},
                    Case{"turkish_offline", "tr", "decline", false, "sn", ",", false},
                    Case{"english_doubled", "en", "accept", true, "s", R"(\.)", true}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.what); });

}  // namespace
