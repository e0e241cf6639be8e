/*
 * Keeps each named text as a file in one folder, reading it under a size limit and writing it
 * through WriteFolderFile.
 */
#include "platform/sdk/online_shelf.h"

#include "platform/sdk/online_files.h"
#include "platform/store/durable_file.h"

namespace engine::sdk {

std::optional<std::string> FolderShelf::Read(const std::string& name, std::size_t maxBytes) {
    if (folder_.empty()) return std::nullopt;
    ReadResult read = ReadSmallFile(folder_ / name, maxBytes);
    // Every status but Ok becomes no text.
    if (read.status != ReadResult::Status::Ok) return std::nullopt;
    return std::move(read.text);
}

std::string FolderShelf::Write(const std::string& name, const std::string& text) {
    return WriteFolderFile(folder_, name, text);
}

}  // namespace engine::sdk
