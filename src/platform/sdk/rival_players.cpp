/*
 * Supplies a fixed table, built anew on each call. Rows run from the highest score down with ranks
 * written by hand, so a changed score or an added row may mean renumbering.
 */
#include "platform/sdk/rival_players.h"

namespace engine::sdk {

std::vector<LeaderboardRow> RivalPlayers() {
    return {
        {"rival-01", "Ada Quickturn", 1'840'000, 1, true},
        {"rival-02", "Bora Swerve", 1'215'000, 2, true},
        {"rival-03", "Cleo Lanehop", 960'000, 3, true},
        {"rival-04", "Deniz Drift", 702'500, 4, true},
        {"rival-05", "Emil Overtake", 455'000, 5, true},
        {"rival-06", "Fatma Slipstream", 318'000, 6, false},
        {"rival-07", "Gus Roadrunner", 164'200, 7, true},
        {"rival-08", "Hana Sunday", 52'000, 8, true},
    };
}

}  // namespace engine::sdk
