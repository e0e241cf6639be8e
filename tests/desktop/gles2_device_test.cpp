// The GLES2 device's textures and shader under a real (or virtual) display: a picture is
// painted and uploaded once and not kept in memory, pictures with one key share an upload, a
// changed one is uploaded again, unused ones are let go, a frame of new pictures lands each in
// its place, pictures of any sides show whole, a tiled one repeats; a frame with a painting
// budget draws what the budget has no room for coarse, and frames later shows what drawing
// every picture at once shows; the built shader is kept in a
// file and loaded from it next time, and a damaged or foreign file is built over. Skips when there
// is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/pixmap.h"
#include "platform/render/texture.h"
#include "screen_pixels.h"

#if BEETLE_DESKTOP
#include "platform/backend/desktop/glfw_window.h"
#include "platform/render/gles2/gles2_device.h"
#endif

namespace {

using desktop_testing::DifferentPixels;

using desktop_testing::HasDisplay;

using engine::Corner;
using engine::DrawList;
using engine::Pixmap;
using engine::Rgba;
using engine::Texture;

constexpr int Side = 64;
constexpr Rgba Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255};

// A quad over x0..x1 (screen pixels, whole height), its texture's uvs from u0 to u1.
std::array<Corner, 4> Strip(float x0, float x1, float u0 = 0, float u1 = 1) {
    const float top = Side;
    return {Corner{{x0, 0}, 1, {u0, 1}}, Corner{{x1, 0}, 1, {u1, 1}}, Corner{{x1, top}, 1, {u1, 0}},
            Corner{{x0, top}, 1, {u0, 0}}};
}

// Counts what it makes, and keeps a weak eye on the last pixels it handed over.
struct Picture {
    Rgba colour;
    int made = 0;
    std::weak_ptr<const Pixmap> last{};

    std::shared_ptr<Texture> Make(std::string key = {}) {
        return std::make_shared<Texture>(
            [this] {
                ++made;
                auto p = std::make_shared<const Pixmap>(4, 4, colour);
                last = p;
                return std::shared_ptr<const Pixmap>(p);
            },
            std::move(key));
    }
};

class Gles2DeviceTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "no display: run under xvfb-run (scripts/test does)";
#if BEETLE_DESKTOP
        engine::WindowOptions o;
        o.width = Side;
        o.height = Side;
        o.visible = false;
        window = engine::GlfwWindow::Open(o, error);
        if (!window) GTEST_SKIP() << "no window: " << error;
        device = engine::Gles2Device::Create(error);
        ASSERT_TRUE(device) << error;
#else
        GTEST_SKIP() << "built without GLFW and GLES2";
#endif
    }
    void TearDown() override {
#if BEETLE_DESKTOP
        device.reset();
        window.reset();
#endif
    }

#if BEETLE_DESKTOP
    Pixmap Draw(const DrawList& list) {
        const engine::Viewport vp{0, 0, Side, Side};
        device->Draw(list, vp, Side, Side);
        return device->ReadPixels(vp);
    }
    static Rgba At(const Pixmap& p, int x) {
        return p.At(x, Side / 2);
    }

    std::string error;
    std::unique_ptr<engine::GlfwWindow> window;
    std::unique_ptr<engine::Gles2Device> device;
#endif
};

#if BEETLE_DESKTOP

TEST_F(Gles2DeviceTest, APictureIsPaintedAndUploadedOnceAndItsPixelsAreNotKept) {
    Picture red{Red};
    const std::shared_ptr<const Texture> texture = red.Make();
    DrawList list;
    list.Quad(Strip(0, Side), texture, engine::Color::White());
    for (int frame = 0; frame < 3; ++frame) {
        const Pixmap shown = Draw(list);
        EXPECT_EQ(At(shown, Side / 2), Red) << "frame " << frame;
    }
    EXPECT_EQ(red.made, 1);
    EXPECT_EQ(device->textureUploads(), 1u);
    EXPECT_TRUE(red.last.expired()) << "the pixels went once they were on the GPU";
}

TEST_F(Gles2DeviceTest, PicturesWithOneKeyShareAnUploadAndOthersGetTheirOwn) {
    Picture a{Green}, b{Green}, c{Blue};
    const auto first = a.Make("tree@300x400");
    const auto second = b.Make("tree@300x400");
    const auto third = c.Make("lake@300x400");
    DrawList list;
    list.Quad(Strip(0, 20), first, engine::Color::White());
    list.Quad(Strip(20, 40), second, engine::Color::White());
    list.Quad(Strip(40, 64), third, engine::Color::White());
    const Pixmap shown = Draw(list);
    EXPECT_EQ(At(shown, 10), Green);
    EXPECT_EQ(At(shown, 30), Green);
    EXPECT_EQ(At(shown, 50), Blue);
    EXPECT_EQ(a.made + b.made, 1) << "the second of the same picture was never painted";
    EXPECT_EQ(c.made, 1);
    EXPECT_EQ(device->textureCount(), 2u);
}

TEST_F(Gles2DeviceTest, AChangedPictureIsUploadedAgainAndAnUnusedOneIsLetGo) {
    Picture picture{Red};
    std::shared_ptr<Texture> texture = picture.Make();
    DrawList list;
    list.Quad(Strip(0, Side), texture, engine::Color::White());
    EXPECT_EQ(At(Draw(list), 10), Red);
    picture.colour = Green;
    texture->Changed();
    EXPECT_EQ(At(Draw(list), 10), Green);
    EXPECT_EQ(picture.made, 2);
    EXPECT_EQ(device->textureCount(), 1u) << "written over, not a second texture";

    list.Clear();
    texture.reset();
    list.Quad(Strip(0, Side), nullptr, engine::Color{0, 0, 1, 1});
    EXPECT_EQ(At(Draw(list), 10), Blue) << "no texture: the plain colour";
    EXPECT_EQ(device->textureCount(), 0u) << "the GPU copy goes with its last user";
}

TEST_F(Gles2DeviceTest, APictureThatScalesIsMadeAtTheFramesDensityAndAgainWhenItChanges) {
    std::vector<float> asked;
    const auto scaled = std::make_shared<Texture>(
        [&asked](float density) {
            asked.push_back(density);
            const int side = std::max(1, static_cast<int>(8 * density));
            return std::make_shared<const Pixmap>(side, side, Red);
        },
        "red@8x8");
    const auto twin = std::make_shared<Texture>(  // the same picture, elsewhere in the scene
        [&asked](float density) {
            asked.push_back(-density);
            return std::make_shared<const Pixmap>(1, 1, Red);
        },
        "red@8x8");
    Picture fixed{Green};
    const std::shared_ptr<const Texture> font = fixed.Make();
    DrawList list;
    list.Quad(Strip(0, Side / 2), scaled, engine::Color::White());
    list.Quad(Strip(Side / 2, Side), font, engine::Color::White());
    list.Quad(Strip(Side / 2, Side / 2 + 1), twin, engine::Color::White());

    list.pictureDensity = 0.5f;
    Pixmap shown = Draw(list);
    EXPECT_EQ(At(shown, 10), Red);
    EXPECT_EQ(At(shown, Side - 10), Green);
    Draw(list);
    EXPECT_EQ(asked, (std::vector<float>{0.5f})) << "made once, its twin sharing it";

    list.pictureDensity = 1;  // the window grew
    shown = Draw(list);
    EXPECT_EQ(At(shown, 10), Red);
    EXPECT_EQ(asked, (std::vector<float>{0.5f, 1.0f})) << "made again at the new density, once";
    EXPECT_EQ(fixed.made, 1) << "a picture that does not scale is not made again";
    EXPECT_EQ(device->textureCount(), 2u) << "the smaller copy went";
}

TEST_F(Gles2DeviceTest, APictureNotDrawnForAWhileLeavesTheGpuAndIsMadeAgainWhenItShowsAgain) {
    device->SetTextureIdleLimit(0);  // any frame without it is a while
    Picture red{Red}, green{Green};
    const std::shared_ptr<const Texture> a = red.Make(), b = green.Make("green@4x4");
    DrawList both;
    both.Quad(Strip(0, Side / 2), a, engine::Color::White());
    both.Quad(Strip(Side / 2, Side), b, engine::Color::White());
    Draw(both);
    EXPECT_EQ(device->textureCount(), 2u);
    DrawList onlyRed;
    onlyRed.Quad(Strip(0, Side), a, engine::Color::White());
    Draw(onlyRed);
    Draw(onlyRed);
    EXPECT_EQ(device->textureCount(), 1u) << "the dialog closed: its picture went";
    const Pixmap shown = Draw(both);
    EXPECT_EQ(At(shown, 10), Red);
    EXPECT_EQ(At(shown, Side - 10), Green) << "made again when it shows again";
    EXPECT_EQ(red.made, 1) << "drawn every frame: never made again";
    EXPECT_EQ(green.made, 2);
}

TEST_F(Gles2DeviceTest, APictureUnderACoverOfTheWholeScreenStaysOnTheGpu) {
    device->SetTextureIdleLimit(0);  // any frame without it is a while
    Picture red{Red}, green{Green};
    const std::shared_ptr<const Texture> a = red.Make(), b = green.Make("green@4x4");
    DrawList world;
    world.Quad(Strip(0, Side / 2), a, engine::Color::White());
    world.Quad(Strip(Side / 2, Side), b, engine::Color::White());
    Draw(world);
    // A full-screen ad over the world for a few frames: only the ad is drawn.
    DrawList covered = world;
    covered.CoverAll();
    covered.Quad(Strip(0, Side), nullptr, engine::Color{0, 0, 1, 1});
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(At(Draw(covered), Side - 10), Blue);
        EXPECT_EQ(device->lastDrawCalls(), 1u) << "nothing under the cover was drawn";
    }
    EXPECT_EQ(device->textureCount(), 2u) << "the world's pictures wait for the ad to go";
    const Pixmap shown = Draw(world);
    EXPECT_EQ(At(shown, Side - 10), Green);
    EXPECT_EQ(red.made, 1);
    EXPECT_EQ(green.made, 1) << "not painted again after the ad";
}

TEST_F(Gles2DeviceTest, AFrameOfNewPicturesPutsEachInItsPlace) {
    // More pictures than painter threads, each its own colour, all new in one frame.
    std::vector<Picture> pictures;
    for (int i = 0; i < 8; ++i)
        pictures.push_back({Rgba{std::uint8_t(30 * i), std::uint8_t(255 - 30 * i), 128, 255}});
    std::vector<std::shared_ptr<Texture>> textures;
    DrawList list;
    for (int i = 0; i < 8; ++i) {
        textures.push_back(pictures[std::size_t(i)].Make());
        list.Quad(Strip(8.0f * float(i), 8.0f * float(i + 1)), textures.back(),
                  engine::Color::White());
    }
    const Pixmap shown = Draw(list);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(At(shown, 8 * i + 4), pictures[std::size_t(i)].colour) << "strip " << i;
        EXPECT_EQ(pictures[std::size_t(i)].made, 1) << "strip " << i;
        EXPECT_TRUE(pictures[std::size_t(i)].last.expired()) << "strip " << i;
    }
    EXPECT_EQ(device->textureUploads(), 8u);
}

// A picture that scales, fine stripes one texel wide, its own colour and key; it counts the
// densities it is made at.
struct Stripes {
    Rgba colour;
    std::string key;
    std::vector<float> asked{};

    std::shared_ptr<Texture> Make() {
        return std::make_shared<Texture>(
            [this](float density) {
                asked.push_back(density);
                const int side = std::max(1, static_cast<int>(32 * density));
                auto p = std::make_shared<Pixmap>(side, side, Rgba{0, 0, 0, 255});
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < side; x += 2)
                        p->Set(x, y, colour);
                return std::shared_ptr<const Pixmap>(std::move(p));
            },
            key);
    }
};

TEST_F(Gles2DeviceTest, ABudgetedStartDrawsPicturesCoarseFirstAndEndsAsIfDrawnAllAtOnce) {
    // A screen of pictures that scale (two of them the same picture), one that does not (a
    // font's page) and one tiled: the last two are always painted in full.
    struct Screen {
        std::vector<Stripes> stripes;
        Picture font{Blue};
        std::vector<std::shared_ptr<Texture>> textures{};
        DrawList list{};
    };
    auto screen = [](const std::string& run) {
        auto s = std::make_unique<Screen>();
        // Made whole before any texture, which holds on to its stripes.
        s->stripes = {{Red, "red@" + run},
                      {Green, "green@" + run},
                      {Red, "red@" + run},
                      {Rgba{255, 255, 0, 255}, "yellow@" + run},
                      {Green, "tiled@" + run}};
        for (std::size_t i = 0; i < 4; ++i) {
            s->textures.push_back(s->stripes[i].Make());
            const float x = 12.0f * float(i);
            s->list.Quad(Strip(x, x + 12), s->textures.back(), engine::Color::White());
        }
        s->textures.push_back(s->font.Make());
        s->list.Quad(Strip(48, 56), s->textures.back(), engine::Color::White());
        s->textures.push_back(s->stripes[4].Make());
        s->list.Quad(Strip(56, 64, 0, 2), s->textures.back(), engine::Color::White(), true);
        s->list.pictureDensity = 0.5f;
        return s;
    };

    const auto whole = screen("whole");
    const Pixmap allAtOnce = Draw(whole->list);
    EXPECT_EQ(device->coarsePictures(), 0u) << "no budget: every picture in full";

    const auto started = screen("started");
    device->SetPaintBudget(0);
    const Pixmap first = Draw(started->list);
    EXPECT_EQ(device->coarsePictures(), 4u) << "every run of a picture that scales, tiled aside";
    for (const std::size_t i : {0u, 1u, 3u})
        EXPECT_EQ(started->stripes[i].asked, (std::vector<float>{0.125f})) << "stripes " << i;
    EXPECT_TRUE(started->stripes[2].asked.empty()) << "the same picture as the first, shared";
    EXPECT_EQ(started->stripes[4].asked, (std::vector<float>{0.5f})) << "tiled: in full";
    EXPECT_EQ(started->font.made, 1);
    EXPECT_NE(DifferentPixels(first, allAtOnce), 0) << "the coarse stripes show";

    // The least budget above none: each frame paints one picture in full and keeps the rest
    // coarse, until none is left.
    device->SetPaintBudget(1e-9);
    std::size_t coarse = device->coarsePictures();
    Pixmap shown = first;
    for (int frame = 0; frame < 8 && coarse > 0; ++frame) {
        shown = Draw(started->list);
        EXPECT_LT(device->coarsePictures(), coarse) << "frame " << frame << " got on";
        coarse = device->coarsePictures();
    }
    EXPECT_EQ(coarse, 0u);
    EXPECT_EQ(DifferentPixels(shown, allAtOnce), 0) << "as if drawn all at once";
    // Coarse first, then in full; a paint a frame's end caught unfinished is not kept, so on a
    // loaded machine a picture may be asked in full again in the next frame, never coarse again.
    for (const std::size_t i : {0u, 1u, 3u}) {
        const std::vector<float>& asked = started->stripes[i].asked;
        ASSERT_GE(asked.size(), 2u) << i;
        EXPECT_EQ(asked.front(), 0.125f) << i;
        EXPECT_TRUE(std::all_of(asked.begin() + 1, asked.end(), [](float d) { return d == 0.5f; }))
            << i;
    }
    EXPECT_TRUE(started->stripes[2].asked.empty());
    EXPECT_EQ(started->font.made, 1) << "painted once";

    Draw(started->list);
    EXPECT_EQ(device->coarsePictures(), 0u);
    const std::size_t asked = started->stripes[0].asked.size();
    Draw(started->list);
    EXPECT_EQ(started->stripes[0].asked.size(), asked) << "whole pictures stay";
}

// Pictures whose sides are powers of two are kept with a margin on the GPU; they must sample
// exactly as pictures without one: four stripes across, each two texels or more wide so that
// the filter mixes no neighbour in at its middle, show in the four quarters of the screen.
TEST_F(Gles2DeviceTest, PicturesOfEverySideShowWholeAndInPlace) {
    constexpr Rgba White{255, 255, 255, 255};
    const Rgba stripes[] = {Red, Green, Blue, White};
    struct Sides {
        int width, height;
    };
    for (const Sides s : {Sides{8, 8}, Sides{8, 3}, Sides{16, 1}, Sides{24, 5}}) {
        auto p = std::make_shared<Pixmap>(s.width, s.height);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                p->Set(x, y, stripes[x * 4 / s.width]);
        DrawList list;
        list.Quad(Strip(0, Side), Texture::Of(p), engine::Color::White());
        const Pixmap shown = Draw(list);
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(At(shown, q * 16 + 7), stripes[q]) << s.width << "x" << s.height;
            EXPECT_EQ(At(shown, q * 16 + 8), stripes[q]) << s.width << "x" << s.height;
        }
        EXPECT_EQ(shown.At(60, 1), White) << "the last column reaches the edge, top to bottom";
        EXPECT_EQ(shown.At(60, Side - 2), White);
    }
}

TEST_F(Gles2DeviceTest, ATiledPictureRepeatsAndGetsItsMipmapsWhenFirstDrawnClamped) {
    // Left half red, right half blue: across two repeats the colours come back.
    auto halves = std::make_shared<Pixmap>(4, 4, Red);
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            halves->Set(x, y, Blue);
    const auto texture = Texture::Of(halves);
    DrawList clamped;
    clamped.Quad(Strip(0, Side), texture, engine::Color::White());
    const Pixmap once = Draw(clamped);
    EXPECT_EQ(At(once, 8), Red);
    EXPECT_EQ(At(once, 56), Blue);

    DrawList tiled;
    tiled.Quad(Strip(0, Side, 0, 2), texture, engine::Color::White(), true);
    const Pixmap twice = Draw(tiled);
    // Sampled between two texels of one colour, so the filter mixes in no other.
    EXPECT_EQ(At(twice, 8), Red);
    EXPECT_EQ(At(twice, 24), Blue);
    EXPECT_EQ(At(twice, 40), Red) << "the second repeat starts red again";
    EXPECT_EQ(At(twice, 56), Blue);
    EXPECT_EQ(device->textureUploads(), 2u) << "uploaded again, with its mipmaps";
}

class ProgramCacheTest : public Gles2DeviceTest {
  protected:
    void SetUp() override {
        Gles2DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::random_device seed;
        folder = std::filesystem::temp_directory_path() /
                 ("beetle-program-cache-" + std::to_string(seed()));
        cache.file = folder / "cache" / "gles2-program.bin";
        cache.procs = &engine::GlfwWindow::ProcAddress;
    }
    void TearDown() override {
        if (!folder.empty()) std::filesystem::remove_all(folder);
        Gles2DeviceTest::TearDown();
    }
    // A device built with the cache, and whether its shader came from the file.
    bool Build() {
        device.reset();
        device = engine::Gles2Device::Create(error, cache);
        EXPECT_TRUE(device) << error;
        return device && device->shaderFromCache();
    }
    // The shader draws: a quad in its colour.
    void ExpectItDraws() {
        DrawList list;
        list.Quad(Strip(0, Side), nullptr, engine::Color{0, 1, 0, 1});
        EXPECT_EQ(At(Draw(list), Side / 2), Green);
    }

    std::filesystem::path folder;
    engine::gles2::ProgramCache cache;
};

TEST_F(ProgramCacheTest, TheBuiltShaderIsKeptAndLoadedNextTime) {
    EXPECT_FALSE(Build()) << "nothing kept yet: compiled";
    if (!std::filesystem::exists(cache.file))
        GTEST_SKIP() << "this GL keeps no program binaries (GL_OES_get_program_binary)";
    ExpectItDraws();
    EXPECT_TRUE(Build()) << "loaded from the file";
    ExpectItDraws();
}

TEST_F(ProgramCacheTest, ADamagedOrForeignFileIsBuiltOver) {
    Build();
    if (!std::filesystem::exists(cache.file))
        GTEST_SKIP() << "this GL keeps no program binaries (GL_OES_get_program_binary)";
    const auto size = std::filesystem::file_size(cache.file);
    struct Harm {
        const char* what;
        void (*apply)(const std::filesystem::path&, std::uintmax_t);
    };
    const Harm harms[] = {
        {"cut short", [](const std::filesystem::path& f,
                         std::uintmax_t n) { std::filesystem::resize_file(f, n - 10); }},
        {"a byte of the binary changed",
         [](const std::filesystem::path& f, std::uintmax_t n) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(static_cast<std::streamoff>(n - 5));
             io.put('\x5A');
         }},
        {"made for other shaders or another driver",
         [](const std::filesystem::path& f, std::uintmax_t) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(24);  // just past the first line, inside the key
             io.put('#');
         }},
        {"not a program file at all",
         [](const std::filesystem::path& f, std::uintmax_t) { std::ofstream(f) << "hello"; }},
    };
    for (const Harm& h : harms) {
        SCOPED_TRACE(h.what);
        h.apply(cache.file, size);
        EXPECT_FALSE(Build()) << "compiled, not loaded";
        ExpectItDraws();
        EXPECT_TRUE(Build()) << "and the file was made anew";
    }
}

#endif

}  // namespace
