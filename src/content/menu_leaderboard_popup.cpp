// The menu's leaderboard popup: a taller card than the other dialogs, with the podium of the
// best three (pictures, names, scores on gold, silver and bronze blocks, a crown on the
// winner), the list of the players around this one below it, the spinner while the scores
// load, the hint about the game services' visibility setting, and the frame's close controls.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "content/menu_popup_frame.h"
#include "content/menu_popups.h"
#include "content/menu_widgets.h"
#include "content/placeholder_art.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "popups/circular_progress_bar.h"
#include "services/board_not_current_line.h"
#include "services/leaderboard_player_item.h"
#include "services/leaderboard_popup.h"

namespace beetle::menu {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec2;

constexpr Vec2 CardSize{960, 1680};
constexpr float ListTop = -650;  // from the card's top, under the podium
constexpr Vec2 RowSize{900, 62};
constexpr int ListRows = 11;  // the most one batch around the player can bring
constexpr float NameFont = 28;
constexpr float ScoreFont = 30;

// Gives the card its own size; what hangs from its edges keeps its place at those edges.
void ResizeCard(Transform& card, Vec2 size) {
    std::vector<std::pair<engine::RectTransform*, Vec2>> kept;
    for (Transform* child : card.children())
        if (auto* rect = child->gameObject().GetComponent<engine::RectTransform>())
            kept.emplace_back(rect, rect->anchoredPosition());
    card.gameObject().GetComponent<engine::RectTransform>()->sizeDelta = size;
    for (auto& [rect, at] : kept)
        rect->SetAnchoredPosition(at);
    card.gameObject().GetComponent<engine::Image>()->sprite =
        PlaceholderSprite("popup_card", size.x, size.y);
}

struct PlaceLook {
    float x;
    float block;   // the block's height
    float avatar;  // the picture's side
};

// Place 1 in the middle and highest, 2 on the left, 3 on the right; the block's number, the
// score, the name and the picture stacked up from the floor.
void AddPodiumPlace(Scene& s, Transform& podium, int place, const PlaceLook& look,
                    LeaderboardPopup& popup) {
    const std::string n = std::to_string(place);
    const std::string name = "Place" + n;
    GameObject& go = Box(s, name.c_str(), podium, {0.5f, 0}, {look.x, 0}, {290, 0});
    Transform& t = go.transform();
    const float h = look.block;
    Picture(Box(s, "Block", t, {0.5f, 0}, {0, h / 2}, {260, h}), ("podium_" + n).c_str(), {260, h});
    ShadowedLabel(s, "Rank", t, {0.5f, 0}, {0, h / 2 + 2}, {200, 76}, n, 60);
    engine::Text& score =
        Label(Box(s, "Score", t, {0.5f, 0}, {0, h + 30}, {290, 46}), "", ScoreFont, SoftInk);
    engine::Text& username =
        Label(Box(s, "Username", t, {0.5f, 0}, {0, h + 76}, {290, 46}), "", NameFont, Ink);
    const float centre = h + 110 + look.avatar / 2;
    engine::Image& image =
        Picture(Box(s, "Avatar", t, {0.5f, 0}, {0, centre}, {look.avatar, look.avatar}),
                "avatar_placeholder", {look.avatar, look.avatar});
    const std::array<engine::Ref<engine::Image>*, 3> images{&popup.image1, &popup.image2,
                                                            &popup.image3};
    const std::array<engine::Ref<engine::Text>*, 3> names{&popup.username1, &popup.username2,
                                                          &popup.username3};
    const std::array<engine::Ref<engine::Text>*, 3> scores{&popup.score1, &popup.score2,
                                                           &popup.score3};
    *images[place - 1] = &image;
    *names[place - 1] = &username;
    *scores[place - 1] = &score;
    if (place == 1)
        Picture(Box(s, "Crown", t, {0.5f, 0}, {0, centre + look.avatar / 2 + 20}, {100, 70}),
                "crown", {100, 70});
}

GameObject& AddPodium(Scene& s, Transform& card, LeaderboardPopup& popup) {
    GameObject& podium = Box(s, "Podium", card, {0.5f, 1}, {0, -415}, {900, 440});
    AddPodiumPlace(s, podium.transform(), 1, {0, 150, 120}, popup);
    AddPodiumPlace(s, podium.transform(), 2, {-295, 110, 104}, popup);
    AddPodiumPlace(s, podium.transform(), 3, {295, 80, 104}, popup);
    // Hidden until the first scores of an opening come.
    podium.SetActive(false);
    return podium;
}

// One row of the list, kept as a template: rank, picture, name and score on a light strip.
LeaderboardPlayerItem& AddRowTemplate(Scene& s, Transform& card) {
    GameObject& row = s.CreateTemplate("PlayerRow", &card);
    auto& rect = row.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 1};
    rect.sizeDelta = RowSize;
    rect.SetAnchoredPosition({0, ListTop});
    Transform& t = row.transform();
    Picture(Stretch(s.CreateObject("Background", &t)).gameObject(), "leaderboard_row", RowSize);
    auto& item = row.AddComponent<LeaderboardPlayerItem>();
    // The player's own row: a warm band over the strip, under the words.
    engine::Image& own = Picture(Stretch(s.CreateObject("OwnHighlight", &t)).gameObject(),
                                 "leaderboard_row", RowSize);
    own.color = engine::Color::FromBytes(255, 196, 64, 150);
    own.enabled = false;
    item.ownHighlight = &own;
    const float middle = -RowSize.y / 2;
    item.rankText = &Label(Box(s, "Rank", t, {0, 1}, {62, middle}, {100, 50}), "", 32, Ink);
    item.avatarImage = &Picture(Box(s, "Avatar", t, {0, 1}, {150, middle}, {50, 50}),
                                "avatar_placeholder", {50, 50});
    item.usernameText = &Label(Box(s, "Username", t, {0, 1}, {400, middle}, {420, 50}), "",
                               NameFont, Ink, engine::TextAlignment::MiddleLeft);
    item.scoreText = &Label(Box(s, "Score", t, {1, 1}, {-135, middle}, {230, 50}), "", ScoreFont,
                            SoftInk, engine::TextAlignment::MiddleRight);
    return item;
}

CircularProgressBar& AddSpinner(Scene& s, Transform& card) {
    GameObject& spinner = Box(s, "Spinner", card, {0.5f, 1}, {0, -800}, {240, 240});
    auto& group = spinner.AddComponent<engine::FadeGroup>();
    group.alpha = 0;
    group.catchesInput = false;
    auto& progress = spinner.AddComponent<CircularProgressBar>();
    Picture(Stretch(s.CreateObject("Track", &spinner.transform())).gameObject(), "ring_track",
            {240, 240});
    engine::Image& ring = Picture(
        Stretch(s.CreateObject("Fill", &spinner.transform())).gameObject(), "ring", {240, 240});
    ring.type = engine::ImageType::Filled;
    ring.fillAmount = 0;
    progress.fillImage = &ring;
    return progress;
}

}  // namespace

LeaderboardPopup& AddLeaderboardPopup(Scene& s, Transform& canvas,
                                      const std::shared_ptr<const engine::AudioClip>& click) {
    PopupFrame frame;
    auto& popup =
        AddPopup<LeaderboardPopup>(s, "LeaderboardPopup", canvas, "Leaderboard", click, &frame);
    Transform& card = *frame.card;
    ResizeCard(card, CardSize);

    popup.barContent = &AddPodium(s, card, popup);
    // The rows stack down from the list's top, each as tall as the template.
    GameObject& list =
        Box(s, "Content", card, {0.5f, 1}, {0, ListTop}, {RowSize.x, RowSize.y * ListRows});
    list.GetComponent<engine::RectTransform>()->pivot = {0.5f, 1};
    list.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, ListTop});
    popup.content = &list;
    popup.playerPrefab = &AddRowTemplate(s, card);
    popup.progressBar = &AddSpinner(s, card);

    engine::Text& warning = Label(Box(s, "VisibilityWarning", card, {0.5f, 1},
                                      {0, ListTop - RowSize.y * ListRows - 60}, {880, 100}),
                                  "", 24, SoftInk);
    warning.wrap = true;
    popup.visibilityWarningText = &warning;
    // Said when the server was out of reach and the list is the last one kept.
    GameObject& notCurrent =
        Box(s, "NotCurrent", card, {0.5f, 1}, {0, ListTop - RowSize.y * ListRows + 10}, {880, 40});
    notCurrent.AddComponent<BoardNotCurrentLine>().line = &Label(notCurrent, "", 24, SoftInk);
    return popup;
}

}  // namespace beetle::menu
