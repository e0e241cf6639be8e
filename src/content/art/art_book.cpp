/*
 * Turns a picture's name and size into a freshly painted pixmap. Find maps the name to a drawing
 * function, PixmapSizeFor and ScaledSize settle how many pixels to spend, and DesignUnits gives
 * the coordinate space that the function draws in, so the same drawing code serves every size.
 * DrawPicture joins these steps and keeps no state between calls. RidePictures is a separate list
 * of names and sizes, and its names have to be ones that Find knows.
 */
#include "content/art/art_book.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/art/pictures.h"

namespace beetle::art {
namespace {

// "prefix_N" or "prefix_N_M": the numbers after the prefix, or nothing.
std::optional<std::pair<int, int>> Numbers(std::string_view name, std::string_view prefix,
                                           bool two) {
    // substr shortens its count when the name is shorter than the prefix, so a short name simply
    // fails the comparison. Once it has passed, taking the rest after the prefix stays in range
    // and may be empty.
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view rest = name.substr(prefix.size());
    // Reads a run of decimal digits from at and leaves at on the first character after it. An
    // empty run gives nothing, so "sky_" is refused, and since no sign is accepted the callers
    // need only check the upper bound.
    auto digit = [](std::string_view s, std::size_t& at) -> std::optional<int> {
        if (at >= s.size() || s[at] < '0' || s[at] > '9') return std::nullopt;
        int v = 0;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9')
            v = v * 10 + (s[at++] - '0');
        return v;
    };
    std::size_t at = 0;
    const auto a = digit(rest, at);
    if (!a) return std::nullopt;
    // With one number the second is filled with 0, and the name must end right there: "sky_1"
    // gives {1, 0}, while "sky_1_2" gives nothing.
    if (!two) return at == rest.size() ? std::optional<std::pair<int, int>>({*a, 0}) : std::nullopt;
    if (at >= rest.size() || rest[at] != '_') return std::nullopt;
    ++at;
    const auto b = digit(rest, at);
    // Text after the second number is refused as well, so "roadside_3_2" gives {3, 2} and
    // "roadside_3_2b" gives nothing.
    if (!b || at != rest.size()) return std::nullopt;
    return std::pair<int, int>{*a, *b};
}

using Draw = std::function<void(Painter&)>;

// Gives the function that paints the named picture, or nothing for an unknown name. Fixed names
// are compared whole, then come the diamonds and the numbered families, whose numbers are bound
// into the returned function so that the caller only has to supply a painter.
std::optional<Draw> Find(std::string_view name) {
    struct Fixed {
        std::string_view name;
        void (*draw)(Painter&);
    };
    // The entries are plain function pointers. A lambda can stand among them only because it
    // captures nothing, so a variant such as the key's arrow is written as a constant inside its
    // lambda.
    constexpr Fixed kFixed[] = {
        {"beetle", DrawBeetle},
        {"beetle_icon", DrawBeetleIcon},
        {"shadow", DrawShadow},
        {"extra_time", DrawExtraTime},
        {"star", DrawStar},
        {"time_panel", DrawTimePanel},
        {"progress_track", DrawProgressTrack},
        {"progress_fill", DrawProgressFill},
        {"road", DrawRoad},
        {"finish_line", DrawFinishLine},
        {"popup_panel", DrawPopupPanel},
        {"ribbon", DrawRibbon},
        {"button_green", DrawGreenButton},
        {"ad_icon", DrawAdIcon},
        {"play_icon", DrawPlayIcon},
        {"ring", DrawRing},
        {"ring_track", DrawRingTrack},
        {"swipe_sideways", DrawSwipeSideways},
        {"swipe_up", DrawSwipeUp},
        {"key_cap", [](Painter& p) { DrawKeyCap(p, 0); }},
        {"key_left", [](Painter& p) { DrawKeyCap(p, 1); }},
        {"key_right", [](Painter& p) { DrawKeyCap(p, 2); }},
        {"key_up", [](Painter& p) { DrawKeyCap(p, 3); }},
        {"mark_multiplier", DrawMultiplierMark},
        {"mark_new_best", DrawNewBestMark},
        {"tooltip_bubble", DrawTooltipBubble},
        {"button_blue", DrawBlueButton},
        {"home_icon", DrawHomeIcon},
        {"replay_icon", DrawReplayIcon},
        {"pause_button", DrawPauseButton},
        {"count_disc", DrawCountDisc},
        {"menu_backdrop", DrawMenuBackdrop},
        {"loading_backdrop", DrawLoadingBackdrop},
        {"loading_speck", DrawLoadingSpeck},
        {"title_beetle", DrawTitleBeetle},
        {"panel", DrawPanel},
        {"popup_card", DrawPopupCard},
        {"settings_bar", DrawSettingsBar},
        {"gear", DrawGear},
        {"round_button", DrawRoundButton},
        {"icon_music", DrawMusicIcon},
        {"icon_sound", DrawSoundIcon},
        {"icon_vibration", DrawVibrationIcon},
        {"icon_trophy", DrawTrophyIcon},
        {"icon_info", DrawInfoIcon},
        {"icon_cart", DrawCartIcon},
        {"muted_mark", DrawMutedMark},
        {"close_button", DrawCloseButton},
        {"icon_swipe", DrawSwipeIcon},
        {"icon_jump", DrawJumpIcon},
        {"icon_keys", DrawKeysIcon},
        {"icon_flag", DrawFlagIcon},
        {"play_button", DrawPlayButton},
        {"wide_button", DrawWideButton},
        {"pad_key", DrawPadKey},
        {"pad_key_erase", DrawEraseKey},
        {"pad_key_confirm", DrawConfirmKey},
        {"age_field", DrawAgeField},
        {"loading_track", DrawLoadingTrack},
        {"loading_fill", DrawLoadingFill},
        {"avatar_placeholder", DrawAvatarPlaceholder},
        {"crown", DrawCrown},
        {"podium_1", [](Painter& p) { DrawPodiumBlock(p, 1); }},
        {"podium_2", [](Painter& p) { DrawPodiumBlock(p, 2); }},
        {"podium_3", [](Painter& p) { DrawPodiumBlock(p, 3); }},
        {"leaderboard_row", DrawLeaderboardRow},
    };
    for (const auto& f : kFixed)
        if (f.name == name) return Draw(f.draw);
    // The position in this array is the kind handed to DrawDiamond, so reordering the names would
    // change which diamond each one draws.
    constexpr std::string_view kDiamonds[] = {"diamond_red", "diamond_purple", "diamond_green",
                                              "diamond_blue"};
    for (int i = 0; i < 4; ++i)
        if (kDiamonds[i] == name) return Draw([i](Painter& p) { DrawDiamond(p, i); });
    // A number past the end of the family falls through to the final nullopt, so "enemy_car_3" is
    // drawn and "enemy_car_4" is unknown. RidePictures loops over the same ranges, and a family
    // that grows must be changed in both places.
    if (const auto n = Numbers(name, "enemy_car_", false); n && n->first < 4)
        return Draw([k = n->first](Painter& p) { DrawEnemyCar(p, k); });
    if (const auto n = Numbers(name, "crash_", false); n && n->first < 4)
        return Draw([k = n->first](Painter& p) { DrawCrash(p, k); });
    if (const auto n = Numbers(name, "sky_", false); n && n->first < 3)
        return Draw([k = n->first](Painter& p) { DrawSky(p, k); });
    if (const auto n = Numbers(name, "terrain_", false); n && n->first < 10)
        return Draw([k = n->first](Painter& p) { DrawTerrain(p, k); });
    // Both numbers are checked, ten terrain sets with three roadside pictures each, and the pair
    // is copied into the function.
    if (const auto n = Numbers(name, "roadside_", true); n && n->first < 10 && n->second < 3)
        return Draw([n](Painter& p) { DrawRoadside(p, n->first, n->second); });
    return std::nullopt;
}

// Each picture is designed in these units; drawn at any size it keeps its look.
engine::Vec2 DesignUnits(std::string_view name, engine::Vec2 asked) {
    if (name == "road") return {256, 256};
    // In these prefix tests the count has to equal the prefix's length, 9 here. With any other
    // count the comparison could not match a longer name.
    if (name.substr(0, 9) == "roadside_") return {300, 400};
    // The Beetle and the traffic share one space, so they come out at the same scale when asked at
    // the same size.
    if (name.substr(0, 10) == "enemy_car_" || name == "beetle") return {170, 140};
    if (name.substr(0, 8) == "diamond_" || name == "extra_time") return {90, 90};
    if (name == "star") return {160, 160};
    if (name == "time_panel") return {280, 150};
    if (name == "progress_track" || name == "progress_fill") return {36, 900};
    if (name == "beetle_icon") return {80, 80};
    if (name == "shadow") return {170, 90};
    if (name == "ribbon") return {820, 190};
    if (name == "button_green" || name == "button_blue") return {600, 180};
    if (name == "home_icon" || name == "replay_icon") return {100, 100};
    if (name == "ad_icon") return {100, 100};
    if (name == "pause_button") return {120, 120};
    if (name == "count_disc") return {440, 440};
    if (name == "play_icon") return {80, 80};
    if (name == "ring" || name == "ring_track") return {460, 460};
    if (name == "swipe_sideways" || name == "swipe_up") return {400, 280};
    // Height is fixed at 110 units and width follows the asked proportions: 230 by 110 gives 230
    // units across, and so does 460 by 220, only with more pixels.
    if (name.substr(0, 4) == "key_") return {110 * asked.x / asked.y, 110};  // wide keys stay tall
    if (name.substr(0, 5) == "mark_") return {150, 150};
    if (name == "tooltip_bubble") return {540, 190};
    if (name == "avatar_placeholder") return {100, 100};
    if (name == "crown") return {100, 70};
    // The menu's pictures keep their own table of units, asked only after the names above have
    // failed to match.
    if (const auto menu = MenuDesignUnits(name)) return *menu;
    return asked;  // scenery, crash and finish line scale with what is asked
}

// Applies the density after the cap, so a huge backdrop shrinks from its capped size: 6000 by 1200
// is capped to 1024 by 205, and a density of 0.5 makes that 512 by 103.
engine::Vec2 ScaledSize(engine::Vec2 size, float density) {
    const engine::Vec2 full = PixmapSizeFor(size);
    // Written as a negated range so that zero, negative and NaN densities also give the full size,
    // as do 1 and above.
    if (!(density > 0 && density < 1)) return full;
    return {std::max(1.0f, std::round(full.x * density)),
            std::max(1.0f, std::round(full.y * density))};
}

}  // namespace

// Both sides take the same scale, set by the longer one, so the proportions hold up to rounding:
// 6000 by 4200 becomes 1024 by 717. The floor of 1 keeps a very thin picture from rounding to no
// pixels.
engine::Vec2 PixmapSizeFor(engine::Vec2 size) {
    const float side = std::max(size.x, size.y);
    const float scale = side > MaxPixmapSide ? MaxPixmapSide / side : 1.0f;
    return {std::max(1.0f, std::round(size.x * scale)), std::max(1.0f, std::round(size.y * scale))};
}

// An unknown name returns before any pixmap is made.
std::optional<engine::Pixmap> DrawPicture(std::string_view name, engine::Vec2 size, float density) {
    const auto draw = Find(name);
    if (!draw) return std::nullopt;
    const engine::Vec2 px =
        name == "road" ? engine::Vec2{RoadTextureSide, RoadTextureSide} : ScaledSize(size, density);
    engine::Pixmap pixmap(static_cast<int>(px.x), static_cast<int>(px.y));
    // The units come from the asked size and not from the reduced pixel size. A terrain asked at
    // 6000 by 1200 is therefore still laid out in 6000 by 1200 units, however few pixels it ends
    // up with.
    Painter painter(pixmap, DesignUnits(name, name == "road" ? px : size));
    (*draw)(painter);
    return pixmap;
}

// The same name may appear at several sizes, as "button_green" does, because each size is a
// drawing of its own. A size that differs from what the scene asks for would prepare a different
// pixmap.
std::vector<PictureRequest> RidePictures() {
    std::vector<PictureRequest> all{
        {"beetle", 170, 140},        {"shadow", 170, 90},
        {"extra_time", 90, 90},      {"finish_line", 1200, 120},
        {"time_panel", 280, 150},    {"star", 160, 160},
        {"progress_track", 36, 900}, {"progress_fill", 36, 900},
        {"beetle_icon", 80, 80},     {"diamond_red", 90, 90},
        {"diamond_purple", 90, 90},  {"diamond_green", 90, 90},
        {"diamond_blue", 90, 90},    {"road", RoadTextureSide, RoadTextureSide}};
    // The ride's dialogs, each drawn when it is first opened.
    const PictureRequest dialogs[] = {{"popup_panel", 320, 320},     {"ribbon", 820, 190},
                                      {"button_green", 560, 180},    {"button_green", 620, 190},
                                      {"play_icon", 80, 80},         {"ad_icon", 100, 100},
                                      {"ad_icon", 90, 90},           {"ring", 480, 480},
                                      {"ring_track", 480, 480},      {"ring", 260, 260},
                                      {"ring_track", 260, 260},      {"swipe_sideways", 400, 280},
                                      {"swipe_up", 400, 280},        {"key_cap", 110, 110},
                                      {"key_cap", 230, 110},         {"key_left", 110, 110},
                                      {"key_right", 110, 110},       {"key_up", 110, 110},
                                      {"diamond_blue", 110, 110},    {"extra_time", 110, 110},
                                      {"extra_time", 240, 240},      {"star", 200, 200},
                                      {"mark_multiplier", 150, 150}, {"mark_new_best", 150, 150},
                                      {"tooltip_bubble", 540, 190},  {"button_blue", 410, 190},
                                      {"button_green", 410, 190},    {"home_icon", 100, 100},
                                      {"replay_icon", 100, 100},     {"pause_button", 130, 130},
                                      {"count_disc", 440, 440},      {"button_blue", 620, 190},
                                      {"round_button", 170, 170},    {"icon_music", 170, 170},
                                      {"icon_sound", 170, 170},      {"muted_mark", 170, 170}};
    all.insert(all.end(), std::begin(dialogs), std::end(dialogs));
    for (int i = 0; i < 4; ++i) {
        all.push_back({"enemy_car_" + std::to_string(i), 170, 140});
        all.push_back({"crash_" + std::to_string(i), 220, 180});
    }
    // Each terrain set brings its backdrop and three roadside pictures, 40 requests in all. The
    // backdrops and the skies below are listed at their full size and cut down to the cap only
    // when drawn.
    for (int t = 0; t < 10; ++t) {
        all.push_back({"terrain_" + std::to_string(t), 6000, 1200});
        for (int k = 0; k < 3; ++k)
            all.push_back({"roadside_" + std::to_string(t) + "_" + std::to_string(k), 300, 400});
    }
    for (int s = 0; s < 3; ++s)
        all.push_back({"sky_" + std::to_string(s), 6000, 4200});
    return all;
}

}  // namespace beetle::art
