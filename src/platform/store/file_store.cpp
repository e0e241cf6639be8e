#include "platform/store/file_store.h"

#include <unistd.h>

#include <system_error>
#include <utility>

#include "platform/store/durable_file.h"
#include "platform/store/prefs_json.h"

namespace engine {

namespace {

// The game keeps a dozen keys; anything far bigger is not a file we wrote.
constexpr std::size_t MaxFileBytes = 1 << 20;

struct Attempt {
    enum class Outcome { Good, Missing, Bad } outcome = Outcome::Bad;
    PrefValues values;
    std::string problem;
};

Attempt TryLoad(const std::filesystem::path& path) {
    Attempt a;
    ReadResult read = ReadSmallFile(path, MaxFileBytes);
    if (read.status == ReadResult::Status::Missing) {
        a.outcome = Attempt::Outcome::Missing;
        return a;
    }
    if (read.status != ReadResult::Status::Ok) {
        a.problem = std::move(read.problem);
        return a;
    }
    DecodedPrefs decoded = DecodePrefs(read.text);
    if (!decoded.ok) {
        a.problem = std::move(decoded.problem);
        return a;
    }
    a.outcome = Attempt::Outcome::Good;
    a.values = std::move(decoded.values);
    return a;
}

std::string Describe(const Attempt& a) {
    return a.outcome == Attempt::Outcome::Missing ? "missing" : "bad (" + a.problem + ")";
}

// Leaves no half-written temporary behind; a folder in its place is not ours to remove.
void Discard(const std::filesystem::path& temporary) {
    ::unlink(temporary.c_str());
}

}  // namespace

FileStore::FileStore(std::filesystem::path folder) : folder_(std::move(folder)) {
    Load();
}

void FileStore::Load() {
    Attempt main = TryLoad(file());
    if (main.outcome == Attempt::Outcome::Good) {
        values_ = std::move(main.values);
        fileIsGood_ = true;
        return;
    }
    Attempt kept = TryLoad(backup());
    const bool firstRun =
        main.outcome == Attempt::Outcome::Missing && kept.outcome == Attempt::Outcome::Missing;
    if (firstRun) return;
    const std::string what = "prefs: " + file().string() + " is " + Describe(main);
    if (kept.outcome == Attempt::Outcome::Good) {
        values_ = std::move(kept.values);
        HoldWarning(what + "; loaded the backup " + backup().string() + " instead");
    } else {
        HoldWarning(what + " and the backup " + backup().string() + " is " + Describe(kept) +
                    "; starting from defaults");
    }
}

bool FileStore::Save() {
    const std::string refused = "prefs: could not save to " + file().string() + ": ";
    const std::string kept = "; the values stay in memory";
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        Warn(refused + "cannot create the folder (" + ec.message() + ")" + kept);
        return false;
    }
    // The new values go to disk whole before any good file is touched.
    if (const std::string err = WriteDurably(temporary(), EncodePrefs(values_)); !err.empty()) {
        Discard(temporary());
        Warn(refused + "writing " + temporary().string() + " failed (" + err + ")" + kept);
        return false;
    }
    // The current good file becomes the backup in one rename, so some good copy is always
    // in place. A file we never trusted must not push out the backup.
    std::string backupProblem;
    if (fileIsGood_) backupProblem = RenameOver(file(), backup());
    fileIsGood_ = false;
    if (const std::string err = RenameOver(temporary(), file()); !err.empty()) {
        Discard(temporary());
        Warn(refused + "replacing the file failed (" + err + ")" + kept);
        return false;
    }
    fileIsGood_ = true;
    if (const std::string err = SyncFolder(folder_); !err.empty()) {
        Warn(refused + "the folder did not reach the disk (" + err + "); the values may not " +
             "outlast a power cut");
        return false;
    }
    if (!backupProblem.empty()) {
        // Saved all the same; only the older copy is stale.
        Warn("prefs: saved, but could not keep the previous file as " + backup().string() + " (" +
             backupProblem + ")");
    }
    return true;
}

}  // namespace engine
