// The ride's level label as players of each language see it, through the program: level 1's
// authored "Level 1", then "Bölüm 2" in Turkish and "Level 2" in every other language, as the
// trace's levelLabel shows it.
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

TEST(LevelLabelRun, TurkishReadsBolumAndEveryOtherLanguageLevel) {
    struct Case {
        const char* tag;
        const char* second;
    };
    // English and unknown languages are the level test's (tests/ride/level_test.cpp).
    for (const Case c : {Case{"tr-TR", "Bölüm 2"}, Case{"de", "Level 2"}}) {
        SCOPED_TRACE(c.tag);
        testing_support::TempFolder folder;
        const std::string data = (folder / "data").string();
        testing_support::StoreWithTutorialShown(data);
        folder.Write("ride.txt", "25 quit\n");
        ASSERT_EQ(
            beetle::RunApp({"--headless", "--scene", "MainScene", "--autoplay", "--seed", "11",
                            "--language", c.tag, "--script", (folder / "ride.txt").string(),
                            "--trace", (folder / "trace.jsonl").string(), "--data-dir", data}),
            0);

        std::vector<json> frames = testing_support::ReadTrace((folder / "trace.jsonl").string());
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.front().value("levelLabel", ""), "Level 1");
        bool reached = false;
        for (const json& f : frames) {
            if (f.value("level", 0) != 2) continue;
            reached = true;
            EXPECT_EQ(f.value("levelLabel", ""), c.second) << f.dump();
            break;
        }
        EXPECT_TRUE(reached) << "level 2 within 25 s";
    }
}

}  // namespace
