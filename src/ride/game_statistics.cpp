/*
 * Adds up stay times per way in the preferences and turns them into sorted shares of the total.
 */
#include "ride/game_statistics.h"

#include "platform/store/pref_store.h"

namespace beetle {

std::string GameStatistics::GetWayStayTimePrefKey(int way) {
    return std::to_string(way) + "_stayTime";
}

void GameStatistics::IncreaseWayStayTimeBy(int way, float seconds) {
    // An unknown way is dropped here, so no key outside the four is ever written.
    if (way < 0 || way >= WayCount) return;
    const std::string key = GetWayStayTimePrefKey(way);
    engine::Prefs::SetFloat(key, engine::Prefs::GetFloat(key) + seconds);
}

std::array<float, GameStatistics::WayCount> GameStatistics::GetWayStayTimes() {
    std::array<float, WayCount> times{};
    for (int way = 0; way < WayCount; ++way)
        times[static_cast<std::size_t>(way)] = engine::Prefs::GetFloat(GetWayStayTimePrefKey(way));
    return times;
}

WeightedList GameStatistics::GetFavoriteWayFrequency() {
    const std::array<float, WayCount> times = GetWayStayTimes();
    float sum = 0;
    for (const float t : times)
        sum += t;
    WeightedList ways;
    for (int way = 0; way < WayCount; ++way) {
        const float t = times[static_cast<std::size_t>(way)];
        // Times of 10, 30, 40 and 20 s give 0.1, 0.3, 0.4 and 0.2, sorted as ways 0, 3, 1, 2; the
        // test avoids dividing by a zero sum.
        ways.push_back({way, sum > 0 ? t / sum : 0});
    }
    return SortedByWeight(std::move(ways));
}

}  // namespace beetle
