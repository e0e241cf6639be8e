/*
 * Loads the account values of the SDKs from a JSON settings file, keeping the built-in default
 * wherever the file gives nothing usable. LoadAccountSettings reads the file and hands its text to
 * ParseAccountSettings, which walks two tables that tie dotted paths to members and calls Take for
 * each row. Problems never stop the load: they end up in the result's warning, which names paths
 * but not values.
 */
#include "platform/sdk/account_settings.h"

#include <utility>
#include <vector>

#include "platform/core/json_read.h"
#include "platform/store/durable_file.h"

namespace engine::sdk {

namespace {

using Json = engine::json::Value;

constexpr std::size_t MaxFileBytes = 64 * 1024;
// In bytes; a value of exactly 256 still passes.
constexpr std::size_t MaxValueLength = 256;

// Account values are plain printable identifiers; anything else is a damaged or hostile file.
bool IsIdentifier(const Json& value) {
    if (!value.IsString()) return false;
    const std::string& text = value.AsString();
    if (text.empty() || text.size() > MaxValueLength) return false;
    // Space through tilde is accepted. Bytes from 0x80 up fail whether char is signed or not: as
    // negative numbers they fall below 0x20, as positive ones they exceed 0x7e.
    for (const char c : text)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

struct Field {
    const char* path;  // dotted, as in the file
    std::string AccountSettings::*member;
};

// An ad unit lies one level deeper than a plain field, so a row needs two member pointers: the
// platform's set of ids, then the id within it.
struct UnitField {
    const char* path;
    AdUnitIds AccountSettings::*platform;
    std::string AdUnitIds::*unit;
};

// A row is all it takes for a value to be read, checked and reported when refused. The paths are
// the file's format, so changing one makes existing files fall back to the default for it.
const Field Fields[] = {
    {"ads.androidAppId", &AccountSettings::adsAndroidAppId},
    {"ads.iosAppId", &AccountSettings::adsIosAppId},
    {"gameServices.appId", &AccountSettings::gameServicesAppId},
    {"gameServices.leaderboardId", &AccountSettings::leaderboardId},
    {"appPlatform.appId", &AccountSettings::appPlatformAppId},
    {"appPlatform.projectId", &AccountSettings::appPlatformProjectId},
    {"appPlatform.apiKey", &AccountSettings::appPlatformApiKey},
    {"ads.rewardSigningKey", &AccountSettings::rewardSigningKey},
    {"gameServices.serverUrl", &AccountSettings::serverUrl},
};

const UnitField UnitFields[] = {
    {"ads.android.banner", &AccountSettings::androidAdUnits, &AdUnitIds::banner},
    {"ads.android.levelFinished", &AccountSettings::androidAdUnits, &AdUnitIds::levelFinished},
    {"ads.android.doubleTheScore", &AccountSettings::androidAdUnits, &AdUnitIds::doubleTheScore},
    {"ads.android.oneMoreChance", &AccountSettings::androidAdUnits, &AdUnitIds::oneMoreChance},
    {"ads.ios.banner", &AccountSettings::iosAdUnits, &AdUnitIds::banner},
    {"ads.ios.levelFinished", &AccountSettings::iosAdUnits, &AdUnitIds::levelFinished},
    {"ads.ios.doubleTheScore", &AccountSettings::iosAdUnits, &AdUnitIds::doubleTheScore},
    {"ads.ios.oneMoreChance", &AccountSettings::iosAdUnits, &AdUnitIds::oneMoreChance},
};

// The value at a dotted path, or null when some part of the path is absent.
const Json* At(const Json& root, std::string_view path) {
    const Json* node = &root;
    // Each round consumes one segment: "ads.ios.banner" looks up "ads", then "ios", then "banner".
    // With no dot left, substr takes the whole rest and the path becomes empty, which ends the
    // loop.
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        node = node->Find(path.substr(0, dot));
        if (!node) return nullptr;
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return node;
}

// Reads one value; a present but unusable one is named in `refused`.
void Take(const Json& root, const char* path, std::string& target,
          std::vector<std::string>& refused) {
    const Json* value = At(root, path);
    // An absent value is normal: the target keeps its default and nothing is reported.
    if (!value) return;
    if (IsIdentifier(*value))
        target = value->AsString();
    else
        refused.emplace_back(path);
}

}  // namespace

// Looks through both platforms' ids regardless of the one the game runs on; the match must be
// exact.
bool AccountSettings::IsAdUnit(std::string_view unitId) const {
    for (const AdUnitIds* ids : {&androidAdUnits, &iosAdUnits})
        for (const std::string* id :
             {&ids->banner, &ids->levelFinished, &ids->doubleTheScore, &ids->oneMoreChance})
            if (*id == unitId) return true;
    return false;
}

AccountSettingsLoad ParseAccountSettings(std::string_view text) {
    AccountSettingsLoad load;
    // The size limit is applied here too, since text can arrive without passing through
    // LoadAccountSettings.
    const engine::json::Parsed parsed = engine::json::Parse(text, {.maxBytes = MaxFileBytes});
    const Json& root = parsed.value;
    if (!parsed.ok || !root.IsObject()) {
        // The parser's own message can quote the file, and so a key: it is not repeated.
        load.warning = std::string(SdkSettingsFileName) +
                       " is not a JSON object; the default account values are used";
        return load;
    }
    std::vector<std::string> refused;
    for (const Field& f : Fields)
        Take(root, f.path, load.settings.*f.member, refused);
    // Member pointers apply from left to right: first the platform's AdUnitIds, then the string
    // inside it.
    for (const UnitField& f : UnitFields)
        Take(root, f.path, load.settings.*f.platform.*f.unit, refused);
    // The refused paths are joined into one warning, such as "ads.ios.banner, appPlatform.apiKey";
    // the values that passed have already been stored and stay in effect.
    if (!refused.empty()) {
        std::string names;
        for (const auto& r : refused)
            names += (names.empty() ? "" : ", ") + r;
        load.warning = std::string(SdkSettingsFileName) + ": " + names +
                       " not a short printable text; the default stands";
    }
    return load;
}

AccountSettingsLoad LoadAccountSettings(const std::filesystem::path& dataFolder) {
    const ReadResult read = ReadSmallFile(dataFolder / SdkSettingsFileName, MaxFileBytes);
    if (read.status == ReadResult::Status::Ok) return ParseAccountSettings(read.text);
    AccountSettingsLoad load;
    // Set only for an absent file, so a caller can tell that case from a file that exists but
    // could not be read. Both return the default settings with a warning.
    load.fileMissing = read.status == ReadResult::Status::Missing;
    load.warning =
        std::string(SdkSettingsFileName) +
        (read.status == ReadResult::Status::Missing ? " is not in the data folder"
                                                    : " cannot be read (" + read.problem + ")") +
        "; the default test account values are used";
    return load;
}

}  // namespace engine::sdk
