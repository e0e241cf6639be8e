// Ride statistics kept in the preferences: how long the car has stayed in each way, over all
// rides, and the share of each way that biases the traffic. It never saves and shows nothing.
#pragma once

#include <array>
#include <string>

#include "ride/weighted_list.h"

namespace beetle {

class GameStatistics {
  public:
    static constexpr int WayCount = 4;

    // Adds seconds to the way's float pref "<way>_stayTime"; ways outside 0..3 are not kept.
    static void IncreaseWayStayTimeBy(int way, float seconds);
    // The stay time of each way, left to right.
    static std::array<float, WayCount> GetWayStayTimes();
    // (way, share of all stay time) for the four ways, least-driven first; equal shares keep
    // way order. With no time kept yet every share is 0.
    static WeightedList GetFavoriteWayFrequency();
    // The way's pref key, "<way>_stayTime" (a ride's recording keeps the four).
    static std::string GetWayStayTimePrefKey(int way);
};

}  // namespace beetle
