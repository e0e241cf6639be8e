// The stand-in leaderboard's file: what is saved comes back as it was, a save leaves no
// temporary file behind, and a damaged file is refused whole with a reason.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdk/leaderboard_file.h"
#include "platform/sdk/rival_players.h"
#include "platform/store/temp_folder.h"

namespace {

using engine::sdk::LeaderboardLoad;
using testing_support::TempFolder;

TEST(LeaderboardFile, WhatIsSavedComesBackAsItWas) {
    TempFolder folder;
    auto rows = engine::sdk::RivalPlayers();
    rows.push_back({"local-player", "Şule Öztürk", 9'007'199'254'740'993, 42, true});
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
    const std::string twice = "{\"version\":1,\"rows\":[" + row + "," + row + "]}";
    EXPECT_EQ(engine::sdk::DecodeLeaderboard(twice).status, LeaderboardLoad::Status::Broken);
    const std::string once = "{\"version\":1,\"rows\":[" + row + "]}";
    EXPECT_EQ(engine::sdk::DecodeLeaderboard(once).status, LeaderboardLoad::Status::Ok);
}

}  // namespace
