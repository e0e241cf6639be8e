// The "Watch best ride" control as the menu and the result screen build it: there only when the
// run offers a kept best ride, labelled in the player's language, and a press asks the run to
// play that ride once. Without a kept ride, or in a run that offers none (headless, a replay's
// own engine), neither screen has it, so a recorded press on it meets nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/game_scenes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/replay/ride_watch.h"
#include "platform/store/durable_file.h"
#include "platform/store/temp_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/scene_names.h"
#include "scenes/watch_best_ride.h"

namespace {

using engine::RideWatch;

// Every label text under the object and its parent's other children (the result screen's
// label stands beside its round control).
std::vector<std::string> NearbyTexts(engine::GameObject& control) {
    std::vector<std::string> texts;
    engine::Transform* around = control.transform().parent();
    for (engine::Text* t : around->gameObject().GetComponentsInChildren<engine::Text>(true))
        texts.push_back(t->text);
    return texts;
}

TEST(WatchBestRide, TheMenuAndTheResultScreenOfferTheKeptBestRideInThePlayersLanguage) {
    testing_support::TempFolder folder;
    const std::filesystem::path best = folder / "best.ride";
    struct Case {
        const char* name;
        bool offered;
        bool kept;
        const char* language;
        const char* label;
    };
    const Case cases[] = {
        {"a run that offers none", false, true, "English", nullptr},
        {"nothing kept yet", true, false, "English", nullptr},
        {"kept, in English", true, true, "English", "Watch best ride"},
        {"kept, in Turkish", true, true, "Turkish", "En iyi sürüşü izle"},
    };
    for (const char* scene : {beetle::OpeningSceneName, beetle::MainSceneName}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(scene) + ": " + c.name);
            std::filesystem::remove(best);
            if (c.kept) {
                ASSERT_EQ(engine::WriteDurably(best, "BTLR"), "");
            }
            engine::EngineSetup setup;
            setup.device.systemLanguage = c.language;
            engine::Engine e(std::move(setup));
            e.log().echo = false;
            if (c.offered) RideWatch::Of(e).Offer(RideWatch::InFile(best));
            beetle::RegisterGameScenes(e);
            e.LoadScene(scene);
            e.Frame(1.0 / 60);
            const std::vector<beetle::WatchBestRide*> controls =
                e.FindObjectsOfType<beetle::WatchBestRide>();
            if (!c.label) {
                EXPECT_TRUE(controls.empty());
                continue;
            }
            ASSERT_EQ(controls.size(), 1u);
            engine::GameObject& control = controls[0]->gameObject();
            const std::vector<std::string> texts = NearbyTexts(control);
            EXPECT_NE(std::find(texts.begin(), texts.end(), c.label), texts.end());
            EXPECT_FALSE(RideWatch::Of(e).TakeAsk()) << "nothing asked before the press";
            control.GetComponent<engine::Button>()->onClick.Invoke();
            const auto asked = RideWatch::Of(e).TakeAsk();
            ASSERT_TRUE(asked.has_value());
            EXPECT_EQ(*asked, "BTLR") << "the kept ride's file";
        }
    }
}

}  // namespace
