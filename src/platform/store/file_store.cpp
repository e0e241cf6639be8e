#include "platform/store/file_store.h"

#include <system_error>
#include <utility>

#include "platform/store/durable_file.h"
#include "platform/store/prefs_json.h"

namespace engine {

namespace {

struct Attempt {
    // Unreadable: something is there that could not be read. Damaged: it was read (or is
    // a regular file too big to read) and is not a text we would have written.
    enum class Outcome { Good, Missing, Unreadable, Damaged } outcome = Outcome::Damaged;
    PrefValues values;
    std::string text;  // as read, when good
    std::string problem;
};

Attempt TryLoad(const std::filesystem::path& path) {
    Attempt a;
    ReadResult read = ReadSmallFile(path, MaxPrefsTextBytes);
    switch (read.status) {
        case ReadResult::Status::Missing:
            a.outcome = Attempt::Outcome::Missing;
            return a;
        case ReadResult::Status::Failed:
            a.outcome = Attempt::Outcome::Unreadable;
            a.problem = std::move(read.problem);
            return a;
        case ReadResult::Status::TooBig:
            a.problem = std::move(read.problem);
            return a;
        case ReadResult::Status::Ok:
            break;
    }
    DecodedPrefs decoded = DecodePrefs(read.text);
    if (!decoded.ok) {
        a.problem = std::move(decoded.problem);
        return a;
    }
    a.outcome = Attempt::Outcome::Good;
    a.values = std::move(decoded.values);
    a.text = std::move(read.text);
    return a;
}

std::string Describe(const Attempt& a) {
    switch (a.outcome) {
        case Attempt::Outcome::Missing:
            return "missing";
        case Attempt::Outcome::Unreadable:
            return "unreadable (" + a.problem + ")";
        default:
            return "bad (" + a.problem + ")";
    }
}

}  // namespace

FileStore::FileStore(std::filesystem::path folder) : folder_(std::move(folder)) {
    Load();
}

void FileStore::Load() {
    Attempt main = TryLoad(file());
    if (main.outcome == Attempt::Outcome::Good) {
        values_ = std::move(main.values);
        saved_ = std::move(main.text);
        fileIsGood_ = true;
        return;
    }
    Attempt kept = TryLoad(backup());
    const bool firstRun =
        main.outcome == Attempt::Outcome::Missing && kept.outcome == Attempt::Outcome::Missing;
    if (firstRun) return;
    fileIsDamaged_ = main.outcome == Attempt::Outcome::Damaged;
    // Saving would put defaults over the file, or push the new file over the backup later.
    maySave_ = main.outcome != Attempt::Outcome::Unreadable &&
               kept.outcome != Attempt::Outcome::Unreadable;
    std::string what = "prefs: " + file().string() + " is " + Describe(main);
    if (kept.outcome == Attempt::Outcome::Good) {
        values_ = std::move(kept.values);
        what += "; loaded the backup " + backup().string() + " instead";
    } else {
        what += " and the backup " + backup().string() + " is " + Describe(kept) +
                "; starting from defaults";
    }
    if (!maySave_) what += "; nothing is saved in this run, so the files stay as they are";
    HoldWarning(std::move(what));
}

bool FileStore::KeepDamagedFile(std::string& problem) {
    if (!fileIsDamaged_) return true;
    problem = RenameOver(file(), damaged());
    std::error_code ec;
    // Gone meanwhile: nothing is left to keep.
    if (!problem.empty() &&
        std::filesystem::symlink_status(file(), ec).type() != std::filesystem::file_type::not_found)
        return false;
    fileIsDamaged_ = false;
    return true;
}

bool FileStore::Save() {
    if (!maySave_) return false;
    std::string text = EncodePrefs(values_);
    if (!saved_.empty() && text == saved_) return true;
    const std::string refused = "prefs: could not save to " + file().string() + ": ";
    const std::string kept = "; the values stay in memory";
    if (text.size() > MaxPrefsTextBytes) {
        // Written, it would be refused at the next start and the older values lost with it.
        Warn(refused + "the values take " + std::to_string(text.size()) + " bytes, more than " +
             std::to_string(MaxPrefsTextBytes) + " a start reads" + kept);
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        Warn(refused + "cannot create the folder (" + ec.message() + ")" + kept);
        return false;
    }
    saved_.clear();
    // The new values go to disk whole before any good file is touched.
    if (const std::string err = WriteDurably(temporary(), text); !err.empty()) {
        RemoveTemporary(temporary());
        Warn(refused + "writing " + temporary().string() + " failed (" + err + ")" + kept);
        return false;
    }
    // The current good file becomes the backup in one rename, so some good copy is always
    // in place. A file we never trusted must not push out the backup.
    std::string backupProblem;
    if (fileIsGood_) backupProblem = RenameOver(file(), backup());
    fileIsGood_ = false;
    // A damaged file is moved beside for whoever wants to look at it rather than overwritten.
    if (std::string err; !KeepDamagedFile(err)) {
        RemoveTemporary(temporary());
        Warn(refused + "the damaged file could not be kept as " + damaged().string() + " (" + err +
             ")" + kept);
        return false;
    }
    if (const std::string err = RenameOver(temporary(), file()); !err.empty()) {
        RemoveTemporary(temporary());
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
    saved_ = std::move(text);
    return true;
}

}  // namespace engine
