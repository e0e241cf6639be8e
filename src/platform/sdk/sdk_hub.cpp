#include "platform/sdk/sdk_hub.h"

#include <utility>

#include "platform/core/frame_hooks.h"
#include "platform/sdk/no_android_bridge.h"

namespace engine::sdk {

SdkHub::SdkHub(SdkSetup setup, std::shared_ptr<Dispatcher> dispatcher, const TimeState& time)
    : folder_(setup.dataFolder),
      account_(setup.dataFolder, std::move(setup.account)),
      answers_(dispatcher, time),
      ads_(answers_, account_, std::move(setup.ads)),
      gameServices_(answers_, account_, std::move(setup.gameServices), folder_),
      review_(answers_, setup.review),
      appPlatform_(answers_, std::move(dispatcher), account_, setup.appPlatform, folder_),
      localization_(answers_),
      android_(std::make_unique<NoAndroidBridge>()) {}

SdkHub::~SdkHub() = default;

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
    answers_.Advance();
}

}  // namespace engine::sdk
