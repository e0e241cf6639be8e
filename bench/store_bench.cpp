// How long the file store takes to save the game's dozen preferences: one durable write,
// two renames and a folder sync, as when the application quits.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/file_store.h"

namespace {

void FillLikeTheGame(engine::FileStore& store) {
    store.SetInt("userAge", 14);
    store.SetInt("tutorialShown", 1);
    for (int lane = 0; lane < 4; ++lane)
        store.SetFloat(std::to_string(lane) + "_stayTime", 12.75f + static_cast<float>(lane));
    store.SetInt("bestScore", 1830);
    store.SetInt("gameFinishCount", 27);
    store.SetInt("musicMuteState", 0);
    store.SetInt("sfxMuteState", 1);
    store.SetString("openingMusic", "on");
    store.SetFloat("sfx", 0.8f);
}

void BM_FileStoreSave(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "beetle-bench-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's, so the string must be writable and is
    // copied into folder only afterwards.
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    {
        // The inner scope ends the store's life before its folder is removed.
        engine::FileStore store(folder);
        FillLikeTheGame(store);
        int score = 0;
        for (auto _ : state) {
            // A new score on each pass keeps a save from being handed the same values as the one
            // before.
            store.SetInt("bestScore", ++score);
            if (!store.Save()) {
                state.SkipWithError("save refused");
                break;
            }
        }
    }
    std::error_code ec;
    // With an error code passed in, a failed removal does not throw.
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_FileStoreSave)->Unit(benchmark::kMicrosecond);

}  // namespace
