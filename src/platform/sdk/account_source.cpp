/*
 * Settles the account values once, at construction or on the first Get, and keeps them, so later
 * edits to the file go unseen.
 */
#include "platform/sdk/account_source.h"

#include <utility>

#include "platform/core/log.h"

namespace engine::sdk {

AccountSource::AccountSource(std::filesystem::path dataFolder, std::optional<AccountSettings> given)
    : folder_(std::move(dataFolder)), settings_(std::move(given)) {
    if (!settings_ && folder_.empty()) settings_.emplace();
}

const AccountSettings& AccountSource::Get() {
    if (!settings_) {
        AccountSettingsLoad load = LoadAccountSettings(folder_);
        if (load.fileMissing) {
            Log::Info(load.warning);
        } else if (!load.warning.empty()) {
            Log::Warning(load.warning);
        }
        // Filling settings_ also marks the read as done, so its message is logged only once.
        settings_ = std::move(load.settings);
    }
    return *settings_;
}

}  // namespace engine::sdk
