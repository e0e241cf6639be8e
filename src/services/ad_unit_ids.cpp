// Which of the account's ad unit identifiers the game uses: the iOS ones in an iOS build, the
// Android ones everywhere else (the phones the game is made for; the desktop and the browser
// stand in for them). The values are the account's settings, never written here.
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "platform/core/engine.h"
#include "platform/sdk/sdk_hub.h"
#include "services/ad_manager.h"

namespace beetle {

namespace {
#if defined(TARGET_OS_IOS) && TARGET_OS_IOS
constexpr bool BuiltForIos = true;
#else
constexpr bool BuiltForIos = false;
#endif
}  // namespace

std::string AdManager::GetPlatformSpecificAdUnitId(AdUnit adUnit) {
    const engine::sdk::AccountSettings& account = engine::Engine::Current().sdk().account();
    const engine::sdk::AdUnitIds& ids = BuiltForIos ? account.iosAdUnits : account.androidAdUnits;
    switch (adUnit) {
        case AdUnit::Banner:
            return ids.banner;
        case AdUnit::LevelFinished:
            return ids.levelFinished;
        case AdUnit::DoubleTheScore:
            return ids.doubleTheScore;
        case AdUnit::OneMoreChance:
            return ids.oneMoreChance;
    }
    return "unknown";
}

}  // namespace beetle
