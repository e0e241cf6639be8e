// The ride's overlay as a player reads it: the white counters carry a dark rim that parts them
// from white clouds, and the multiplier's ink stands out from the yellow star it sits on, by
// the contrast ratio of the web's accessibility guidelines (3 at the least for large text).
#include <gtest/gtest.h>

#include <cmath>

#include "content/art/art_book.h"
#include "content/game_scenes.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace {

// Undoes the sRGB curve for one channel in the range 0 to 1, since luminance adds up only in
// linear light. Mid grey shows why it matters: 0.5 gives (0.555 / 1.055)^2.4, about 0.21, not 0.5.
float Channel(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The three weights sum to 1, so white gives 1 and black 0. Alpha is left out; callers check
// separately that what they measure is opaque enough.
float Luminance(engine::Color c) {
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}

// Taking the lighter one as numerator makes the order of the arguments irrelevant. The 0.05 keeps
// the ratio finite on black: white on black is 1.05 / 0.05 = 21, and equal luminances give 1.
float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

class RideOverlayTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        // Has to be stored before the scene loads, so that the ride comes up as for a player who
        // has already seen the tutorial.
        engine::Prefs::SetInt("tutorialShown", 1);
        beetle::RegisterGameScenes(engine());
        engine().LoadScene(beetle::MainSceneName);
        Step(1);
    }
    ~RideOverlayTest() override { engine_.reset(); }

    const engine::Text& Label(const char* name) {
        const engine::GameObject* go = scene().Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go->GetComponent<engine::Text>();
    }
};

TEST_F(RideOverlayTest, TheWhiteCountersHaveADarkRimThatPartsThemFromAWhiteCloud) {
    const float cloud = Luminance(engine::Color::White());
    for (const char* name :
         {"Canvas/OverlaySafeArea/RemainingTime/TimeText", "Canvas/OverlaySafeArea/Points",
          "Canvas/OverlaySafeArea/LevelNumber"}) {
        const engine::Text& text = Label(name);
        EXPECT_GT(text.outlineWidth, 2.0f) << name;
        EXPECT_GT(text.outlineColor.a, 0.6f) << name;
        // A white cloud has luminance 1, so this holds while the rim's own luminance is at most
        // 1.05 / 3 - 0.05 = 0.30.
        EXPECT_GE(Contrast(Luminance(text.outlineColor), cloud), 3.0f) << name;
        EXPECT_GE(Contrast(Luminance(text.outlineColor), Luminance(text.color)), 3.0f) << name;
    }
}

TEST_F(RideOverlayTest, TheMultiplierInkReadsOnTheStarAndItsLabelShrinksWithinTheStar) {
    const engine::Text& text = Label("Canvas/OverlaySafeArea/Star/MultiplierText");
    EXPECT_TRUE(text.shrinkToFit) << "x126 and longer stay inside the star";
    const engine::RectTransform& label = *text.rectTransform();
    const engine::RectTransform& star =
        *scene().Find("Canvas/OverlaySafeArea/Star")->GetComponent<engine::RectTransform>();
    EXPECT_LE(label.rect().width, star.rect().width * 0.7f) << "across the star's body";

    // The star as painted, under the label's rect: its mean luminance where it is opaque.
    const std::optional<engine::Pixmap> picture =
        beetle::art::DrawPicture("star", {star.rect().width, star.rect().height});
    ASSERT_TRUE(picture);
    // The picture is drawn at the size of the star's rect, so one pixel stands for one unit. Rows
    // count downwards while the canvas counts upwards, hence the minus: a label 10 units above the
    // middle is sampled 10 rows higher.
    const engine::Vec2 centre{picture->width() / 2.0f + label.anchoredPosition().x,
                              picture->height() / 2.0f - label.anchoredPosition().y};
    const float half = label.rect().width / 2;
    float sum = 0, lightest = 0;
    int count = 0;
    for (int y = static_cast<int>(centre.y - 20); y < centre.y + 20; ++y)
        for (int x = static_cast<int>(centre.x - half); x < centre.x + half; ++x) {
            if (!picture->Contains(x, y)) continue;
            const engine::Rgba p = picture->At(x, y);
            // Soft edge pixels are mixed with whatever lies behind the star, so their colour alone
            // would skew the mean.
            if (p.a < 250) continue;
            const float l = Luminance(engine::Color::FromBytes(p.r, p.g, p.b, 255));
            sum += l;
            lightest = std::max(lightest, l);
            ++count;
        }
    // Guards the division below too: with no opaque pixel under the label there would be no mean.
    // Over the 40 rows sampled it asks for more than 12 pixels a row on average.
    ASSERT_GT(count, 500) << "the label lies on the star";
    const float ink = Luminance(text.color);
    EXPECT_GE(Contrast(ink, sum / static_cast<float>(count)), 4.5f);
    EXPECT_GE(Contrast(ink, lightest), 3.0f) << "even on the star's highlight";
}

}  // namespace
