// Crash reporting as the app platform's default instance starts it: fatal signals leave a
// report in the data folder's crash-reports folder, where the next run finds them. Stops
// (handlers back as they were) when this object goes. Sends nothing anywhere.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::sdk {

class CrashReporting {
  public:
    // Without a data folder it keeps nothing, and says so in the log.
    explicit CrashReporting(const std::filesystem::path& dataFolder);
    CrashReporting(const CrashReporting&) = delete;
    CrashReporting& operator=(const CrashReporting&) = delete;
    ~CrashReporting();

    bool keepsReports() const { return token_ != 0; }
    const std::filesystem::path& reportFolder() const { return folder_; }
    // The reports in the folder, oldest name first: crashes of this or earlier runs.
    std::vector<std::filesystem::path> Reports() const;

  private:
    std::filesystem::path folder_;
    std::uint64_t token_ = 0;
};

inline constexpr const char* CrashReportFolderName = "crash-reports";

}  // namespace engine::sdk
