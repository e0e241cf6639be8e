#include "content/ad_manager_object.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "services/ad_manager.h"
#include "services/banner_wrapper.h"

namespace beetle {

AdManager& AddAdManager(engine::Scene& scene) {
    engine::GameObject& go = scene.CreateObject("AdManager");
    // On the manager's own object, so the banner goes wherever the manager goes.
    auto& banner = go.AddComponent<BannerWrapper>();
    auto& manager = go.AddComponent<AdManager>();
    manager.bannerWrapper = &banner;
    return manager;
}

}  // namespace beetle
