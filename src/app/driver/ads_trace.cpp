/*
 * Writes an "ads" object into a trace frame, giving four ad units a state word each. The provider
 * looks the manager up again on each call, so it can be added before a manager exists.
 */
#include "app/driver/ads_trace.h"

#include "services/ad_manager.h"

namespace beetle {

const char* AdStateName(AdState state) {
    switch (state) {
        case AdState::None:
            return "none";
        case AdState::Loading:
            return "loading";
        case AdState::Loaded:
            return "loaded";
        case AdState::Showing:
            return "showing";
    }
    // Reached only by a value outside the four enumerators.
    return "none";
}

void AddAdsTrace(TraceProviders& providers) {
    providers.Add("ads", [](engine::json::Value& frame) {
        const AdManager* ads = AdManager::Instance().get();
        // Without a manager the frame gets no "ads" key at all, rather than an empty object.
        if (!ads) return;
        using Unit = AdManager::AdUnit;
        engine::json::Value units = engine::json::Value::Object();
        for (const auto& [unit, name] :
             {std::pair{Unit::Banner, "Banner"}, std::pair{Unit::LevelFinished, "LevelFinished"},
              std::pair{Unit::DoubleTheScore, "DoubleTheScore"},
              std::pair{Unit::OneMoreChance, "OneMoreChance"}})
            units[name] = AdStateName(ads->UnitState(unit));
        frame["ads"] = std::move(units);
    });
}

}  // namespace beetle
