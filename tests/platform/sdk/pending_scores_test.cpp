// The score reports that wait for the server: at most the best five, best first; the file
// keeps each one whole (its recording's bytes, its reward token) across a save and a load;
// damaged files give what can be read and say so, and never a report that is not whole.
#include <gtest/gtest.h>

#include "platform/sdk/pending_scores.h"
#include "platform/store/temp_folder.h"

namespace {

using namespace engine::sdk;

PendingScore Report(std::int64_t score) {
    return {"0123456789abcdef", score, std::string("BTLR\0\x01 ride ", 12) + std::to_string(score),
            std::nullopt};
}

TEST(PendingScores, KeepTheBestFiveBestFirst) {
    std::vector<PendingScore> pending;
    for (const std::int64_t s : {40, 10, 70, 20, 60, 30, 50})
        AddPending(pending, Report(s));
    std::vector<std::int64_t> kept;
    for (const auto& p : pending)
        kept.push_back(p.score);
    EXPECT_EQ(kept, (std::vector<std::int64_t>{70, 60, 50, 40, 30}));
}

TEST(PendingScores, ASavedListLoadsWholeWithItsTokens) {
    testing_support::TempFolder folder;
    std::vector<PendingScore> pending;
    AddPending(pending, Report(5));
    PendingScore doubled = Report(9);
    doubled.reward = RewardToken{"test-ads/android/double-the-score", 4711, std::string(64, 'a')};
    AddPending(pending, doubled);
    ASSERT_EQ(SavePendingScores(folder.path(), pending), "");
    EXPECT_FALSE(folder.Exists(std::string(PendingScoresFileName) + ".tmp"));
    std::string problem;
    EXPECT_EQ(LoadPendingScores(folder.path(), problem), pending);
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(LoadPendingScores(folder / "nothing here", problem).empty());
}

TEST(PendingScores, ADamagedFileGivesTheWholeReportsItHolds) {
    const std::string whole = R"({"player":"0123456789abcdef","score":3,"recording":"QlRMUg=="})";
    const struct {
        const char* what;
        std::string text;
        std::size_t reports;
    } cases[] = {
        {"not JSON", "{", 0},
        {"no list", R"({"reports":7})", 0},
        {"a report without its recording", R"({"reports":[{"player":"p","score":1}]})", 0},
        {"a recording that is not base64",
         R"({"reports":[{"player":"p","score":1,"recording":"***"}]})", 0},
        {"a score that is no number",
         R"({"reports":[{"player":"p","score":"1","recording":"QQ=="}]})", 0},
        {"one damaged beside a whole one", R"({"reports":[{"player":1},)" + whole + "]}", 1},
        {"a damaged token: the report goes without",
         R"({"reports":[{"player":"p","score":1,"recording":"QQ==","reward":{"unit":5}}]})", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string problem;
        const auto read = DecodePendingScores(c.text, problem);
        EXPECT_EQ(read.size(), c.reports);
        EXPECT_FALSE(problem.empty());
        for (const auto& r : read)
            EXPECT_FALSE(r.reward);
    }
}

}  // namespace
