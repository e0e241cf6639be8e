// The mark over a recorded ride shown in a window: a small dark pill at the top centre of the
// screen with a red dot and the word, in the player's language, in the game's lettering. It
// sits above the clock, the score and the popups' ribbons, so it hides none of them.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/draw/scene_draw.h"
#include "platform/render/text_layout.h"
#include "platform/sdk/string_tables.h"

namespace engine {

namespace {

constexpr Color Pill = Color::FromBytes(43, 37, 64, 200);
constexpr Color Dot = Color::FromBytes(238, 72, 72);
constexpr Color Lettering = Color::FromBytes(255, 255, 255);

// A disc as a many-sided polygon.
void Disc(DrawList& out, Vec2 centre, float radius, Color c) {
    constexpr int Sides = 24;
    std::vector<Corner> corners;
    for (int i = 0; i < Sides; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / Sides;
        corners.push_back(
            Corner::At({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}));
    }
    out.Polygon(corners, nullptr, c);
}

}  // namespace

void DrawReplayMark(Engine& engine, const SceneDrawAssets& assets, DrawList& out) {
    const DeviceInfo& d = engine.device();
    const auto width = static_cast<float>(d.screenWidth);
    const auto height = static_cast<float>(d.screenHeight);
    const float h = height * 0.027f;
    const float top = height - height * 0.004f;
    const std::string word = sdk::LookUpString(sdk::GameStringTable, sdk::ReplayMarkEntry,
                                               sdk::LocaleOfLanguage(d.systemLanguage))
                                 .value_or("Replay");
    const float size = h * 0.62f;
    const float textWidth = assets.font ? MeasureText(*assets.font, word, size).x : size * 3;
    const float dot = h * 0.22f;
    const float inner = dot * 2 + h * 0.25f + textWidth;  // the dot, a gap, the word
    const float left = (width - inner) / 2;
    const float bottom = top - h;
    const float r = h / 2;
    // The pill: a body between two round ends.
    out.Quad({Corner::At({left, bottom}), Corner::At({left + inner, bottom}),
              Corner::At({left + inner, top}), Corner::At({left, top})},
             nullptr, Pill);
    Disc(out, {left, bottom + r}, r, Pill);
    Disc(out, {left + inner, bottom + r}, r, Pill);
    Disc(out, {left + dot, bottom + r}, dot, Dot);
    if (!assets.font) return;
    const Rect text{left + dot * 2 + h * 0.25f, bottom, textWidth + 1, h};
    for (const GlyphQuad& q :
         LayoutText(*assets.font, word, size, text, TextAlignment::MiddleLeft, false).quads) {
        const Rect g = q.rect;
        out.Quad({Corner{{g.x, g.y}, 1, {q.uvTopLeft.x, q.uvBottomRight.y}},
                  Corner{{g.x + g.width, g.y}, 1, q.uvBottomRight},
                  Corner{{g.x + g.width, g.y + g.height}, 1, {q.uvBottomRight.x, q.uvTopLeft.y}},
                  Corner{{g.x, g.y + g.height}, 1, q.uvTopLeft}},
                 assets.font->PageTexture(q.page), Lettering);
    }
}

}  // namespace engine
