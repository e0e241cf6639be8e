// The process's handler of fatal signals (segmentation fault, abort, bus error, arithmetic
// fault, illegal instruction): it writes a small report into a folder chosen beforehand,
// using async-signal-safe calls only, then hands the signal on to whoever had it before.
// One folder at a time for the whole process; it neither reads nor sends reports.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::sdk {

struct CrashHandlerInstall {
    std::string error;        // empty on success
    std::uint64_t token = 0;  // names this installation for RemoveCrashHandler
};

// Creates the folder and installs the handlers. Installing again moves the reports to the
// new folder; the earlier installation's token then removes nothing.
CrashHandlerInstall InstallCrashHandler(const std::filesystem::path& reportFolder);
// Puts back the handlers that were there before, if `token` is the installation in force.
void RemoveCrashHandler(std::uint64_t token);
bool CrashHandlerInstalled();

}  // namespace engine::sdk
