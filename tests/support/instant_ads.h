// An ad network that answers a load in the next frame and whose ads play out at once: a
// rewarded ad shown pays its reward and closes in the frame after. Tests only.
#pragma once

#include "platform/sdk/ad_network.h"
#include "platform/sdk/mobile_ads.h"

namespace testing_support {

// For the current engine; loads asked for before this keep the delay they were given.
inline void UseInstantAds() {
    engine::sdk::AdNetworkSettings& ads = engine::sdk::MobileAds::Network().settings();
    ads.loadDelaySeconds = 0;
    ads.countdownSeconds = 0;
}

}  // namespace testing_support
