// The scene as the draw list receives it, with no GL: a UI image turns and scales with its
// rect and everything above it, about its pivot, and its picture turns with it; a label's
// glyphs grow, shrink and turn with its rect as a popup's punch or a pressed button moves it;
// a sprite in the world leans with its object and shows its copies beside it; a screen with
// a surround (a landscape window's sides) gets the world and the backdrops there, dimmed, and
// keeps its canvases to itself. A label laid out in a frame before is drawn as a fresh one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/draw/scene_draw.h"
#include "platform/render/font.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_layout_memo.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace {

using engine::DrawList;
using engine::DrawVertex;
using engine::GameObject;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

// A quad's corners as the list holds them: lower left, lower right, upper right, upper left
// of the picture (its triangles are 0 1 2 and 0 2 3).
struct Quad {
    std::array<DrawVertex, 4> corner;
};

std::vector<Quad> QuadsOf(const DrawList& list) {
    std::vector<Quad> quads;
    const auto& v = list.vertices();
    for (std::size_t i = 0; i + 6 <= v.size(); i += 6)
        quads.push_back({{v[i], v[i + 1], v[i + 2], v[i + 5]}});
    return quads;
}

Vec2 At(const DrawVertex& v) {
    return {v.x, v.y};
}

Vec2 Turned(Vec2 p, Vec2 about, float degrees) {
    const float a = degrees * 3.14159265f / 180;
    const Vec2 d = p - about;
    return about +
           Vec2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

#define EXPECT_NEAR_VEC2(a, b, tolerance)   \
    do {                                    \
        const Vec2 a_ = (a), b_ = (b);      \
        EXPECT_NEAR(a_.x, b_.x, tolerance); \
        EXPECT_NEAR(a_.y, b_.y, tolerance); \
    } while (false)

// A canvas on a 540x960 screen (half the reference, so every rect shows at half its size),
// centred at (270, 480).
class CanvasDrawTest : public testing_support::EngineTest {
  protected:
    CanvasDrawTest() { Begin(); }

    // A fresh engine whose scene is being built, with the canvas in it.
    void Begin() {
        if (!built_) engine().EndBuild();
        engine::EngineSetup setup;
        setup.device.screenWidth = 540;
        setup.device.screenHeight = 960;
        Recreate(std::move(setup));
        engine().BeginBuild();
        built_ = false;
        GameObject& canvas = Make("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        canvas_ = &canvas.transform();
    }

    // A rect of that size at the canvas centre, the anchored position moved by `at`.
    GameObject& Box(const std::string& name, Vec2 size, Vec2 at = {0, 0},
                    engine::Transform* parent = nullptr) {
        GameObject& go = Make(name, parent ? parent : canvas_);
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(at);
        return go;
    }

    DrawList Draw(const engine::SceneDrawAssets& assets = {}) {
        if (!built_) {
            engine().EndBuild();
            built_ = true;
        }
        Step(1);
        DrawList list;
        engine::DrawCanvases(engine(), assets, list);
        return list;
    }

    engine::Transform* canvas_ = nullptr;
    bool built_ = true;
};

TEST(PictureDensity, FollowsTheScreenInQuartersNeverAboveTheFullSize) {
    struct Case {
        int w, h;
        float density;
    };
    for (const Case c :
         {Case{1080, 1920, 1}, Case{540, 960, 0.5f}, Case{720, 1280, 0.75f}, Case{1081, 1921, 1},
          Case{2160, 3840, 1}, Case{540, 1920, 0.5f}, Case{100, 100, 0.25f}, Case{0, 0, 1}})
        EXPECT_EQ(engine::PictureDensity(c.w, c.h), c.density) << c.w << "x" << c.h;
}

TEST_F(CanvasDrawTest, AnImageTurnsAndScalesAboutItsPivotWithItsParents) {
    // A 200x100 image whose pivot is its left edge's middle, on a panel 100 units right of
    // the centre that is turned a quarter and halved; the image itself turned half a turn.
    GameObject& panel = Box("Panel", {400, 400}, {100, 0});
    panel.transform().localRotation = Quat::Euler(0, 0, 90);
    panel.transform().localScale = {0.5f, 0.5f, 1};
    GameObject& gear = Box("Gear", {200, 100}, {0, 0}, &panel.transform());
    gear.GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
    gear.GetComponent<engine::RectTransform>()->SetAnchoredPosition({40, 0});
    gear.AddComponent<engine::Image>();
    gear.transform().localRotation = Quat::Euler(0, 0, 180);

    const std::vector<Quad> quads = QuadsOf(Draw());
    ASSERT_EQ(quads.size(), 1u);
    // Canvas units show at half size about (270, 480), and the panel halves them again. The
    // panel's centre is at (320, 480); the gear's pivot 40 units along the panel's turned x
    // axis (up): 10 pixels up. The gear's own x axis, half turned and then a quarter, points
    // down: its 200 units reach 50 pixels down. Its y axis points right: its lower edge
    // (y -50) lies 12.5 pixels left of the pivot, its upper edge as far right.
    const Vec2 pivot{320, 490};
    const Quad& q = quads[0];
    EXPECT_NEAR_VEC2(At(q.corner[0]), (pivot + Vec2{-12.5f, 0}), 1e-3f);
    EXPECT_NEAR_VEC2(At(q.corner[1]), (pivot + Vec2{-12.5f, -50}), 1e-3f);
    EXPECT_NEAR_VEC2(At(q.corner[2]), (pivot + Vec2{12.5f, -50}), 1e-3f);
    EXPECT_NEAR_VEC2(At(q.corner[3]), (pivot + Vec2{12.5f, 0}), 1e-3f);
    // The picture's lower left is at that first corner: the picture turns with the rect.
    EXPECT_FLOAT_EQ(q.corner[0].u, 0);
    EXPECT_FLOAT_EQ(q.corner[0].v, 1);
    EXPECT_FLOAT_EQ(q.corner[2].u, 1);
    EXPECT_FLOAT_EQ(q.corner[2].v, 0);
}

TEST_F(CanvasDrawTest, ASlicedImageKeepsItsBorderAndStretchesItsMiddle) {
    auto panel = std::make_shared<engine::Sprite>();
    panel->size = {100, 100};
    panel->border = {20, 10, 30, 40};  // left, bottom, right, top
    // 400x300 at the centre: 200x150 on the half-size screen, lower left at (170, 405).
    auto& big = Box("Big", {400, 300}).AddComponent<engine::Image>();
    big.type = engine::ImageType::Sliced;
    big.sprite = panel;
    // Too narrow for both side borders: they shrink alike, the middle column goes.
    auto& narrow = Box("Narrow", {25, 300}, {0, -600}).AddComponent<engine::Image>();
    narrow.type = engine::ImageType::Sliced;
    narrow.sprite = panel;

    const std::vector<Quad> quads = QuadsOf(Draw());
    ASSERT_EQ(quads.size(), 9u + 6u);
    // Bottom left corner: the border's size (halved on screen), the picture's bottom left.
    EXPECT_NEAR_VEC2(At(quads[0].corner[0]), (Vec2{170, 405}), 1e-3f);
    EXPECT_NEAR_VEC2(At(quads[0].corner[2]), (Vec2{180, 410}), 1e-3f);
    EXPECT_FLOAT_EQ(quads[0].corner[0].u, 0);
    EXPECT_FLOAT_EQ(quads[0].corner[0].v, 1);
    EXPECT_FLOAT_EQ(quads[0].corner[2].u, 0.2f);
    EXPECT_FLOAT_EQ(quads[0].corner[2].v, 0.9f);
    // The middle: all that is left of the rect, the picture between its borders.
    const Quad& middle = quads[4];
    EXPECT_NEAR_VEC2(At(middle.corner[0]), (Vec2{180, 410}), 1e-3f);
    EXPECT_NEAR_VEC2(At(middle.corner[2]), (Vec2{355, 535}), 1e-3f);
    EXPECT_FLOAT_EQ(middle.corner[0].u, 0.2f);
    EXPECT_FLOAT_EQ(middle.corner[2].u, 0.7f);
    EXPECT_FLOAT_EQ(middle.corner[2].v, 0.4f);
    // Top right corner: up to the rect's corner, the picture's top right.
    EXPECT_NEAR_VEC2(At(quads[8].corner[2]), (Vec2{370, 555}), 1e-3f);
    EXPECT_FLOAT_EQ(quads[8].corner[2].u, 1);
    EXPECT_FLOAT_EQ(quads[8].corner[2].v, 0);
    // The narrow one: 25 units for borders of 20 and 30, so 10 and 15, side by side.
    EXPECT_NEAR(quads[10].corner[0].x - quads[9].corner[0].x, 5, 1e-3f);
    EXPECT_NEAR(quads[10].corner[2].x - quads[10].corner[0].x, 7.5f, 1e-3f);
    EXPECT_FLOAT_EQ(quads[10].corner[0].u, 0.7f) << "the picture's whole right border";
}

TEST_F(CanvasDrawTest, AnUnturnedImageStaysOnItsRectAndAFilledOneShowsItsTurnedSector) {
    GameObject& plain = Box("Plain", {200, 100}, {-100, 200});
    plain.AddComponent<engine::Image>();
    // A quarter of a ring turned a quarter clockwise: its fill starts at the screen's right.
    GameObject& ring = Box("Ring", {100, 100});
    auto& quarter = ring.AddComponent<engine::Image>();
    quarter.type = engine::ImageType::Filled;
    quarter.fillAmount = 0.25f;
    ring.transform().localRotation = Quat::Euler(0, 0, -90);
    // Six tenths counter-clockwise, from the top through the left, ending under the centre.
    GameObject& other = Box("Other", {100, 100}, {0, -400});
    auto& most = other.AddComponent<engine::Image>();
    most.type = engine::ImageType::Filled;
    most.fillAmount = 0.6f;
    most.fillClockwise = false;

    const DrawList list = Draw();
    const std::vector<Quad> quads = QuadsOf(list);
    ASSERT_EQ(list.vertices().size(), 6u + 6u + 9u);
    EXPECT_NEAR_VEC2(At(quads[0].corner[0]), (Vec2{170, 555}), 1e-3f);
    EXPECT_NEAR_VEC2(At(quads[0].corner[2]), (Vec2{270, 605}), 1e-3f);
    // The quarter: a fan from the centre through the top, the top right corner, to the right
    // edge, all in the image's own square, turned with it.
    const Quad& fan = quads[1];
    EXPECT_NEAR_VEC2(At(fan.corner[0]), (Vec2{270, 480}), 1e-3f);
    EXPECT_NEAR_VEC2(At(fan.corner[1]), (Vec2{295, 480}), 1e-3f);
    EXPECT_NEAR_VEC2(At(fan.corner[2]), (Vec2{295, 455}), 1e-3f);
    EXPECT_NEAR_VEC2(At(fan.corner[3]), (Vec2{270, 455}), 1e-3f);
    EXPECT_FLOAT_EQ(fan.corner[1].u, 0.5f);
    EXPECT_FLOAT_EQ(fan.corner[1].v, 0);
    EXPECT_NEAR(fan.corner[3].u, 1, 1e-6f);
    EXPECT_NEAR(fan.corner[3].v, 0.5f, 1e-6f);
    // The six tenths: centre, top, top left, lower left, and the bottom edge right of centre,
    // where a ray 216 degrees round leaves the square.
    const auto& v = list.vertices();
    const Vec2 centre{270, 280};
    EXPECT_NEAR_VEC2(At(v[12]), centre, 1e-3f);
    EXPECT_NEAR_VEC2(At(v[14]), (centre + Vec2{-25, 25}), 1e-3f);
    EXPECT_NEAR_VEC2(At(v[17]), (centre + Vec2{-25, -25}), 1e-3f);
    const float along = 0.5f * std::tan(36 * 3.14159265f / 180);
    EXPECT_NEAR_VEC2(At(v[20]), (centre + Vec2{along * 50, -25}), 1e-3f);
}

// The glyph quads of a label, drawn with the game's font.
class LabelDrawTest : public CanvasDrawTest {
  protected:
    void SetUp() override {
        std::optional<engine::Font> font = engine::Font::LoadDefault(96);
        if (!font) GTEST_SKIP() << "the UI font is not at hand";
        assets_.font = std::make_shared<const engine::Font>(std::move(*font));
    }

    std::vector<Quad> Glyphs(Vec3 scale, float degrees = 0, Vec3 parentScale = {1, 1, 1}) {
        Begin();
        GameObject& popup = Box("Popup", {800, 600}, {0, 100});
        popup.transform().localScale = parentScale;
        GameObject& label = Box("Label", {600, 200}, {0, 0}, &popup.transform());
        auto& text = label.AddComponent<engine::Text>();
        text.text = "Bravo!";
        text.fontSize = 80;
        label.transform().localScale = scale;
        label.transform().localRotation = Quat::Euler(0, 0, degrees);
        return QuadsOf(Draw(assets_));
    }

    engine::SceneDrawAssets assets_;
};

// The label's pivot on the screen: the popup's centre, 100 units up, halved.
constexpr Vec2 LabelPivot{270, 530};

struct Scaling {
    const char* what;
    Vec3 own;
    Vec3 parent;
    float factor;
};

void PrintTo(const Scaling& s, std::ostream* os) {
    *os << s.what;
}

class LabelScaling : public LabelDrawTest, public testing::WithParamInterface<Scaling> {};

TEST_P(LabelScaling, GlyphsGrowAndShrinkAboutThePivot) {
    const Scaling c = GetParam();
    const std::vector<Quad> plain = Glyphs({1, 1, 1});
    const std::vector<Quad> scaled = Glyphs(c.own, 0, c.parent);
    ASSERT_EQ(plain.size(), 6u) << "one quad a letter";
    ASSERT_EQ(scaled.size(), plain.size()) << c.what;
    for (std::size_t g = 0; g < plain.size(); ++g)
        for (int k = 0; k < 4; ++k) {
            const Vec2 expected = LabelPivot + (At(plain[g].corner[k]) - LabelPivot) * c.factor;
            // Laid out at the size it shows, each glyph sits on whole pixels again: within one.
            EXPECT_NEAR_VEC2(At(scaled[g].corner[k]), expected, 1.5f);
            EXPECT_FLOAT_EQ(scaled[g].corner[k].u, plain[g].corner[k].u);
        }
    const float plainWidth = plain.back().corner[1].x - plain.front().corner[0].x;
    const float scaledWidth = scaled.back().corner[1].x - scaled.front().corner[0].x;
    EXPECT_NEAR(scaledWidth, plainWidth * c.factor, 2.0f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Scales, LabelScaling,
    testing::Values(Scaling{"punched up", {1.3f, 1.3f, 1}, {1, 1, 1}, 1.3f},
                    Scaling{"pressed", {0.9f, 0.9f, 1}, {1, 1, 1}, 0.9f},
                    Scaling{"in a shrinking popup", {1, 1, 1}, {0.5f, 0.5f, 1}, 0.5f},
                    Scaling{"both", {2, 2, 1}, {0.75f, 0.75f, 1}, 1.5f}),
    [](const testing::TestParamInfo<Scaling>& i) {
        std::string name = i.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(LabelDrawTest, GlyphsTurnWithTheRectAndVanishWhenItShrinksToNothing) {
    const std::vector<Quad> plain = Glyphs({1, 1, 1});
    const std::vector<Quad> turned = Glyphs({1, 1, 1}, 30);
    ASSERT_EQ(turned.size(), plain.size());
    for (std::size_t g = 0; g < plain.size(); ++g)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR_VEC2(At(turned[g].corner[k]),
                             Turned(At(plain[g].corner[k]), LabelPivot, 30), 1e-2f);
    EXPECT_TRUE(Glyphs({0, 0, 1}).empty()) << "a popup punched in from nothing";
}

// A label with a rim and one that must shrink to its rect, on the half-size screen.
class ReadableLabelTest : public LabelDrawTest {
  protected:
    engine::Text& Label(const std::string& words, Vec2 size, float fontSize) {
        Begin();
        auto& text = Box("Label", size).AddComponent<engine::Text>();
        text.text = words;
        text.fontSize = fontSize;
        return text;
    }

    static float Width(const std::vector<Quad>& quads) {
        return quads.back().corner[1].x - quads.front().corner[0].x;
    }
};

TEST_F(ReadableLabelTest, ARimIsTheLettersPushedOutToEightSidesUnderThem) {
    Label("Bravo!", {600, 200}, 80);
    const std::vector<Quad> plain = QuadsOf(Draw(assets_));
    engine::Text& text = Label("Bravo!", {600, 200}, 80);
    text.color = engine::Color::White();
    text.outlineWidth = 6;
    text.outlineColor = engine::Color::FromBytes(30, 24, 52, 200);
    const std::vector<Quad> rimmed = QuadsOf(Draw(assets_));
    ASSERT_EQ(plain.size(), 6u);
    ASSERT_EQ(rimmed.size(), plain.size() * 9) << "eight rims a letter, and the letter";

    // The letters come last, where they stood without a rim, in their own colour.
    const std::size_t letters = plain.size() * 8;
    for (std::size_t g = 0; g < plain.size(); ++g) {
        EXPECT_NEAR_VEC2(At(rimmed[letters + g].corner[0]), At(plain[g].corner[0]), 1e-3f);
        EXPECT_FLOAT_EQ(rimmed[letters + g].corner[0].color.r, 1.0f);
    }
    // Every rim copy is a letter moved by the width as the half-size screen shows it (3 px),
    // straight or diagonally, in the rim's colour; together they reach all four ways.
    Vec2 low{0, 0}, high{0, 0};
    for (std::size_t i = 0; i < letters; ++i) {
        const Quad& rim = rimmed[i];
        const Vec2 moved = At(rim.corner[0]) - At(plain[i % plain.size()].corner[0]);
        EXPECT_NEAR(std::sqrt(moved.x * moved.x + moved.y * moved.y), 3.0f, 1e-2f);
        EXPECT_NEAR(rim.corner[0].color.r, 30 / 255.0f, 1e-3f);
        EXPECT_NEAR(rim.corner[0].color.a, 200 / 255.0f, 1e-3f);
        low = {std::min(low.x, moved.x), std::min(low.y, moved.y)};
        high = {std::max(high.x, moved.x), std::max(high.y, moved.y)};
    }
    EXPECT_NEAR_VEC2(low, (Vec2{-3, -3}), 1e-2f);
    EXPECT_NEAR_VEC2(high, (Vec2{3, 3}), 1e-2f);
}

TEST_F(ReadableLabelTest, AShrinkingLabelFitsItsRectAndAShortOneKeepsItsSize) {
    struct Case {
        const char* words;
        bool shrinks;
    };
    // The overlay's star: 160 units across, 80 on this screen, the label at 64 (32 px).
    for (const Case c : {Case{"x1", false}, Case{"x126", true}, Case{"x99999", true}}) {
        Label(c.words, {160, 100}, 64);
        const float natural = Width(QuadsOf(Draw(assets_)));
        Label(c.words, {160, 100}, 64).shrinkToFit = true;
        const std::vector<Quad> fitted = QuadsOf(Draw(assets_));
        EXPECT_LE(Width(fitted), 80.0f) << c.words;
        if (c.shrinks) {
            EXPECT_GT(natural, 80.0f) << c.words << " spills out at its size";
            EXPECT_GT(Width(fitted), 80.0f * 0.85f) << c.words << " no smaller than it must be";
        } else {
            EXPECT_FLOAT_EQ(Width(fitted), natural) << c.words;
        }
        // Still centred in the star.
        EXPECT_NEAR((fitted.front().corner[0].x + fitted.back().corner[1].x) / 2, 270, 3)
            << c.words;
    }
}

TEST_F(ReadableLabelTest, AKeptLayoutDrawsAsAFreshOneAndAChangedLabelIsLaidOutAgain) {
    engine::Text& text = Label("x1", {160, 100}, 64);
    text.shrinkToFit = true;
    engine::SceneDrawAssets keeping = assets_;
    keeping.layouts = std::make_shared<engine::TextLayoutMemo>();
    struct Frame {
        const char* words;
        float scale;  // the label's, as a punch moves it
    };
    // Kept, changed, shrunk to fit, punched, and back to a layout dropped frames ago.
    for (const Frame f : {Frame{"x1", 1}, Frame{"x1", 1}, Frame{"x126", 1}, Frame{"x126", 1},
                          Frame{"x126", 1.2f}, Frame{"x1", 1}, Frame{"x1", 1}}) {
        SCOPED_TRACE(std::string(f.words) + " at " + std::to_string(f.scale));
        text.text = f.words;
        text.transform().localScale = {f.scale, f.scale, 1};
        const std::vector<Quad> fresh = QuadsOf(Draw(assets_));
        const std::vector<Quad> kept = QuadsOf(Draw(keeping));
        keeping.layouts->Sweep();
        ASSERT_EQ(kept.size(), fresh.size());
        ASSERT_FALSE(kept.empty());
        for (std::size_t g = 0; g < fresh.size(); ++g)
            for (int k = 0; k < 4; ++k) {
                const DrawVertex& a = fresh[g].corner[k];
                const DrawVertex& b = kept[g].corner[k];
                EXPECT_EQ(a.x, b.x);
                EXPECT_EQ(a.y, b.y);
                EXPECT_EQ(a.u, b.u);
                EXPECT_EQ(a.v, b.v);
            }
        EXPECT_LE(keeping.layouts->size(), 1u) << "only the layout the frame drew is kept";
    }
}

// A camera at the origin looking along +z, and a 2x1 sprite 10 units ahead of it.
class SpriteDrawTest : public testing_support::EngineTest {
  protected:
    DrawList Draw(float degrees) {
        Recreate({});
        engine().BeginBuild();
        GameObject& cam = Make("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<engine::Camera>();
        GameObject& car = Make("Car");
        car.transform().localPosition = {0, 0, 10};
        car.transform().localRotation = Quat::Euler(0, 0, degrees);
        auto& r = car.AddComponent<engine::SpriteRenderer>();
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->size = {200, 100};
        r.sprite = sprite;
        engine().EndBuild();
        Step(1);
        DrawList list;
        engine::DrawWorld(engine(), {}, list);
        return list;
    }
};

TEST_F(SpriteDrawTest, ASpriteLeansWithItsObject) {
    const std::vector<Quad> upright = QuadsOf(Draw(0));
    ASSERT_EQ(upright.size(), 1u);
    const Vec2 centre{540, 960};
    const Vec2 lowerLeft = At(upright[0].corner[0]);
    EXPECT_LT(lowerLeft.x, centre.x);
    EXPECT_LT(lowerLeft.y, centre.y);
    const float width = upright[0].corner[1].x - lowerLeft.x;
    const float height = upright[0].corner[3].y - lowerLeft.y;
    EXPECT_NEAR(width, 2 * height, 1e-2f);

    const std::vector<Quad> leaning = QuadsOf(Draw(90));
    ASSERT_EQ(leaning.size(), 1u);
    // A quarter turn: the picture's lower left goes to the screen's lower right, and the quad
    // stands twice as tall as it is wide.
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR_VEC2(At(leaning[0].corner[k]), Turned(At(upright[0].corner[k]), centre, 90),
                         1e-2f);
    EXPECT_FLOAT_EQ(leaning[0].corner[0].u, 0);
    EXPECT_FLOAT_EQ(leaning[0].corner[0].v, 1);
}

TEST_F(SpriteDrawTest, CopiesStandBesideTheSpriteAPictureWidthApart) {
    const std::vector<Quad> one = QuadsOf(Draw(0));
    ASSERT_EQ(one.size(), 1u);
    // The same sprite again, with two copies to its left and one to its right.
    Recreate({});
    engine().BeginBuild();
    GameObject& cam = Make("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>();
    GameObject& tile = Make("Tile");
    tile.transform().localPosition = {0, 0, 10};
    auto& r = tile.AddComponent<engine::SpriteRenderer>();
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->size = {200, 100};
    r.sprite = sprite;
    r.copiesLeft = 2;
    r.copiesRight = 1;
    engine().EndBuild();
    Step(1);
    DrawList list;
    engine::DrawWorld(engine(), {}, list);
    const std::vector<Quad> row = QuadsOf(list);
    ASSERT_EQ(row.size(), 4u);
    ASSERT_EQ(list.runs().size(), 1u) << "one picture, one run";
    const float width = one[0].corner[1].x - one[0].corner[0].x;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const float shift = (static_cast<float>(i) - 2) * width;
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(row[i].corner[k].x, one[0].corner[k].x + shift, 1e-2f) << i;
            EXPECT_NEAR(row[i].corner[k].y, one[0].corner[k].y, 1e-2f) << i;
        }
    }
}

// A 1080x1920 screen in the middle of a framebuffer 200 pixels wider each side: a camera with
// a sprite ahead, a canvas with an image and a backdrop.
class SurroundDrawTest : public testing_support::EngineTest {
  protected:
    static constexpr engine::Rect Surround{-200, 0, 1480, 1920};

    DrawList Draw(engine::Rect surround, bool world = true) {
        Recreate({});
        engine().BeginBuild();
        if (world) {
            GameObject& cam = Make("Main Camera");
            cam.tag = "MainCamera";
            cam.AddComponent<engine::Camera>().backgroundColor = engine::Color(0.2f, 0.4f, 0.8f, 1);
            GameObject& car = Make("Car");
            car.transform().localPosition = {0, 0, 10};
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->size = {200, 100};
            car.AddComponent<engine::SpriteRenderer>().sprite = sprite;
        }
        GameObject& canvas = Make("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        GameObject& back = Make("Backdrop", &canvas.transform());
        auto& backRect = back.AddComponent<engine::RectTransform>();
        backRect.anchorMin = {0, 0};
        backRect.anchorMax = {1, 1};
        backRect.sizeDelta = {0, 0};
        auto& backdrop = back.AddComponent<engine::Image>();
        backdrop_ = std::make_shared<engine::Sprite>();
        backdrop_->size = {1080, 1920};
        backdrop.sprite = backdrop_;
        backdrop.envelope = true;
        backdrop.coversSurround = true;
        GameObject& button = Make("Button", &canvas.transform());
        button.AddComponent<engine::RectTransform>().sizeDelta = {100, 100};
        button.AddComponent<engine::Image>();
        engine().EndBuild();
        Step(1);
        DrawList list;
        engine::DrawScene(engine(), {}, list, surround);
        return list;
    }

    // The quads of runs [from, to).
    static std::vector<Quad> QuadsOfRuns(const DrawList& list, std::size_t from, std::size_t to) {
        std::vector<Quad> quads;
        const auto& v = list.vertices();
        for (std::size_t r = from; r < to && r < list.runs().size(); ++r) {
            const engine::DrawRun& run = list.runs()[r];
            for (std::size_t i = run.firstVertex; i + 6 <= run.firstVertex + run.vertexCount;
                 i += 6)
                quads.push_back({{v[i], v[i + 1], v[i + 2], v[i + 5]}});
        }
        return quads;
    }

    std::shared_ptr<engine::Sprite> backdrop_;
};

TEST_F(SurroundDrawTest, WithoutASurroundEverythingIsTheScreensOwn) {
    for (const engine::Rect none : {engine::Rect{}, engine::Rect{0, 0, 1080, 1920}}) {
        const DrawList list = Draw(none);
        EXPECT_EQ(list.surround, engine::Rect{});
        EXPECT_EQ(list.screenRunsFrom, 0u);
    }
}

TEST_F(SurroundDrawTest, TheWorldGoesOnOverTheSurroundDimmedAndTheCanvasesStayOnTheScreen) {
    const std::vector<Quad> alone = QuadsOf(Draw({}));
    const DrawList list = Draw(Surround);
    EXPECT_EQ(list.surround, Surround);
    ASSERT_GT(list.screenRunsFrom, 0u);
    const std::vector<Quad> around = QuadsOfRuns(list, 0, list.screenRunsFrom);
    const std::vector<Quad> screen = QuadsOfRuns(list, list.screenRunsFrom, list.runs().size());
    // The sprite comes first, in the surround's own pixels: 200 to the right of where the
    // screen alone has it.
    ASSERT_FALSE(around.empty());
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(around[0].corner[k].x, alone[0].corner[k].x + 200, 1e-3f);
        EXPECT_NEAR(around[0].corner[k].y, alone[0].corner[k].y, 1e-3f);
    }
    // Then the backdrop over the whole surround in its own shape: a 9:16 picture across
    // 1480x1920 shows the middle of its height, 1080 / 1480 of it.
    ASSERT_GE(around.size(), 2u);
    const Quad& cover = around[1];
    EXPECT_NEAR(cover.corner[0].x, 0, 1e-3f);
    EXPECT_NEAR(cover.corner[0].y, 0, 1e-3f);
    EXPECT_NEAR(cover.corner[2].x, 1480, 1e-3f);
    EXPECT_NEAR(cover.corner[2].y, 1920, 1e-3f);
    const float shown = (1080.0f / 1920) / (1480.0f / 1920);  // of the picture's height
    EXPECT_NEAR(cover.corner[0].v, (1 + shown) / 2, 1e-4f);
    EXPECT_NEAR(cover.corner[2].v, (1 - shown) / 2, 1e-4f);
    EXPECT_NEAR(cover.corner[0].u, 0, 1e-4f);
    EXPECT_NEAR(cover.corner[2].u, 1, 1e-4f);
    // Then dark bands over each side, outside the screen, which lies at x 200 to 1280.
    ASSERT_EQ(around.size(), 4u);
    for (const Quad* band : {&around[2], &around[3]}) {
        EXPECT_LT(band->corner[0].color.a, 1);
        EXPECT_GT(band->corner[0].color.a, 0.3f);
        EXPECT_NEAR(band->corner[0].y, 0, 1e-3f);
        EXPECT_NEAR(band->corner[2].y, 1920, 1e-3f);
    }
    EXPECT_NEAR(around[2].corner[0].x, 0, 1e-3f);
    EXPECT_NEAR(around[2].corner[2].x, 200, 1e-3f);
    EXPECT_NEAR(around[3].corner[0].x, 1280, 1e-3f);
    EXPECT_NEAR(around[3].corner[2].x, 1480, 1e-3f);
    // The canvases, in the screen's own pixels: the backdrop covering the screen in its shape
    // (the whole of it: the screen is 9:16 too), then the button at the screen's centre.
    ASSERT_EQ(screen.size(), 2u);
    EXPECT_NEAR(screen[0].corner[0].x, 0, 1e-3f);
    EXPECT_NEAR(screen[0].corner[2].x, 1080, 1e-3f);
    EXPECT_NEAR(screen[0].corner[0].v, 1, 1e-4f);
    EXPECT_NEAR(screen[1].corner[0].x, 490, 1e-3f);
    EXPECT_NEAR(screen[1].corner[2].x, 590, 1e-3f);
}

TEST_F(SurroundDrawTest, WithoutAWorldTheBackdropAloneCoversTheSurround) {
    const DrawList list = Draw(Surround, false);
    const std::vector<Quad> around = QuadsOfRuns(list, 0, list.screenRunsFrom);
    ASSERT_EQ(around.size(), 3u) << "the backdrop and the two dark bands";
    EXPECT_NEAR(around[0].corner[2].x, 1480, 1e-3f);
    EXPECT_EQ(list.runs()[0].texture, backdrop_->texture());
}

TEST_F(CanvasDrawTest, AnEnvelopedImageKeepsItsPicturesShapeAndShowsItsMiddle) {
    struct Case {
        Vec2 rect, picture;
        Vec2 uvTopLeft, uvBottomRight;
    };
    const Case cases[] = {
        {{100, 100}, {200, 100}, {0.25f, 0}, {0.75f, 1}},  // a wide picture in a square
        {{200, 100}, {100, 100}, {0, 0.25f}, {1, 0.75f}},  // a square picture in a wide rect
        {{1080, 2340}, {1080, 1920}, {(1 - 1920.0f / 2340) / 2, 0}, {(1 + 1920.0f / 2340) / 2, 1}},
        {{300, 600}, {100, 200}, {0, 0}, {1, 1}},  // the same shape: all of it
    };
    for (const Case& c : cases) {
        Begin();
        GameObject& go = Box("Backdrop", c.rect);
        auto& image = go.AddComponent<engine::Image>();
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->size = c.picture;
        image.sprite = sprite;
        image.envelope = true;
        const std::vector<Quad> quads = QuadsOf(Draw());
        ASSERT_EQ(quads.size(), 1u);
        // The quad stays on the rect (half size on this screen); only the picture is cut.
        EXPECT_NEAR(quads[0].corner[2].x - quads[0].corner[0].x, c.rect.x / 2, 1e-3f);
        EXPECT_NEAR(quads[0].corner[3].u, c.uvTopLeft.x, 1e-4f) << c.rect.x << "x" << c.rect.y;
        EXPECT_NEAR(quads[0].corner[3].v, c.uvTopLeft.y, 1e-4f) << c.rect.x << "x" << c.rect.y;
        EXPECT_NEAR(quads[0].corner[1].u, c.uvBottomRight.x, 1e-4f) << c.rect.x << "x" << c.rect.y;
        EXPECT_NEAR(quads[0].corner[1].v, c.uvBottomRight.y, 1e-4f) << c.rect.x << "x" << c.rect.y;
    }
}

}  // namespace
