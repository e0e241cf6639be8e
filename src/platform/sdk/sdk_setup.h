// What the engine's SDK stand-ins start with: the data folder they keep files in and how
// each behaves. Whoever sets the engine up fills it (the backend, a test, later the command
// line); every field has a default that works without any file.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/account_settings.h"
#include "platform/sdk/ad_network_settings.h"
#include "platform/sdk/app_platform_settings.h"
#include "platform/sdk/game_services_settings.h"
#include "platform/sdk/http_transport.h"
#include "platform/sdk/online_shelf.h"
#include "platform/sdk/review_settings.h"

namespace engine::sdk {

struct SdkSetup {
    // Where the settings file, the leaderboard and crash reports live. Empty: nothing is read
    // or kept on disk (tests, runs that must leave nothing behind).
    std::filesystem::path dataFolder;
    // Account values to use instead of the settings file's (tests).
    std::optional<AccountSettings> account;
    AdNetworkSettings ads;
    GameServicesSettings gameServices;
    ReviewSettings review;
    AppPlatformSettings appPlatform;
    // The game's own game-services server: this address (--server) over the settings file's
    // serverUrl; with either set and a transport given, its client stands in for the stand-in.
    std::string serverUrl;
    std::shared_ptr<HttpTransport> http;
    // Where its client keeps its token, board and reports; none: files in the data folder.
    std::shared_ptr<OnlineShelf> onlineShelf;
};

}  // namespace engine::sdk
