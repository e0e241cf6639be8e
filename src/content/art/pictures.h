// The drawing of each of the game's pictures, in the picture's own units (its asked size),
// for the art book to call by name. Each draws onto a cleared pixmap; none keeps anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "content/art/painter.h"

namespace beetle::art {

// A repeatable scatter value in [0, 1) for speckles and stars, from integer coordinates.
inline float Hash01(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x8DA6B343u ^ b * 0xD8163841u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

void DrawBeetle(Painter& p);
void DrawBeetleIcon(Painter& p);
void DrawEnemyCar(Painter& p, int look);
void DrawShadow(Painter& p);

void DrawDiamond(Painter& p, int colour);  // 0 red gem, 1 purple heart, 2 green drop, 3 blue star
void DrawExtraTime(Painter& p);
void DrawStar(Painter& p);
void DrawTimePanel(Painter& p);
void DrawProgressTrack(Painter& p);
void DrawProgressFill(Painter& p);

void DrawRoad(Painter& p);
void DrawFinishLine(Painter& p);
void DrawCrash(Painter& p, int frame);

void DrawSky(Painter& p, int sky);
void DrawTerrain(Painter& p, int terrain);
void DrawRoadside(Painter& p, int terrain, int kind);

// The ride's dialogs.
void DrawPopupPanel(Painter& p);  // any size: its corners keep their radius
void DrawRibbon(Painter& p);
void DrawGreenButton(Painter& p);
void DrawAdIcon(Painter& p);
void DrawPlayIcon(Painter& p);
void DrawRing(Painter& p);
void DrawRingTrack(Painter& p);
void DrawSwipeSideways(Painter& p);
void DrawSwipeUp(Painter& p);
void DrawKeyCap(Painter& p, int arrow);  // 0 none, 1 left, 2 right, 3 up; any width
void DrawMultiplierMark(Painter& p);
void DrawNewBestMark(Painter& p);
void DrawTooltipBubble(Painter& p);
void DrawBlueButton(Painter& p);
void DrawHomeIcon(Painter& p);
void DrawReplayIcon(Painter& p);
void DrawPauseButton(Painter& p);
void DrawCountDisc(Painter& p);
// The age gate and the menu.
void DrawMenuBackdrop(Painter& p);
void DrawLoadingBackdrop(Painter& p);  // the gradient alone, to be stretched
void DrawLoadingSpeck(Painter& p);
void DrawTitleBeetle(Painter& p);
void DrawPanel(Painter& p);
void DrawPopupCard(Painter& p);
void DrawSettingsBar(Painter& p);
void DrawGear(Painter& p);
void DrawRoundButton(Painter& p);
void DrawMusicIcon(Painter& p);
void DrawSoundIcon(Painter& p);
void DrawVibrationIcon(Painter& p);
void DrawTrophyIcon(Painter& p);
void DrawInfoIcon(Painter& p);
void DrawCartIcon(Painter& p);
void DrawMutedMark(Painter& p);
void DrawCloseButton(Painter& p);
void DrawSwipeIcon(Painter& p);
void DrawJumpIcon(Painter& p);
void DrawKeysIcon(Painter& p);
void DrawFlagIcon(Painter& p);
void DrawPlayButton(Painter& p);
void DrawWideButton(Painter& p);
void DrawPadKey(Painter& p);
void DrawEraseKey(Painter& p);
void DrawConfirmKey(Painter& p);
void DrawAgeField(Painter& p);
void DrawLoadingTrack(Painter& p);
void DrawLoadingFill(Painter& p);
// The menu's leaderboard.
void DrawAvatarPlaceholder(Painter& p);
void DrawCrown(Painter& p);
void DrawPodiumBlock(Painter& p, int place);  // 1 gold, 2 silver, 3 bronze; any size
void DrawLeaderboardRow(Painter& p);          // any size
// The units a menu picture is designed in; nothing for those drawn at the size asked.
std::optional<engine::Vec2> MenuDesignUnits(std::string_view name);

}  // namespace beetle::art
