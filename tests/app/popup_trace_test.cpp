// The popups' trace keys: each popup's state by class name through a whole open and close,
// the result screen's shown numbers, and the icons in flight.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/driver/game_trace.h"
#include "app/driver/trace_writer.h"
#include "platform/ui/text.h"
#include "popups/gameplay_tutorial.h"
#include "popups/reward_loading_popup.h"
#include "popups/time_is_up_popup.h"
#include "support/engine_fixture.h"
#include "support/json_bridge.h"
#include "support/popup_fixture.h"

namespace {

using nlohmann::json;

class PopupTraceTest : public testing_support::EngineTest {
  protected:
    // Reads the engine as it stands and steps nothing, so a test calls Step() first when a change
    // must show. The result is nlohmann's type, which compares directly with literals and parsed
    // text.
    json Frame() {
        return testing_support::AsNlohmann(
            beetle::TraceFrame(engine(), beetle::GameTraceProviders()));
    }
};

TEST_F(PopupTraceTest, StatesFollowTheOpeningAndTheClosing) {
    EXPECT_FALSE(Frame().contains("popups")) << "no popups, no key";
    // Never shown, this popup is the control: it must still read "closed" after the other has
    // opened and closed.
    testing_support::MakePopup<beetle::GameplayTutorial>(scene(), "Tutorial");
    auto& loading = testing_support::MakePopup<beetle::RewardLoadingPopup>(scene(), "Loading");
    Step();
    // Comparing the whole object also fails on an extra or missing popup.
    EXPECT_EQ(Frame()["popups"],
              json::parse(R"({"GameplayTutorial":"closed","RewardLoadingPopup":"closed"})"));

    loading.Show();
    Step();
    EXPECT_EQ(Frame()["popups"]["RewardLoadingPopup"], "opening");
    // The Step() above has already begun the opening, so this runs one step past Duration.
    StepSeconds(beetle::Popup::Duration);
    EXPECT_EQ(Frame()["popups"]["RewardLoadingPopup"], "open");
    loading.Hide();
    Step();
    EXPECT_EQ(Frame()["popups"]["RewardLoadingPopup"], "closing");
    StepSeconds(beetle::Popup::HideSeconds);
    EXPECT_EQ(Frame()["popups"]["RewardLoadingPopup"], "closed");
    EXPECT_EQ(Frame()["popups"]["GameplayTutorial"], "closed") << "each popup its own state";
}

TEST_F(PopupTraceTest, ResultNumbersAreWhatTheScreenShows) {
    auto& result = testing_support::MakePopup<beetle::TimeIsUpPopup>(scene(), "Result");
    auto& score = Make("Score").AddComponent<engine::Text>();
    auto& best = Make("Best").AddComponent<engine::Text>();
    // The popup gets its texts by hand, and Show() is never called: the numbers are read even so.
    result.scoreText = &score;
    result.bestScoreText = &best;
    score.text = "1234";
    best.text = "";
    Step();
    // Being const, f cannot gain a missing key as null through [], which would let the bestScore
    // check pass wrongly.
    const json f = Frame();
    EXPECT_EQ(f["resultScore"], 1234);
    EXPECT_TRUE(f["bestScore"].is_null()) << "an empty text is no number";
    EXPECT_EQ(f["icons"], 0);
}

}  // namespace
