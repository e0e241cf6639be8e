// What the ad network shows, as state: the full-screen ad with its countdown and close
// control, and the banner strips. A renderer draws it and input closes it through the
// network; nothing here draws or reads input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ad_records.h"
#include "platform/sdk/ad_size.h"

namespace engine::sdk {

struct FullScreenAdCard {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    double countdownSeconds = 0;  // the whole countdown, as it was when the ad showed
    double secondsLeft = 0;       // of the countdown, in real time
    bool closeAvailable = false;  // the close control is there
    bool rewardEarned = false;    // a rewarded ad: its countdown ran out while it showed
};

struct BannerStrip {
    std::uint64_t bannerId = 0;  // the banner view it belongs to
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
};

struct AdScreen {
    std::optional<FullScreenAdCard> fullScreen;
    std::vector<BannerStrip> banners;  // in the order they were loaded
};

}  // namespace engine::sdk
