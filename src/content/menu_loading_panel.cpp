#include "content/menu_loading_panel.h"

#include "content/art/art_book.h"
#include "content/menu_widgets.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "scenes/loading_panel.h"
#include "scenes/scenes_manager.h"

namespace beetle::menu {

LoadingPanel& AddLoadingPanel(engine::Scene& s, engine::Transform& canvas) {
    engine::GameObject& go = s.CreateObject("LoadingPanel", &canvas);
    Stretch(go);
    // Covering when the scene starts: the scene uncovers itself, or the age gate decides.
    auto& group = go.AddComponent<engine::FadeGroup>();
    group.alpha = 1;
    group.catchesInput = true;
    // The night-blue gradient is a narrow strip stretched over the screen and its specks are
    // one small picture each: a few kilobytes of texture where a screen-sized picture took
    // megabytes, beside the ride's own pictures as the cover fades.
    // The cover reaches over a landscape window's sides too.
    Picture(go, "loading_backdrop", {8, 1920}).coversSurround = true;
    engine::GameObject& specks = s.CreateObject("Specks", &go.transform());
    Stretch(specks);
    const engine::Vec2 screen = engine::Canvas::ReferenceResolution;
    for (const art::Speck& speck : art::LoadingSpecks()) {
        const float side = 2 * speck.radius;
        engine::Image& dot = Picture(
            Box(s, "Speck", specks.transform(),
                {speck.centre.x / screen.x, 1 - speck.centre.y / screen.y}, {0, 0}, {side, side}),
            "loading_speck", {16, 16});
        dot.color = engine::Color::FromBytes(255, 255, 255, 90);
    }

    // What it shows stays clear of notches, hanging from the safe area's middle; the cover
    // itself reaches every edge.
    engine::GameObject& safe = SafePanel(s, "SafeArea", go.transform(), {0.5f, 0.5f});
    Picture(Box(s, "Car", safe.transform(), {0.5f, 0.5f}, {0, 170}, {340, 280}), "beetle",
            {340, 280});
    Label(Box(s, "Loading", safe.transform(), {0.5f, 0.5f}, {0, -60}, {900, 110}), "Loading…", 80);

    engine::GameObject& bar =
        Box(s, "Slider", safe.transform(), {0.5f, 0.5f}, {0, -200}, {720, 64});
    Picture(bar, "loading_track", {720, 64});
    // The fill grows from the left edge of its area with the value.
    engine::GameObject& area = s.CreateObject("FillArea", &bar.transform());
    auto& areaRect = Stretch(area);
    areaRect.sizeDelta = {-20, -20};
    engine::GameObject& fill = s.CreateObject("Fill", &area.transform());
    auto& fillRect = Stretch(fill);
    fillRect.anchorMax = {0, 1};
    fillRect.SetAnchoredPosition({0, 0});  // from the left edge, as the slider grows it
    Picture(fill, "loading_fill", {700, 44});
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = 1;
    slider.interactable = false;  // it shows progress; a finger cannot drag it
    slider.fillRect = &fillRect;

    auto& panel = go.AddComponent<LoadingPanel>();
    panel.slider = &slider;
    return panel;
}

ScenesManager& AddScenesManager(engine::Scene& s, LoadingPanel& panel) {
    auto& manager = s.CreateObject("ScenesManager").AddComponent<ScenesManager>();
    manager.loadingPanel = &panel;
    return manager;
}

}  // namespace beetle::menu
