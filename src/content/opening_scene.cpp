#include "content/opening_scene.h"

#include <memory>
#include <optional>
#include <string>

#include "content/ad_manager_object.h"
#include "content/menu_loading_panel.h"
#include "content/menu_popups.h"
#include "content/menu_settings_bar.h"
#include "content/menu_widgets.h"
#include "content/services_objects.h"
#include "content/sound_bank.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "popups/best_score_line.h"
#include "popups/content_popup.h"
#include "popups/key_shortcut.h"
#include "scenes/dynamic_sound_manager.h"
#include "scenes/scenes_manager.h"
#include "scenes/sound_manager.h"
#include "scenes/watch_best_ride.h"
#include "services/leaderboard_popup.h"

namespace beetle {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Transform;

using Clip = std::shared_ptr<const engine::AudioClip>;

// The menu's music, looping from the start, and the source its clicks and the settings bar's
// sounds play on; both muted as the player last chose.
void AddMenuSound(Scene& s) {
    GameObject& go = s.CreateObject("MenuSound");
    auto& music = go.AddComponent<engine::AudioSource>();
    music.clip = s.engine().audio().Find("MenuMusic");
    music.loop = true;
    music.playOnAwake = true;
    auto& manager = go.AddComponent<DynamicSoundManager>();
    manager.musicSource = &music;
    manager.effectSource = &go.AddComponent<engine::AudioSource>();
}

// The lasting sound object, on a root of its own so the whole of it survives scene changes.
// Its own pair of switches starts muted and is saved at once. The menu's music comes from the
// scene's sound manager, so this object's music source holds no clip, and nothing plays on
// its effect source: its switches would change nothing a player hears, so they are kept out
// of sight (their state still shows and is stored) rather than doubling the settings bar's.
void AddLastingSound(Scene& s, Transform& canvas) {
    GameObject& switches = s.CreateObject("LastingSoundSwitches", &canvas);
    menu::Stretch(switches);
    switches.SetActive(false);
    auto& musicSwitch =
        menu::Box(s, "OpeningMusicSwitch", switches.transform(), {0.5f, 0.5f}, {0, 0}, {100, 100})
            .AddComponent<engine::Toggle>();
    auto& sfxSwitch =
        menu::Box(s, "SfxSwitch", switches.transform(), {0.5f, 0.5f}, {0, 0}, {100, 100})
            .AddComponent<engine::Toggle>();

    auto& openingMusic = s.CreateObject("OpeningMusic").AddComponent<engine::AudioSource>();
    GameObject& go = s.CreateObject("SoundManager");
    go.AddComponent<engine::AudioSource>();
    auto& manager = go.AddComponent<SoundManager>();
    manager.openingMusicSource = &openingMusic;
    manager.openingMusicToggle = &musicSwitch;
    manager.sfxToggle = &sfxSwitch;
}

// Under the title and its car, once a ride has been finished: the best score so far, white
// on the sky with a dark rim.
void AddBestScore(Scene& s, Transform& top) {
    const std::optional<std::string> line = BestScoreLine();
    if (!line) return;
    engine::Text& label =
        menu::Label(menu::Box(s, "BestScore", top, {0.5f, 1}, {0, -950}, {900, 100}), *line, 60);
    label.outlineWidth = 5;
    label.outlineColor = engine::Color::FromBytes(30, 24, 52, 190);
    label.shrinkToFit = true;
}

// The title lettering with the little car under it, from the top; the big play button, from
// the middle.
engine::Button& AddTitleAndPlay(Scene& s, Transform& top, Transform& middle, const Clip& click) {
    menu::ShadowedLabel(s, "Title", top, {0.5f, 1}, {0, -440}, {1000, 300}, "Beetle", 230);
    menu::Picture(menu::Box(s, "TitleCar", top, {0.5f, 1}, {0, -740}, {520, 300}), "title_beetle",
                  {520, 300});
    AddBestScore(s, top);
    const menu::PressButton button = menu::AddPressButton(
        s, "PlayButton", middle, {0.5f, 0.5f}, {0, -250}, {600, 230}, "play_button", click);
    menu::Label(menu::Box(s, "Label", button.face->transform(), {0.5f, 0.5f}, {90, 0}, {360, 180}),
                "PLAY", 112);
    return *button.button;
}

// Under the play button, when a best ride is kept: a small control that plays it.
void AddWatchBestRide(Scene& s, Transform& middle, const Clip& click) {
    if (!WatchBestRide::Available(s)) return;
    const menu::PressButton button =
        menu::AddPressButton(s, "WatchBestRideButton", middle, {0.5f, 0.5f}, {0, -470}, {560, 120},
                             "wide_button", click);
    menu::Picture(
        menu::Box(s, "PlayIcon", button.face->transform(), {0.5f, 0.5f}, {-220, 0}, {70, 70}),
        "play_icon", {70, 70});
    menu::Label(menu::Box(s, "Label", button.face->transform(), {0.5f, 0.5f}, {35, 0}, {420, 100}),
                WatchBestRide::LabelText(s), 44, menu::Ink);
    auto& control = button.button->gameObject().AddComponent<WatchBestRide>();
    button.button->onClick.Add(control, &WatchBestRide::Clicked);
}

}  // namespace

void BuildOpeningScene(Scene& s) {
    engine::AudioSystem& audio = s.engine().audio();
    RegisterSounds(audio);
    const Clip click = audio.Find("Click");
    // The ad service starts with the game and lasts; a later scene's copy removes itself.
    AddAdManager(s);

    // First, so that the leaderboard popup finds it when the scene wakes.
    AddPlayServices(s);
    AddMenuSound(s);
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    Transform& root = canvas.transform();
    menu::AddBackdrop(s, root);

    // Each part hangs from its own point of the safe area.
    Transform& top = menu::SafePanel(s, "Top", root, {0.5f, 1}).transform();
    Transform& middle = menu::SafePanel(s, "Middle", root, {0.5f, 0.5f}).transform();
    Transform& corner = menu::SafePanel(s, "TopLeft", root, {0, 1}).transform();
    engine::Button& play = AddTitleAndPlay(s, top, middle, click);
    AddWatchBestRide(s, middle, click);
    const menu::SettingsBar bar = menu::AddSettingsBar(
        s, corner, {120, -120}, {click, audio.Find("SettingsOpen"), audio.Find("SettingsClose")});

    // The dialogs cover the menu when open; the buttons that open them sit in the bar.
    InfoPopup& info = menu::AddInfoPopup(s, root, click);
    StorePopup& store = menu::AddStorePopup(s, root, click);
    LeaderboardPopup& leaderboard = menu::AddLeaderboardPopup(s, root, click);
    const engine::Ref<Popup> i(info), st(store), lb(leaderboard);
    bar.info->onClick.Add(info, [i] { i->Show(); });
    bar.store->onClick.Add(store, [st] { st->Show(); });
    bar.leaderboard->onClick.Add(leaderboard, [lb] { lb->Show(); });

    AddLastingSound(s, root);
    LoadingPanel& cover = menu::AddLoadingPanel(s, root);
    ScenesManager& navigation = menu::AddScenesManager(s, cover);
    const engine::Ref<ScenesManager> n(navigation);
    play.onClick.Add(navigation, [n] { n->PlayButton(); });
    AddKeyShortcut(play.gameObject(), {engine::Key::Enter, engine::Key::Space});
}

}  // namespace beetle
