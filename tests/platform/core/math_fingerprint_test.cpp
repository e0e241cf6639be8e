#include "platform/core/math_fingerprint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// The recorded table, which the browser test holds the page to as well
// (tests/web/browser_test.mjs): the same values here and there are the same math on x86-64 and
// in WebAssembly. A change of the engine's math on purpose records a new table; this test
// prints it.
nlohmann::json RecordedTable() {
    const auto path =
        std::filesystem::path(BEETLE_TESTS_DIR) / "platform/core/math_fingerprint.json";
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

TEST(MathFingerprint, IsTheRecordedTable) {
    const nlohmann::json recorded = RecordedTable();
    ASSERT_TRUE(recorded.is_object()) << "tests/platform/core/math_fingerprint.json";
    const std::string ours = engine::MathFingerprintJson();
    const nlohmann::json now = nlohmann::json::parse(ours, nullptr, false);
    ASSERT_TRUE(now.is_object()) << ours;
    for (const auto& [name, hash] : now.items())
        EXPECT_EQ(recorded.value(name, ""), hash.get<std::string>()) << name;
    EXPECT_EQ(recorded.size(), now.size()) << "this build's table: " << ours;
}

// Each function's inputs reach it: two tables from different math differ in every entry.
TEST(MathFingerprint, NamesEachFunctionOnceWithItsOwnHash) {
    const auto prints = engine::MathFingerprints();
    for (std::size_t i = 0; i < prints.size(); ++i)
        for (std::size_t j = i + 1; j < prints.size(); ++j) {
            EXPECT_NE(prints[i].name, prints[j].name);
            EXPECT_NE(prints[i].hash, prints[j].hash) << prints[i].name << " " << prints[j].name;
        }
}

}  // namespace
