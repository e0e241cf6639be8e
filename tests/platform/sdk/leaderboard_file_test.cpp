// The stand-in leaderboard's file: what is saved comes back as it was, a save leaves no
// temporary file behind, and a damaged file is refused whole with a reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdk/leaderboard_file.h"
#include "platform/sdk/rival_players.h"
#include "platform/store/temp_folder.h"

namespace {

using engine::sdk::LeaderboardLoad;
using testing_support::TempFolder;

// Sends rows through SaveLeaderboard and LoadLeaderboard in a temporary folder, and hands JSON
// texts straight to DecodeLeaderboard where no disk is needed. A save reports by its returned
// string, which is empty on success and a reason otherwise. A load reports by a status of Ok,
// Missing or Broken, with the reason in problem, so the status is asserted before the rows are
// compared. The last test leaves the temporary folder aside and compares EncodeLeaderboard with
// recorded bytes, then decodes the same bytes.
TEST(LeaderboardFile, WhatIsSavedComesBackAsItWas) {
    TempFolder folder;
    auto rows = engine::sdk::RivalPlayers();
    // The score is 2^53 + 1, the first whole number a double cannot hold: read through a double it
    // would come back as 9007199254740992 and the rows would differ. The name adds letters outside
    // ASCII.
    rows.push_back({"local-player", "Şule Öztürk", 9'007'199'254'740'993, 42, true});
    // This folder does not exist yet, so the save has to make it.
    const auto where = folder.path() / "nested";
    ASSERT_EQ(engine::sdk::SaveLeaderboard(where, rows), "");
    EXPECT_FALSE(std::filesystem::exists(where / "leaderboard.json.tmp"));
    const LeaderboardLoad load = engine::sdk::LoadLeaderboard(where);
    ASSERT_EQ(load.status, LeaderboardLoad::Status::Ok) << load.problem;
    EXPECT_EQ(load.rows, rows);
}

TEST(LeaderboardFile, NoFileIsMissingNotBroken) {
    TempFolder folder;
    EXPECT_EQ(engine::sdk::LoadLeaderboard(folder.path()).status, LeaderboardLoad::Status::Missing);
}

TEST(LeaderboardFile, ADamagedTextIsRefusedWhole) {
    const std::string row = R"({"id":"a","name":"A","score":5,"order":1,"picture":true})";
    // The order of -1 matters because the field is unsigned: taken as it stands it would wrap to
    // 18446744073709551615 instead of being refused.
    const char* texts[] = {
        "",
        "{\"version\":1,\"rows\":[",  // cut short
        "[]",
        R"({"version":2,"rows":[]})",
        R"({"version":1})",
        R"({"version":1,"rows":[7]})",
        R"({"version":1,"rows":[{"id":"a","name":"A","score":5,"order":1}]})",
        R"({"version":1,"rows":[{"id":"a","name":"A","score":"5","order":1,"picture":true}]})",
        R"({"version":1,"rows":[{"id":"a","name":"A","score":5,"order":-1,"picture":true}]})",
        R"({"version":1,"rows":[{"id":"","name":"A","score":5,"order":1,"picture":true}]})",
    };
    for (const char* text : texts) {
        const LeaderboardLoad load = engine::sdk::DecodeLeaderboard(text);
        EXPECT_EQ(load.status, LeaderboardLoad::Status::Broken) << text;
        EXPECT_FALSE(load.problem.empty()) << text;
        EXPECT_TRUE(load.rows.empty()) << text;
    }
    // The same row passes alone in the text below, so only the repeated id can be the reason for
    // this refusal.
    const std::string twice = "{\"version\":1,\"rows\":[" + row + "," + row + "]}";
    EXPECT_EQ(engine::sdk::DecodeLeaderboard(twice).status, LeaderboardLoad::Status::Broken);
    const std::string once = "{\"version\":1,\"rows\":[" + row + "]}";
    EXPECT_EQ(engine::sdk::DecodeLeaderboard(once).status, LeaderboardLoad::Status::Ok);
}

TEST(LeaderboardFile, ALongTableLoadsAfterItsOwnRewrite) {
    TempFolder folder;
    // Near what a load reads when written on one line; indented it would pass it.
    std::vector<engine::sdk::LeaderboardRow> rows;
    for (int i = 0; i < 9'000; ++i)
        rows.push_back({"player-" + std::to_string(i), "Player number " + std::to_string(i),
                        1'000'000 - i, static_cast<std::uint64_t>(i), i % 2 == 0});
    ASSERT_EQ(engine::sdk::SaveLeaderboard(folder.path(), rows), "");
    const LeaderboardLoad load = engine::sdk::LoadLeaderboard(folder.path());
    ASSERT_EQ(load.status, LeaderboardLoad::Status::Ok) << load.problem;
    EXPECT_EQ(load.rows, rows);
    // A table past it is not written: the one on disk stays and loads.
    const std::string before = folder.Read("leaderboard.json");
    // The 21,000 new rows start as copies of the last one, and the loop gives each its own id.
    // Repeated ids would make the table invalid for another reason than its length.
    rows.resize(30'000, rows.back());
    for (std::size_t i = 9'000; i < rows.size(); ++i)
        rows[i].playerId = "more-" + std::to_string(i);
    EXPECT_NE(engine::sdk::SaveLeaderboard(folder.path(), rows), "");
    EXPECT_EQ(folder.Read("leaderboard.json"), before);
    EXPECT_FALSE(folder.Exists("leaderboard.json.tmp"));
}

TEST(LeaderboardFile, AFailedSaveLeavesNoTemporaryFile) {
    TempFolder folder;
    // A folder with something in it where the file goes: the last rename fails.
    std::filesystem::create_directories(folder / "leaderboard.json" / "x");
    EXPECT_NE(engine::sdk::SaveLeaderboard(folder.path(), engine::sdk::RivalPlayers()), "");
    EXPECT_FALSE(folder.Exists("leaderboard.json.tmp"));
    // The entry inside is still there, so the failed save did not clear the folder to make room.
    EXPECT_TRUE(folder.Exists("leaderboard.json/x"));
}

}  // namespace

namespace {

// tests/platform/sdk/leaderboard_written.json, as nlohmann-json wrote these rows: the same
// bytes now, and the same rows read back.
TEST(LeaderboardFile, WritesTheBytesItWroteBefore) {
    // The rows cover quotes, a backslash, a newline, a tab, characters of two and four bytes, the
    // largest unsigned and the smallest signed 64-bit number. The second name is split before
    // "fer" because f is a hex digit and would be read as part of the escape before it.
    const std::vector<engine::sdk::LeaderboardRow> rows = {
        {"p1", "Ann \"the\" Driver", 12345, 0, true},
        {"p\xC3\xA9",
         "K\xC3\xA4"
         "fer \xF0\x9F\x9A\x97\n\t",
         -5, 18446744073709551615ull, false},
        {"x", "back\\slash", INT64_MIN, 3, true},
    };
    std::ifstream file(std::filesystem::path(BEETLE_SOURCE_ASSETS_DIR).parent_path() /
                           "tests/platform/sdk/leaderboard_written.json",
                       std::ios::binary);
    const std::string recorded(std::istreambuf_iterator<char>(file), {});
    // A file that did not open reads as an empty string, so the test stops here and not at a
    // confusing difference in bytes.
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(engine::sdk::EncodeLeaderboard(rows), recorded);
    const LeaderboardLoad load = engine::sdk::DecodeLeaderboard(recorded);
    ASSERT_EQ(load.status, LeaderboardLoad::Status::Ok) << load.problem;
    EXPECT_EQ(load.rows, rows);
}

}  // namespace
