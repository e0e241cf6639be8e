// The overlay part of the scene drawing: every root canvas by its sorting order, each walked
// depth first so that later siblings cover earlier ones, as the hierarchy reads.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/gles2/scene_draw.h"
#include "platform/render/text_layout.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

namespace {

// Corners run counter-clockwise from the bottom left, in a space where y grows up. Pictures keep
// row 0 at the top, so v is flipped: with the default arguments the bottom corners get v = 1 and
// the top ones v = 0.
std::array<Corner, 4> RectCorners(Rect r, Vec2 uvTopLeft = {0, 0}, Vec2 uvBottomRight = {1, 1}) {
    return {Corner{{r.x, r.y}, 1, {uvTopLeft.x, uvBottomRight.y}},
            Corner{{r.x + r.width, r.y}, 1, uvBottomRight},
            Corner{{r.x + r.width, r.y + r.height}, 1, {uvBottomRight.x, uvTopLeft.y}},
            Corner{{r.x, r.y + r.height}, 1, uvTopLeft}};
}

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

void DrawImage(const Image& image, const RectTransform& rt, DrawList& out) {
    const Color color = Faded(image.color, image.effectiveAlpha());
    // An image without a sprite passes a null texture, which is bound as plain white, so it shows
    // as a rectangle of its colour.
    const std::shared_ptr<const Texture> picture =
        image.sprite ? image.sprite->texture() : std::shared_ptr<const Texture>{};
    float fill = 1;
    // The sign carries the direction: an amount of 0.25 becomes 0.25 clockwise and -0.25 the other
    // way. Other image types keep 1, the whole quad.
    if (image.type == ImageType::Filled)
        fill = image.fillClockwise ? float(image.fillAmount) : -float(image.fillAmount);
    if (fill == 0) return;
    out.Quad(RectCorners(rt.WorldRect()), picture, color, fill);
}

// Until a font is at hand: one box per visible character, centred in the rect.
void DrawTextBoxes(const Text& text, Rect rect, float size, Color color, DrawList& out) {
    // At size 20 each character takes 12 pixels, and its box is 9.6 wide and 14 high, set in by
    // 1.2 so that neighbours stay apart.
    const float advance = size * 0.6f;
    const float width = advance * static_cast<float>(text.text.size());
    float x = rect.center().x - width / 2;
    const float y = rect.center().y - size * 0.35f;
    for (const char ch : text.text) {
        if (ch != ' ')
            out.Quad(RectCorners({x + advance * 0.1f, y, advance * 0.8f, size * 0.7f}), nullptr,
                     color);
        x += advance;
    }
}

void DrawText(const Text& text, const RectTransform& rt, const Canvas& canvas,
              const SceneDrawAssets& assets, DrawList& out) {
    if (text.text.empty()) return;
    const Color color = Faded(text.color, text.effectiveAlpha());
    const float size = text.fontSize * canvas.scaleFactor();
    const Rect rect = rt.WorldRect();
    if (!assets.font) {
        DrawTextBoxes(text, rect, size, color, out);
        return;
    }
    // Laying out comes before asking for page textures, because that is what bakes missing glyphs
    // into their pages.
    const LaidOutText laid =
        LayoutText(*assets.font, text.text, size, rect, text.alignment, text.wrap);
    for (const GlyphQuad& q : laid.quads)
        out.Quad(RectCorners(q.rect, q.uvTopLeft, q.uvBottomRight),
                 assets.font->PageTexture(q.page), color);
}

// An inactive object or a template hides its whole subtree, while a disabled Image or Text hides
// only itself. The image goes out before the text, so text on the same object lies on top. The
// root canvas is handed down unchanged, so its scale factor sizes all text below it.
void Walk(const Transform& t, const Canvas& canvas, const SceneDrawAssets& assets, DrawList& out) {
    const GameObject& go = t.gameObject();
    if (!go.activeSelf() || go.isTemplate()) return;
    if (const RectTransform* rt = go.GetComponent<RectTransform>()) {
        if (const Image* image = go.GetComponent<Image>(); image && image->enabled)
            DrawImage(*image, *rt, out);
        if (const Text* text = go.GetComponent<Text>(); text && text->enabled)
            DrawText(*text, *rt, canvas, assets, out);
    }
    for (const Transform* child : t.children())
        Walk(*child, canvas, assets, out);
}

}  // namespace

void DrawCanvases(Engine& engine, const SceneDrawAssets& assets, DrawList& out) {
    std::vector<Canvas*> roots;
    // A nested canvas is reached by the walk from its root; starting from it as well would draw it
    // twice.
    for (Canvas* c : engine.FindObjectsOfType<Canvas>())
        if (c->isRootCanvas()) roots.push_back(c);
    // Stable, so canvases with equal orders keep the order they were found in: orders 5, 0, 5 draw
    // as 0, first 5, second 5.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const Canvas* c : roots)
        Walk(c->transform(), *c, assets, out);
}

}  // namespace engine
