// A still frame is told from one that changes the picture: every part of a draw list and of
// where it goes counts, and a texture's new pixels (its version) count though its vertices stay.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/shown_frame.h"

namespace {

using engine::Corner;
using engine::DrawList;
using engine::FrameTarget;
using engine::ShownFrame;
using engine::Texture;

std::array<Corner, 4> Square(float x = 0) {
    return {Corner{{x, 0}, 1, {0, 1}}, Corner{{x + 10, 0}, 1, {1, 1}},
            Corner{{x + 10, 10}, 1, {1, 0}}, Corner{{x, 10}, 1, {0, 0}}};
}

std::shared_ptr<Texture> Picture() {
    return std::make_shared<Texture>([] { return std::make_shared<const engine::Pixmap>(2, 2); });
}

// A frame of a menu: a picture and a plain box.
struct Frame {
    std::shared_ptr<Texture> picture = Picture();
    FrameTarget target{{10, 0, 540, 960}, 560, 960};

    DrawList List() const {
        DrawList list;
        list.Quad(Square(), picture, engine::Color::White());
        list.Quad(Square(20), nullptr, engine::Color(1, 0, 0, 1));
        return list;
    }
};

TEST(ShownFrame, NothingShownIsNeverStill) {
    const Frame f;
    ShownFrame shown;
    EXPECT_FALSE(shown.Same(f.List(), f.target));
    shown.Remember(f.List(), f.target);
    EXPECT_TRUE(shown.Same(f.List(), f.target));
    shown.Forget();
    EXPECT_FALSE(shown.Same(f.List(), f.target));
}

TEST(ShownFrame, AnyChangeToTheListOrItsTargetIsSeen) {
    struct Case {
        std::string what;
        std::function<void(Frame&, DrawList&, FrameTarget&)> change;
    };
    const std::vector<Case> cases = {
        {"a vertex moves",
         [](Frame&, DrawList& l, FrameTarget&) {
             l.Clear();
             l.Quad(Square(0.5f), nullptr, engine::Color::White());
         }},
        {"a vertex colour",
         [](Frame& f, DrawList& l, FrameTarget&) {
             l.Clear();
             l.Quad(Square(), f.picture, engine::Color(1, 1, 1, 0.5f));
             l.Quad(Square(20), nullptr, engine::Color(1, 0, 0, 1));
         }},
        {"one more quad",
         [](Frame&, DrawList& l, FrameTarget&) {
             l.Quad(Square(40), nullptr, engine::Color::White());
         }},
        {"the texture's pixels change",
         [](Frame& f, DrawList&, FrameTarget&) { f.picture->Changed(); }},
        {"another texture, same vertices",
         [](Frame&, DrawList& l, FrameTarget&) {
             l.Clear();
             l.Quad(Square(), Picture(), engine::Color::White());
             l.Quad(Square(20), nullptr, engine::Color(1, 0, 0, 1));
         }},
        {"the picture tiles",
         [](Frame& f, DrawList& l, FrameTarget&) {
             l.Clear();
             l.Quad(Square(), f.picture, engine::Color::White(), true);
             l.Quad(Square(20), nullptr, engine::Color(1, 0, 0, 1));
         }},
        {"the clear colour",
         [](Frame&, DrawList& l, FrameTarget&) { l.clearColor = engine::Color(0, 0, 1, 1); }},
        {"the picture density", [](Frame&, DrawList& l, FrameTarget&) { l.pictureDensity = 0.5f; }},
        {"the viewport moves", [](Frame&, DrawList&, FrameTarget& t) { t.viewport.x = 0; }},
        {"the viewport grows", [](Frame&, DrawList&, FrameTarget& t) { t.viewport.height = 961; }},
        {"the framebuffer", [](Frame&, DrawList&, FrameTarget& t) { t.framebufferWidth = 600; }},
        {"a surround comes",
         [](Frame&, DrawList& l, FrameTarget&) {
             l.surround = {-10, 0, 110, 160};
         }},
        {"the screen's part begins later",
         [](Frame&, DrawList& l, FrameTarget&) {
             l.surround = {-10, 0, 110, 160};
             l.screenRunsFrom = 1;
         }},
    };
    for (const Case& c : cases) {
        Frame f;
        ShownFrame shown;
        shown.Remember(f.List(), f.target);
        DrawList next = f.List();
        FrameTarget target = f.target;
        c.change(f, next, target);
        EXPECT_FALSE(shown.Same(next, target)) << c.what;
    }
}

// A texture that went may leave its address to a new picture; that is a change though the
// pointer and the version are the same.
TEST(ShownFrame, APictureInTheAddressOfOneGoneIsAChange) {
    const FrameTarget target{{0, 0, 90, 160}, 90, 160};
    ShownFrame shown;
    const Texture* address = nullptr;
    {
        const auto gone = Picture();
        address = gone.get();
        DrawList list;
        list.Quad(Square(), gone, engine::Color::White());
        shown.Remember(list, target);
    }
    // However the allocator reuses the address, the list that draws the new one is not still.
    for (int i = 0; i < 16; ++i) {
        const auto fresh = Picture();
        DrawList list;
        list.Quad(Square(), fresh, engine::Color::White());
        EXPECT_FALSE(shown.Same(list, target))
            << (fresh.get() == address ? "at the old address" : "elsewhere");
    }
}

}  // namespace
