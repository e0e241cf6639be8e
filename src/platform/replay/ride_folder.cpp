/*
 * Stores a ride's file in a folder under the last ride's name, and also under the best one's when
 * its header beats the ride kept there. Errors travel back as text, empty meaning success, and the
 * keeper logs them as a warning.
 */
#include "platform/replay/ride_folder.h"

#include <system_error>

#include "platform/core/engine.h"
#include "platform/replay/ride_shelf.h"
#include "platform/store/durable_file.h"

namespace engine {

namespace {

// The target is touched only by the rename, so a failed write leaves the earlier file in place. An
// error from the final folder sync is reported although the new file already bears its name.
std::string WriteAtomically(const std::filesystem::path& folder, const char* name,
                            const std::string& file) {
    const std::filesystem::path target = folder / name;
    const std::filesystem::path temporary = folder / (std::string(name) + ".tmp");
    if (std::string err = WriteDurably(temporary, file); !err.empty()) {
        RemoveTemporary(temporary);
        return err;
    }
    if (std::string err = RenameOver(temporary, target); !err.empty()) {
        RemoveTemporary(temporary);
        return err;
    }
    return SyncFolder(folder);
}

}  // namespace

std::string KeepRideInFolder(const std::filesystem::path& folder, const std::string& file,
                             const RideHeader& header) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot make the folder " + folder.string() + ": " + ec.message();
    std::string problems;
    // A failure here is noted but does not stop the try for the best ride.
    if (std::string err = WriteAtomically(folder, LastRideName, file); !err.empty())
        problems = std::string(LastRideName) + ": " + err;
    const ReadResult best = ReadSmallFile(folder / BestRideName, RideLimits::MaxFileBytes);
    // Stays empty when there was no Ok read, so BeatsKeptBest judges the header without an earlier
    // best.
    std::optional<std::string_view> kept;
    if (best.status == ReadResult::Status::Ok) kept = best.text;
    // A best that cannot be read now (an I/O error) is left alone rather than replaced.
    if (best.status == ReadResult::Status::Failed) return problems;
    if (!BeatsKeptBest(header, kept)) return problems;
    if (std::string err = WriteAtomically(folder, BestRideName, file); !err.empty())
        problems += (problems.empty() ? "" : "; ") + std::string(BestRideName) + ": " + err;
    return problems;
}

RideRecorder::Keeper FolderRideKeeper(Engine& engine, std::filesystem::path folder) {
    // The engine is held by reference and must outlive the keeper.
    return [&engine, folder = std::move(folder)](const std::string& file,
                                                 const RideHeader& header) {
        if (const std::string problem = KeepRideInFolder(folder, file, header); !problem.empty())
            engine.log().Write(LogLevel::Warning, "the ride's recording was not kept: " + problem);
    };
}

}  // namespace engine
