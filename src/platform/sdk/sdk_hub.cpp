/*
 * Owns the SDK services and connects them to the engine. The constructor hands them the same
 * answer queue and account; gameServicesProvider settles, on first use, whether the online or the
 * local game services answer, and ride events go to whichever it chose. JoinFrame hooks the hub
 * into the frame, where Advance moves the services on and then the queue.
 */
#include "platform/sdk/sdk_hub.h"

#include <utility>

#include "platform/core/frame_hooks.h"
#include "platform/sdk/no_android_bridge.h"

namespace engine::sdk {

// The dispatcher is moved only into its own member at the end, since earlier members still need
// it; the data folder is copied for the same reason.
SdkHub::SdkHub(SdkSetup setup, std::shared_ptr<Dispatcher> dispatcher, const TimeState& time)
    : folder_(setup.dataFolder),
      account_(setup.dataFolder, std::move(setup.account)),
      answers_(dispatcher, time),
      ads_(answers_, account_, std::move(setup.ads)),
      gameServices_(answers_, account_, std::move(setup.gameServices), folder_),
      review_(answers_, setup.review),
      appPlatform_(answers_, dispatcher, account_, setup.appPlatform, folder_),
      localization_(answers_),
      android_(std::make_unique<NoAndroidBridge>()),
      serverUrl_(std::move(setup.serverUrl)),
      http_(std::move(setup.http)),
      shelf_(setup.onlineShelf          ? std::move(setup.onlineShelf)
             : setup.dataFolder.empty() ? nullptr
                                        : std::make_shared<FolderShelf>(setup.dataFolder)),
      dispatcher_(std::move(dispatcher)) {
    // A reward is signed for the player the game services have signed in.
    ads_.PlayerIdFrom([this] { return gameServicesProvider().LocalUser().id; });
}

// The choice is made once, so a server address changed in the account later has no effect. An
// address from the setup wins over the account's, and without an address or an HTTP client the
// local services are used.
GameServicesProvider& SdkHub::gameServicesProvider() {
    if (!providerChosen_) {
        providerChosen_ = true;
        const std::string url = serverUrl_.empty() ? account_.Get().serverUrl : serverUrl_;
        if (!url.empty() && http_) {
            OnlineSetup online{
                url, folder_, shelf_, http_, dispatcher_, [this]() -> std::optional<RewardToken> {
                    // Looked up when the online services ask, so they get the newest grant at that
                    // moment, or none.
                    return ads_.grants().empty() ? std::nullopt : ads_.grants().back().token;
                }};
            online_ = std::make_unique<OnlineGameServices>(answers_, account_, std::move(online));
        }
    }
    if (online_) return *online_;
    return gameServices_;
}

void SdkHub::RideStarted() {
    gameServicesProvider().RideStarted();
}

void SdkHub::RideFinished(const std::string& file) {
    gameServicesProvider().RideFinished(file);
}

SdkHub::~SdkHub() = default;

// The hooks capture this, so the hub must still be alive whenever they run.
void SdkHub::JoinFrame(FrameHooks& hooks) {
    hooks.OnCoversGame([this] { return CoversGame(); });
    hooks.OnAfterInput([this](InputState& input, const DeviceInfo& device) {
        TakeInput(input, device.screenWidth, device.screenHeight);
    });
    hooks.OnAfterLateUpdate([this] { Advance(); });
}

void SdkHub::Advance() {
    ads_.Advance();
    review_.Advance();
    // Tests the pointer instead of calling gameServicesProvider, so that a mere frame does not
    // force the choice.
    if (online_) online_->Advance();
    // Comes last, after the services have had their turn to schedule answers, as the review store
    // does when its card times out.
    answers_.Advance();
}

}  // namespace engine::sdk
