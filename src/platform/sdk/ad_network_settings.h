// How the stand-in ad network behaves: a struct the game, a test or the command line sets.
// The defaults give a network whose adapters are ready, that fills every request after a
// second, and whose viewer watches each full-screen ad to the end and then closes it.
#pragma once

#include <string>
#include <vector>

namespace engine::sdk {

// Who deals with a full-screen ad once it shows.
enum class AdViewer {
    WatchesToEnd,  // waits out the countdown (earning a reward) and closes as soon as allowed
    ClosesEarly,   // closes as soon as a close control is there (a rewarded ad: at once)
    Person,        // nobody automatic: the window's close control or a test closes it
};

struct AdNetworkSettings {
    std::vector<std::string> adapters{"HouseAds", "TestMediation"};
    bool adaptersReady = true;
    bool fill = true;
    double loadDelaySeconds = 1.0;
    bool failToShow = false;
    AdViewer viewer = AdViewer::WatchesToEnd;
    // How long a full-screen ad runs before its reward (rewarded) or its close (interstitial).
    double countdownSeconds = 5.0;
    std::string rewardType = "reward";
    double rewardAmount = 1;
};

}  // namespace engine::sdk
