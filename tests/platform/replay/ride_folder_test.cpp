// The data folder keeps the last ride always and the best one while none beats it, each
// written whole (no temporary file left), a damaged best, or one of other rules, replaced by
// the next ride.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/replay/ride_folder.h"
#include "platform/replay/ride_reader.h"
#include "platform/replay/ride_shelf.h"
#include "platform/replay/ride_writer.h"
#include "platform/store/durable_file.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

class RideFolderTest : public ::testing::Test {
  protected:
    RideFolderTest()
        : folder(fs::temp_directory_path() /
                 ("beetle-ride-folder-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        fs::remove_all(folder);
    }
    ~RideFolderTest() override { fs::remove_all(folder); }

    // Keeps a ride of `frames` frames that states `score`, played by `rules`.
    void Keep(std::int64_t score, std::uint64_t frames, std::uint32_t rules = 0) {
        RideWriter writer;
        for (std::uint64_t i = 0; i < frames; ++i)
            writer.Add(RideFrame{0.02, {}, {}, {}, {}, {}});
        RideHeader header;
        header.rulesVersion = rules;
        header.screen = {100, 100, 0, {}};
        header.finalScore = score;
        const std::string file = writer.Finish(header);
        header.frames = frames;
        EXPECT_EQ(KeepRideInFolder(folder, file, header), "");
    }
    RideHeader Kept(const char* name) {
        const ReadResult read = ReadSmallFile(folder / name, RideLimits::MaxFileBytes);
        EXPECT_EQ(read.status, ReadResult::Status::Ok) << name;
        const RideCheck check = CheckRide(read.text);
        EXPECT_TRUE(check.header) << check.error;
        return check.header.value_or(RideHeader{});
    }

    fs::path folder;
};

TEST_F(RideFolderTest, KeepsTheLastAlwaysAndTheBestUntilBeaten) {
    struct Step {
        std::int64_t score;
        std::int64_t best;
    };
    // The first ride is the best; a lower one and an equal one leave it; a higher one wins.
    const std::vector<Step> steps{{300, 300}, {100, 300}, {300, 300}, {500, 500}, {0, 500}};
    std::uint64_t frames = 1;
    for (const Step& s : steps) {
        Keep(s.score, frames);
        EXPECT_EQ(Kept(LastRideName).finalScore, s.score);
        EXPECT_EQ(Kept(LastRideName).frames, frames);
        EXPECT_EQ(Kept(BestRideName).finalScore, s.best);
        ++frames;
    }
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().extension(), ".ride") << entry.path();
}

TEST_F(RideFolderTest, ADamagedBestGivesWayToTheNextRide) {
    fs::create_directories(folder);
    std::ofstream(folder / BestRideName) << "BTLR but not really";
    Keep(10, 3);
    EXPECT_EQ(Kept(BestRideName).finalScore, 10);
}

TEST_F(RideFolderTest, ABestOfOtherRulesGivesWayToTheNextRideOfTheGamesOwn) {
    // A high score of the old rules, then a lower one of the new: no best is kept that the new
    // rules would play, so the new ride is it; under the new rules the best holds as before.
    Keep(900, 2, 1);
    ASSERT_EQ(Kept(BestRideName).rulesVersion, 1u);
    Keep(100, 3, 2);
    EXPECT_EQ(Kept(BestRideName).finalScore, 100);
    EXPECT_EQ(Kept(BestRideName).rulesVersion, 2u);
    Keep(50, 4, 2);
    EXPECT_EQ(Kept(BestRideName).finalScore, 100);
}

}  // namespace
