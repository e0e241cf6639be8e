// A data folder for a run that starts past the first ride's tutorial: its store says the
// tutorial was shown. Tests only; it sets nothing else a player would have stored.
#pragma once

#include <filesystem>

#include "platform/store/file_store.h"

namespace testing_support {

// Makes `dataDir` if need be and saves the store in it; whether the save went through.
inline bool StoreWithTutorialShown(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    engine::FileStore store(dataDir);
    store.SetInt("tutorialShown", 1);
    return store.Save();
}

}  // namespace testing_support
