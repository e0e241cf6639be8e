// Banners: a strip shows at its position once loaded and until destroyed or dropped; a new
// load replaces it; no fill shows nothing. Sizes fill the screen's width and stay a strip.
#include <gtest/gtest.h>

#include <memory>

#include "ad_fixture.h"

namespace {

using namespace engine::sdk;
using testing_support::AdTest;
using testing_support::Units;

using BannerTest = AdTest;

TEST_F(BannerTest, ABannerShowsAtItsPositionOnceLoadedUntilDestroyed) {
    BannerView banner(Units.banner, AdSize{360, 56}, AdPosition::Bottom);
    Watch(banner);
    banner.LoadAd({});
    EXPECT_TRUE(network().screen().banners.empty()) << "shown before it loaded";
    Step();
    ASSERT_EQ(network().screen().banners.size(), 1u);
    const BannerStrip& strip = network().screen().banners[0];
    EXPECT_EQ(strip.unitId, Units.banner);
    EXPECT_EQ(strip.size, (AdSize{360, 56}));
    EXPECT_EQ(strip.position, AdPosition::Bottom);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded@1"}));

    banner.LoadAd({});
    Step();
    EXPECT_EQ(network().screen().banners.size(), 1u) << "a reload adds a second strip";
    banner.Destroy();
    EXPECT_TRUE(network().screen().banners.empty());
    banner.LoadAd({});
    Step();
    EXPECT_TRUE(network().screen().banners.empty()) << "a destroyed banner came back";
}

TEST_F(BannerTest, ADroppedBannerLeavesTheScreen) {
    auto banner = std::make_unique<BannerView>(Units.banner, AdSize{}, AdPosition::Top);
    banner->LoadAd({});
    Step();
    ASSERT_EQ(network().screen().banners.size(), 1u);
    banner.reset();
    EXPECT_TRUE(network().screen().banners.empty());
}

TEST_F(BannerTest, ABannerWithoutFillShowsNothing) {
    network().settings().fill = false;
    BannerView banner(Units.banner, AdSize{}, AdPosition::Bottom);
    Watch(banner);
    banner.LoadAd({});
    Step();
    EXPECT_TRUE(network().screen().banners.empty());
    EXPECT_EQ(seen, (std::vector<std::string>{"failedToLoad:NoFill@1"}));
}

TEST(BannerSize, AnAdaptiveBannerIsAsWideAsAskedAndStaysAStrip) {
    struct Case {
        int width;
        bool portrait;
        AdSize expected;
    };
    const Case cases[] = {
        {411, true, {411, 62}},    // a phone held upright
        {320, true, {320, 50}},    // never lower than a standard banner
        {1200, true, {1200, 90}},  // nor taller than a strip
        {800, false, {800, 80}},   // lying down: a smaller share of the width
        {300, false, {300, 32}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdSize::AnchoredAdaptive(c.width, c.portrait), c.expected) << c.width;
}

TEST_F(BannerTest, TheFullWidthBannerFollowsTheScreen) {
    engine().device().screenWidth = 1080;
    engine().device().screenHeight = 1920;
    engine().device().dpi = 480;  // three pixels a density-independent pixel
    EXPECT_EQ(AdSize::FullWidthAnchoredAdaptive(), (AdSize{360, 54}));
    engine().device().dpi = 0;  // unknown density: one pixel each
    engine().device().screenWidth = 1920;
    engine().device().screenHeight = 1080;
    EXPECT_EQ(AdSize::FullWidthAnchoredAdaptive(), (AdSize{1920, 90}));
}

TEST(BannerPlace, AStripLiesCentredAtItsEdgeInScreenPixels) {
    const engine::Rect bottom = BannerRect({320, 50}, AdPosition::Bottom, 1080, 1920, 480);
    EXPECT_EQ(bottom, (engine::Rect{60, 0, 960, 150}));
    const engine::Rect top = BannerRect({360, 54}, AdPosition::Top, 1080, 1920, 480);
    EXPECT_EQ(top, (engine::Rect{0, 1758, 1080, 162}));
    const engine::Rect clipped = BannerRect({400, 50}, AdPosition::Bottom, 1080, 1920, 480);
    EXPECT_EQ(clipped.width, 1080) << "wider than the screen";
}

TEST(BannerPlace, AStripLiesAtTheEdgeOfTheSafeAreaNotUnderTheInsets) {
    struct Case {
        const char* screen;
        engine::Rect safeArea;
        AdPosition position;
        engine::Rect strip;
    };
    const Case cases[] = {
        // A tall phone's home bar (102 pixels) below and notch (141) above.
        {"tall phone, bottom", {0, 102, 1179, 2313}, AdPosition::Bottom, {109.5f, 102, 960, 150}},
        {"tall phone, top", {0, 102, 1179, 2313}, AdPosition::Top, {109.5f, 2265, 960, 150}},
        // Turned: the notch on the left takes 141 of the width, the home bar 63 below.
        {"landscape", {141, 63, 2274, 1116}, AdPosition::Bottom, {798, 63, 960, 150}},
        // A safe area narrower than the strip holds it.
        {"narrow", {100, 0, 600, 1920}, AdPosition::Bottom, {100, 0, 600, 150}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BannerRect({320, 50}, c.position, c.safeArea, 480), c.strip) << c.screen;
}

}  // namespace
