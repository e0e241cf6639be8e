// The preference store that lasts: values in folder/prefs.json, the previous good file kept
// as prefs.json.bak, written so that a kill at any moment leaves the old or the new values.
// It does not save on its own; the game saves at the moments that matter and when it quits.
#pragma once

#include <filesystem>
#include <string>

#include "platform/store/pref_store.h"

namespace engine {

class FileStore : public PrefStore {
  public:
    // Loads prefs.json, or the backup when that is bad, or starts empty. A fallback leaves
    // one warning for TakeWarnings, since no engine log exists yet. A file that is there but
    // cannot be read (an I/O error, no permission, a folder in its place) may hold the
    // player's only copy: then this store never saves, so the file is left as it is.
    explicit FileStore(std::filesystem::path folder);

    // Creates the folder when needed. On failure logs one warning and returns false; the
    // values stay as they are in memory. A store that may not save returns false in silence
    // (its load said why), and so does nothing else. Values whose text prefs.json holds, as
    // this store loaded or last saved it, are not written again (true): a run that changed
    // nothing, a replay's, leaves the file and its backup as they were.
    bool Save() override;

    // False when a file that could not be read keeps this run from saving.
    bool maySave() const { return maySave_; }

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file() const { return folder_ / "prefs.json"; }
    std::filesystem::path backup() const { return folder_ / "prefs.json.bak"; }
    std::filesystem::path temporary() const { return folder_ / "prefs.json.tmp"; }
    // Where a damaged prefs.json is moved when the first save replaces it.
    std::filesystem::path damaged() const { return folder_ / "prefs.json.damaged"; }

  private:
    void Load();
    // Moves a damaged prefs.json aside before the new one takes its place; false if it stays.
    bool KeepDamagedFile(std::string& problem);

    std::filesystem::path folder_;
    // Whether prefs.json is known to hold good values (loaded from it, or written by us):
    // only such a file may replace the backup.
    bool fileIsGood_ = false;
    // Whether prefs.json held text that could not be trusted, not yet moved aside.
    bool fileIsDamaged_ = false;
    bool maySave_ = true;
    // The text prefs.json holds as far as this store knows: as loaded from it, or as the last
    // save that succeeded wrote it; empty when not known (nothing loaded from it, a failed save).
    std::string saved_;
};

}  // namespace engine
