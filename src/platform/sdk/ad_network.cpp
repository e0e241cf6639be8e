/*
 * Plays an ad network in memory. Loads are answered through the answer queue, while a shown ad is
 * a card in screen_ whose listener, start time and countdown Show sets along with it. Advance has
 * Tick work out the time left and grant the reward, then lets the configured viewer close the
 * card. Listeners are told through posted notices, not called directly.
 */
#include "platform/sdk/ad_network.h"

#include <algorithm>
#include <utility>

#include "platform/sdk/answer_queue.h"

namespace engine::sdk {

AdNetwork::AdNetwork(AnswerQueue& answers, AccountSource& account, AdNetworkSettings settings)
    : answers_(answers), account_(account), settings_(std::move(settings)) {}

void AdNetwork::Initialize(std::function<void(const AdapterStatusMap&)> onComplete) {
    AdapterStatusMap status;
    for (const auto& name : settings_.adapters)
        status[name] = settings_.adaptersReady
                           ? AdapterStatus{AdapterState::Ready, "Ready"}
                           : AdapterStatus{AdapterState::NotReady, "Timed out while starting"};
    answers_.Schedule(0, [onComplete = std::move(onComplete), status = std::move(status)] {
        onComplete(status);
    });
}

void AdNetwork::Load(AdFormat format, const std::string& unitId, const AdRequest& request,
                     LoadAnswer answer) {
    loads_.push_back({format, unitId, request, configuration_});
    LoadOutcome outcome;
    // The unit is checked before fill, so an unknown one gives InvalidRequest even with fill off.
    // The first load may also read the settings file here.
    if (!account_.Get().IsAdUnit(unitId))
        outcome.error = {AdErrorCode::InvalidRequest, "Unknown ad unit."};
    else if (!settings_.fill)
        outcome.error = {AdErrorCode::NoFill, "No fill."};
    else
        outcome.filled = true;
    answers_.Schedule(
        settings_.loadDelaySeconds,
        [answer = std::move(answer), outcome = std::move(outcome)] { answer(outcome); });
}

void AdNetwork::Show(AdFormat format, const std::string& unitId, ShowListener listener) {
    // An ad already on screen keeps its card, listener and timing; only the new listener hears of
    // the failure.
    if (settings_.failToShow || screen_.fullScreen) {
        const char* why = screen_.fullScreen ? "Another ad is showing." : "The ad failed to show.";
        // The pointer in why refers to a string literal, so it is still valid when the answer
        // runs.
        answers_.Post([listener = std::move(listener), why] {
            listener({ShowNoticeKind::FailedToShow, {}, {AdErrorCode::ShowFailed, why}});
        });
        return;
    }
    FullScreenAdCard card;
    card.format = format;
    card.unitId = unitId;
    // A negative setting becomes 0, so the first Tick finds the countdown over.
    countdown_ = std::max(settings_.countdownSeconds, 0.0);
    card.countdownSeconds = countdown_;
    card.secondsLeft = countdown_;
    // A rewarded ad can always be left, at the price of its reward; an interstitial only
    // once its countdown is over.
    card.closeAvailable = format == AdFormat::Rewarded;
    screen_.fullScreen = std::move(card);
    showing_ = std::move(listener);
    shownAt_ = answers_.now();
    Notify({ShowNoticeKind::Opening, {}, {}});
}

void AdNetwork::PlaceBanner(BannerStrip strip) {
    for (auto& b : screen_.banners)
        if (b.bannerId == strip.bannerId) {
            // Replaced in place, the strip keeps its position in the list.
            b = std::move(strip);
            return;
        }
    screen_.banners.push_back(std::move(strip));
}

void AdNetwork::RemoveBanner(std::uint64_t bannerId) {
    std::erase_if(screen_.banners,
                  [bannerId](const BannerStrip& b) { return b.bannerId == bannerId; });
}

bool AdNetwork::CloseFullScreenAd() {
    // A countdown that ran out since the last frame earns its reward before the close.
    Tick();
    if (!screen_.fullScreen || !screen_.fullScreen->closeAvailable) return false;
    screen_.fullScreen.reset();
    // The close is the last word of this showing: the listener goes with the card.
    Notify({ShowNoticeKind::Closed, {}, {}});
    // Cleared only after Notify has copied it; the other way round, an empty function would be
    // posted and throw when called.
    showing_ = nullptr;
    return true;
}

bool AdNetwork::ClickFullScreenAd() {
    if (!screen_.fullScreen) return false;
    Notify({ShowNoticeKind::LeavingApplication, {}, {}});
    return true;
}

void AdNetwork::Notify(ShowNotice notice) {
    answers_.Post([listener = showing_, notice = std::move(notice)] { listener(notice); });
}

std::optional<RewardToken> AdNetwork::Sign(const std::string& unitId) {
    // Without a stamper or a ride there is no token, but Tick still records the grant and sends
    // the reward.
    const std::optional<RideStamp> ride = stamper_ ? stamper_() : std::nullopt;
    if (!ride) return std::nullopt;
    const std::string player = playerId_ ? playerId_() : std::string();
    return RewardToken{unitId, ride->frames,
                       SignReward(account_.Get().rewardSigningKey, unitId, player, ride->rideHash)};
}

void AdNetwork::Tick() {
    if (!screen_.fullScreen) return;
    FullScreenAdCard& card = *screen_.fullScreen;
    const double shown = answers_.now() - shownAt_;
    // Worked out afresh from the start time, so uneven frames add no drift: a countdown of 5
    // leaves 1.8 after 3.2 seconds and 0 after 6.
    card.secondsLeft = std::max(0.0, countdown_ - shown);
    if (card.secondsLeft <= 0) {
        card.closeAvailable = true;
        // Once per showing, and always before this showing's close, which comes later in the
        // same queue.
        if (card.format == AdFormat::Rewarded && !card.rewardEarned) {
            card.rewardEarned = true;
            // Recorded before the notice is posted, so the listener already finds its grant in
            // grants().
            grants_.push_back({card.unitId, Sign(card.unitId)});
            Notify(
                {ShowNoticeKind::EarnedReward, {settings_.rewardType, settings_.rewardAmount}, {}});
        }
    }
}

void AdNetwork::Advance() {
    Tick();
    if (!screen_.fullScreen) return;
    switch (settings_.viewer) {
        case AdViewer::WatchesToEnd:
            // Tick has just made the close available in this same frame, so the close goes
            // through.
            if (screen_.fullScreen->secondsLeft <= 0) CloseFullScreenAd();
            break;
        case AdViewer::ClosesEarly:
            // An interstitial refuses this each frame until its countdown ends; a rewarded ad
            // closes at once, without its reward if time is left.
            CloseFullScreenAd();
            break;
        case AdViewer::Person:
            break;
    }
}

}  // namespace engine::sdk
