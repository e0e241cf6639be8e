// The scene flow's trace keys: the four mute switches as stored, and the loading panel's
// slider only while the panel covers the screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/driver/game_trace.h"
#include "app/driver/trace_writer.h"
#include "platform/core/engine.h"
#include "scenes/loading_panel.h"
#include "scenes/scene_flow_fixture.h"
#include "support/engine_fixture.h"
#include "support/json_bridge.h"

namespace {

using nlohmann::json;

// Takes a trace snapshot of the running engine as JSON and compares it with what the prefs and the
// loading panel hold at that moment. Frame() builds a new snapshot on each call, so a test changes
// a pref or steps the scene first and then asks again. The engine and scene come from the shared
// fixture.
class SceneTraceTest : public testing_support::EngineTest {
  protected:
    json Frame() {
        return testing_support::AsNlohmann(
            beetle::TraceFrame(engine(), beetle::GameTraceProviders()));
    }
};

TEST_F(SceneTraceTest, MutedShowsEachStoredSwitchWithItsOwnDefault) {
    EXPECT_EQ(Frame()["muted"], json::parse(R"({"musicMuteState":false,"sfxMuteState":false,
                                                 "openingMusic":true,"sfx":true})"));
    // Three of the four switches are written; sfxMuteState stays unset and must go on showing its
    // default, false. The stored 0 and 2 both turn a default of true into false.
    engine::Prefs::SetInt("musicMuteState", 1);
    engine::Prefs::SetInt("sfx", 0);
    engine::Prefs::SetInt("openingMusic", 2);  // only a 1 mutes
    EXPECT_EQ(Frame()["muted"], json::parse(R"({"musicMuteState":true,"sfxMuteState":false,
                                                 "openingMusic":false,"sfx":false})"));
}

TEST_F(SceneTraceTest, LoadingIsTheSliderWhileThePanelCovers) {
    EXPECT_FALSE(Frame().contains("loading"));
    auto& panel = scene_flow_testing::MakeLoadingPanel(scene());
    Step();
    EXPECT_EQ(Frame()["loading"], 0) << "a scene starts covered";
    StepSeconds(beetle::LoadingPanel::FadeSeconds + 0.05);
    // Indexing the temporary JSON object with a missing key adds a null there, so this holds
    // whether the key is left out or written as null. Only the check before the panel exists
    // requires it to be absent.
    EXPECT_TRUE(Frame()["loading"].is_null()) << "uncovered";
    panel.slider->SetValue(0.5f);
    Step();
    EXPECT_TRUE(Frame()["loading"].is_null());
}

}  // namespace
