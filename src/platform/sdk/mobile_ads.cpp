/*
 * Passes the network-wide ad calls to the ad network of the current engine's hub. Network() looks
 * it up on each call and no state is kept here, so settings belong to that engine's network and
 * not to the process.
 */
#include "platform/sdk/mobile_ads.h"

#include "platform/core/engine.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/sdk_hub.h"

namespace engine::sdk {

AdNetwork& MobileAds::Network() {
    return Engine::Current().sdk().ads();
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
    Network().SetiOSAppPauseOnBackground(pause);
}

RequestConfiguration MobileAds::GetRequestConfiguration() {
    return Network().requestConfiguration();
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    Network().SetRequestConfiguration(configuration);
}

void MobileAds::Initialize(std::function<void(const AdapterStatusMap&)> onComplete) {
    Network().Initialize(std::move(onComplete));
}

}  // namespace engine::sdk
