// The ad service as the scenes author it, over the stand-in ad network (loads answer in the
// next frame, ads run a one-second countdown and the viewer watches them to the end, unless a
// test says otherwise), with the popups it serves: the loading notice, the one-more-chance
// offer and the result screen. Tests only.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "content/ad_manager_object.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/ad_fixture.h"
#include "platform/store/pref_store.h"
#include "popups/one_more_chance_popup.h"
#include "popups/reward_loading_popup.h"
#include "popups/time_is_up_popup.h"
#include "ride/diamond_counts.h"
#include "ride/level_manager.h"
#include "ride/point_manager.h"
#include "ride/time_manager.h"
#include "scenes/age_verifier.h"
#include "scenes/dynamic_sound_manager.h"
#include "services/ad_manager.h"
#include "support/manager_parts.h"
#include "support/popup_fixture.h"

namespace ad_service_testing {

using beetle::AdManager;
using beetle::AdState;
using Unit = AdManager::AdUnit;

inline constexpr Unit AllUnits[] = {Unit::Banner, Unit::LevelFinished, Unit::DoubleTheScore,
                                    Unit::OneMoreChance};

// The account's identifier of a unit, as the service asks the network for it.
inline std::string IdOf(Unit unit) {
    const engine::sdk::AdUnitIds& ids = testing_support::Units;
    switch (unit) {
        case Unit::Banner:
            return ids.banner;
        case Unit::LevelFinished:
            return ids.levelFinished;
        case Unit::DoubleTheScore:
            return ids.doubleTheScore;
        case Unit::OneMoreChance:
            return ids.oneMoreChance;
    }
    return "unknown";
}

class AdServiceTest : public testing_support::AdTest {
  protected:
    AdServiceTest() { network().settings().countdownSeconds = 1; }
    ~AdServiceTest() override { engine_.reset(); }

    // Stores the age (none at all when negative), authors the service and the popups and
    // runs the frame in which the service starts up; the network answers in the next one.
    void Author(int age = 20) {
        if (age >= 0) engine::Prefs::SetInt(beetle::AgeVerifier::UserAgeKey, age);
        beetle::AddAdManager(scene());
        // What the offer and the result screen reach in the ride: its level, timer and points,
        // a car standing still, its sound and hum.
        engine::GameObject& ride = scene().CreateObject("Ride");
        auto& levels = ride.AddComponent<beetle::LevelManager>();
        testing_support::AuthorLevelParts(scene(), levels);
        testing_support::AuthorCountdown(scene(), ride.AddComponent<beetle::TimeManager>());
        testing_support::AuthorScorePanel(scene(), ride.AddComponent<beetle::PointManager>());
        scene().CreateObject("Beetle").AddComponent<testing_support::StillCar>();
        auto& sound = ride.AddComponent<beetle::DynamicSoundManager>();
        sound.effectSource = &ride.AddComponent<engine::AudioSource>();
        testing_support::AuthorEngineHum(scene());  // the offer's reward starts it again
        loading = &testing_support::MakePopup<beetle::RewardLoadingPopup>(scene(), "Loading");
        offer = &testing_support::MakePopup<beetle::OneMoreChancePopup>(scene(), "Offer");
        result = &testing_support::MakePopup<beetle::TimeIsUpPopup>(scene(), "Result");
        levels.oneMoreChancePopup = offer;
        levels.timeIsUpPopup = result;
        Step();
        ads().RefreshPopupReference();
    }
    // Authored, started, and every first load answered.
    void StartUp(int age = 20) {
        Author(age);
        Step(2);
    }

    AdManager& ads() { return *AdManager::Instance(); }
    AdState StateOf(Unit unit) { return ads().UnitState(unit); }
    // Loads the network was asked for of this unit.
    int LoadsOf(Unit unit) {
        const auto& loads = network().loads();
        return static_cast<int>(std::count_if(
            loads.begin(), loads.end(), [unit](const auto& l) { return l.unitId == IdOf(unit); }));
    }
    bool AdOnScreen() { return network().screen().fullScreen.has_value(); }
    // The log's lines, warnings marked, in order.
    std::vector<std::string> LogLines() {
        std::vector<std::string> out;
        for (const engine::LogLine& line : engine().log().lines())
            out.push_back((line.level == engine::LogLevel::Warning ? "warning: " : "") + line.text);
        return out;
    }

    // The offer as the player meets it: open, its ring running, then continue pressed.
    void ContinueOnTheOffer() {
        offer->Show();
        Step();
        offer->ContinueClicked();
    }
    // The result screen open with a final score of 1000, as after a ride.
    void OpenTheResult() {
        result->ShowResult(100, 1000, 5000, 1, diamonds, false);
        Step();
    }

    beetle::RewardLoadingPopup* loading = nullptr;
    beetle::OneMoreChancePopup* offer = nullptr;
    beetle::TimeIsUpPopup* result = nullptr;
    beetle::DiamondCounts diamonds = beetle::DiamondCounts::ForDiamonds();  // the result's own
};

}  // namespace ad_service_testing
