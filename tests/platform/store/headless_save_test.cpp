// The headless program keeps its preferences in the data folder it is given: it reports a
// bad file through the engine's log once the engine is up, and saves when the run ends.
#include <gtest/gtest.h>

#include "app/app_main.h"
#include "platform/backend/headless/headless_runner.h"
#include "platform/core/engine.h"
#include "platform/store/file_store.h"
#include "temp_folder.h"

namespace {

using testing_support::TempFolder;

TEST(HeadlessSave, TheRunLoadsReportsAndSavesInItsDataFolder) {
    TempFolder folder;
    {
        engine::FileStore seed(folder.path());
        seed.SetInt("gameFinishCount", 4);
        ASSERT_TRUE(seed.Save());
    }
    // A backup to fall back on: the same good file (a save of unchanged values writes nothing).
    std::filesystem::copy_file(folder / "prefs.json", folder / "prefs.json.bak");
    folder.Write("prefs.json", "{\"format\":1,\"values\":{");

    engine::HeadlessOptions options;
    options.frames = 2;
    options.dataDir = folder.path().string();
    int warnings = -1;
    int loaded = -1;
    options.setup = [&](engine::Engine& e) {
        e.log().echo = false;
        warnings = e.log().Count(engine::LogLevel::Warning);
        loaded = engine::Prefs::GetInt("gameFinishCount");
        engine::Prefs::SetInt("gameFinishCount", loaded + 1);
    };
    ASSERT_EQ(engine::RunHeadless(options), 0);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(loaded, 4);
    EXPECT_EQ(engine::FileStore(folder.path()).GetInt("gameFinishCount"), 5);
}

TEST(HeadlessSave, TheProgramWritesToTheDataDirFlag) {
    TempFolder folder;
    const auto dir = folder / "given";
    ASSERT_EQ(beetle::RunApp({"--frames", "1", "--seed", "3", "--data-dir", dir.string()}), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "prefs.json"));
}

}  // namespace
