// Builds a popup as the scenes author one: a fade group that starts closed, an unused child 0
// and the animated bar as child 1, and on the bar the parts the popup's kind needs from the
// scene (the result screen's texts, marks, bubble, icon, pictures and sounds; the offer's ring
// and decline control; the notice's spinner; a panel's content). A test may set its own.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "popups/circular_progress_bar.h"
#include "popups/content_popup.h"
#include "popups/one_more_chance_popup.h"
#include "popups/pick_up_mover.h"
#include "popups/reward_loading_popup.h"
#include "popups/time_is_up_popup.h"
#include "popups/tooltip.h"

namespace testing_support {

namespace popup_parts {

// MakePopup builds the object tree of a popup of type T inside one build of the engine, and the
// type of the popup then picks the Author overload that hangs that kind's parts on the bar. Part,
// ClosedGroup, Picture and Sound are the small makers the overloads share. Each overload stores
// the addresses of the parts it made in the popup's own fields, so a test reaches them through the
// popup. Part names begin with the popup's name, which keeps two popups in one scene apart as long
// as their names differ.
inline engine::GameObject& Part(engine::Scene& scene, const std::string& name,
                                engine::Transform& parent) {
    engine::GameObject& go = scene.CreateObject(name, &parent);
    go.AddComponent<engine::RectTransform>();
    return go;
}

// Being unseen and letting input through are two separate settings, so both are set here; a group
// with only its alpha at 0 would still be marked as catching input.
inline engine::FadeGroup& ClosedGroup(engine::GameObject& go) {
    auto& group = go.AddComponent<engine::FadeGroup>();
    group.alpha = 0;
    group.catchesInput = false;
    return group;
}

// Carries a name and a size but is given no pixels, so a test can tell pictures apart by name
// only. It is filled in before it is returned, since holders get it as const.
inline std::shared_ptr<const engine::Sprite> Picture(const char* name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->size = {90, 90};
    return sprite;
}

inline std::shared_ptr<const engine::AudioClip> Sound(const char* name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->length = 0.2f;
    return clip;
}

inline void Author(engine::Scene& scene, const std::string& name, engine::Transform& bar,
                   beetle::TimeIsUpPopup& result) {
    result.scoreText = &Part(scene, name + "Score", bar).AddComponent<engine::Text>();
    result.bestScoreText = &Part(scene, name + "Best", bar).AddComponent<engine::Text>();
    result.breakdownText = &Part(scene, name + "Breakdown", bar).AddComponent<engine::Text>();
    result.star = &Part(scene, name + "Star", bar);
    // Made as a template rather than through Part, so the RectTransform that Part would have added
    // is added by hand on the next line.
    engine::GameObject& icon = scene.CreateTemplate(name + "Icon", &bar);
    icon.AddComponent<engine::RectTransform>();
    icon.AddComponent<engine::Image>();
    result.uiCollectible = &icon.AddComponent<beetle::PickUpMover>();
    engine::GameObject& multiplier = Part(scene, name + "MarkMultiplier", bar);
    ClosedGroup(multiplier);
    // This text is a child of the mark, not of the bar, and no field of the popup is set to it; it
    // can be found only by way of the mark's object.
    Part(scene, name + "MarkMultiplierText", multiplier.transform()).AddComponent<engine::Text>();
    result.markMultiplier = &multiplier;
    engine::GameObject& newBest = Part(scene, name + "MarkNewBest", bar);
    ClosedGroup(newBest);
    result.markNewBest = &newBest;
    engine::GameObject& bubble = Part(scene, name + "Tooltip", bar);
    ClosedGroup(bubble);
    result.doubleTheScoreTooltip = &bubble.AddComponent<beetle::Tooltip>();
    result.gainSound = Sound("Gain");
    result.bonusSound = Sound("Bonus");
    result.doubleSound = Sound("Double");
    result.blueDiamond = Picture("diamond_blue");
    result.purpleDiamond = Picture("diamond_purple");
    result.greenDiamond = Picture("diamond_green");
    result.redDiamond = Picture("diamond_red");
}

inline void Author(engine::Scene& scene, const std::string& name, engine::Transform& bar,
                   beetle::OneMoreChancePopup& offer) {
    offer.fillImage = &Part(scene, name + "Ring", bar).AddComponent<engine::Image>();
    offer.noThanksText = &Part(scene, name + "NoThanks", bar).AddComponent<engine::Text>();
}

inline void Author(engine::Scene& scene, const std::string& name, engine::Transform& bar,
                   beetle::RewardLoadingPopup& notice) {
    engine::GameObject& spinner = Part(scene, name + "Spinner", bar);
    // The group and the progress bar share the spinner's object, while the ring image that the
    // progress bar fills sits on a child of it.
    ClosedGroup(spinner);
    auto& progress = spinner.AddComponent<beetle::CircularProgressBar>();
    progress.fillImage =
        &Part(scene, name + "SpinnerRing", spinner.transform()).AddComponent<engine::Image>();
    notice.progressBar = &progress;
}

inline void Author(engine::Scene& scene, const std::string& name, engine::Transform& bar,
                   beetle::ContentPopup& panel) {
    engine::GameObject& content = Part(scene, name + "Content", bar);
    // Switched off while the build is still open, so the content is already inactive when the
    // popup wakes.
    content.SetActive(false);
    panel.content = &content;
}

}  // namespace popup_parts

// Wakes once made, parts and all, as a scene's build would have it.
template <typename T>
T& MakePopup(engine::Scene& scene, const std::string& name, engine::Transform* parent = nullptr) {
    // Held open until every part is in place: AddComponent returns the popup with its part fields
    // not yet authored, and Author needs that popup to fill them. Ending the build sooner would
    // wake it without its parts.
    scene.engine().BeginBuild();
    engine::GameObject& go = scene.CreateObject(name, parent);
    go.AddComponent<engine::RectTransform>();
    auto& group = go.AddComponent<engine::FadeGroup>();
    group.alpha = 0;
    group.catchesInput = false;
    // Must be created before the bar, which has to come second among the children; swapping the
    // two would put the bar at index 0.
    scene.CreateObject(name + "Backdrop", &go.transform()).AddComponent<engine::RectTransform>();
    engine::GameObject& bar = scene.CreateObject(name + "Bar", &go.transform());
    bar.AddComponent<engine::RectTransform>();
    T& popup = go.AddComponent<T>();
    // The test holds for the four kinds themselves and for types derived from them, which bind to
    // the overload of their base. For other types the call is left out at compile time, since no
    // overload would take them. MakePopup<ContentPopup>(scene, "Shop") thus makes Shop,
    // ShopBackdrop, ShopBar and ShopContent.
    if constexpr (std::is_base_of_v<beetle::TimeIsUpPopup, T> ||
                  std::is_base_of_v<beetle::OneMoreChancePopup, T> ||
                  std::is_base_of_v<beetle::RewardLoadingPopup, T> ||
                  std::is_base_of_v<beetle::ContentPopup, T>)
        popup_parts::Author(scene, name, bar.transform(), popup);
    scene.engine().EndBuild();
    return popup;
}

}  // namespace testing_support
