// The stand-in advertising network: keeps the network-wide options, initialises with the
// adapters' states, answers ad loads after a delay (filled or not), and shows full-screen
// ads as a card with a countdown and a close control, and banners as strips. Every answer
// goes through the answer queue or the dispatcher. Game code reaches it through MobileAds
// and the ad objects; the window reads screen() and closes through CloseFullScreenAd.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/account_source.h"
#include "platform/sdk/ad_network_settings.h"
#include "platform/sdk/ad_records.h"
#include "platform/sdk/ad_request.h"
#include "platform/sdk/ad_screen.h"
#include "platform/sdk/reward_token.h"

namespace engine::sdk {

class AnswerQueue;

class AdNetwork {
  public:
    struct LoadOutcome {
        bool filled = false;
        AdError error;  // when not filled
    };
    enum class ShowNoticeKind { Opening, FailedToShow, EarnedReward, Closed, LeavingApplication };
    struct ShowNotice {
        ShowNoticeKind kind = ShowNoticeKind::Opening;
        Reward reward;  // EarnedReward
        AdError error;  // FailedToShow
    };
    using LoadAnswer = std::function<void(const LoadOutcome&)>;
    using ShowListener = std::function<void(const ShowNotice&)>;

    // What was asked of the network, for tests and traces.
    struct LoadRecord {
        AdFormat format = AdFormat::Banner;
        std::string unitId;
        AdRequest request;
        RequestConfiguration configuration;  // in force when the load was asked for
    };

    AdNetwork(AnswerQueue& answers, AccountSource& account, AdNetworkSettings settings);
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    AdNetworkSettings& settings() { return settings_; }

    // Network-wide, as MobileAds passes them on.
    void SetiOSAppPauseOnBackground(bool pause) { iosPauseOnBackground_ = pause; }
    bool iOSAppPauseOnBackground() const { return iosPauseOnBackground_; }
    const RequestConfiguration& requestConfiguration() const { return configuration_; }
    void SetRequestConfiguration(const RequestConfiguration& c) { configuration_ = c; }
    // Answers once per call, on a later frame, with every adapter's state.
    void Initialize(std::function<void(const AdapterStatusMap&)> onComplete);

    // For the ad objects.
    void Load(AdFormat format, const std::string& unitId, const AdRequest& request,
              LoadAnswer answer);
    void Show(AdFormat format, const std::string& unitId, ShowListener listener);
    void PlaceBanner(BannerStrip strip);  // replaces the strip of the same banner
    void RemoveBanner(std::uint64_t bannerId);

    // For the window, and for tests acting as the player.
    const AdScreen& screen() const { return screen_; }
    // The close control; false when no full-screen ad shows or it has no close control yet.
    bool CloseFullScreenAd();
    // A tap on the ad itself: the player leaves for the advertiser (interstitials tell it).
    bool ClickFullScreenAd();

    const std::vector<LoadRecord>& loads() const { return loads_; }

    // Each reward is signed for the game's server (reward_token.h) with the ride under way,
    // as the ride's recorder tells it (none: no ride, the reward goes unsigned), and the
    // signed-in player, as the game services tell it.
    using RideStamper = std::function<std::optional<RideStamp>()>;
    void StampRidesWith(RideStamper stamper) { stamper_ = std::move(stamper); }
    void PlayerIdFrom(std::function<std::string()> playerId) { playerId_ = std::move(playerId); }
    struct Grant {
        std::string unitId;
        std::optional<RewardToken> token;
    };
    // Every reward granted, in order: the score report takes the last one's token, and the
    // server's replay finds in which frame its doubling came.
    const std::vector<Grant>& grants() const { return grants_; }

    // Runs the countdown on real time and lets the viewer act; the engine calls it each frame.
    void Advance();

  private:
    // Brings the countdown up to real time; the reward comes the moment it runs out.
    void Tick();
    void Notify(ShowNotice notice);
    std::optional<RewardToken> Sign(const std::string& unitId);

    AnswerQueue& answers_;
    AccountSource& account_;
    AdNetworkSettings settings_;
    bool iosPauseOnBackground_ = false;
    RequestConfiguration configuration_;
    AdScreen screen_;
    ShowListener showing_;  // of the full-screen ad on screen
    double shownAt_ = 0;
    double countdown_ = 0;  // of the ad on screen, as the settings were when it showed
    std::vector<LoadRecord> loads_;
    RideStamper stamper_;
    std::function<std::string()> playerId_;
    std::vector<Grant> grants_;
};

}  // namespace engine::sdk
