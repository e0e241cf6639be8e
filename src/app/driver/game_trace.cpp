/*
 * Supplies the callbacks that fill a trace frame with the ride's values. They capture nothing and
 * look their objects up anew on each call, so a change of scene leaves no stale pointer behind. A
 * missing object leaves its keys out of the frame, which keeps "not there" apart from a real zero.
 * GameTraceProviders joins these callbacks with those for popups, scenes, ads and the leaderboard.
 */
#include "app/driver/game_trace.h"

#include "app/driver/ads_trace.h"
#include "app/driver/leaderboard_trace.h"
#include "app/driver/popup_trace.h"
#include "app/driver/scene_trace.h"
#include "app/driver/trace_number.h"
#include "input/swipe_manager.h"
#include "platform/core/engine.h"
#include "ride/beetle_controller.h"
#include "ride/level_manager.h"
#include "ride/moveable.h"
#include "ride/point_manager.h"
#include "ride/progress_checker.h"
#include "ride/time_manager.h"

namespace beetle {

void AddSwipeTrace(TraceProviders& providers) {
    providers.Add("swipe", [](engine::json::Value& frame) {
        // The direction is static and can be read without a manager, so the instance check is what
        // keeps the key out when there is no detector.
        if (SwipeManager::Instance()) frame["swipe"] = SwipeName(SwipeManager::lastDirection());
    });
}

void AddRideTrace(TraceProviders& providers) {
    providers.Add("ride", [](engine::json::Value& frame) {
        // An existing car is enough here, while LookAtRoad also requires it to be active and
        // enabled.
        BeetleController* car = BeetleController::Instance().get();
        if (!car) return;
        const engine::Vec3 p = car->transform().position();
        frame["way"] = car->GetCurrentWayIndex();
        frame["x"] = TraceNumber(p.x);
        frame["y"] = TraceNumber(p.y);
        frame["speed"] = TraceNumber(car->GetBeetleSpeed());
        // Counts objects whose class is exactly Moveable, without LookAtRoad's filters for
        // velocity, name and way, so the number can exceed that of the enemy cars.
        frame["roadObjects"] = engine::Engine::Current().FindObjectsOfExactType<Moveable>().size();
    });
}

void AddLevelTrace(TraceProviders& providers) {
    providers.Add("level", [](engine::json::Value& frame) {
        if (const LevelManager* levels = LevelManager::Instance().get()) {
            frame["level"] = levels->GetCurrentLevel();
            frame["terrain"] = levels->GetTerrainNumber();
            frame["sky"] = levels->GetSkyNumber();
            // The label is the text on display and the level above is the value held, so a trace
            // can show the two differing.
            if (levels->levelNumber) frame["levelLabel"] = levels->levelNumber->text;
        }
        // Looked up apart from the level manager, so the progress is traced even when that manager
        // does not exist.
        if (const auto* bar = engine::Engine::Current().FindObjectOfType<ProgressChecker>())
            frame["progress"] = TraceNumber(bar->GetProgress());
    });
    providers.Add("timer", [](engine::json::Value& frame) {
        const TimeManager* timer = TimeManager::Instance().get();
        if (!timer) return;
        frame["remaining"] = TraceNumber(timer->GetRemainingTime());
        frame["bonus"] = TraceNumber(timer->GetTotalBonus());
        frame["counting"] = timer->IsCounting();
    });
    providers.Add("points", [](engine::json::Value& frame) {
        const PointManager* points = PointManager::Instance().get();
        if (!points) return;
        frame["points"] = points->GetPoints();
        frame["multiplier"] = points->GetMultiplier();
        // Created as an object from the start, so a ride without entries is traced as an empty
        // object and not as null.
        engine::json::Value diamonds = engine::json::Value::Object();
        for (const auto& [type, count] : points->GetMultipliers())
            diamonds[CollectibleTypeName(type)] = count;
        frame["diamonds"] = std::move(diamonds);
    });
}

// Callers get just the providers added here, so a new subsystem's keys need their own call in this
// list.
TraceProviders GameTraceProviders() {
    TraceProviders providers;
    AddSwipeTrace(providers);
    AddRideTrace(providers);
    AddLevelTrace(providers);
    AddPopupTrace(providers);
    AddSceneTrace(providers);
    AddAdsTrace(providers);
    AddLeaderboardTrace(providers);
    return providers;
}

}  // namespace beetle
