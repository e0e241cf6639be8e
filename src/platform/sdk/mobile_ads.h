// The advertising SDK's network-wide calls, as game code makes them: the iOS pause option,
// the request configuration, initialisation. Reaches the current engine's stand-in network;
// the ad objects (BannerView, InterstitialAd, RewardedAd) go through it too.
#pragma once

#include <functional>

#include "platform/sdk/ad_records.h"
#include "platform/sdk/ad_request.h"

namespace engine::sdk {

class AdNetwork;

struct MobileAds {
    static void SetiOSAppPauseOnBackground(bool pause);
    static RequestConfiguration GetRequestConfiguration();
    // Applies to every later request.
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    // The callback runs once, on the frame loop's thread in a later frame.
    static void Initialize(std::function<void(const AdapterStatusMap&)> onComplete);
    // The stand-in itself: what shows (for the window), settings and records (for tests).
    static AdNetwork& Network();
};

}  // namespace engine::sdk
