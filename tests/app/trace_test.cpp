// The trace's parts: floats written as the float they are, providers by name in their order,
// and the base keys of every frame that no provider can overwrite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/game_trace.h"
#include "app/driver/trace_number.h"
#include "app/driver/trace_providers.h"
#include "app/driver/trace_writer.h"
#include "input/swipe_manager.h"
#include "support/engine_fixture.h"
#include "support/json_bridge.h"

namespace {

using beetle::TraceNumber;
using beetle::TraceProviders;
using nlohmann::json;

TEST(TraceNumber, ShortestDecimalOfTheFloat) {
    struct Case {
        float value;
        const char* written;
    };
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {0.0f, "0.0"},
        {-2.5f, "-2.5"},
        {1.0f / 3, "0.33333334"},
        {16777216.0f, "16777216.0"},
        {1e-8f, "1e-08"},
        {12.34f, "12.34"},
        {3.4028235e38f, "3.4028235e+38"},
    };
    for (const Case& c : cases) {
        const double d = TraceNumber(c.value);
        EXPECT_EQ(static_cast<float>(d), c.value) << c.written;
        EXPECT_EQ(json(d).dump(), c.written) << c.value;
    }
    EXPECT_TRUE(std::isnan(TraceNumber(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(json(TraceNumber(std::numeric_limits<float>::infinity())).dump(), "null");
}

TEST(TraceProviders, RunInOrderReplaceInPlaceAndRemove) {
    std::vector<std::string> calls;
    TraceProviders p;
    p.Add("a", testing_support::Bridged([&](json& f) {
        calls.push_back("a");
        f["k"] = 1;
    }));
    p.Add("b", testing_support::Bridged([&](json& f) {
        calls.push_back("b");
        f["k"] = 2;
    }));
    p.Add("a", testing_support::Bridged([&](json& f) {
        calls.push_back("a2");
        f["other"] = true;
    }));
    engine::json::Value frame = engine::json::Value::Object();
    p.Fill(frame);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b"}));
    EXPECT_EQ(testing_support::AsNlohmann(frame), json::parse(R"({"k":2,"other":true})", nullptr, false));

    EXPECT_TRUE(p.Has("b"));
    EXPECT_TRUE(p.Remove("b"));
    EXPECT_FALSE(p.Remove("b"));
    EXPECT_FALSE(p.Has("b"));

    TraceProviders more;
    more.Add("c", testing_support::Bridged([&](json&) { calls.push_back("c"); }));
    more.Add("a", testing_support::Bridged([&](json&) { calls.push_back("a3"); }));
    p.Merge(more);
    calls.clear();
    engine::json::Value again = engine::json::Value::Object();
    p.Fill(again);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "c"}));
}

class TraceFrameTest : public testing_support::EngineTest {};

TEST_F(TraceFrameTest, BaseKeysAfterEveryFrameAndProvidersCannotOverwriteThem) {
    engine().RegisterScene("Road", [](engine::Scene& s) { s.CreateObject("car"); });
    engine().LoadScene("Road");
    TraceProviders providers;
    providers.Add("car", testing_support::Bridged([this](json& f) {
        if (scene().Find("car")) f["car"] = "here";
        f["frame"] = -1;
        f["scene"] = "fake";
    }));
    engine::Time::SetTimeScale(0.5f);
    Step(3);
    const json f = testing_support::AsNlohmann(beetle::TraceFrame(engine(), providers));
    EXPECT_EQ(f["frame"], 3);
    EXPECT_DOUBLE_EQ(f["unscaledTime"].get<double>(), engine().time().unscaledTime);
    EXPECT_DOUBLE_EQ(f["time"].get<double>(), engine().time().time);
    EXPECT_NEAR(f["time"].get<double>(), 1.5 / 60, 1e-6);
    EXPECT_EQ(f["timeScale"].dump(), "0.5");
    EXPECT_EQ(f["scene"], "Road");
    EXPECT_EQ(f["car"], "here");

    // A provider that replaced the whole line still leaves a line with the base keys.
    TraceProviders rude;
    rude.Add("rude", testing_support::Bridged([](json& f) { f = 7; }));
    const json g = testing_support::AsNlohmann(beetle::TraceFrame(engine(), rude));
    ASSERT_TRUE(g.is_object());
    EXPECT_EQ(g["frame"], 3);
}

TEST_F(TraceFrameTest, TheSwipeKeyIsThereOnlyWithADetector) {
    const TraceProviders game = beetle::GameTraceProviders();
    EXPECT_TRUE(game.Has("swipe"));
    EXPECT_FALSE(beetle::TraceFrame(engine(), game).Find("swipe"));
    Make("swipes").AddComponent<beetle::SwipeManager>();
    Step();
    EXPECT_EQ(testing_support::AsNlohmann(beetle::TraceFrame(engine(), game))["swipe"], "None");
}

}  // namespace
