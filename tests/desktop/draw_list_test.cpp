// The draw list groups triangles by texture so that a device draws each run in one call.
#include <gtest/gtest.h>

#include "platform/render/draw_list.h"

namespace {

using engine::Corner;
using engine::DrawList;

// Feeds quads and polygons to a draw list and checks the triangles and runs that come out. The
// shared square is 10 by 10, and its v coordinate falls as y rises. Each visible quad becomes two
// triangles, six vertices, and a run covers neighbouring vertices drawn with the same state.
std::array<Corner, 4> Square() {
    return {Corner{{0, 0}, 1, {0, 1}}, Corner{{10, 0}, 1, {1, 1}}, Corner{{10, 10}, 1, {1, 0}},
            Corner{{0, 10}, 1, {0, 0}}};
}

TEST(DrawList, QuadsWithTheSameTextureShareOneRun) {
    DrawList list;
    const auto a = engine::Texture::Of(std::make_shared<const engine::Pixmap>(2, 2));
    const auto b = engine::Texture::Of(std::make_shared<const engine::Pixmap>(2, 2));
    list.Quad(Square(), a, engine::Color::White());
    list.Quad(Square(), a, engine::Color::White());
    list.Quad(Square(), b, engine::Color::White());
    list.Quad(Square(), a, engine::Color::White());
    // The last quad uses the first texture again but gets its own run, which keeps the drawing
    // order: vertices 0 to 11, 12 to 17 and 18 to 23.
    ASSERT_EQ(list.runs().size(), 3u);
    EXPECT_EQ(list.runs()[0].vertexCount, 12u);
    EXPECT_EQ(list.runs()[1].firstVertex, 12u);
    EXPECT_EQ(list.runs()[2].firstVertex, 18u);
    EXPECT_EQ(list.vertices().size(), 24u);
}

// The tiling flag splits runs just as a texture change does.
TEST(DrawList, TheSamePictureTiledOrNotIsTwoRuns) {
    DrawList list;
    const auto a = engine::Texture::Of(std::make_shared<const engine::Pixmap>(2, 2));
    list.Quad(Square(), a, engine::Color::White(), 1, false);
    list.Quad(Square(), a, engine::Color::White(), 1, true);
    EXPECT_EQ(list.runs().size(), 2u);
}

TEST(DrawList, InvisibleQuadsAddNothing) {
    DrawList list;
    list.Quad(Square(), nullptr, engine::Color{1, 1, 1, 0});
    list.Quad(Square(), nullptr, engine::Color::White(), 0);  // nothing of it filled
    EXPECT_TRUE(list.vertices().empty());
    EXPECT_TRUE(list.runs().empty());
}

TEST(DrawList, APolygonIsAFanAndAQuadCarriesItsFillAndCorners) {
    DrawList list;
    // Five corners make three triangles, so nine vertices; their positions don't matter here.
    const std::vector<Corner> five(5, Corner{});
    list.Polygon(five, nullptr, engine::Color::White());
    EXPECT_EQ(list.vertices().size(), 9u);
    list.Clear();
    // A negative fill still draws and reaches the vertices with its sign, unlike a fill of 0.
    list.Quad(Square(), nullptr, engine::Color::White(), -0.25f);
    ASSERT_EQ(list.vertices().size(), 6u);
    // Index 2 is the square's third corner, (10, 10).
    const engine::DrawVertex& topRight = list.vertices()[2];
    EXPECT_FLOAT_EQ(topRight.x, 10);
    EXPECT_FLOAT_EQ(topRight.localX, 1);
    EXPECT_FLOAT_EQ(topRight.localY, 1);
    EXPECT_FLOAT_EQ(topRight.fill, -0.25f);
    EXPECT_FLOAT_EQ(topRight.v, 0);
}

}  // namespace
