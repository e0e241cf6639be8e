// Turns the engine's scenes into one frame's DrawList: the world through the main camera, far
// to near, then the overlay canvases in hierarchy order. GL-free; it uploads nothing and reads
// the screen size from the engine's device facts.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/render/draw_list.h"
#include "platform/render/font.h"

namespace engine {

class Engine;
class TextLayoutMemo;

struct SceneDrawAssets {
    // A material's texture by name ("road"); null: the material's plain colour. The same
    // texture for the same name, or the device uploads it again.
    std::function<std::shared_ptr<const Texture>(std::string_view)> materialTexture;
    // The labels' font; without one, text is drawn as a row of boxes.
    std::shared_ptr<const Font> font;
    // The labels laid out in the frames before, for a screen that draws frame after frame
    // (it sweeps it after each); null: every label is laid out afresh.
    std::shared_ptr<TextLayoutMemo> layouts;
};

void DrawWorld(Engine& engine, const SceneDrawAssets& assets, DrawList& out);
void DrawCanvases(Engine& engine, const SceneDrawAssets& assets, DrawList& out);
// The canvases' backdrops (images that cover the surround) over `area`, in screen pixels.
void DrawSurroundBackdrops(Engine& engine, Rect area, DrawList& out);
// The SDK stand-ins' screens over the game: banners, the rating card, the full-screen ad.
void DrawSdkScreens(Engine& engine, const SceneDrawAssets& assets, DrawList& out);

// The small "Replay" mark a recorded ride is shown with, at the top of the screen over the
// game (above its clock and score, clear of the popups' ribbons).
void DrawReplayMark(Engine& engine, const SceneDrawAssets& assets, DrawList& out);

// The fraction of their full (1080x1920 reference) size pictures show at on a screen of this
// size, rounded up to a quarter so that resizing a window remakes them at a few steps only.
float PictureDensity(int screenWidth, int screenHeight);

// How dark the surround is drawn over what it shows: the game's screen stands out of it.
inline constexpr Color SurroundDimming{0, 0, 0, 0.55f};

// Clears `out`, then draws the world, the canvases over it and the SDK screens over those,
// with the pictures' density for the screen. With a `surround` (the framebuffer around the
// screen, in the screen's pixels: a landscape window's sides) the world goes on over it as
// the camera sees past the screen's edges, the canvases' backdrops cover it, all of it is
// dimmed outside the screen, and the canvases and SDK screens stay inside the screen.
void DrawScene(Engine& engine, const SceneDrawAssets& assets, DrawList& out, Rect surround = {});

// Channel by channel.
Color Multiply(Color a, Color b);

}  // namespace engine
