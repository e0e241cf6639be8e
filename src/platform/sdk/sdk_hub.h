// Owns the engine's SDK stand-ins and what they share: the account settings, the answer
// queue and the Android bridge. The engine owns one hub, which takes part in the frame through
// the engine's frame hooks (JoinFrame); the SDK facades (MobileAds, GameServices, ReviewManager,
// Analytics, AppPlatform, AndroidRuntime, Localization) reach it through the engine.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/sdk/account_settings.h"
#include "platform/sdk/account_source.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/android_bridge.h"
#include "platform/sdk/answer_queue.h"
#include "platform/sdk/app_platform_backend.h"
#include "platform/sdk/game_services_backend.h"
#include "platform/sdk/localizer.h"
#include "platform/sdk/online_game_services.h"
#include "platform/sdk/review_store.h"
#include "platform/sdk/sdk_screen_input.h"
#include "platform/sdk/sdk_setup.h"

namespace engine {
class Dispatcher;
class FrameHooks;
struct TimeState;
}  // namespace engine

namespace engine::sdk {

class SdkHub {
  public:
    // The account settings are the setup's, else the data folder's file, read when first
    // needed; the one warning a missing or damaged file gives goes to the current engine's log.
    SdkHub(SdkSetup setup, std::shared_ptr<Dispatcher> dispatcher, const TimeState& time);
    SdkHub(const SdkHub&) = delete;
    SdkHub& operator=(const SdkHub&) = delete;
    ~SdkHub();

    // Takes part in every frame: its screens cover the game and take the input as it is
    // polled, and it advances after LateUpdate, just before the dispatcher drains. The hooks
    // hold this hub; they go before it does.
    void JoinFrame(FrameHooks& hooks);

    // Countdowns and simulated players act, then due answers go to the dispatcher.
    void Advance();
    // Whether the full-screen ad or the rating card is in front of the game now: the game's
    // frames stand still meanwhile, as behind another app's screen.
    bool CoversGame() const {
        return ads_.screen().fullScreen.has_value() || review_.card().has_value();
    }
    // While the full-screen ad or the rating card covers the game, the frame's input works
    // them and the game gets none (`input` is emptied); true then.
    bool TakeInput(InputState& input, int screenWidth, int screenHeight) {
        return screenInput_.Take(ads_, review_, input, screenWidth, screenHeight);
    }

    const AccountSettings& account() { return account_.Get(); }
    const std::filesystem::path& dataFolder() const { return folder_; }
    AnswerQueue& answers() { return answers_; }
    AdNetwork& ads() { return ads_; }
    GameServicesBackend& gameServices() { return gameServices_; }
    // The game services in use: the game server's client when a server is set (the setup's,
    // else the settings file's) and a transport is there, else the stand-in. Chosen at the
    // first call, when the settings are read.
    GameServicesProvider& gameServicesProvider();
    // A ride's recording began, and was finished (empty: given up): a score report of that
    // ride takes its file, and only that ride's.
    void RideStarted();
    void RideFinished(const std::string& file);
    ReviewStore& review() { return review_; }
    AppPlatformBackend& appPlatform() { return appPlatform_; }
    Localizer& localization() { return localization_; }
    AndroidBridge& android() { return *android_; }

    // Puts another bridge in place (a test's RecordingBridge) and hands it back.
    template <typename Bridge>
    Bridge& UseAndroidBridge(std::unique_ptr<Bridge> bridge) {
        static_assert(std::is_base_of_v<AndroidBridge, Bridge>);
        Bridge& ref = *bridge;
        android_ = std::move(bridge);
        return ref;
    }

  private:
    std::filesystem::path folder_;
    AccountSource account_;
    AnswerQueue answers_;
    AdNetwork ads_;
    GameServicesBackend gameServices_;
    ReviewStore review_;
    AppPlatformBackend appPlatform_;
    Localizer localization_;
    std::unique_ptr<AndroidBridge> android_;
    SdkScreenInput screenInput_;
    std::string serverUrl_;
    std::shared_ptr<HttpTransport> http_;
    std::shared_ptr<OnlineShelf> shelf_;
    std::shared_ptr<Dispatcher> dispatcher_;
    bool providerChosen_ = false;
    std::unique_ptr<OnlineGameServices> online_;
};

}  // namespace engine::sdk
