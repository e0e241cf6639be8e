// Where the stand-ins get the account values: given by the setup, or read from the data
// folder's settings file when first needed (so a run that never calls an SDK reads nothing),
// with the one warning a missing or damaged file gives written to the log then.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/sdk/account_settings.h"

namespace engine::sdk {

class AccountSource {
  public:
    // An empty folder and nothing given: the defaults, without a warning.
    AccountSource(std::filesystem::path dataFolder, std::optional<AccountSettings> given);

    const AccountSettings& Get();

  private:
    std::filesystem::path folder_;
    std::optional<AccountSettings> settings_;
};

}  // namespace engine::sdk
