/*
 * Fades a bobbing bubble in and out and turns a press into a request for the doubling ad. Awake
 * must run before Show or Hide, as both animate the fade group it finds.
 */
#include "popups/tooltip.h"

#include "platform/core/authoring_check.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_tweens.h"
#include "services/ad_manager.h"

namespace beetle {

void Tooltip::Awake() {
    _rect = GetComponent<engine::RectTransform>();
    _fadeGroup = GetComponent<engine::FadeGroup>();
    _fadeGroup.Named("tooltip fade group");
    engine::Transform& t = transform();
    // The end height is fixed here from the starting one: a bubble at y 100 swings between 100 and
    // 120.
    engine::Tweens::LocalMoveY(t, t.localPosition.y + BobHeight, BobSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
}

void Tooltip::Validate(engine::AuthoringCheck& check) const {
    check.RequireCompanion(GetComponent<engine::RectTransform>() != nullptr, "RectTransform");
    check.RequireCompanion(GetComponent<engine::FadeGroup>() != nullptr, "FadeGroup");
    check.RequireInstance(AdManager::Instance() != nullptr, "AdManager");
}

void Tooltip::Show() {
    const engine::Ref<engine::FadeGroup> group = _fadeGroup;
    engine::UiTweens::Fade(*_fadeGroup, 1, FadeSeconds).SetUpdate(true).OnComplete([group] {
        // Input waits for the full fade; the callback tests the group, which may be gone by then.
        if (group) group->catchesInput = true;
    });
}

void Tooltip::Hide() {
    const engine::Ref<engine::FadeGroup> group = _fadeGroup;
    engine::UiTweens::Fade(*_fadeGroup, 0, FadeSeconds).SetUpdate(true).OnComplete([group] {
        if (group) group->catchesInput = false;
    });
}

void Tooltip::Clicked() {
    AdManager::Instance()->ShowAd(AdManager::AdUnit::DoubleTheScore);
}

}  // namespace beetle
