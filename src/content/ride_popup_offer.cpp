// The offer to go on when the time is up, and the notice shown over it while the ad it asks
// for is still loading.
#include "content/ride_popup_builders.h"
#include "content/ride_popup_parts.h"
#include "popups/circular_progress_bar.h"
#include "popups/key_shortcut.h"
#include "popups/one_more_chance_popup.h"
#include "popups/reward_loading_popup.h"

namespace beetle {

using engine::GameObject;
using engine::Transform;
using namespace popup_parts;

namespace {

// A ring on its dim track; the ring is drawn as much as its fill amount says, from the top.
engine::Image& RingOnTrack(engine::Scene& s, Transform& parent, Vec2 size) {
    GameObject& track = s.CreateObject("Track", &parent);
    Stretch(track);
    Picture(track, "ring_track", size);
    GameObject& fill = s.CreateObject("Fill", &parent);
    Stretch(fill);
    engine::Image& ring = Picture(fill, "ring", size);
    ring.type = engine::ImageType::Filled;
    return ring;
}

}  // namespace

OneMoreChancePopup& AddOneMoreChance(engine::Scene& s, Transform& canvas) {
    const Frame frame = PopupFrame(s, "OneMoreChancePopup", canvas, {0, 60}, {900, 1240});
    Transform& bar = frame.bar;
    Ribbon(s, bar, 600, "Time is up!");

    GameObject& ring = Box(s, "Ring", bar, {0, 250}, {480, 480});
    engine::Image& fill = RingOnTrack(s, ring.transform(), {480, 480});
    Picture(Box(s, "Clock", ring.transform(), {0, 0}, {240, 240}), "extra_time", {240, 240});
    Label(Box(s, "Prompt", bar, {0, -90}, {820, 150}), "Watch an ad for\nmore time", 56);

    auto& offer = frame.popup.AddComponent<OneMoreChancePopup>();
    offer.fillImage = &fill;
    const PressButton go =
        WigglingButton(s, "ContinueButton", bar, {0, -320}, {620, 190}, "button_green");
    Picture(Box(s, "AdIcon", go.face, {-200, 8}, {100, 100}), "ad_icon", {100, 100});
    Label(Box(s, "Label", go.face, {55, 8}, {380, 110}), "Continue", 64, OnColour);
    go.button.onClick.Add(offer, &OneMoreChancePopup::ContinueClicked);
    AddKeyShortcut(go.button.gameObject(), {engine::Key::Enter});

    // The text is the control: showing it shows the way out.
    GameObject& decline = Box(s, "NoThanks", bar, {0, -520}, {480, 100});
    offer.noThanksText = &Label(decline, "No thanks", 56, Muted);
    decline.AddComponent<engine::Button>().onClick.Add(offer, &OneMoreChancePopup::NoThanksClicked);
    // Hidden with it, so Escape declines only once the way out shows.
    AddKeyShortcut(decline, {engine::Key::Escape});
    return offer;
}

RewardLoadingPopup& AddRewardLoading(engine::Scene& s, Transform& canvas) {
    const Frame frame = PopupFrame(s, "RewardLoadingPopup", canvas, {0, 0}, {760, 600});
    Transform& bar = frame.bar;
    Label(Box(s, "Notice", bar, {0, 190}, {680, 100}), "Loading the ad…", 60);

    // Hidden until the popup shows it; it keeps turning from then on.
    GameObject& spinner = Box(s, "Spinner", bar, {0, -20}, {260, 260});
    auto& group = spinner.AddComponent<engine::FadeGroup>();
    group.alpha = 0;
    group.catchesInput = false;
    auto& progress = spinner.AddComponent<CircularProgressBar>();
    progress.fillImage = &RingOnTrack(s, spinner.transform(), {260, 260});
    progress.fillImage->fillAmount = 0;
    Label(Box(s, "Wait", bar, {0, -220}, {680, 70}), "Just a moment", 44, Muted);

    auto& popup = frame.popup.AddComponent<RewardLoadingPopup>();
    popup.progressBar = &progress;
    return popup;
}

}  // namespace beetle
