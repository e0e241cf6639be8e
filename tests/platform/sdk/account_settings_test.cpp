// The account values: the settings file in the data folder replaces defaults value by value;
// a missing or damaged file gives the defaults and one warning, which names keys but never a
// value; the file is read only when an SDK first needs an account value.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/sdk/account_settings.h"
#include "platform/sdk/mobile_ads.h"
#include "platform/sdk/rewarded_ad.h"
#include "platform/store/temp_folder.h"
#include "sdk_fixture.h"

namespace {

using namespace engine::sdk;
using testing_support::SdkTest;
using testing_support::TempFolder;

TEST(AccountSettings, TheDefaultsAreEightUnitsWithTheIosRewardedUnitsShared) {
    const AccountSettings d;
    const AdUnitIds& a = d.androidAdUnits;
    const AdUnitIds& i = d.iosAdUnits;
    // A set drops duplicates, so four entries mean that no two of these ids are equal.
    const std::set<std::string> android{a.banner, a.levelFinished, a.doubleTheScore,
                                        a.oneMoreChance};
    EXPECT_EQ(android.size(), 4u) << "four different Android units";
    EXPECT_EQ(i.doubleTheScore, i.oneMoreChance);
    for (const std::string* id : {&a.banner, &a.levelFinished, &a.doubleTheScore, &a.oneMoreChance,
                                  &i.banner, &i.levelFinished})
        EXPECT_TRUE(d.IsAdUnit(*id)) << *id;
    // An empty id must not count as a unit; the parser likewise turns down an empty string as a
    // value.
    EXPECT_FALSE(d.IsAdUnit(""));
    EXPECT_FALSE(d.leaderboardId.empty());
}

TEST(AccountSettings, AFullFileReplacesEveryValue) {
    // The values differ from one another, apart from the two iOS rewarded units that share "i3",
    // so a key read into the wrong checked field shows up as a mismatch.
    const AccountSettingsLoad load = ParseAccountSettings(R"({
        "ads": {"androidAppId": "a-app", "iosAppId": "i-app",
                "android": {"banner": "a1", "levelFinished": "a2", "doubleTheScore": "a3",
                            "oneMoreChance": "a4"},
                "ios": {"banner": "i1", "levelFinished": "i2", "doubleTheScore": "i3",
                        "oneMoreChance": "i3"}},
        "gameServices": {"appId": "g-app", "leaderboardId": "board"},
        "appPlatform": {"appId": "p-app", "projectId": "proj", "apiKey": "key"}})");
    EXPECT_EQ(load.warning, "");
    const AccountSettings& s = load.settings;
    EXPECT_EQ(s.adsAndroidAppId, "a-app");
    EXPECT_EQ(s.adsIosAppId, "i-app");
    EXPECT_EQ(s.androidAdUnits.banner, "a1");
    EXPECT_EQ(s.androidAdUnits.oneMoreChance, "a4");
    EXPECT_EQ(s.iosAdUnits.levelFinished, "i2");
    EXPECT_EQ(s.iosAdUnits.oneMoreChance, "i3");
    EXPECT_EQ(s.gameServicesAppId, "g-app");
    EXPECT_EQ(s.leaderboardId, "board");
    EXPECT_EQ(s.appPlatformAppId, "p-app");
    EXPECT_EQ(s.appPlatformProjectId, "proj");
    EXPECT_EQ(s.appPlatformApiKey, "key");
}

TEST(AccountSettings, APartialFileKeepsTheDefaultsOfWhatItLacks) {
    // Neither an absent section nor an unknown key such as "extra" is worth a warning; only a
    // value that is present but unusable is.
    const AccountSettingsLoad load =
        ParseAccountSettings(R"({"gameServices": {"leaderboardId": "board"}, "extra": 1})");
    EXPECT_EQ(load.warning, "");
    EXPECT_EQ(load.settings.leaderboardId, "board");
    const AccountSettings d;
    EXPECT_EQ(load.settings.androidAdUnits.banner, d.androidAdUnits.banner);
    EXPECT_EQ(load.settings.appPlatformApiKey, d.appPlatformApiKey);
}

TEST(AccountSettings, UnusableValuesKeepTheirDefaultsAndAreNamedButNotQuoted) {
    // Three ways for a value to be unusable: a number where text is wanted, text with a control
    // character, and empty text. In the raw literal \n stays two characters, and it is the JSON
    // parser that turns them into a line break inside the key.
    const AccountSettingsLoad load = ParseAccountSettings(
        R"({"gameServices": {"leaderboardId": 42}, "appPlatform": {"apiKey": "secret\nkey"},
            "ads": {"android": {"banner": ""}, "ios": "not an object"}})");
    const AccountSettings d;
    EXPECT_EQ(load.settings.leaderboardId, d.leaderboardId);
    EXPECT_EQ(load.settings.appPlatformApiKey, d.appPlatformApiKey);
    EXPECT_EQ(load.settings.androidAdUnits.banner, d.androidAdUnits.banner);
    // The warning names a value by its dotted path from the root, so each section name has to be
    // carried down to the key being read.
    EXPECT_NE(load.warning.find("gameServices.leaderboardId"), std::string::npos) << load.warning;
    EXPECT_NE(load.warning.find("appPlatform.apiKey"), std::string::npos);
    EXPECT_NE(load.warning.find("ads.android.banner"), std::string::npos);
    EXPECT_EQ(load.warning.find("secret"), std::string::npos) << "a value reached the log";
}

TEST(AccountSettings, ABrokenTextGivesTheDefaultsWithoutQuotingIt) {
    // Empty text and the one cut off inside the key are not JSON at all; the array and null are
    // sound JSON but not an object. All four must end in the same defaults.
    for (const char* text : {"", "[1, 2]", R"({"appPlatform": {"apiKey": "leaked)", "null"}) {
        const AccountSettingsLoad load = ParseAccountSettings(text);
        EXPECT_FALSE(load.warning.empty()) << text;
        // A parser's own error message may quote the text near the failure, so passing such a
        // message on could put part of the key in the log.
        EXPECT_EQ(load.warning.find("leaked"), std::string::npos);
        EXPECT_EQ(load.settings.appPlatformApiKey, AccountSettings{}.appPlatformApiKey);
    }
}

class AccountFileTest : public SdkTest {
  protected:
    void Start() {
        SdkSetup setup;
        setup.dataFolder = folder.path();
        UseSdk(setup);
    }
    // Counts the warnings of the whole engine log so far, whatever raised them, so a test
    // expecting 0 or 1 also fails on an unrelated warning.
    int Warnings() { return engine().log().Count(engine::LogLevel::Warning); }
    // As a member of the derived fixture it is destroyed before the base fixture, so the base's
    // teardown cannot count on the folder's files.
    TempFolder folder;
};

TEST_F(AccountFileTest, TheFileIsReadWhenFirstNeededAndAMissingOneIsNotedOnceWithoutAWarning) {
    Start();
    // With no delay a single Step after LoadAd is enough for the ad to arrive.
    MobileAds::Network().settings().loadDelaySeconds = 0;
    Step(3);
    EXPECT_EQ(Warnings(), 0) << "read before any SDK needed it";
    RewardedAd ad(AccountSettings{}.androidAdUnits.oneMoreChance);
    // Loading has to know whether the unit is one of the account's, which makes it the first need
    // of the file; the second load must not raise a warning either.
    ad.LoadAd({});
    ad.LoadAd({});
    // A player's game has no such file: a plain line for the log file, not a warning.
    EXPECT_EQ(Warnings(), 0);
    // The line is found by the file's name, so the note has to keep naming it, and at Info level.
    EXPECT_TRUE(engine().log().Contains(SdkSettingsFileName, engine::LogLevel::Info));
    Step();
    EXPECT_TRUE(ad.IsLoaded()) << "the default units serve";
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(AccountFileTest, TheFilesValuesReachTheStandIns) {
    folder.Write(SdkSettingsFileName, R"({"ads": {"android": {"oneMoreChance": "mine"}}})");
    Start();
    MobileAds::Network().settings().loadDelaySeconds = 0;
    // AccountSettings{} is a fresh set of defaults, not the loaded one, so this is the very id
    // that "mine" replaces. Both ads load in the same Step, so the settings alone decide which of
    // them is served.
    RewardedAd defaultUnit(AccountSettings{}.androidAdUnits.oneMoreChance);
    RewardedAd ownUnit("mine");
    defaultUnit.LoadAd({});
    ownUnit.LoadAd({});
    Step();
    EXPECT_FALSE(defaultUnit.IsLoaded()) << "a replaced unit still served";
    EXPECT_TRUE(ownUnit.IsLoaded());
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(AccountFileTest, ADamagedFileWarnsOnceAndTheDefaultsServe) {
    // Cut off in the middle of a value, so the text as a whole does not parse and no part of it is
    // used.
    folder.Write(SdkSettingsFileName, "{\"ads\": {\"android\": {\"banner\": \"ca");
    Start();
    MobileAds::Network().settings().loadDelaySeconds = 0;
    RewardedAd ad(AccountSettings{}.androidAdUnits.oneMoreChance);
    ad.LoadAd({});
    Step();
    EXPECT_TRUE(ad.IsLoaded());
    // Exactly one: a damaged file has to be reported, unlike a missing one, although the ad loads
    // just the same.
    EXPECT_EQ(Warnings(), 1);
}

}  // namespace
