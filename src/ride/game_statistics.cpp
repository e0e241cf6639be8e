#include "ride/game_statistics.h"

#include "platform/store/pref_store.h"

namespace beetle {

std::string GameStatistics::StayTimeKey(int way) {
    return std::to_string(way) + "_stayTime";
}

void GameStatistics::IncreaseWayStayTimeBy(int way, float seconds) {
    if (way < 0 || way >= WayCount) return;
    const std::string key = StayTimeKey(way);
    engine::Prefs::SetFloat(key, engine::Prefs::GetFloat(key) + seconds);
}

std::array<float, GameStatistics::WayCount> GameStatistics::GetWayStayTimes() {
    std::array<float, WayCount> times{};
    for (int way = 0; way < WayCount; ++way)
        times[static_cast<std::size_t>(way)] = engine::Prefs::GetFloat(StayTimeKey(way));
    return times;
}

}  // namespace beetle
