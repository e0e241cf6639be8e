// File steps that survive a kill or a power cut: write a file and force it to disk, swap
// files by rename, force a folder's entries to disk, read a small file whole.
// Knows nothing of preferences or of which file is the good one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Each returns an empty string on success, else what the system said, for the log.

// Writes the whole text to the path (created or truncated) and waits until it is on disk.
std::string WriteDurably(const std::filesystem::path& path, std::string_view text);
// Atomically puts from in the place of to, replacing to if it exists.
std::string RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);
// Makes the renames and creations in the folder last; a no-op where the system cannot.
std::string SyncFolder(const std::filesystem::path& folder);
// Removes what a failed save left at a temporary path; a folder in its place is left alone.
void RemoveTemporary(const std::filesystem::path& path);

struct ReadResult {
    // Missing: nothing there (nor the folder it would be in). Failed: something is there that
    // could not be read (an I/O error, no permission, a folder or device in its place).
    // TooBig: a regular file over the limit; its bytes are not looked at.
    enum class Status { Ok, Missing, Failed, TooBig } status = Status::Failed;
    std::string text;
    std::string problem;
};

// Reads a regular file of at most maxBytes; anything else (a folder, a bigger file) fails.
ReadResult ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace engine
