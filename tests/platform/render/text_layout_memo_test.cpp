// The labels' layouts kept between frames: a layout is found again only for the very same ask
// in the same font, and a sweep drops what the frame before it did not ask for.
#include "platform/render/text_layout_memo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/font.h"

namespace {

using engine::LaidOutText;
using engine::Rect;
using engine::TextAlignment;
using engine::TextFit;
using engine::TextLayoutAsk;
using engine::TextLayoutMemo;

class TextLayoutMemoTest : public testing::Test {
  protected:
    void SetUp() override {
        std::optional<engine::Font> loaded = engine::Font::LoadDefault(48);
        if (!loaded) GTEST_SKIP() << "the UI font is not at hand";
        font_ = std::make_shared<const engine::Font>(std::move(*loaded));
    }

    static TextLayoutAsk Ask() {
        return {"Play",          40, Rect{10, 20, 300, 80}, TextAlignment::MiddleCenter, false,
                TextFit::AsAsked};
    }

    LaidOutText Laid(const TextLayoutAsk& ask) const {
        return engine::LayoutText(*font_, ask.text, ask.size, ask.rect, ask.alignment, ask.wrap);
    }

    std::shared_ptr<const engine::Font> font_;
    TextLayoutMemo memo_;
};

TEST_F(TextLayoutMemoTest, OnlyTheVerySameAskFindsTheKeptLayout) {
    ASSERT_EQ(memo_.Find(font_, Ask()), nullptr) << "nothing kept yet";
    const LaidOutText& kept = memo_.Keep(Ask(), Laid(Ask()));
    ASSERT_EQ(memo_.Find(font_, Ask()), &kept);
    EXPECT_EQ(kept.quads.size(), 4u);

    // The text as a view into another string: found by its characters.
    const std::string same = "Play";
    TextLayoutAsk copy = Ask();
    copy.text = same;
    EXPECT_EQ(memo_.Find(font_, copy), &kept);
    // -0 and +0 place a label alike.
    TextLayoutAsk zero = Ask();
    zero.rect.x = 0;
    const LaidOutText& atZero = memo_.Keep(zero, Laid(zero));
    zero.rect.x = -0.0f;
    EXPECT_EQ(memo_.Find(font_, zero), &atZero);

    struct Change {
        const char* what;
        std::function<void(TextLayoutAsk&)> change;
    };
    const Change changes[] = {
        {"another text", [](TextLayoutAsk& a) { a.text = "Plays"; }},
        {"a shorter text", [](TextLayoutAsk& a) { a.text = "Pla"; }},
        {"another size", [](TextLayoutAsk& a) { a.size = 40.001f; }},
        {"moved across", [](TextLayoutAsk& a) { a.rect.x += 0.5f; }},
        {"moved up", [](TextLayoutAsk& a) { a.rect.y += 1; }},
        {"wider", [](TextLayoutAsk& a) { a.rect.width += 1; }},
        {"taller", [](TextLayoutAsk& a) { a.rect.height += 1; }},
        {"aligned left", [](TextLayoutAsk& a) { a.alignment = TextAlignment::MiddleLeft; }},
        {"wrapped", [](TextLayoutAsk& a) { a.wrap = true; }},
        {"shrunk to fit", [](TextLayoutAsk& a) { a.fit = TextFit::ShrinkToFit; }},
        {"fitted to one line", [](TextLayoutAsk& a) { a.fit = TextFit::OneLine; }},
    };
    for (const Change& c : changes) {
        TextLayoutAsk other = Ask();
        c.change(other);
        EXPECT_EQ(memo_.Find(font_, other), nullptr) << c.what;
    }
    EXPECT_EQ(memo_.Find(font_, Ask()), &kept) << "still kept after the misses";
}

TEST_F(TextLayoutMemoTest, ASweepDropsWhatTheFrameDidNotAskForAndAnotherFontDropsAll) {
    TextLayoutAsk other = Ask();
    other.text = "Settings";
    memo_.Find(font_, Ask());
    memo_.Keep(Ask(), Laid(Ask()));
    memo_.Keep(other, Laid(other));
    memo_.Sweep();  // both were made in the frame just ended
    EXPECT_EQ(memo_.size(), 2u);

    // The next frame draws only the first label.
    EXPECT_NE(memo_.Find(font_, Ask()), nullptr);
    memo_.Sweep();
    EXPECT_EQ(memo_.size(), 1u);
    EXPECT_EQ(memo_.Find(font_, other), nullptr) << "the label gone from the screen";
    EXPECT_NE(memo_.Find(font_, Ask()), nullptr);
    // A frame that draws no label leaves nothing kept.
    memo_.Sweep();
    memo_.Sweep();
    EXPECT_EQ(memo_.size(), 0u);

    // The font baked again at another density: what was laid out in the old one is not used.
    memo_.Find(font_, Ask());
    memo_.Keep(Ask(), Laid(Ask()));
    std::optional<engine::Font> bigger = engine::Font::LoadDefault(96);
    ASSERT_TRUE(bigger);
    const auto second = std::make_shared<const engine::Font>(std::move(*bigger));
    EXPECT_EQ(memo_.Find(second, Ask()), nullptr);
    EXPECT_EQ(memo_.size(), 0u);
}

TEST_F(TextLayoutMemoTest, WithoutAMemoEveryLayoutIsMadeAndWithOneOnlyTheFirst) {
    int made = 0;
    const auto make = [&] {
        ++made;
        return Laid(Ask());
    };
    LaidOutText scratch;
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(engine::LaidOutWith(nullptr, font_, Ask(), scratch, make).quads.size(), 4u);
    EXPECT_EQ(made, 3);
    made = 0;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(engine::LaidOutWith(&memo_, font_, Ask(), scratch, make).quads.size(), 4u);
        memo_.Sweep();
    }
    EXPECT_EQ(made, 1);
}

}  // namespace
