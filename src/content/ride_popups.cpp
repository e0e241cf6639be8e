#include "content/ride_popups.h"

#include "content/ride_popup_builders.h"
#include "content/ride_popup_parts.h"
#include "platform/core/scene.h"
#include "popups/gameplay_tutorial.h"
#include "popups/one_more_chance_popup.h"
#include "popups/pick_up_mover.h"
#include "popups/reward_loading_popup.h"
#include "popups/time_is_up_popup.h"
#include "ride/level_manager.h"
#include "ride/point_manager.h"
#include "ride/time_manager.h"
#include "services/ad_manager.h"

namespace beetle {

namespace {

// A flying icon's template, cloned into the counter it flies to; its picture is the pick-up's.
PickUpMover& FlyingIcon(engine::Scene& s, const char* name, engine::Transform& canvas, float side) {
    engine::GameObject& icon = s.CreateTemplate(name, &canvas);
    auto& rect = icon.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {side, side};
    popup_parts::Picture(icon, "diamond_blue", {side, side});
    return icon.AddComponent<PickUpMover>();
}

}  // namespace

GameplayTutorial& AddRidePopups(engine::Scene& s, engine::Transform& canvas,
                                const RidePopupUsers& users) {
    // One template serves the countdown panel and the multiplier star; the result screen's
    // icons are a little bigger, to match its score.
    PickUpMover& overlayIcon = FlyingIcon(s, "UiCollectible", canvas, 90);
    PickUpMover& scoreIcon = FlyingIcon(s, "ScoreCollectible", canvas, 110);
    users.timer.uiCollectible = &overlayIcon;
    users.points.uiCollectible = &overlayIcon;

    // Later in the canvas is drawn later: the loading notice covers the popup that asked.
    GameplayTutorial& tutorial = AddTutorial(s, canvas);
    OneMoreChancePopup& offer = AddOneMoreChance(s, canvas);
    TimeIsUpPopup& result = AddResultScreen(s, canvas, scoreIcon);
    RewardLoadingPopup& loading = AddRewardLoading(s, canvas);

    users.levels.oneMoreChancePopup = &offer;
    users.levels.timeIsUpPopup = &result;
    users.ads.oneMoreChancePopup = &offer;
    users.ads.timeIsUpPopup = &result;
    users.ads.rewardLoadingPopup = &loading;
    return tutorial;
}

}  // namespace beetle
