// The whole game played with the keyboard alone, as the program runs from outside: from a fresh
// age gate (digits, then Enter) to the menu (Enter), the first ride's tutorial (Space), the
// offer declined with Escape once its way out shows, the result screen left with Escape, and
// the menu again. The ride ends by its countdown; no key steers it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "platform/store/file_store.h"
#include "platform/store/temp_folder.h"
#include "ride/ride_fixture.h"
#include "support/trace_lines.h"

namespace {

using nlohmann::json;

// Keys up to the running ride; what follows depends on when its time runs out.
constexpr const char* ToTheRide =
    "1.5 key 1\n"
    "1.6 key 2\n"
    "1.8 key Enter    # the tick\n"
    "5.0 key Enter    # Play\n"
    "10.0 key Space   # the tutorial's Play\n";

struct KeyRun {
    testing_support::TempFolder folder;
    std::vector<json> frames;

    int Play(const std::string& script, int frames) {
        folder.Write("keys.txt", script);
        const int code = beetle::RunApp(
            {"--headless", "--seed", "3", "--frames", std::to_string(frames), "--script",
             (folder / "keys.txt").string(), "--trace", (folder / "trace.jsonl").string(),
             "--data-dir", (folder / "data").string()});
        this->frames = testing_support::ReadTrace((folder / "trace.jsonl").string());
        return code;
    }
};

std::string PopupState(const json& f, const char* popup) {
    return f.contains("popups") ? f["popups"].value(popup, "") : "";
}

// The unscaled time of the first frame in which the popup is no longer closed, or -1.
double Opened(const std::vector<json>& frames, const char* popup) {
    for (const json& f : frames)
        if (!PopupState(f, popup).empty() && PopupState(f, popup) != "closed")
            return f["unscaledTime"].get<double>();
    return -1;
}

TEST(KeyboardFlow, KeysAloneGoFromAFreshGateThroughARideAndItsResultBackToTheMenu) {
    // Where the keyless ride's offer comes, to time the keys that answer it: a run up to it
    // is the same, frame for frame, as the run that answers it.
    KeyRun probe;
    ASSERT_EQ(probe.Play(ToTheRide, 6000), 0);
    const double offer = Opened(probe.frames, "OneMoreChancePopup");
    ASSERT_GT(offer, 10) << "the ride's time ran out within a hundred seconds";

    // The way out shows 2.5 s into the offer; Escape declines then, and again leaves the result
    // screen, which the decline opens at once.
    std::ostringstream script;
    script << ToTheRide << offer + 3.0 << " key Escape  # No thanks\n"
           << offer + 4.5 << " key Escape  # the menu\n";
    KeyRun run;
    ASSERT_EQ(run.Play(script.str(), static_cast<int>((offer + 25) * 60)), 0);

    std::vector<std::string> scenes;
    std::string typed;
    for (const json& f : run.frames) {
        if (scenes.empty() || scenes.back() != f["scene"]) scenes.push_back(f["scene"]);
        if (f.contains("age")) typed = f["age"];
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"AgeSelectScene", "OpeningScene", "MainScene",
                                                "OpeningScene"}));
    EXPECT_EQ(typed, "12");

    // The tutorial's Play started the ride: the countdown ran, and the car never jumped on the
    // Space that closed it.
    bool counted = false;
    for (const json& f : run.frames) {
        if (f.value("counting", false)) counted = true;
        if (f.contains("y") && f["unscaledTime"].get<double>() < 10.6) {
            EXPECT_NEAR(f["y"].get<double>(), -2.6, 0.01) << "frame " << f["frame"];
        }
    }
    EXPECT_TRUE(counted);

    // The decline ended the ride before the offer could lapse, and the result screen showed.
    const double result = Opened(run.frames, "TimeIsUpPopup");
    EXPECT_GT(result, offer + 2.9);
    EXPECT_LT(result, offer + 3.2) << "declined, not lapsed (that takes 5 s)";

    // Back in the menu, uncovered.
    ASSERT_FALSE(run.frames.empty());
    const json& last = run.frames.back();
    EXPECT_EQ(last["scene"], "OpeningScene");
    EXPECT_TRUE(last["loading"].is_null()) << "the cover has lifted";

    engine::FileStore store((run.folder / "data").string());
    EXPECT_EQ(store.GetInt("userAge", 0), 12);
    EXPECT_EQ(store.GetInt("gameFinishCount", 0), 1);
}

}  // namespace
