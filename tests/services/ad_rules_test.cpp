// The audience rules by the stored age: the content rating and the under-age tag set once at
// start-up, the child-directed tag worked out for every request from the age stored then; and
// the account's unit identifiers the service asks for.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ad_service_fixture.h"
#include "platform/sdk/ad_request.h"

namespace {

using ad_service_testing::AdManager;
using ad_service_testing::AdServiceTest;
using ad_service_testing::AllUnits;
using ad_service_testing::Unit;
using engine::sdk::MaxAdContentRating;
using engine::sdk::RequestConfiguration;
using engine::sdk::TagForUnderAgeOfConsent;

struct AgeCase {
    int age;  // stored; -1: never stored
    MaxAdContentRating rating;
    TagForUnderAgeOfConsent underAge;
    bool childDirected;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row as "age 12" instead
// of a dump of the object's bytes, so it has to stay in the same namespace as AgeCase.
void PrintTo(const AgeCase& c, std::ostream* os) {
    *os << "age " << c.age;
}

class AgeRules : public AdServiceTest, public testing::WithParamInterface<AgeCase> {};

// Asks the service's static functions directly, with no scene authored and no frame run; the next
// test checks the same table through a whole start-up.
TEST_P(AgeRules, GiveTheRatingAndTagsOfTheTable) {
    const AgeCase& c = GetParam();
    // The two functions take an age, not the store, so the never-stored row is put to them as 0:
    // -1 becomes 0 and must give G and True, just as the row for 0 does.
    const int age = c.age < 0 ? 0 : c.age;
    EXPECT_EQ(AdManager::GetMaxAdContentRating(age), c.rating);
    EXPECT_EQ(AdManager::GetTagForUnderAgeOfConsent(age), c.underAge);
    // For -1 nothing is written, so the request is built from a store without the key and must
    // still come out child-directed.
    if (c.age >= 0) engine::Prefs::SetInt(beetle::AgeVerifier::UserAgeKey, c.age);
    EXPECT_EQ(AdManager::BuildAdRequest().tagForChildDirectedTreatment, c.childDirected);
}

// StartUp leaves the age unstored for the -1 row, then runs the start-up frame and the one in
// which the loads are answered.
TEST_P(AgeRules, ReachTheNetworkAtStartUpAndWithEveryFirstLoad) {
    const AgeCase& c = GetParam();
    StartUp(c.age);
    const RequestConfiguration expected{c.rating, c.underAge};
    EXPECT_EQ(network().requestConfiguration(), expected);
    // Must be fatal and come before the loop: with no loads recorded, the loop would check nothing
    // and pass.
    ASSERT_EQ(network().loads().size(), 4u);
    for (const auto& load : network().loads()) {
        // Compares the configuration recorded with the load, not the network's current one, so a
        // rating set only after the first load would fail here.
        EXPECT_EQ(load.configuration, expected) << load.unitId;
        EXPECT_EQ(load.request.tagForChildDirectedTreatment, c.childDirected) << load.unitId;
    }
}

// The rows stand on both sides of every step: the rating changes between 6 and 7, 11 and 12, and
// 15 and 16, while both tags flip between 12 and 13. Age 12 is therefore rated T but still tagged,
// and 13 keeps T with both tags off.
INSTANTIATE_TEST_SUITE_P(
    Ages, AgeRules,
    testing::Values(AgeCase{-1, MaxAdContentRating::G, TagForUnderAgeOfConsent::True, true},
                    AgeCase{0, MaxAdContentRating::G, TagForUnderAgeOfConsent::True, true},
                    AgeCase{6, MaxAdContentRating::G, TagForUnderAgeOfConsent::True, true},
                    AgeCase{7, MaxAdContentRating::PG, TagForUnderAgeOfConsent::True, true},
                    AgeCase{11, MaxAdContentRating::PG, TagForUnderAgeOfConsent::True, true},
                    AgeCase{12, MaxAdContentRating::T, TagForUnderAgeOfConsent::True, true},
                    AgeCase{13, MaxAdContentRating::T, TagForUnderAgeOfConsent::False, false},
                    AgeCase{15, MaxAdContentRating::T, TagForUnderAgeOfConsent::False, false},
                    AgeCase{16, MaxAdContentRating::MA, TagForUnderAgeOfConsent::False, false},
                    AgeCase{99, MaxAdContentRating::MA, TagForUnderAgeOfConsent::False, false}),
    [](const testing::TestParamInfo<AgeCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so -1 needs a
        // word of its own; "Age-1" would be refused.
        return info.param.age < 0 ? std::string("NeverStored")
                                  : "Age" + std::to_string(info.param.age);
    });

// The network first holds the opposite of what age 8 calls for, MA and False, so PG and True can
// only have come from start-up.
TEST_F(AdServiceTest, StartUpSetsBothValuesFromTheAgeWhateverTheNetworkHeld) {
    network().SetRequestConfiguration({MaxAdContentRating::MA, TagForUnderAgeOfConsent::False});
    StartUp(8);
    EXPECT_EQ(network().requestConfiguration(),
              (RequestConfiguration{MaxAdContentRating::PG, TagForUnderAgeOfConsent::True}));
}

// An age entered after start-up changes the child-directed tag of the next request, while the
// rating and the under-age tag stay as start-up set them.
TEST_F(AdServiceTest, TheChildDirectedTagFollowsTheAgeStoredAtEachRequest) {
    struct Case {
        int atStart;
        int later;
        RequestConfiguration configuration;
    };
    // The two rows cross the limit of 13 in opposite directions: 20 then 8 turns the
    // child-directed tag on under an MA configuration, 0 then 30 turns it off under a G one.
    const Case cases[] = {
        {20, 8, {MaxAdContentRating::MA, TagForUnderAgeOfConsent::False}},
        {0, 30, {MaxAdContentRating::G, TagForUnderAgeOfConsent::True}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.atStart << " then " << c.later);
        // Each row needs a fresh fixture, since the count of two loads further down includes the
        // one from start-up.
        Recreate({});
        // Set after Recreate and before StartUp, so that this row's loads and its ad run without
        // delay and the ad can open, close and be replaced within a few frames.
        network().settings().loadDelaySeconds = 0;
        network().settings().countdownSeconds = 0;
        StartUp(c.atStart);
        ASSERT_EQ(network().loads().back().request.tagForChildDirectedTreatment, c.atStart < 13);

        // Written after the first loads and before the ad closes, so only the reload can see the
        // new age.
        engine::Prefs::SetInt(beetle::AgeVerifier::UserAgeKey, c.later);
        // The between-games ad plays, and its close loads the next one.
        ads().ShowAd(Unit::LevelFinished);
        Step(2);
        // One load from start-up and one from the close. Being fatal, it also ensures that the
        // last record read below is the reload.
        ASSERT_EQ(LoadsOf(Unit::LevelFinished), 2);
        const auto& reload = network().loads().back();
        EXPECT_EQ(reload.unitId, ad_service_testing::IdOf(Unit::LevelFinished));
        EXPECT_EQ(reload.request.tagForChildDirectedTreatment, c.later < 13);
        EXPECT_EQ(reload.configuration, c.configuration);
        EXPECT_EQ(network().requestConfiguration(), c.configuration);
    }
}

// The account's identifiers, never the code's: the service asks for what the settings say.
class AdUnitIds : public AdServiceTest {
  protected:
    // The settings have to be in place before a test calls StartUp, because the first loads
    // already carry the identifiers.
    AdUnitIds() {
        engine::sdk::SdkSetup setup;
        engine::sdk::AccountSettings account;
        account.androidAdUnits = {"acct/banner", "acct/between-games", "acct/double",
                                  "acct/one-more"};
        // Differs from the Android list in every position, so an identifier taken from the wrong
        // platform's list cannot pass.
        account.iosAdUnits = {"ios/banner", "ios/between-games", "ios/rewarded", "ios/rewarded"};
        setup.account = account;
        setup.ads.loadDelaySeconds = 0;
        UseSdk(std::move(setup));
    }
};

TEST_F(AdUnitIds, EachUnitHasTheAccountsIdentifierAndNoUnitHasNone) {
    const std::pair<Unit, const char*> cases[] = {
        {Unit::Banner, "acct/banner"},         {Unit::LevelFinished, "acct/between-games"},
        {Unit::DoubleTheScore, "acct/double"}, {Unit::OneMoreChance, "acct/one-more"},
        {static_cast<Unit>(4), "unknown"},     {static_cast<Unit>(-1), "unknown"},
    };
    for (const auto& [unit, id] : cases)
        EXPECT_EQ(AdManager::GetPlatformSpecificAdUnitId(unit), id) << static_cast<int>(unit);
}

// Start-up's order is not that of the enumerators: the one-more-chance ad is asked for before the
// score doubler, and the interstitial comes last.
TEST_F(AdUnitIds, StartUpLoadsTheFourUnitsInOrderWithTheirIdentifiers) {
    StartUp();
    using engine::sdk::AdFormat;
    const std::pair<AdFormat, const char*> expected[] = {
        {AdFormat::Banner, "acct/banner"},
        {AdFormat::Rewarded, "acct/one-more"},
        {AdFormat::Rewarded, "acct/double"},
        {AdFormat::Interstitial, "acct/between-games"},
    };
    const auto& loads = network().loads();
    // Keeps the index within the four expected entries; a fifth load would otherwise read past the
    // array.
    ASSERT_EQ(loads.size(), 4u);
    for (std::size_t i = 0; i < loads.size(); ++i) {
        EXPECT_EQ(loads[i].format, expected[i].first) << i;
        EXPECT_EQ(loads[i].unitId, expected[i].second) << i;
    }
    for (const Unit unit : AllUnits)
        EXPECT_NE(StateOf(unit), beetle::AdState::None) << static_cast<int>(unit);
}

}  // namespace
