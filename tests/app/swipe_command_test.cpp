// A scripted swipe is a real drag through the input layer that the game's detector reads as
// the direction asked for, whatever the screen density; a flick, the same drag between two
// frames, too.
#include <ostream>
#include <string>
#include <vector>

#include "app/driver/pointer_gesture.h"
#include "input/swipe_manager.h"
#include "script_player_fixture.h"

namespace {

using beetle::Swipe;
using beetle::SwipeManager;
using driver_testing::PlayerTest;
using engine::Vec2;

// One detector setup and one scripted word; the word also goes into the test's name.
struct Case {
    float dpi;
    bool eightDirections;
    const char* word;
    Swipe expected;
};

// GoogleTest finds this by the argument's type and uses it to print the parameter when a case
// fails.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.word << " at " << c.dpi << " dpi, " << (c.eightDirections ? "eight" : "four")
        << " directions";
}

// GoogleTest wants unique names of letters, digits and underscores, so the density is cut to a
// whole number: left at 420 with eight directions becomes left_dpi420_eight. Two densities that
// differ only after the point would collide.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    return std::string(c.word) + "_dpi" + std::to_string(static_cast<int>(c.dpi)) +
           (c.eightDirections ? "_eight" : "_four");
}

class SwipeCommand : public PlayerTest, public testing::WithParamInterface<Case> {
  protected:
    // The detector reads the density when it wakes, so the device is set up first.
    void MakeDetector(float dpi, bool eight) {
        engine().device().dpi = dpi;
        auto& manager = Make("swipes").AddComponent<SwipeManager>();
        manager.useEightDirections = eight;
        auto& listener = Make("listener");
        // The list belongs to the fixture, so a test can read it after the run.
        SwipeManager::AddOnSwipeDetected(listener, [this](Swipe s, Vec2) { heard.push_back(s); });
    }

    std::vector<Swipe> heard;
};

TEST_P(SwipeCommand, TheDetectorHearsTheDirection) {
    const Case& c = GetParam();
    MakeDetector(c.dpi, c.eightDirections);
    Load(std::string("0.1 swipe ") + c.word + "\n");
    Play();
    // Comparing with a list of one also catches a drag that is reported twice or first as another
    // direction.
    EXPECT_EQ(heard, std::vector<Swipe>{c.expected});
}

// Eight words with eight directions and the four straight ones with four make 12 cases per
// density, 48 in all. Diagonals are left out for the four-direction detector, which has no such
// answer to expect. A density of 0 stands for a device that reports none.
std::vector<Case> Cases() {
    struct Word {
        const char* word;
        Swipe swipe;
        bool diagonal;
    };
    const Word words[] = {
        {"left", Swipe::Left, false},
        {"right", Swipe::Right, false},
        {"up", Swipe::Up, false},
        {"down", Swipe::Down, false},
        {"upleft", Swipe::UpLeft, true},
        {"upright", Swipe::UpRight, true},
        {"downleft", Swipe::DownLeft, true},
        {"downright", Swipe::DownRight, true},
    };
    std::vector<Case> cases;
    for (float dpi : {420.0f, 0.0f, 72.0f, 640.0f})
        for (const Word& w : words) {
            cases.push_back({dpi, true, w.word, w.swipe});
            if (!w.diagonal) cases.push_back({dpi, false, w.word, w.swipe});
        }
    return cases;
}

// The same drag with all of it between two frames: the detector still hears it.
TEST_P(SwipeCommand, TheDetectorHearsAFlickAsTheSameDirection) {
    const Case& c = GetParam();
    MakeDetector(c.dpi, c.eightDirections);
    Load(std::string("0.1 flick ") + c.word + "\n");
    Play();
    EXPECT_EQ(heard, std::vector<Swipe>{c.expected});
}

// The suite's name ties the cases to both parameterised tests above, so each case runs once as a
// swipe and once as a flick.
INSTANTIATE_TEST_SUITE_P(Densities, SwipeCommand, testing::ValuesIn(Cases()), CaseName);

TEST_F(PlayerTest, ASwipeIsAPressMovesAcrossFramesAndARelease) {
    engine().device().dpi = 420;
    Load("0.1 swipe up\n");
    Play();
    const auto [press, release] = PressAndRelease();
    ASSERT_GE(press, 0);
    // At least two frames must lie between press and release, so the drag is seen on its way.
    ASSERT_GT(release, press + 2) << "a drag, not a flick between two frames";
    const Vec2 start = seen[press].mouse;
    EXPECT_EQ(start, beetle::SwipeStartPoint(engine().device()));
    EXPECT_LT(start.y, 1920 / 2.0f) << "in the lower half";
    for (int i = press + 1; i <= release; ++i) {
        // In the release frame the button may already count as not held, so that frame is excused.
        EXPECT_TRUE(seen[i].mouseHeld || i == release);
        EXPECT_GE(seen[i].mouse.y, seen[i - 1].mouse.y);
        EXPECT_EQ(seen[i].mouse.x, start.x);
    }
    // Dots per inch over 2.54 gives pixels per centimetre, about 165.4 at 420 dpi, which turns the
    // drag back into a length on the glass.
    const float centimetres = (seen[release].mouse.y - start.y) / (420 / 2.54f);
    EXPECT_NEAR(centimetres, beetle::SwipeDragCentimetres, 0.01f);
}

TEST_F(PlayerTest, AFlickIsAPressAndInTheNextFrameItsRelease2CmAway) {
    engine().device().dpi = 420;
    Load("0.1 flick up\n0.1 key Space\n");  // the line after a flick runs at once
    Play();
    const auto [press, release] = PressAndRelease();
    ASSERT_GE(press, 0);
    EXPECT_EQ(release, press + 1) << "all of it arrived between two frames";
    // Unlike a swipe, a flick does not hold back the next line: the key goes down in the very
    // frame of the press.
    EXPECT_EQ(FirstFrameWith(engine::Key::Space, true), press);
    EXPECT_EQ(seen[press].mouse, beetle::SwipeStartPoint(engine().device()));
    const Vec2 drag = seen[release].mouse - seen[press].mouse;
    EXPECT_EQ(drag.x, 0);
    EXPECT_NEAR(drag.y / (420 / 2.54f), beetle::SwipeDragCentimetres, 0.01f);
}

TEST(PointerGesture, DragLengthFollowsTheDensity) {
    struct Case {
        float dpi;
        float pixelsPerCm;
    };
    // A density of 0 is treated as 72.
    const Case cases[] = {{420, 420 / 2.54f}, {0, 72 / 2.54f}, {160, 160 / 2.54f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(beetle::PixelsPerCentimetre(c.dpi), c.pixelsPerCm) << c.dpi;
        engine::DeviceInfo device;
        device.dpi = c.dpi;
        const auto steps = beetle::SwipeGesture(Swipe::DownRight, device);
        ASSERT_GE(steps.size(), 3u);
        EXPECT_EQ(steps.front().button, true);
        EXPECT_EQ(steps.back().button, false);
        const Vec2 drag = steps.back().position - steps.front().position;
        // The length is measured along the diagonal. At 160 dpi it is 2 * 62.99, about 126 pixels,
        // so each axis gets about 89. Down is negative y, which is why x is compared with minus y.
        EXPECT_NEAR(drag.Length(), 2 * c.pixelsPerCm, 0.01f) << c.dpi;
        EXPECT_NEAR(drag.x, -drag.y, 0.01f);
        EXPECT_GT(drag.x, 0);
    }
}

}  // namespace
