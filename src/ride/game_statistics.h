// Ride statistics kept in the preferences: how long the car has stayed in each way.
// Adds up only; it never saves (the ride's end does) and shows nothing.
#pragma once

#include <array>
#include <string>

namespace beetle {

class GameStatistics {
  public:
    static constexpr int WayCount = 4;

    // Adds seconds to the way's float pref "<way>_stayTime"; ways outside 0..3 are not kept.
    static void IncreaseWayStayTimeBy(int way, float seconds);
    // The stay time of each way, left to right.
    static std::array<float, WayCount> GetWayStayTimes();
    static std::string StayTimeKey(int way);
};

}  // namespace beetle
