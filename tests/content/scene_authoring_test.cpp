// The age gate and the menu as the game builds them are fully authored: each loads, wakes and
// starts with nothing any component needs left unset, the lasting objects they bring included;
// and a reference taken out of a real popup stops the build with the popup's path and field.
#include <gtest/gtest.h>

#include <string>

#include "content/game_scenes.h"
#include "content/opening_scene.h"
#include "platform/core/engine.h"
#include "scenes/scene_names.h"
#include "services/leaderboard_popup.h"
#include "support/engine_fixture.h"

namespace {

class SceneAuthoringTest : public testing_support::EngineTest {
  protected:
    SceneAuthoringTest() { beetle::RegisterGameScenes(engine()); }

    // Every problem of the scene, one per line.
    std::string Problems(engine::Scene& s) {
        std::string all;
        for (const engine::AuthoringProblem& p : engine().CheckAuthoring(s))
            all += s.name() + ": " + p.Describe() + "\n";
        return all;
    }
};

TEST_F(SceneAuthoringTest, EachMenuSceneIsFullyAuthoredOnceLoadedAndStarted) {
    // The gate first, as a fresh start meets it, then the menu it leads to, then both again
    // with the lasting objects already there. The lasting objects are looked at in the scene
    // that brought them: the menu's sound switches go with the menu, as they may.
    struct Visit {
        const char* scene;
        bool bringsLastingObjects;
    };
    const Visit visits[] = {{beetle::AgeSelectSceneName, true},
                            {beetle::OpeningSceneName, true},
                            {beetle::AgeSelectSceneName, false},
                            {beetle::OpeningSceneName, false}};
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.scene);
        engine().LoadScene(v.scene);
        Step(3);
        ASSERT_EQ(engine().ActiveSceneName(), v.scene);
        EXPECT_EQ(Problems(engine().activeScene()), "");
        if (v.bringsLastingObjects) {
            EXPECT_EQ(Problems(engine().persistentScene()), "");
        }
    }
}

using SceneAuthoringDeathTest = SceneAuthoringTest;

TEST_F(SceneAuthoringDeathTest, AMenuPopupWithoutItsSpinnerStopsTheBuildNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine().RegisterScene("MenuWithoutSpinner", [](engine::Scene& s) {
        beetle::BuildOpeningScene(s);
        for (const auto& go : s.objects())
            if (auto* popup = go->GetComponent<beetle::LeaderboardPopup>())
                popup->progressBar = nullptr;
    });
    EXPECT_DEATH(
        {
            engine().LoadScene("MenuWithoutSpinner");
            Step();
        },
        "MenuWithoutSpinner is not fully authored.*Canvas/LeaderboardPopup "
        "\\(beetle::LeaderboardPopup\\): progressBar is not set");
}

}  // namespace
