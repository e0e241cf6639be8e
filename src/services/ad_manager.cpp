/*
 * Brings up the ad network, fills one slot for each ad unit and answers requests to show them.
 * Start leads to StartNetwork, whose callback loads the units once the adapters are ready; from
 * then on ShowAd and the ads' own events drive further loads through LoadAd. Popups and ad events
 * meet in the slots: an empty slot means the unit was not loaded, and the event handlers tell
 * units apart by comparing the sender with them.
 */
#include "services/ad_manager.h"

#include "platform/core/authoring_check.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/shared_instance.h"
#include "platform/sdk/mobile_ads.h"
#include "platform/store/pref_store.h"
#include "popups/one_more_chance_popup.h"
#include "popups/reward_loading_popup.h"
#include "popups/time_is_up_popup.h"
#include "scenes/age_verifier.h"
#include "services/adapter_report.h"

namespace beetle {

engine::Ref<AdManager>& AdManager::Instance() {
    return engine::SharedInstance<AdManager>();
}

void AdManager::Awake() {
    // The first manager is only noted here and restarted in Start. Returning before the claim
    // leaves the shared instance as it is.
    if (startsTheLastingOneAgain && Instance() && Instance().get() != this) {
        _startsAgain = Instance();
        return;
    }
    if (!engine::ClaimInstance(Instance(), *this)) return;
    engine::DontDestroyOnLoad(gameObject());
}

void AdManager::Validate(engine::AuthoringCheck& check) const {
    check.Require(bannerWrapper, "bannerWrapper");
}

void AdManager::Start() {
    if (_startsAgain) {
        _startsAgain->StartAgain();
        engine::Destroy(gameObject());
        return;
    }
    StartNetwork();
}

void AdManager::StartAgain() {
    // Retire leaves each slot null, so UnitState answers None and ShowAd finds no ad for these
    // units until Initialized loads them again.
    Retire(_levelFinishedAd);
    Retire(_doubleTheScoreAd);
    Retire(_oneMoreChanceAd);
    bannerWrapper->DestroyAd();
    StartNetwork();
}

void AdManager::StartNetwork() {
    engine::sdk::MobileAds::SetiOSAppPauseOnBackground(true);
    // Set once for the whole run, with the age stored now (0 before the gate has been passed).
    const int age = engine::Prefs::GetInt(AgeVerifier::UserAgeKey, 0);
    engine::sdk::RequestConfiguration configuration =
        engine::sdk::MobileAds::GetRequestConfiguration();
    // The configuration goes in before Initialize, because the first loads start from its
    // callback. An age of 0 gives rating G and the under-age tag True; 13 gives T and False.
    configuration.maxAdContentRating = GetMaxAdContentRating(age);
    configuration.tagForUnderAgeOfConsent = GetTagForUnderAgeOfConsent(age);
    engine::sdk::MobileAds::SetRequestConfiguration(configuration);
    // The answer can come later, so the callback holds a Ref and tests it before the call.
    const engine::Ref<AdManager> self(*this);
    engine::sdk::MobileAds::Initialize([self](const engine::sdk::AdapterStatusMap& adapters) {
        if (self) self->InitializationComplete(adapters);
    });
}

void AdManager::Update() {
    _retired.clear();
}

void AdManager::InitializationComplete(const engine::sdk::AdapterStatusMap& adapters) {
    // With an adapter not ready, no ad of any unit loads in this run.
    if (ReportAdapters(adapters)) Initialized();
}

void AdManager::Initialized() {
    LoadAd(AdUnit::Banner);
    LoadAd(AdUnit::OneMoreChance);
    LoadAd(AdUnit::DoubleTheScore);
    LoadAd(AdUnit::LevelFinished);
}

template <typename Wrapper>
void AdManager::Retire(std::unique_ptr<Wrapper>& wrapper) {
    if (!wrapper) return;
    // Destroy is called now, but the object lives on in _retired until the next Update. OnAdClosed
    // reaches this through LoadAd while the wrapper is still raising its event, and freeing it
    // here would pull it from under that call.
    wrapper->Destroy();
    _retired.push_back(std::move(wrapper));
}

void AdManager::LoadAd(AdUnit adUnit) {
    const std::string id = GetPlatformSpecificAdUnitId(adUnit);
    switch (adUnit) {
        case AdUnit::Banner: {
            // The banner wrapper belongs to the scene and is used again, so it is torn down and
            // prepared anew where the other units get a new object.
            BannerWrapper& banner = *bannerWrapper;
            banner.DestroyAd();
            banner.Prepare(id, engine::sdk::AdPosition::Bottom);
            banner.LoadAd(BuildAdRequest());
            return;
        }
        case AdUnit::LevelFinished:
            Retire(_levelFinishedAd);
            // The slot is filled and the callbacks attached before the load starts, so that an
            // answer finds its handler and the handler recognises the sender.
            _levelFinishedAd = std::make_unique<BetterInterstitialAd>(id);
            CreateAdEventCallbacks(*_levelFinishedAd);
            _levelFinishedAd->LoadAd(BuildAdRequest());
            return;
        case AdUnit::DoubleTheScore:
        case AdUnit::OneMoreChance: {
            // A reference to the member itself, so that the new wrapper lands in the unit's own
            // slot.
            std::unique_ptr<BetterRewardedAd>& slot =
                adUnit == AdUnit::OneMoreChance ? _oneMoreChanceAd : _doubleTheScoreAd;
            Retire(slot);
            slot = std::make_unique<BetterRewardedAd>(id);
            CreateAdEventCallbacks(*slot);
            slot->LoadAd(BuildAdRequest());
            return;
        }
    }
}

void AdManager::ShowAd(AdUnit adUnit) {
    // Noted before any check, so requests that end up showing nothing are in the list too.
    _shownAds.push_back(adUnit);
    switch (adUnit) {
        case AdUnit::LevelFinished:
            // Until the network has started with every adapter ready there is nothing to show
            // or load.
            if (!_levelFinishedAd) return;
            if (_levelFinishedAd->IsLoaded()) {
                _levelFinishedAd->Show();
            } else {
                // This request shows nothing; the new ad is there for a later one.
                LoadAd(AdUnit::LevelFinished);
            }
            return;
        case AdUnit::DoubleTheScore:
        case AdUnit::OneMoreChance: {
            BetterRewardedAd* ad =
                (adUnit == AdUnit::OneMoreChance ? _oneMoreChanceAd : _doubleTheScoreAd).get();
            // No ad of this unit yet (the network has not started, or will not in this run):
            // nothing can show now, so the offer goes on at once.
            if (!ad) {
                LetTheOfferGoOn(adUnit);
                return;
            }
            if (ad->IsLoaded()) {
                ad->Show();
                return;
            }
            // Set before the load, as both outcomes read it: OnAdLoaded hides the notice only for
            // an ad with this flag, and OnAdFailedToLoad lets the offer go on only then. A load
            // already running is waited for, not started twice.
            ad->SetShowWhenLoaded(true);
            if (!ad->IsLoading()) ad->LoadAd(BuildAdRequest());
            if (rewardLoadingPopup) rewardLoadingPopup->Show();
            return;
        }
        case AdUnit::Banner:
            break;
    }
    engine::Log::Warning("Unknown ad unit type");
}

void AdManager::RefreshPopupReference() {
    // The handlers and ShowAd test these references before each use.
    rewardLoadingPopup = engine::FindObjectOfType<RewardLoadingPopup>();
    oneMoreChancePopup = engine::FindObjectOfType<OneMoreChancePopup>();
    timeIsUpPopup = engine::FindObjectOfType<TimeIsUpPopup>();
}

AdState AdManager::UnitState(AdUnit adUnit) const {
    switch (adUnit) {
        case AdUnit::Banner:
            return bannerWrapper->state();
        case AdUnit::LevelFinished:
            return _levelFinishedAd ? _levelFinishedAd->state() : AdState::None;
        case AdUnit::DoubleTheScore:
            return _doubleTheScoreAd ? _doubleTheScoreAd->state() : AdState::None;
        case AdUnit::OneMoreChance:
            return _oneMoreChanceAd ? _oneMoreChanceAd->state() : AdState::None;
    }
    return AdState::None;
}

}  // namespace beetle
