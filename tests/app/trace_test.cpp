// The trace's parts: floats written as the float they are, providers by name in their order,
// and the base keys of every frame that no provider can overwrite.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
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

// A float widened to double shows digits the float does not hold: 0.1f would be written as
// 0.10000000149011612. TraceNumber gives the double nearest to the short decimal instead, so a
// writer of doubles prints 0.1.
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
        // The shorter number must still be the same float when read back.
        EXPECT_EQ(static_cast<float>(d), c.value) << c.written;
        EXPECT_EQ(json(d).dump(), c.written) << c.value;
    }
    EXPECT_TRUE(std::isnan(TraceNumber(std::numeric_limits<float>::quiet_NaN())));
    // JSON has no infinity, and nlohmann-json writes null for any number that is not finite.
    EXPECT_EQ(json(TraceNumber(std::numeric_limits<float>::infinity())).dump(), "null");
}

// TraceNumber as it was first written: the first of "%.1g" to "%.9g" that strtof reads back as
// the float, read by strtod.
double PrintedTraceNumber(float value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    // Nine significant digits are enough to bring every finite float back, so the loop returns
    // before it runs out. For 0.1f one digit does; a third needs eight, 0.33333334. The text is
    // read again as a double, because widening the float would bring its extra digits back.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
    }
    return value;
}

TEST(TraceNumber, TheDoubleThatPrintfAndStrtodMadeOfEveryFloat) {
    // A fixed seed, so that a failure comes back in the next run.
    std::mt19937 rng(17);
    std::vector<float> floats;
    // Random bits rather than random values reach every exponent, tiny subnormals included. They
    // also make infinities and NaNs, which the comparison loop skips.
    for (int i = 0; i < 200000; ++i)
        floats.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(rng())));
    // From the smallest subnormal float, two to the power of -149, to the largest power of two a
    // float can hold.
    for (int e = -149; e <= 127; ++e)
        floats.push_back(std::ldexp(1.0f, e));  // powers of two, whose lower neighbour is nearer
    for (int i = 0; i < 100000; ++i)            // the ride's kind of numbers
        floats.push_back(std::uniform_real_distribution<float>(-3000.0f, 3000.0f)(rng));
    int differ = 0;
    for (const float f : floats) {
        if (!std::isfinite(f)) continue;
        const double ours = TraceNumber(f), theirs = PrintedTraceNumber(f);
        // Comparing bits tells 0.0 from -0.0, which compare equal as numbers. The counter rises
        // only when the bits differ, and the first nine differences are printed, so a broad break
        // does not flood the output.
        if (std::bit_cast<std::uint64_t>(ours) != std::bit_cast<std::uint64_t>(theirs) &&
            ++differ < 10)
            ADD_FAILURE() << theirs << " became " << ours;
    }
    EXPECT_EQ(differ, 0);
}

// tests/app/trace_numbers_written.txt: the trace's numbers as nlohmann-json wrote them.
TEST(TraceNumber, WrittenAsRecorded) {
    // The recorded file is matched by position: 27 values here, then 400 random ones. Changing the
    // list, its order, the seed or the range below means the file no longer fits.
    std::vector<float> floats = {
        0.0f,        -0.0f,    0.1f,       1.0f / 3.0f, 2.0f / 3.0f, 3.0f,   -2.5e-7f,
        FLT_MAX,     -FLT_MAX, FLT_MIN,    1e-45f,      1e-5f,       1e-4f,  0.001f,
        123456.789f, 1e15f,    1e16f,      1e17f,       16777216.0f, 100.0f, 0.5f,
        9.99f,       1e-38f,   3.1415927f, INFINITY,    -INFINITY,   NAN};
    std::mt19937 rng(7);
    for (int i = 0; i < 400; ++i)
        floats.push_back(std::uniform_real_distribution<float>(-3000.0f, 3000.0f)(rng));
    std::ifstream file(std::filesystem::path(BEETLE_SOURCE_ASSETS_DIR).parent_path() /
                       "tests/app/trace_numbers_written.txt");
    std::vector<std::string> recorded;
    for (std::string line; std::getline(file, line);)
        recorded.push_back(line);
    // A file that cannot be opened gives no lines and stops the test here, before the loop indexes
    // into the list.
    ASSERT_EQ(recorded.size(), floats.size());
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(engine::json::Write(TraceNumber(floats[i])), recorded[i]) << "line " << i + 1;
}

// The second provider named a takes the place of the first, so it still runs before b, and the
// first one's function is not called. Since the new one does not write k, the value left in the
// frame is b's 2.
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
    EXPECT_EQ(testing_support::AsNlohmann(frame),
              json::parse(R"({"k":2,"other":true})", nullptr, false));

    EXPECT_TRUE(p.Has("b"));
    EXPECT_TRUE(p.Remove("b"));
    // Removing a name that is no longer there is harmless and answers false.
    EXPECT_FALSE(p.Remove("b"));
    EXPECT_FALSE(p.Has("b"));

    TraceProviders more;
    more.Add("c", testing_support::Bridged([&](json&) { calls.push_back("c"); }));
    more.Add("a", testing_support::Bridged([&](json&) { calls.push_back("a3"); }));
    // Merging follows the rule of Add for each name: a is replaced where it stands, while c is new
    // and goes to the end. That is why a3 runs first although c was added first to the other list.
    p.Merge(more);
    calls.clear();
    engine::json::Value again = engine::json::Value::Object();
    p.Fill(again);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "c"}));
}

class TraceFrameTest : public testing_support::EngineTest {};

// The provider writes its own frame and scene on purpose. The engine's values win, so they must be
// put in after the providers have run, while the key car, which is not a base key, stays.
TEST_F(TraceFrameTest, BaseKeysAfterEveryFrameAndProvidersCannotOverwriteThem) {
    engine().RegisterScene("Road", [](engine::Scene& s) { s.CreateObject("car"); });
    engine().LoadScene("Road");
    TraceProviders providers;
    providers.Add("car", testing_support::Bridged([this](json& f) {
                      if (scene().Find("car")) f["car"] = "here";
                      f["frame"] = -1;
                      f["scene"] = "fake";
                  }));
    // Half speed separates the two clocks: after three steps the unscaled time is 3/60 and the
    // scaled time 1.5/60.
    engine::Time::SetTimeScale(0.5f);
    Step(3);
    const json f = testing_support::AsNlohmann(beetle::TraceFrame(engine(), providers));
    EXPECT_EQ(f["frame"], 3);
    EXPECT_DOUBLE_EQ(f["unscaledTime"].get<double>(), engine().time().unscaledTime);
    EXPECT_DOUBLE_EQ(f["time"].get<double>(), engine().time().time);
    EXPECT_NEAR(f["time"].get<double>(), 1.5 / 60, 1e-6);
    // The dumped text is compared, not the number, to check how the value is written.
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

// The provider is registered in both halves of the test. It is the provider that leaves its key
// out while there is no detector, and once there is one, a frame without a swipe gives None.
TEST_F(TraceFrameTest, TheSwipeKeyIsThereOnlyWithADetector) {
    const TraceProviders game = beetle::GameTraceProviders();
    EXPECT_TRUE(game.Has("swipe"));
    EXPECT_FALSE(beetle::TraceFrame(engine(), game).Find("swipe"));
    Make("swipes").AddComponent<beetle::SwipeManager>();
    Step();
    EXPECT_EQ(testing_support::AsNlohmann(beetle::TraceFrame(engine(), game))["swipe"], "None");
}

}  // namespace
