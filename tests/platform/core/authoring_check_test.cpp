// A scene's build ends with a check of its authoring: every kind of problem a component can
// name stops a dev build with the object's path and the field, or is a warning in release.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/core/authoring_check.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "support/engine_fixture.h"

namespace {

using engine::AuthoringCheck;
using engine::AuthoringFaults;

struct Target : engine::Component {};
struct Companion : engine::Component {};

// Needs one of everything a component can ask of its scene.
struct Needy : engine::Component {
    engine::Ref<Target> target;
    std::vector<engine::Ref<Target>> lanes;
    bool instanceThere = true;
    void Validate(AuthoringCheck& check) const override {
        check.Require(target, "target");
        check.RequireEach(lanes, "lanes");
        check.RequireCompanion(GetComponent<Companion>() != nullptr, "Companion");
        check.RequireInstance(instanceThere, "TimeManager");
    }
};

// Goes on to the lasting objects as it wakes, as the game's services do.
struct Lasting : Needy {
    void Awake() override { engine::Engine::Current().DontDestroyOnLoad(gameObject()); }
};

namespace scope {
struct Inner {
    struct Nested {};
};
template <typename T>
struct Boxed {};
}  // namespace scope

class AuthoringCheckTest : public testing_support::EngineTest {
  protected:
    // A scene "Ride" with Road/Spawner carrying a Needy that `author` finishes.
    template <typename Fn>
    void RegisterRide(Fn author, bool withCompanion = true) {
        engine().RegisterScene("Ride", [author, withCompanion](engine::Scene& s) {
            auto& road = s.CreateObject("Road");
            auto& spawner = s.CreateObject("Spawner", &road.transform());
            auto& lane = s.CreateObject("Lane", &road.transform());
            auto& needy = spawner.AddComponent<Needy>();
            auto& target = lane.AddComponent<Target>();
            if (withCompanion) spawner.AddComponent<Companion>();
            needy.target = &target;
            needy.lanes = {&target, &target};
            author(needy);
        });
    }
    void LoadRide() {
        engine().LoadScene("Ride");
        Step();
    }
};

// Problems name the component as people write it, read from the compiler's name without the
// runtime's demangler: the same as that demangler for plain names in namespaces (anonymous
// ones among them), and the compiler's own name for shapes it does not read.
TEST(ReadableTypeName, ReadsPlainNamesAsTheRuntimeDemanglerDoes) {
    for (const char* name :
         {typeid(engine::Component).name(), typeid(Target).name(), typeid(scope::Inner).name(),
          typeid(scope::Inner::Nested).name(), typeid(AuthoringCheck).name()}) {
        SCOPED_TRACE(name);
        int status = 0;
        const std::unique_ptr<char, decltype(&std::free)> runtime(
            abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(engine::ReadableTypeName(name), runtime.get());
    }
    EXPECT_EQ(engine::ReadableTypeName(typeid(Target).name()), "(anonymous namespace)::Target");
    const struct {
        const char* compilers;
        const char* readable;
    } cases[] = {
        {"7Spawner", "Spawner"},
        {"N6beetle7SpawnerE", "beetle::Spawner"},
        {typeid(scope::Boxed<int>).name(), typeid(scope::Boxed<int>).name()},  // a template
        {"N6beetle7SpawnerEjunk", "N6beetle7SpawnerEjunk"},
        {"N6beetle7Spawner", "N6beetle7Spawner"},  // cut short
        {"N6beetle99SpawnerE", "N6beetle99SpawnerE"},
        {"N6beetleE", "beetle"},
        {"", ""},
        {"i", "i"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::ReadableTypeName(c.compilers), c.readable) << c.compilers;
}

TEST_F(AuthoringCheckTest, AFullyAuthoredSceneLoadsWithoutAWord) {
    RegisterRide([](Needy&) {});
    LoadRide();
    EXPECT_EQ(engine().ActiveSceneName(), "Ride");
    EXPECT_EQ(engine().log().Count(engine::LogLevel::Warning), 0);
}

using AuthoringDeathTest = AuthoringCheckTest;

TEST_F(AuthoringDeathTest, EachKindOfProblemStopsTheBuildNamingThePathAndTheField) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        void (*author)(Needy&);
        const char* message;
        bool withCompanion = true;
    };
    const Case cases[] = {
        {[](Needy& n) { n.target = nullptr; },
         "Ride is not fully authored.*Road/Spawner \\(.*Needy\\): target is not set"},
        {[](Needy& n) { n.lanes.clear(); }, "Road/Spawner \\(.*Needy\\): lanes is empty"},
        {[](Needy& n) { n.lanes[1] = nullptr; },
         "Road/Spawner \\(.*Needy\\): lanes\\[1\\] is not set"},
        {[](Needy&) {}, "Road/Spawner \\(.*Needy\\): Companion is not on the object", false},
        {[](Needy& n) { n.instanceThere = false; },
         "Road/Spawner \\(.*Needy\\): TimeManager::Instance\\(\\) is not in the game"},
    };
    for (const auto& c : cases) {
        Recreate({});
        RegisterRide(c.author, c.withCompanion);
        EXPECT_DEATH(LoadRide(), c.message);
    }
}

TEST_F(AuthoringCheckTest, TemplatesAreCheckedWithTheirScene) {
    engine::Scene probe(engine(), "Probe");
    auto& road = probe.CreateObject("Road");
    probe.CreateTemplate("EnemyCar", &road.transform()).AddComponent<Needy>();
    const auto problems = engine().CheckAuthoring(probe);
    ASSERT_EQ(problems.size(), 3u);  // no target, no lanes, no companion
    EXPECT_EQ(problems[0].path, "Road/EnemyCar");
    EXPECT_EQ(problems[0].field, "target");
    EXPECT_EQ(problems[2].field, "Companion");
}

TEST_F(AuthoringCheckTest, InReleaseEachProblemIsAWarningLineAndTheSceneStillLoads) {
    engine::EngineSetup setup;
    setup.authoringFaults = AuthoringFaults::Warn;
    Recreate(std::move(setup));
    RegisterRide([](Needy& n) {
        n.target = nullptr;
        n.instanceThere = false;
    });
    LoadRide();
    EXPECT_EQ(engine().ActiveSceneName(), "Ride");
    EXPECT_TRUE(
        engine().log().Contains("authoring fault in scene Ride: Road/Spawner ((anonymous "
                                "namespace)::Needy): target is not set",
                                engine::LogLevel::Warning));
    EXPECT_EQ(engine().log().Count(engine::LogLevel::Warning), 2);
}

TEST_F(AuthoringCheckTest, WhatTheBuildSendsOnToTheLastingObjectsIsCheckedWithItsScene) {
    engine::EngineSetup setup;
    setup.authoringFaults = AuthoringFaults::Warn;
    Recreate(std::move(setup));
    engine().RegisterScene("Opening",
                           [](engine::Scene& s) { s.CreateObject("Ads").AddComponent<Lasting>(); });
    engine().RegisterScene("Menu", [](engine::Scene&) {});
    engine().LoadScene("Opening");
    Step();
    EXPECT_TRUE(engine().log().Contains("authoring fault in scene Opening: Ads (",
                                        engine::LogLevel::Warning));
    const int found = engine().log().Count(engine::LogLevel::Warning);
    EXPECT_EQ(found, 3);  // no target, no lanes, no companion
    engine().LoadScene("Menu");
    Step();
    EXPECT_EQ(engine().log().Count(engine::LogLevel::Warning), found)
        << "checked once, by the scene that made it";
}

}  // namespace
