// The overlay part of the scene drawing: every root canvas by its sorting order, each walked
// depth first so that later siblings cover earlier ones, as the hierarchy reads.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/stable_sort.h"
#include "platform/core/transform.h"
#include "platform/render/draw/scene_draw.h"
#include "platform/render/text_layout.h"
#include "platform/render/text_layout_memo.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

namespace {

// A rect's local plane as the screen sees it: where its pivot lands and where one unit along
// each local axis goes, with the rotation and scale of the object and everything above it.
struct Placement {
    Vec2 origin;
    Vec2 x, y;

    Vec2 At(Vec2 local) const { return origin + x * local.x + y * local.y; }
    // How much bigger than its local units the plane shows, whatever its turn.
    float scale() const { return std::sqrt(std::fabs(x.x * y.y - x.y * y.x)); }
};

Placement PlacementOf(const Transform& t) {
    const Vec2 origin = t.TransformPoint({0, 0, 0}).xy();
    return {origin, t.TransformPoint({1, 0, 0}).xy() - origin,
            t.TransformPoint({0, 1, 0}).xy() - origin};
}

// A rect of the plane as a quad, corners in order from the lower left, the picture upright.
std::array<Corner, 4> QuadOf(const Placement& at, Rect r, Vec2 uvTopLeft = {0, 0},
                             Vec2 uvBottomRight = {1, 1}) {
    return {Corner{at.At({r.x, r.y}), 1, {uvTopLeft.x, uvBottomRight.y}},
            Corner{at.At({r.x + r.width, r.y}), 1, uvBottomRight},
            Corner{at.At({r.x + r.width, r.y + r.height}), 1, {uvBottomRight.x, uvTopLeft.y}},
            Corner{at.At({r.x, r.y + r.height}), 1, uvTopLeft}};
}

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// The point of a quad (a parallelogram, as every rect shows) at a place in its image, 0..1
// both ways from the lower left, with the picture's coordinates there.
Corner PointOf(const std::array<Corner, 4>& q, Vec2 at) {
    const Vec2 across = q[1].screen - q[0].screen, up = q[3].screen - q[0].screen;
    const Vec2 uvAcross = q[1].uv - q[0].uv, uvUp = q[3].uv - q[0].uv;
    return {q[0].screen + across * at.x + up * at.y, 1, q[0].uv + uvAcross * at.x + uvUp * at.y};
}

// The part of an image a radial fill shows: a fan from its centre, starting at the top and
// turning clockwise (counter-clockwise for a negative fill) through the share of the turn,
// as the image's own square sees it.
std::vector<Corner> FilledPart(const std::array<Corner, 4>& quad, float fill) {
    const float turn = std::min(std::fabs(fill), 1.0f) * 2 * Pi;
    const float side = fill < 0 ? -1.0f : 1.0f;
    // Where the ray at this angle from the top leaves the square.
    auto edge = [&](float angle) {
        const Vec2 d{side * std::sin(angle), std::cos(angle)};
        return Vec2{0.5f, 0.5f} + d * (0.5f / std::max(std::fabs(d.x), std::fabs(d.y)));
    };
    std::vector<Corner> fan{PointOf(quad, {0.5f, 0.5f}), PointOf(quad, edge(0))};
    for (const float corner : {0.25f, 0.75f, 1.25f, 1.75f})
        if (corner * Pi < turn) fan.push_back(PointOf(quad, edge(corner * Pi)));
    fan.push_back(PointOf(quad, edge(turn)));
    return fan;
}

// Where a sliced image's three columns (or rows) meet, in the rect and in the picture: the
// border's sides at their size, shrunk alike when the rect is too small for both.
struct Slices {
    float at[4];  // rect units, from its low edge
    float uv[4];  // 0..1 across the picture, from its low edge
};

Slices SlicesOf(float start, float length, float low, float high, float pictureLength) {
    const float fit = low + high > length && low + high > 0 ? length / (low + high) : 1.0f;
    const float a = low * fit, b = high * fit;
    const float side = pictureLength > 0 ? pictureLength : 1;
    return {{start, start + a, start + length - b, start + length},
            {0, low / side, 1 - high / side, 1}};
}

void DrawSliced(const Image& image, const RectTransform& rt,
                const std::shared_ptr<const Texture>& texture, Color color, DrawList& out) {
    const Sprite& sprite = *image.sprite;
    const Rect r = rt.rect();
    const Slices across =
        SlicesOf(r.x, r.width, sprite.border.left, sprite.border.right, sprite.size.x);
    const Slices up =
        SlicesOf(r.y, r.height, sprite.border.bottom, sprite.border.top, sprite.size.y);
    const Placement at = PlacementOf(rt.transform());
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Rect cell{across.at[column], up.at[row],
                            across.at[column + 1] - across.at[column], up.at[row + 1] - up.at[row]};
            if (cell.width <= 0 || cell.height <= 0) continue;
            // The picture's rows run from its top: the rect's low edge is its bottom.
            out.Quad(QuadOf(at, cell, {across.uv[column], 1 - up.uv[row + 1]},
                            {across.uv[column + 1], 1 - up.uv[row]}),
                     texture, color);
        }
}

// The part of a picture that covers a rect of this size in the picture's own shape: all of
// it one way, the middle the other.
std::array<Vec2, 2> CoverUv(Vec2 rect, Vec2 picture) {
    if (!(rect.x > 0 && rect.y > 0 && picture.x > 0 && picture.y > 0)) return {{{0, 0}, {1, 1}}};
    const float rectShape = rect.x / rect.y, pictureShape = picture.x / picture.y;
    if (rectShape > pictureShape) {
        const float shown = pictureShape / rectShape;
        return {{{0, (1 - shown) / 2}, {1, (1 + shown) / 2}}};
    }
    const float shown = rectShape / pictureShape;
    return {{{(1 - shown) / 2, 0}, {(1 + shown) / 2, 1}}};
}

void DrawImage(const Image& image, const RectTransform& rt, DrawList& out) {
    const Color color = Faded(image.color, image.effectiveAlpha());
    const std::shared_ptr<const Texture> picture =
        image.sprite ? image.sprite->texture() : std::shared_ptr<const Texture>{};
    if (image.type == ImageType::Sliced && image.sprite) {
        DrawSliced(image, rt, picture, color, out);
        return;
    }
    const Rect r = rt.rect();
    std::array<Vec2, 2> uv{{{0, 0}, {1, 1}}};
    if (image.envelope && image.sprite) uv = CoverUv({r.width, r.height}, image.sprite->size);
    const std::array<Corner, 4> quad = QuadOf(PlacementOf(rt.transform()), r, uv[0], uv[1]);
    const float fill = image.type == ImageType::Filled
                           ? (image.fillClockwise ? 1.0f : -1.0f) * float(image.fillAmount)
                           : 1.0f;
    if (std::fabs(fill) >= 1)
        out.Quad(quad, picture, color);
    else if (fill != 0)
        out.Polygon(FilledPart(quad, fill), picture, color);
}

// A glyph's place as text layout gives it (screen pixels, upright) and what it shows.
struct GlyphBox {
    Rect rect;
    Vec2 uvTopLeft{0, 0}, uvBottomRight{1, 1};
    std::shared_ptr<const Texture> page;  // null: a plain box
};

// Until a font is at hand: one box per visible character, centred in the rect.
std::vector<GlyphBox> TextBoxes(const Text& text, Rect rect, float size) {
    std::vector<GlyphBox> boxes;
    const float advance = size * 0.6f;
    const float width = advance * static_cast<float>(text.text.size());
    float x = rect.center().x - width / 2;
    const float y = rect.center().y - size * 0.35f;
    for (const char ch : text.text) {
        if (ch != ' ')
            boxes.push_back(
                {{x + advance * 0.1f, y, advance * 0.8f, size * 0.7f}, {0, 0}, {1, 1}, nullptr});
        x += advance;
    }
    return boxes;
}

// The largest size, up to the one asked for, at which the text's widest line fits a width.
float FittingSize(const Font& font, const std::string& text, float size, float width) {
    const float measured = MeasureText(font, text, size).x;
    if (!(measured > width) || !(width > 0)) return size;
    // Advances scale with the size, but each line's origin is rounded to a pixel: a step down
    // until it fits.
    float fitted = size * width / measured;
    for (int i = 0; i < 8 && MeasureText(font, text, fitted).x > width; ++i)
        fitted *= 0.98f;
    return fitted;
}

// The label's glyphs in the font, laid out (shrunk to fit first, if it asks) or as kept from
// the frame before when nothing they depend on changed. `scratch` holds a layout not kept.
const LaidOutText& LaidOut(const Text& text, Rect upright, float size,
                           const SceneDrawAssets& assets, LaidOutText& scratch) {
    const TextLayoutAsk ask{text.text, size,
                            upright,   text.alignment,
                            text.wrap, text.shrinkToFit ? TextFit::ShrinkToFit : TextFit::AsAsked};
    return LaidOutWith(assets.layouts.get(), assets.font, ask, scratch, [&] {
        const Font& font = *assets.font;
        const float fitted =
            text.shrinkToFit ? FittingSize(font, text.text, size, upright.width) : size;
        return LayoutText(font, text.text, fitted, upright, text.alignment, text.wrap);
    });
}

// The text is laid out as if its rect stood upright on the screen at its pivot, scaled as the
// rect shows (so glyph edges fall on whole pixels when it does stand upright), then each glyph
// is carried through the rect's rotation and scale about the pivot.
void DrawText(const Text& text, const RectTransform& rt, const SceneDrawAssets& assets,
              DrawList& out) {
    if (text.text.empty()) return;
    const Color color = Faded(text.color, text.effectiveAlpha());
    const Placement at = PlacementOf(rt.transform());
    const float k = at.scale();
    if (!(k > 1e-6f)) return;  // shrunk to nothing: no glyph shows
    const Rect local = rt.rect();
    const Rect upright{at.origin.x + local.x * k, at.origin.y + local.y * k, local.width * k,
                       local.height * k};
    const float size = text.fontSize * k;
    std::vector<GlyphBox> boxes;
    LaidOutText scratch;
    const LaidOutText* laid = nullptr;
    if (assets.font)
        laid = &LaidOut(text, upright, size, assets, scratch);
    else
        boxes = TextBoxes(text, upright, size);
    // From the upright layout, about the pivot, to where the rect's plane shows.
    const Placement turn{at.origin, at.x / k, at.y / k};
    const auto drawGlyph = [&](Rect r, Vec2 uv0, Vec2 uv1,
                               const std::shared_ptr<const Texture>& page, Vec2 offset,
                               Color tint) {
        const Rect fromPivot{r.x - at.origin.x + offset.x, r.y - at.origin.y + offset.y, r.width,
                             r.height};
        out.Quad(QuadOf(turn, fromPivot, uv0, uv1), page, tint);
    };
    const auto drawGlyphs = [&](Vec2 offset, Color tint) {
        if (laid) {
            for (const GlyphQuad& q : laid->quads)
                drawGlyph(q.rect, q.uvTopLeft, q.uvBottomRight, assets.font->PageTexture(q.page),
                          offset, tint);
            return;
        }
        for (const GlyphBox& g : boxes)
            drawGlyph(g.rect, g.uvTopLeft, g.uvBottomRight, g.page, offset, tint);
    };
    // The rim: the glyphs in its colour, pushed out to eight sides, all under the letters.
    if (text.outlineWidth > 0) {
        const float w = text.outlineWidth * k;
        const float d = w * 0.7071f;
        const Color rim = Faded(text.outlineColor, text.effectiveAlpha());
        for (const Vec2 side : {Vec2{w, 0}, Vec2{-w, 0}, Vec2{0, w}, Vec2{0, -w}, Vec2{d, d},
                                Vec2{-d, d}, Vec2{d, -d}, Vec2{-d, -d}})
            drawGlyphs(side, rim);
    }
    drawGlyphs({0, 0}, color);
}

// Each backdrop under `t`, covering `area` (screen pixels, upright).
void WalkBackdrops(const Transform& t, Rect area, DrawList& out) {
    const GameObject& go = t.gameObject();
    if (!go.activeSelf() || go.isTemplate()) return;
    if (const Image* image = go.GetComponent<Image>();
        image && image->enabled && image->coversSurround && image->sprite) {
        const std::array<Vec2, 2> uv = image->envelope
                                           ? CoverUv({area.width, area.height}, image->sprite->size)
                                           : std::array<Vec2, 2>{{{0, 0}, {1, 1}}};
        const Placement upright{{0, 0}, {1, 0}, {0, 1}};
        out.Quad(QuadOf(upright, area, uv[0], uv[1]), image->sprite->texture(),
                 Faded(image->color, image->effectiveAlpha()));
    }
    for (const Transform* child : t.children())
        WalkBackdrops(*child, area, out);
}

void Walk(const Transform& t, const SceneDrawAssets& assets, DrawList& out) {
    const GameObject& go = t.gameObject();
    if (!go.activeSelf() || go.isTemplate()) return;
    if (const Image* image = go.GetComponent<Image>(); image && image->enabled)
        DrawImage(*image, *image->rectTransform(), out);
    if (const Text* text = go.GetComponent<Text>(); text && text->enabled)
        DrawText(*text, *text->rectTransform(), assets, out);
    for (const Transform* child : t.children())
        Walk(*child, assets, out);
}

std::vector<const Canvas*> RootCanvases(Engine& engine) {
    std::vector<const Canvas*> roots;
    for (const Canvas* c : engine.FindObjectsOfType<Canvas>())
        if (c->isRootCanvas()) roots.push_back(c);
    StableSort(roots,
               [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

}  // namespace

void DrawCanvases(Engine& engine, const SceneDrawAssets& assets, DrawList& out) {
    for (const Canvas* c : RootCanvases(engine))
        Walk(c->transform(), assets, out);
}

void DrawSurroundBackdrops(Engine& engine, Rect area, DrawList& out) {
    for (const Canvas* c : RootCanvases(engine))
        WalkBackdrops(c->transform(), area, out);
}

}  // namespace engine
