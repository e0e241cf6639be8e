/*
 * Ties the process-wide crash handler to the lifetime of one object and lists the reports found in
 * its folder. The constructor installs the handler and keeps the token it gets back; the
 * destructor returns that token to take the handler out.
 */
#include "platform/sdk/crash_reporting.h"

#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/stable_sort.h"
#include "platform/sdk/crash_handler.h"

namespace engine::sdk {

CrashReporting::CrashReporting(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) {
        Log::Info("crash reporting: started without a data folder, so no report is kept");
        return;
    }
    // Set before the install is tried, so Reports() can still list older files when the handler
    // could not go in.
    folder_ = dataFolder / CrashReportFolderName;
    const CrashHandlerInstall install = InstallCrashHandler(folder_);
    if (!install.error.empty()) {
        Log::Warning("crash reporting: no report can be kept (" + install.error + ")");
        return;
    }
    token_ = install.token;
    const std::size_t earlier = Reports().size();
    Log::Info("crash reporting: started" +
              (earlier ? ", " + std::to_string(earlier) + " report(s) of earlier crashes kept"
                       : std::string()));
}

CrashReporting::~CrashReporting() {
    // Tokens of real installations start at 1, so the 0 left by a failed start removes no one
    // else's handler.
    RemoveCrashHandler(token_);
}

std::vector<std::filesystem::path> CrashReporting::Reports() const {
    std::vector<std::filesystem::path> found;
    // With the error code nothing is thrown: a folder that cannot be opened gives an empty list.
    std::error_code ec;
    if (folder_.empty()) return found;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto name = it->path().filename().string();
        if (name.starts_with("crash-") && name.ends_with(".txt") && it->is_regular_file(ec))
            found.push_back(it->path());
    }
    StableSort(found, [](const auto& a, const auto& b) { return a < b; });
    return found;
}

}  // namespace engine::sdk
