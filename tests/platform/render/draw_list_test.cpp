// The draw list groups triangles by texture so that a device draws each run in one call.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/draw_list.h"

namespace {

using engine::Corner;
using engine::DrawList;

// The corners run counter-clockwise from the lower left with y up, while v is 0 along the top
// edge. The tests below index vertices by this order, so rearranging the corners breaks them.
std::array<Corner, 4> Square() {
    return {Corner{{0, 0}, 1, {0, 1}}, Corner{{10, 0}, 1, {1, 1}}, Corner{{10, 10}, 1, {1, 0}},
            Corner{{0, 10}, 1, {0, 0}}};
}

// Only neighbouring quads share a run: the last quad uses the first texture again but opens a
// third run, which keeps the drawing order. Each quad is two triangles, so six vertices, and the
// runs start at 0, 12 and 18 out of 24.
TEST(DrawList, QuadsWithTheSameTextureShareOneRun) {
    DrawList list;
    const auto a = engine::Texture::Of(std::make_shared<const engine::Pixmap>(2, 2));
    const auto b = engine::Texture::Of(std::make_shared<const engine::Pixmap>(2, 2));
    list.Quad(Square(), a, engine::Color::White());
    list.Quad(Square(), a, engine::Color::White());
    list.Quad(Square(), b, engine::Color::White());
    list.Quad(Square(), a, engine::Color::White());
    ASSERT_EQ(list.runs().size(), 3u);
    EXPECT_EQ(list.runs()[0].vertexCount, 12u);
    EXPECT_EQ(list.runs()[1].firstVertex, 12u);
    EXPECT_EQ(list.runs()[2].firstVertex, 18u);
    EXPECT_EQ(list.vertices().size(), 24u);
}

TEST(DrawList, TheSamePictureTiledOrNotIsTwoRuns) {
    DrawList list;
    const auto a = engine::Texture::Of(std::make_shared<const engine::Pixmap>(2, 2));
    list.Quad(Square(), a, engine::Color::White(), false);
    // Only the last argument differs from the quad before, and that alone must break the run.
    list.Quad(Square(), a, engine::Color::White(), true);
    EXPECT_EQ(list.runs().size(), 2u);
}

TEST(DrawList, InvisibleQuadsAddNothing) {
    DrawList list;
    // The zero alpha is what drops this quad, not the null texture: untextured quads in the tests
    // below do add vertices.
    list.Quad(Square(), nullptr, engine::Color{1, 1, 1, 0});
    list.Polygon({Corner{}, Corner{}}, nullptr, engine::Color::White());  // no area
    EXPECT_TRUE(list.vertices().empty());
    EXPECT_TRUE(list.runs().empty());
}

TEST(DrawList, APolygonIsAFanFromItsFirstCornerAndAQuadCarriesItsCorners) {
    DrawList list;
    std::vector<Corner> five(5, Corner{});
    // Each x is its corner's index, so a vertex tells which corner it came from. Triangle 2, for
    // example, must read 0, 3, 4.
    for (std::size_t i = 0; i < five.size(); ++i)
        five[i].screen = {float(i), 0};
    list.Polygon(five, nullptr, engine::Color::White());
    ASSERT_EQ(list.vertices().size(), 9u);
    for (std::size_t t = 0; t < 3; ++t) {
        EXPECT_FLOAT_EQ(list.vertices()[3 * t].x, 0) << "triangle " << t;
        EXPECT_FLOAT_EQ(list.vertices()[3 * t + 1].x, float(t + 1));
        EXPECT_FLOAT_EQ(list.vertices()[3 * t + 2].x, float(t + 2));
    }
    // Starts the vertex indices at zero again for the quad.
    list.Clear();
    list.Quad(Square(), nullptr, engine::Color::White());
    ASSERT_EQ(list.vertices().size(), 6u);
    // The quad's triangles take corners 0, 1, 2 and 0, 2, 3, so vertex 2 is the third corner and
    // vertex 5 the fourth.
    const engine::DrawVertex& topRight = list.vertices()[2];
    EXPECT_FLOAT_EQ(topRight.x, 10);
    EXPECT_FLOAT_EQ(topRight.y, 10);
    EXPECT_FLOAT_EQ(topRight.u, 1);
    EXPECT_FLOAT_EQ(topRight.v, 0);
    EXPECT_FLOAT_EQ(list.vertices()[5].x, 0) << "the second triangle ends at the fourth corner";
}

}  // namespace

TEST(DrawList, ACoverOfTheWholeScreenDropsWhatLiesUnderItButKeepsItsPictures) {
    DrawList list;
    const auto a = engine::Texture::Of(std::make_shared<const engine::Pixmap>(2, 2));
    const auto b = engine::Texture::Of(std::make_shared<const engine::Pixmap>(2, 2));
    list.Quad(Square(), a, engine::Color::White());
    list.Quad(Square(), nullptr, engine::Color::White());
    list.Quad(Square(), b, engine::Color::White());
    list.Quad(Square(), a, engine::Color::White());
    // This comes before the covering quad is added, since it drops everything queued so far.
    list.CoverAll();
    EXPECT_TRUE(list.vertices().empty());
    EXPECT_TRUE(list.runs().empty());
    EXPECT_EQ(list.covered(), (std::vector<std::shared_ptr<const engine::Texture>>{a, b}))
        << "each picture once, plain colour none";
    // The cover itself and what goes over it are drawn as ever.
    list.Quad(Square(), nullptr, engine::Color::White());
    list.Quad(Square(), a, engine::Color::White());
    ASSERT_EQ(list.runs().size(), 2u);
    EXPECT_EQ(list.runs()[1].firstVertex, 6u);
    list.Clear();
    EXPECT_TRUE(list.covered().empty()) << "the next frame starts uncovered";
}

TEST(DrawList, ACoverOfTheScreenLeavesTheSurroundBesideIt) {
    DrawList list;
    const auto world = engine::Texture::Of(std::make_shared<const engine::Pixmap>(2, 2));
    const auto ui = engine::Texture::Of(std::make_shared<const engine::Pixmap>(2, 2));
    list.Quad(Square(), world, engine::Color::White());  // the world, seen beside the screen too
    // Marks where the screen's own quads begin; a later cover drops only what was added after this
    // point.
    list.BeginScreen();
    list.Quad(Square(), ui, engine::Color::White());
    list.CoverAll();
    ASSERT_EQ(list.runs().size(), 1u);
    EXPECT_EQ(list.runs()[0].texture, world);
    EXPECT_EQ(list.vertices().size(), 6u);
    EXPECT_EQ(list.covered(), (std::vector<std::shared_ptr<const engine::Texture>>{ui}));
    // The remaining run has this same texture, so the two would merge if the mark did not outlast
    // the cover.
    list.Quad(Square(), world, engine::Color::White());
    EXPECT_EQ(list.runs().size(), 2u) << "the screen's runs stay apart from the surround's";
}
