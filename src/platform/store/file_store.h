// The preference store that lasts: values in folder/prefs.json, the previous good file kept
// as prefs.json.bak, written so that a kill at any moment leaves the old or the new values.
// It does not save on its own; the application saves when it quits (and wherever it likes).
#pragma once

#include <filesystem>

#include "platform/store/pref_store.h"

namespace engine {

class FileStore : public PrefStore {
  public:
    // Loads prefs.json, or the backup when that is bad, or starts empty. A fallback leaves
    // one warning for TakeWarnings, since no engine log exists yet.
    explicit FileStore(std::filesystem::path folder);

    // Creates the folder when needed. On failure logs one warning and returns false; the
    // values stay as they are in memory.
    bool Save() override;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file() const { return folder_ / "prefs.json"; }
    std::filesystem::path backup() const { return folder_ / "prefs.json.bak"; }
    std::filesystem::path temporary() const { return folder_ / "prefs.json.tmp"; }

  private:
    void Load();

    std::filesystem::path folder_;
    // Whether prefs.json is known to hold good values (loaded from it, or written by us):
    // only such a file may replace the backup.
    bool fileIsGood_ = false;
};

}  // namespace engine
