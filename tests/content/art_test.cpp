// The painter's coverage and winding, and the game's pictures: present, sized, not blank,
// the road seamless, the diamonds told apart by shape, the crash growing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/art/app_icon.h"
#include "content/art/art_book.h"
#include "content/art/painter.h"
#include "content/placeholder_art.h"
#include "platform/render/png_writer.h"

namespace {

using beetle::art::Paint;
using beetle::art::Painter;
using beetle::art::Path;
using engine::Pixmap;
using engine::Rgba;

constexpr Rgba kWhite{255, 255, 255, 255};

// Alpha as a share from 0 to 1, which for white paint on a clear pixmap is how much of the pixel
// is covered.
float Alpha(const Pixmap& p, int x, int y) {
    return static_cast<float>(p.At(x, y).a) / 255.0f;
}

// The covered area in pixels: two half-covered pixels count as one. The painter tests compare it
// with the area known from geometry.
float AlphaSum(const Pixmap& p) {
    float sum = 0;
    for (const Rgba c : p.pixels())
        sum += static_cast<float>(c.a) / 255.0f;
    return sum;
}

// The rectangle runs from 2.5 to 12.5 across, so pixel 2, which spans 2 to 3, is half covered, and
// so is pixel 12. The halves on both sides add up to a whole, which leaves the area at 10 * 10 =
// 100.
TEST(Painter, RectangleEdgesAreHalfCoveredOnTheBoundary) {
    Pixmap p(20, 20);
    Painter painter(p);
    painter.Rect(2.5f, 3.5f, 10, 10, Paint::Solid(kWhite));  // right edge x 12.5, bottom y 13.5
    EXPECT_NEAR(Alpha(p, 2, 8), 0.5f, 0.02f);
    EXPECT_NEAR(Alpha(p, 12, 8), 0.5f, 0.02f);
    EXPECT_NEAR(Alpha(p, 8, 3), 0.5f, 0.02f);
    EXPECT_NEAR(Alpha(p, 8, 13), 0.5f, 0.02f);
    EXPECT_NEAR(Alpha(p, 7, 8), 1.0f, 0.01f);
    EXPECT_EQ(p.At(1, 8).a, 0);
    EXPECT_NEAR(AlphaSum(p), 100.0f, 0.5f);
}

TEST(Painter, CircleAreaIsCloseToPiRSquared) {
    // The centre lies off the pixel grid, so the outline cuts pixels unevenly. The tolerance is
    // one percent plus half a pixel, because for the small radius, with an area of about 28, a
    // percent alone would be very tight.
    for (const float r : {3.0f, 11.5f, 40.0f}) {
        Pixmap p(100, 100);
        Painter(p).Circle({50.3f, 49.6f}, r, Paint::Solid(kWhite));
        EXPECT_NEAR(AlphaSum(p), engine::Pi * r * r, engine::Pi * r * r * 0.01f + 0.5f) << r;
    }
}

TEST(Painter, NonZeroWindingFillsTheMiddleOfAPentagram) {
    Pixmap p(100, 100);
    Path star;
    for (int i = 0; i < 5; ++i) {  // every second tip: the outline crosses itself
        // Each step turns by two fifths of a circle, 144 degrees, so the tips are visited as 0, 2,
        // 4, 1, 3 and the lines cross. The middle is then wound twice, and an even-odd rule would
        // leave it empty.
        const float a = static_cast<float>(i * 2) * 2 * engine::Pi / 5;
        const engine::Vec2 v{50 + 45 * std::sin(a), 50 - 45 * std::cos(a)};
        if (i == 0)
            star.MoveTo(v);
        else
            star.LineTo(v);
    }
    Painter(p).Fill(star.Close(), kWhite);
    EXPECT_EQ(p.At(50, 50).a, 255);  // wound twice, still inside
    EXPECT_EQ(p.At(50, 10).a, 255);  // a tip
    EXPECT_EQ(p.At(15, 80).a, 0);    // between two tips
    EXPECT_EQ(p.At(2, 2).a, 0);
}

TEST(Painter, OverlappingShapesOfAPathUnite) {
    Pixmap p(40, 20);
    // The circle lies wholly inside the rectangle. It stays filled only if both shapes wind the
    // same way; in opposite directions the two would cancel to zero and cut a hole.
    Painter(p).Fill(Path().Rect(0, 0, 30, 20).Circle({20, 10}, 8), kWhite);
    EXPECT_EQ(p.At(20, 10).a, 255);
}

// Colours are taken at pixel centres, so pixel 50 lies at 50.5 of 100 and gets 200 * 0.505 = 101.
// In the radial one, pixel 75 is about halfway out, and the corner lies beyond the radius, where
// the end colour goes on.
TEST(Painter, GradientsRunBetweenTheirEnds) {
    Pixmap p(100, 10);
    Painter(p).Rect(0, 0, 100, 10,
                    Paint::Linear({0, 0}, Rgba{0, 0, 0, 255}, {100, 0}, Rgba{200, 0, 0, 255}));
    EXPECT_NEAR(p.At(0, 5).r, 1, 2);
    EXPECT_NEAR(p.At(50, 5).r, 101, 3);
    EXPECT_NEAR(p.At(99, 5).r, 199, 2);
    Pixmap q(100, 100);
    Painter(q).Rect(0, 0, 100, 100,
                    Paint::Radial({50, 50}, 50, Rgba{0, 0, 255, 255}, Rgba{0, 0, 0, 255}));
    EXPECT_GT(q.At(50, 50).b, 245);
    EXPECT_NEAR(q.At(75, 50).b, 127, 4);
    EXPECT_EQ(q.At(0, 0).b, 0);
}

// The red ends in the middle of pixel 1, which mixes half of 255 from each colour. Its alpha stays
// full, because what lies below is opaque.
TEST(Painter, HalfCoveredRedOverOpaqueBlueBlendsHalfway) {
    Pixmap p(4, 1, Rgba{0, 0, 255, 255});
    Painter(p).Rect(0, 0, 1.5f, 1, Paint::Solid(Rgba{255, 0, 0, 255}));
    EXPECT_EQ(p.At(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_NEAR(p.At(1, 0).r, 128, 2);
    EXPECT_NEAR(p.At(1, 0).b, 127, 2);
    EXPECT_EQ(p.At(1, 0).a, 255);
}

// The pictures that must cover all of their rectangle. A search with rfind from position 0 that
// gives 0 means the name starts with that text.
bool Opaque(const std::string& name) {
    return name == "road" || name == "finish_line" || name.rfind("sky_", 0) == 0;
}

TEST(Art, EveryPictureTheSceneAsksForIsDrawnAtItsSizeAndIsNotBlank) {
    for (const auto& a : beetle::art::RidePictures()) {
        SCOPED_TRACE(a.name);
        const auto sprite = beetle::PlaceholderSprite(a.name, a.w, a.h);
        ASSERT_TRUE(sprite->Pixels());
        const Pixmap& p = *sprite->Pixels();
        EXPECT_EQ(sprite->size, (engine::Vec2{a.w, a.h}));
        EXPECT_LE(std::max(p.width(), p.height()), beetle::art::MaxPixmapSide);
        if (a.w <= beetle::art::MaxPixmapSide && a.h <= beetle::art::MaxPixmapSide) {
            EXPECT_EQ(p.width(), static_cast<int>(a.w));
            EXPECT_EQ(p.height(), static_cast<int>(a.h));
        } else {  // capped, same proportions
            // A picture larger than the limit shrinks on both axes alike, and rounding to whole
            // pixels may move the height by up to one.
            EXPECT_NEAR(static_cast<float>(p.height()), a.h * static_cast<float>(p.width()) / a.w,
                        1.0f);
        }
        int opaque = 0, clear = 0, visible = 0;
        for (const Rgba c : p.pixels()) {
            opaque += c.a == 255;
            clear += c.a == 0;
            visible += c.a > 64;  // shadows and fading puffs are seen through on purpose
        }
        // At least a fiftieth of the pixels must be clearly visible, so a picture with a few stray
        // dots counts as blank.
        EXPECT_GT(visible, static_cast<int>(p.pixels().size()) / 50);
        if (Opaque(a.name)) {
            EXPECT_EQ(clear, 0);
            EXPECT_EQ(opaque, static_cast<int>(p.pixels().size()));
        } else if (a.name.rfind("terrain_", 0) == 0) {
            EXPECT_EQ(p.At(p.width() / 2, 0).a, 0);  // the sky shows above the hills
            EXPECT_EQ(p.At(p.width() / 2, p.height() - 1).a, 255);
        } else {
            // For the remaining pictures just the upper corners are checked as clear; the lower
            // ones may be painted.
            EXPECT_GT(clear, 0);
            EXPECT_EQ(p.At(0, 0).a, 0);
            EXPECT_EQ(p.At(p.width() - 1, 0).a, 0);
        }
    }
}

// The names miss in different ways: no number, a number past the end, or an unknown colour. The
// sprite still comes back with its name, so a caller can tell the lack of a picture from its
// missing pixels.
TEST(Art, NamesWithoutAPictureGiveASpriteWithoutPixels) {
    for (const char* name :
         {"car", "enemy_car_4", "roadside_10_0", "roadside_1_3", "sky_", "diamond_pink"}) {
        const auto sprite = beetle::PlaceholderSprite(name, 10, 10);
        EXPECT_FALSE(sprite->Pixels()) << name;
        EXPECT_EQ(sprite->name, name);
    }
}

TEST(Art, APictureShownSmallerIsDrawnSmallerButTheRoadKeepsItsTile) {
    const auto full = beetle::art::DrawPicture("beetle", {170, 140});
    const auto half = beetle::art::DrawPicture("beetle", {170, 140}, 0.5f);
    ASSERT_TRUE(full && half);
    EXPECT_EQ(half->width(), 85);
    EXPECT_EQ(half->height(), 70);
    // The same car: its middle pixel matches the full-size one's.
    const Rgba a = full->At(85, 70), b = half->At(42, 35);
    // The three channel differences are summed and some slack is allowed, since a picture drawn at
    // half size blends its edges differently.
    EXPECT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 60);
    // The limit is applied before the scale. Scaling first would give 1500 pixels, still too wide,
    // and the result would be the full capped width instead of 256.
    const auto sky = beetle::art::DrawPicture("sky_0", {6000, 3000}, 0.25f);
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->width(), 256) << "a quarter of the capped size";
    const auto road = beetle::art::DrawPicture("road", {1, 1}, 0.5f);
    ASSERT_TRUE(road);
    // The road takes its size from its tile and ignores both the size and the scale asked for.
    EXPECT_EQ(road->width(), beetle::art::RoadTextureSide);
    // A scale of zero, below zero or above one is ignored, and the picture comes out at full size.
    for (const float unusable : {0.0f, -1.0f, 2.0f})
        EXPECT_EQ(beetle::art::DrawPicture("star", {160, 160}, unusable)->width(), 160);
}

// The largest difference of one colour channel between two rows, over all columns. A maximum is
// used because an average would hide a narrow break such as a lane edge. Alpha is not compared.
int RowDifference(const Pixmap& p, int a, int b) {
    int worst = 0;
    for (int x = 0; x < p.width(); ++x) {
        const Rgba u = p.At(x, a), v = p.At(x, b);
        worst = std::max({worst, std::abs(u.r - v.r), std::abs(u.g - v.g), std::abs(u.b - v.b)});
    }
    return worst;
}

TEST(Art, TheRoadTilesSeamlesslyFromTopToBottom) {
    const auto road = beetle::art::DrawPicture("road", {});
    ASSERT_TRUE(road);
    // When the tile repeats, its last row lies against its first, so these two must look alike.
    EXPECT_LE(RowDifference(*road, 0, road->height() - 1), 2);
    // Lane dashes: the middle of the road differs between the tile's middle and its end.
    EXPECT_GT(RowDifference(*road, 0, road->height() / 2), 60);
}

TEST(Art, SkiesAndTerrainsRepeatSideBySide) {
    for (const char* name : {"sky_0", "sky_1", "sky_2", "terrain_0", "terrain_3", "terrain_7"}) {
        const auto p = beetle::art::DrawPicture(name, {6000, 1200});
        ASSERT_TRUE(p);
        // Across the seam the picture changes no more than between two columns inside it.
        auto change = [&](int a, int b) {
            // Alpha shows a jump in the outline of the hills, green a jump in the colours.
            int sum = 0;
            for (int y = 0; y < p->height(); ++y) {
                const Rgba u = p->At(a, y), v = p->At(b, y);
                sum += std::abs(u.a - v.a) + std::abs(u.g - v.g);
            }
            return sum;
        };
        const int w = p->width();
        // The last column meets the first when the picture repeats. The allowance is twice the
        // larger step between neighbours at either edge, plus 4 per row, so that a nearly flat
        // picture is not held to a limit of zero.
        EXPECT_LE(change(w - 1, 0),
                  2 * std::max(change(0, 1), change(w - 2, w - 1)) + 4 * p->height())
            << name;
    }
}

// The land beside the road meets each terrain picture's foot in the same colour, so the
// roadside stands on the ground the backdrop shows: snow, not grass, under the snowy set.
TEST(Art, TheLandIsTheColourOfEachTerrainsFoot) {
    // The land is compared with the average of the picture's bottom row, since the foot may vary a
    // little from column to column.
    for (int t = 0; t < 10; ++t) {
        const auto picture = beetle::art::DrawPicture("terrain_" + std::to_string(t), {600, 120});
        ASSERT_TRUE(picture);
        float r = 0, g = 0, b = 0;
        const int y = picture->height() - 1;
        for (int x = 0; x < picture->width(); ++x) {
            const engine::Rgba p = picture->At(x, y);
            r += p.r;
            g += p.g;
            b += p.b;
        }
        // Dividing by the width times 255 turns the sums of bytes into averages from 0 to 1, the
        // range of the land's colour. The tolerance of 0.08 is about 20 steps of a byte.
        const float n = static_cast<float>(picture->width()) * 255;
        const engine::Color land = beetle::art::LandColor(t);
        EXPECT_NEAR(land.r, r / n, 0.08f) << "terrain " << t;
        EXPECT_NEAR(land.g, g / n, 0.08f) << "terrain " << t;
        EXPECT_NEAR(land.b, b / n, 0.08f) << "terrain " << t;
    }
    const engine::Color snow = beetle::art::LandColor(3);
    // The darkest channel is tested, so all three are bright, and a strong tint would fail.
    EXPECT_GT(std::min({snow.r, snow.g, snow.b}), 0.8f) << "snow is white";
}

TEST(Art, TheFourDiamondsDifferInShapeNotOnlyColour) {
    const char* names[] = {"diamond_red", "diamond_purple", "diamond_green", "diamond_blue"};
    std::vector<Pixmap> masks;
    for (const char* n : names)
        masks.push_back(*beetle::art::DrawPicture(n, {90, 90}));
    // Each of the six pairs is compared once, by alpha alone, so colour cannot help. The masks are
    // walked with one index, which needs them all to be drawn at the same size.
    for (std::size_t i = 0; i < masks.size(); ++i)
        for (std::size_t j = i + 1; j < masks.size(); ++j) {
            float diff = 0;
            for (std::size_t k = 0; k < masks[i].pixels().size(); ++k)
                diff += std::abs(masks[i].pixels()[k].a - masks[j].pixels()[k].a) / 255.0f;
            // At least a tenth of the gem's area lies inside one and outside the other.
            EXPECT_GT(diff, 0.1f * AlphaSum(masks[i])) << names[i] << " vs " << names[j];
        }
}

TEST(Art, TheCrashBurstGrowsFrameByFrame) {
    float last = 0;
    int lastWidth = 0;
    for (int i = 0; i < 4; ++i) {
        const auto p = *beetle::art::DrawPicture("crash_" + std::to_string(i), {220, 180});
        // Left starts at the far side and right at zero, so the first painted pixel sets both. A
        // blank picture leaves the difference negative and fails the width check below.
        int left = p.width(), right = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                if (p.At(x, y).a > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_GT(right - left, lastWidth) << i;
        lastWidth = right - left;
        int covered = 0;
        for (const Rgba c : p.pixels())
            covered += c.a > 0;
        // The burst must grow in the number of painted pixels too, not just get wider with the
        // same amount of paint.
        EXPECT_GT(static_cast<float>(covered), last) << i;
        last = static_cast<float>(covered);
    }
}

// Contact sheets for looking at the art: written only when BEETLE_ART_PREVIEWS names a folder.
void Paste(Pixmap& sheet, const Pixmap& p, int x0, int y0, int step = 1) {
    // Shrinks by taking every step-th pixel without averaging, which is good enough for a sheet to
    // look at: 300 by 400 at step 3 becomes 100 by 134. Blending keeps the sheet's colour behind
    // clear pixels.
    for (int y = 0; y * step < p.height(); ++y)
        for (int x = 0; x * step < p.width(); ++x)
            sheet.Blend(x0 + x, y0 + y, p.At(x * step, y * step));
}

TEST(ArtPreview, WritesContactSheetsWhenAsked) {
    const char* folder = std::getenv("BEETLE_ART_PREVIEWS");
    if (!folder) GTEST_SKIP() << "set BEETLE_ART_PREVIEWS to a folder to write previews";
    const std::string dir = folder;
    // The result is dereferenced unchecked, so this may only be called with names that have a
    // picture.
    auto draw = [](const std::string& n, float w, float h) {
        return *beetle::art::DrawPicture(n, {w, h});
    };
    Pixmap cars(6 * 180 + 10, 170, Rgba{120, 200, 110, 255});
    // The shadow goes first so that the car lies over it.
    Paste(cars, draw("shadow", 170, 90), 10, 90);
    Paste(cars, draw("beetle", 170, 140), 10, 15);
    for (int i = 0; i < 4; ++i)
        Paste(cars, draw("enemy_car_" + std::to_string(i), 170, 140), 190 + 180 * i, 15);
    Paste(cars, draw("beetle_icon", 80, 80), 190 + 720 + 45, 45);
    EXPECT_TRUE(engine::WritePng(cars, dir + "/cars.png"));

    Pixmap pickups(4 * 100 + 3 * 170 + 40, 180, Rgba{90, 94, 107, 255});
    const char* d[] = {"diamond_red", "diamond_purple", "diamond_green", "diamond_blue"};
    for (int i = 0; i < 4; ++i)
        Paste(pickups, draw(d[i], 90, 90), 10 + 100 * i, 10);
    Paste(pickups, draw("extra_time", 90, 90), 10, 100);
    for (int i = 0; i < 4; ++i)
        Paste(pickups, draw("crash_" + std::to_string(i), 220, 180), 110 + 85 * i, 95, 2);
    Paste(pickups, draw("star", 160, 160), 420, 10);
    Paste(pickups, draw("time_panel", 280, 150), 600, 10);
    Paste(pickups, draw("progress_track", 36, 900), 890, 10, 6);
    Paste(pickups, draw("progress_fill", 36, 900), 890, 10, 6);
    EXPECT_TRUE(engine::WritePng(pickups, dir + "/pickups.png"));

    // Ten terrains across and three kinds down. Pictures of 300 by 400 at a third of their size
    // fit cells of 100 by 136.
    Pixmap roadside(10 * 100, 3 * 136, Rgba{235, 240, 245, 255});
    for (int t = 0; t < 10; ++t)
        for (int k = 0; k < 3; ++k)
            Paste(roadside,
                  draw("roadside_" + std::to_string(t) + "_" + std::to_string(k), 300, 400),
                  t * 100, k * 136, 3);
    EXPECT_TRUE(engine::WritePng(roadside, dir + "/roadside.png"));

    // The skies take the top row, 175 high. Below are four rows of three, 72 high; the ten
    // terrains leave the last two cells free for the road and the finish line.
    Pixmap scenery(3 * 344, 175 + 4 * 72, Rgba{255, 255, 255, 255});
    for (int s = 0; s < 3; ++s)
        Paste(scenery, draw("sky_" + std::to_string(s), 6000, 3000), s * 344, 0, 3);
    for (int t = 0; t < 10; ++t) {  // each terrain over the sky it is seen with most
        // Sky and terrain are drawn at the same size, so the terrain can be pasted at the origin
        // and covers the whole band, with the sky showing through above its hills.
        Pixmap band = draw("sky_" + std::to_string(t % 3), 6000, 1200);
        Paste(band, draw("terrain_" + std::to_string(t), 6000, 1200), 0, 0);
        Paste(scenery, band, (t % 3) * 344, 175 + (t / 3) * 72, 3);
    }
    Paste(scenery, draw("road", 0, 0), 344 + 20, 175 + 3 * 72 + 2, 4);
    Paste(scenery, draw("finish_line", 1200, 120), 344 + 120, 175 + 3 * 72 + 20, 3);
    EXPECT_TRUE(engine::WritePng(scenery, dir + "/scenery.png"));

    // The home-screen icons as the page carries them (web/), the 512s at half size, on a
    // phone's grey home screen.
    Pixmap icons(10 + (192 + 10) + 2 * (256 + 10) + (180 + 10), 276, Rgba{60, 64, 72, 255});
    int x = 10;
    for (const auto& file : beetle::art::AppIconFiles) {
        const Pixmap icon = beetle::art::PaintAppIcon(file.side, file.shape);
        const int step = file.side > 256 ? 2 : 1;
        Paste(icons, icon, x, 10, step);
        x += icon.width() / step + 10;
    }
    EXPECT_TRUE(engine::WritePng(icons, dir + "/app_icons.png"));
}

}  // namespace

TEST(Art, PicturesAreDrawnOnlyWhenFirstAskedFor) {
    const auto sprite = beetle::PlaceholderSprite("beetle", 170, 140);
    // The field holds what has been painted so far, and the method paints and fills it. Calling
    // the method before this check would spoil it.
    EXPECT_FALSE(sprite->pixels) << "nothing drawn before something shows it";
    const auto& first = sprite->Pixels();
    ASSERT_TRUE(first);
    // The addresses are compared, not the pictures, since a second painting would look the same.
    EXPECT_EQ(sprite->Pixels().get(), first.get()) << "drawn once";
}

TEST(Art, ASpritesTextureIsItsPictureKeyedByNameAndSize) {
    const auto car = beetle::PlaceholderSprite("enemy_car_1", 170, 140);
    const auto pixels = car->texture()->MakePixels();
    ASSERT_TRUE(pixels);
    // This has to come before the next line, where asking the sprite for its pixels makes it keep
    // them.
    EXPECT_FALSE(car->pixels) << "painted for a device, not kept by the sprite";
    EXPECT_EQ(pixels->pixels(), car->Pixels()->pixels());

    // The same picture shares a key, whatever the pivot; another name or size does not.
    const auto same = beetle::PlaceholderSprite("enemy_car_1", 170, 140, {0.5f, 0});
    // Without this, two empty keys would pass as a shared one.
    EXPECT_FALSE(car->texture()->key().empty());
    EXPECT_EQ(same->texture()->key(), car->texture()->key());
    // One pixel more in either direction is enough for another key, so a texture painted for one
    // size is not taken for the other.
    for (const auto& other : {beetle::PlaceholderSprite("enemy_car_2", 170, 140),
                              beetle::PlaceholderSprite("enemy_car_1", 171, 140),
                              beetle::PlaceholderSprite("enemy_car_1", 170, 141)})
        EXPECT_NE(other->texture()->key(), car->texture()->key()) << other->texture()->key();
}
