// The account values of the outside services (ad unit identifiers, app ids, the leaderboard
// identifier, the app platform's keys): read from sdk-settings.json in the data folder, with
// made-up test values as defaults. None of them is ever written to the log.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::sdk {

// One identifier per ad unit of the game, for one platform.
struct AdUnitIds {
    std::string banner;
    std::string levelFinished;
    std::string doubleTheScore;
    std::string oneMoreChance;
};

struct AccountSettings {
    std::string adsAndroidAppId = "test-ads-app~android";
    std::string adsIosAppId = "test-ads-app~ios";
    AdUnitIds androidAdUnits{"test-ads/android/banner", "test-ads/android/level-finished",
                             "test-ads/android/double-the-score",
                             "test-ads/android/one-more-chance"};
    // The two rewarded units share one identifier on iOS.
    AdUnitIds iosAdUnits{"test-ads/ios/banner", "test-ads/ios/interstitial",
                         "test-ads/ios/rewarded", "test-ads/ios/rewarded"};
    std::string gameServicesAppId = "test-games-app";
    std::string leaderboardId = "test-leaderboard-all-time";
    std::string appPlatformAppId = "test-app-platform-app";
    std::string appPlatformProjectId = "test-app-platform-project";
    std::string appPlatformApiKey = "test-api-key";
    // The ad network's key for signing rewards (reward_token.h); the game's server holds the
    // same. The default is the test key that beetle-server also starts with.
    std::string rewardSigningKey = "beetle-test-reward-key";
    // The game's own game-services server (docs/server.md), e.g. "http://127.0.0.1:8081";
    // empty: the stand-in with its local leaderboard.
    std::string serverUrl;

    // Whether this is one of the eight ad unit identifiers.
    bool IsAdUnit(std::string_view unitId) const;
};

inline constexpr const char* SdkSettingsFileName = "sdk-settings.json";

struct AccountSettingsLoad {
    AccountSettings settings;
    // Empty when the file was read whole; else the one line to log (naming keys, not values).
    std::string warning;
    // No file at all is how a player's game runs (it has the built-in test values): the line
    // is then a plain one, for the log file, not a warning on the player's terminal.
    bool fileMissing = false;
};

// Values present and well formed replace defaults one by one; the rest keep theirs.
AccountSettingsLoad ParseAccountSettings(std::string_view text);
// Reads the data folder's settings file; a missing or unreadable one gives defaults and a warning.
AccountSettingsLoad LoadAccountSettings(const std::filesystem::path& dataFolder);

}  // namespace engine::sdk
