// The SDK stand-ins' own screens, drawn over the game as the real SDKs' views would lie over
// it: the banner strips, the rating card and, over everything, the full-screen ad card. Their
// parts sit where sdk_screen_layout.h puts them, so the input closing them agrees.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/draw/scene_draw.h"
#include "platform/render/text_layout.h"
#include "platform/render/text_layout_memo.h"
#include "platform/sdk/ad_size.h"
#include "platform/sdk/sdk_hub.h"
#include "platform/sdk/sdk_screen_layout.h"

namespace engine {

namespace {

constexpr Color Navy = Color::FromBytes(22, 33, 62);
constexpr Color Ink = Color::FromBytes(38, 42, 54);
constexpr Color Grey = Color::FromBytes(110, 116, 130);
constexpr Color Pale = Color::FromBytes(200, 204, 212);
constexpr Color Paper = Color::FromBytes(248, 248, 250);
constexpr Color Sun = Color::FromBytes(255, 200, 61);
constexpr Color Go = Color::FromBytes(46, 204, 113);
constexpr Color Blue = Color::FromBytes(26, 115, 232);

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// No clamping: `t` of 0 gives `a`, 1 gives `b`, and values outside that range run past them.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

void Fill(DrawList& out, Rect r, Color c) {
    out.Quad({Corner::At({r.x, r.y}), Corner::At({r.x + r.width, r.y}),
              Corner::At({r.x + r.width, r.y + r.height}), Corner::At({r.x, r.y + r.height})},
             nullptr, c);
}

// A regular polygon of `sides` corners around `centre`, the first one `turn` radians up.
void Round(DrawList& out, Vec2 centre, float radius, int sides, Color c, float turn = 0) {
    std::vector<Corner> corners;
    for (int i = 0; i < sides; ++i) {
        const float a = turn + 2 * std::numbers::pi_v<float> * static_cast<float>(i) /
                                   static_cast<float>(sides);
        corners.push_back(
            Corner::At({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}));
    }
    out.Polygon(corners, nullptr, c);
}

// A bar from `a` to `b`, `thickness` across.
void Bar(DrawList& out, Vec2 a, Vec2 b, float thickness, Color c) {
    const Vec2 d{b.x - a.x, b.y - a.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= 0) return;
    // Half the thickness, at right angles to the bar. From (0, 0) to (10, 0) at thickness 4, `d`
    // is (10, 0) and `n` is (0, 2), so the bar spans y from -2 to 2.
    const Vec2 n{-d.y / length * thickness / 2, d.x / length * thickness / 2};
    out.Quad({Corner::At({a.x + n.x, a.y + n.y}), Corner::At({a.x - n.x, a.y - n.y}),
              Corner::At({b.x - n.x, b.y - n.y}), Corner::At({b.x + n.x, b.y + n.y})},
             nullptr, c);
}

// A five-pointed star filling `r`: its pentagon, then a triangle on each side (the star is
// not convex, so it is drawn in convex pieces).
void Star(DrawList& out, Rect r, Color c) {
    // The lower points reach less far down from the centre than the top one reaches up, so the
    // centre sits below the middle. In a 100 x 100 rect it is at height 47 with an outer radius of
    // 52: the tip reaches 99 and the two feet about 5.
    const Vec2 centre{r.center().x, r.y + r.height * 0.47f};
    const float outer = std::min(r.width, r.height) * 0.52f;
    const float inner = outer * 0.42f;
    const float up = std::numbers::pi_v<float> / 2;
    const float step = 2 * std::numbers::pi_v<float> / 5;
    auto at = [&](float radius, float angle) {
        return Vec2{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    };
    std::vector<Corner> pentagon;
    for (int i = 0; i < 5; ++i)
        pentagon.push_back(Corner::At(at(inner, up + step / 2 + step * static_cast<float>(i))));
    out.Polygon(pentagon, nullptr, c);
    for (int i = 0; i < 5; ++i) {
        // Each triangle stands on the pentagon edge between the notches on either side of its tip.
        const float a = up + step * static_cast<float>(i);
        out.Polygon({Corner::At(at(outer, a)), Corner::At(at(inner, a - step / 2)),
                     Corner::At(at(inner, a + step / 2))},
                    nullptr, c);
    }
}

void Label(DrawList& out, const SceneDrawAssets& assets, const std::string& text, float size,
           Rect r, Color c, TextAlignment alignment = TextAlignment::MiddleCenter,
           bool wrap = false) {
    if (!assets.font || text.empty() || size <= 0) return;
    // The ask holds the size before fitting, with `OneLine` telling that the layout may shrink it.
    // Whatever the lambda below reads besides the font has to be in the ask, or a layout kept from
    // an earlier frame could be taken for a different label.
    const TextLayoutAsk ask{text,      size, r,
                            alignment, wrap, wrap ? TextFit::AsAsked : TextFit::OneLine};
    // Declared out here because `laid` may refer to it until the last glyph is drawn.
    LaidOutText scratch;
    const LaidOutText& laid = LaidOutWith(assets.layouts.get(), assets.font, ask, scratch, [&] {
        // A line too long for its rect (a narrow phone's banner) is set smaller to fit.
        float fitted = size;
        if (!wrap) {
            const float width = MeasureText(*assets.font, text, size).x;
            // In a rect 300 wide the limit is 282, so a line measuring 376 is set at 0.75 of its
            // size.
            if (width > r.width * 0.94f) fitted *= r.width * 0.94f / width;
        }
        return LayoutText(*assets.font, text, fitted, r, alignment, wrap);
    });
    for (const GlyphQuad& q : laid.quads) {
        const Rect g = q.rect;
        // Screen y grows up and texture v grows down, so the lower corners take the v of
        // `uvBottomRight`.
        out.Quad({Corner{{g.x, g.y}, 1, {q.uvTopLeft.x, q.uvBottomRight.y}},
                  Corner{{g.x + g.width, g.y}, 1, q.uvBottomRight},
                  Corner{{g.x + g.width, g.y + g.height}, 1, {q.uvBottomRight.x, q.uvTopLeft.y}},
                  Corner{{g.x, g.y + g.height}, 1, q.uvTopLeft}},
                 assets.font->PageTexture(q.page), c);
    }
}

void Badge(DrawList& out, const SceneDrawAssets& assets, Rect r) {
    Fill(out, r, Sun);
    Label(out, assets, "Ad", r.height * 0.62f, r, Ink);
}

// The house ad's picture: a road running into an evening sky under a low sun.
void Poster(DrawList& out, Rect r) {
    const Color high = Color::FromBytes(92, 170, 230);
    const Color low = Color::FromBytes(255, 196, 140);
    constexpr int bands = 40;
    const float skyBottom = r.y + r.height * 0.42f;
    const float bandHeight = (r.y + r.height - skyBottom) / bands;
    // Colours run from `low` at the horizon (0/39) to `high` at the top (39/39). Each band is half
    // a pixel taller than its step, so rounding leaves no seam; the next band covers the excess.
    for (int i = 0; i < bands; ++i)
        Fill(out, {r.x, skyBottom + bandHeight * static_cast<float>(i), r.width, bandHeight + 0.5f},
             Mix(low, high, static_cast<float>(i) / (bands - 1)));
    // Drawn after the sky and before the ground, which covers whatever part of the sun falls below
    // the horizon.
    Round(out, {r.x + r.width * 0.68f, skyBottom + r.height * 0.14f}, r.width * 0.11f, 24, Sun);
    Fill(out, {r.x, r.y, r.width, skyBottom - r.y}, Color::FromBytes(96, 178, 92));
    const float cx = r.center().x;
    // The road narrows from 84% of the width at the bottom to 6% at the horizon, 336 to 24 pixels
    // for a poster 400 wide.
    out.Polygon({Corner::At({r.x + r.width * 0.08f, r.y}), Corner::At({r.x + r.width * 0.92f, r.y}),
                 Corner::At({cx + r.width * 0.03f, skyBottom}),
                 Corner::At({cx - r.width * 0.03f, skyBottom})},
                nullptr, Color::FromBytes(64, 66, 78));
    // The middle line's dashes, shorter and narrower toward the sun.
    float y = r.y + r.height * 0.02f;
    float length = r.height * 0.1f;
    // For a poster 100 high from y 0, the horizon is at 42 and dashes start at 2, 20, 31.2 and
    // 38.1. The fifth would start at 42.4, so the loop stops. The shrinking steps add up to more
    // than the distance to the horizon, which is what ends it.
    while (y + length < skyBottom) {
        const float t = (y - r.y) / (skyBottom - r.y);
        Bar(out, {cx, y}, {cx, y + length}, r.width * 0.022f * (1 - t * 0.85f), Paper);
        y += length * 1.8f;
        length *= 0.62f;
    }
}

void DrawAdCard(const sdk::FullScreenAdCard& ad, const SceneDrawAssets& assets, Vec2 screen,
                DrawList& out) {
    const sdk::AdCardLayout l =
        sdk::LayOutAdCard(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // The card is opaque: what the game drew under it would only be filled over.
    if (l.screen.x <= 0 && l.screen.y <= 0 && l.screen.x + l.screen.width >= screen.x &&
        l.screen.y + l.screen.height >= screen.y)
        out.CoverAll();
    // Has to come after CoverAll, which removes what is recorded for the screen so far and would
    // take this fill with it.
    Fill(out, l.screen, Navy);
    const double total = ad.countdownSeconds;
    // With 30 seconds in all and 12 left the bar is 0.6 full. A card with no countdown shows a
    // full bar, and the clamp holds odd `secondsLeft` values within it.
    const float done =
        total > 0 ? static_cast<float>(std::clamp(1 - ad.secondsLeft / total, 0.0, 1.0)) : 1;
    Fill(out, {l.progress.x, l.progress.y, l.progress.width * done, l.progress.height}, Sun);
    Badge(out, assets, l.badge);

    const Vec2 c = l.close.center();
    const float radius = l.close.width / 2;
    if (ad.closeAvailable) {
        Round(out, c, radius, 32, Paper);
        const float arm = radius * 0.42f;
        Bar(out, {c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, radius * 0.2f, Navy);
        Bar(out, {c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, radius * 0.2f, Navy);
    } else {
        Round(out, c, radius, 32, WithAlpha(Paper, 0.35f));
        // Covers all but the outer 14% of the pale disc, leaving a ring around the number.
        Round(out, c, radius * 0.86f, 32, Navy);
        // Rounded up, so 0.2 seconds left still reads 1 and 0 appears when the time is used up.
        const int seconds = static_cast<int>(std::ceil(std::max(ad.secondsLeft, 0.0)));
        Label(out, assets, std::to_string(seconds), radius, l.close, Paper);
    }

    Poster(out, l.poster);
    Label(out, assets, "Beetle Garage", l.title.height * 0.8f, l.title, Paper);
    Label(out, assets, "Fresh paint for your car, every week", l.line.height * 0.62f, l.line, Pale);
    if (ad.format == sdk::AdFormat::Rewarded) {
        const int seconds = static_cast<int>(std::ceil(std::max(ad.secondsLeft, 0.0)));
        const std::string status = ad.rewardEarned ? "Reward earned: close the ad to collect it"
                                                   : "Reward in " + std::to_string(seconds) + " s";
        Label(out, assets, status, l.status.height * 0.7f, l.status, ad.rewardEarned ? Go : Sun);
    }
    Fill(out, l.learnMore, Go);
    Label(out, assets, "Learn more", l.learnMore.height * 0.42f, l.learnMore, Paper);
}

void DrawRatingCard(const sdk::RatingCard& card, const SceneDrawAssets& assets, Vec2 screen,
                    DrawList& out) {
    const sdk::RatingCardLayout l =
        sdk::LayOutRatingCard(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // See-through, so the game stays visible and its runs stay in the list, unlike under an ad
    // that fills the screen.
    Fill(out, l.screen, Color{0, 0, 0, 0.55f});
    Fill(out, l.card, Paper);
    Label(out, assets, card.title, l.title.height * 0.6f, l.title, Ink);
    Label(out, assets, card.message, l.message.height * 0.3f, l.message, Grey,
          TextAlignment::MiddleCenter, true);
    // With `stars` at 3, indexes 0 to 2 are bright and 3 and 4 pale.
    for (int i = 0; i < 5; ++i)
        Star(out, l.stars[static_cast<std::size_t>(i)], i < card.stars ? Sun : Pale);
    Fill(out, l.notNow, Color::FromBytes(232, 234, 238));
    Label(out, assets, "Not now", l.notNow.height * 0.36f, l.notNow, Grey);
    Fill(out, l.submit, card.stars > 0 ? Blue : WithAlpha(Blue, 0.4f));
    Label(out, assets, "Submit", l.submit.height * 0.36f, l.submit, Paper);
}

void DrawBanner(const sdk::BannerStrip& strip, const SceneDrawAssets& assets,
                const DeviceInfo& device, DrawList& out) {
    const Rect r = sdk::BannerRect(strip.size, strip.position, device.safeArea, device.dpi);
    if (r.width <= 0 || r.height <= 0) return;
    Fill(out, r, Paper);
    // At least a pixel, so the line stays visible on a low banner: 30 high gives 0.9, raised to 1.
    const float edge = std::max(1.0f, r.height * 0.03f);
    // The line goes on the side facing the game: the top edge of a bottom banner, otherwise the
    // bottom edge, as y grows up.
    const float lineY = strip.position == sdk::AdPosition::Bottom ? r.y + r.height - edge : r.y;
    Fill(out, {r.x, lineY, r.width, edge}, Pale);
    const float badgeHeight = r.height * 0.42f;
    // For a banner 100 high the badge is 63 x 42, set 20 in from the left; the text gets what is
    // right of it.
    const Rect badge{r.x + r.height * 0.2f, r.center().y - badgeHeight / 2, badgeHeight * 1.5f,
                     badgeHeight};
    Badge(out, assets, badge);
    const Rect text{badge.x + badge.width, r.y, r.width - (badge.x + badge.width - r.x), r.height};
    Label(out, assets, "Beetle Garage \u00B7 fresh paint every week", r.height * 0.32f, text, Ink);
}

}  // namespace

void DrawSdkScreens(Engine& engine, const SceneDrawAssets& assets, DrawList& out) {
    sdk::SdkHub& hub = engine.sdk();
    const DeviceInfo& device = engine.device();
    const Vec2 screen{static_cast<float>(device.screenWidth),
                      static_cast<float>(device.screenHeight)};
    for (const sdk::BannerStrip& strip : hub.ads().screen().banners)
        DrawBanner(strip, assets, device, out);
    if (const auto& card = hub.review().card()) DrawRatingCard(*card, assets, screen, out);
    // The ad goes last: when it fills the screen, CoverAll drops the banners and rating card
    // recorded before it.
    if (const auto& ad = hub.ads().screen().fullScreen) DrawAdCard(*ad, assets, screen, out);
}

}  // namespace engine
