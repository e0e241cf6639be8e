// The device's language in a run of the program: the locale's (LC_ALL, LC_MESSAGES, LANG),
// unless --language names one, read as a browser's tag is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "platform/core/device.h"
#include "platform/store/temp_folder.h"
#include "support/json_bridge.h"

namespace {

constexpr const char* LocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

class LanguageRun : public testing::Test {
  protected:
    // The environment belongs to the whole process, so the locale of the machine running the tests
    // is removed first. Each value is copied before its variable is unset, because the pointer
    // from getenv need not stay valid after that.
    LanguageRun() {
        for (int i = 0; i < 3; ++i) {
            if (const char* v = std::getenv(LocaleVariables[i])) saved[i] = v;
            unsetenv(LocaleVariables[i]);
        }
        additions.scenes.emplace_back("Empty", [](engine::Scene&) {});
        additions.trace.Add("language", testing_support::Bridged([](nlohmann::json& f) {
                                f["language"] = engine::Application::systemLanguage();
                            }));
    }
    ~LanguageRun() override {
        for (int i = 0; i < 3; ++i) {
            // A variable that was not set before is removed again and not set to an empty string,
            // so later tests see the environment as it was.
            if (saved[i])
                setenv(LocaleVariables[i], saved[i]->c_str(), 1);
            else
                unsetenv(LocaleVariables[i]);
        }
    }
    // The device's language in the run's first frame.
    std::string LanguageOfRun(std::vector<std::string> args) {
        const std::string trace = (folder / "trace.jsonl").string();
        args.insert(args.end(), {"--headless", "--scene", "Empty", "--frames", "1", "--trace",
                                 trace, "--data-dir", (folder / "data").string()});
        // An EXPECT and not an ASSERT, since an ASSERT can only be used in a function that returns
        // nothing.
        EXPECT_EQ(beetle::RunApp(args, additions), 0);
        // The whole trace parses as one object only because the run has a single frame. Parsing
        // without exceptions turns a missing or broken trace into an empty answer, which then
        // fails the caller's comparison.
        const auto frame = nlohmann::json::parse(folder.Read("trace.jsonl"), nullptr, false);
        return frame.is_object() ? frame.value("language", "") : "";
    }

    std::optional<std::string> saved[3];
    testing_support::TempFolder folder;
    beetle::AppAdditions additions;
};

TEST_F(LanguageRun, TheFlagNamesTheLanguageAsABrowsersTagWould) {
    const std::pair<const char*, const char*> tags[] = {{"tr", "Turkish"},
                                                        {"tr-TR", "Turkish"},
                                                        {"de", "German"},
                                                        {"en-US", "English"},
                                                        {"xx", "Unknown"}};
    setenv("LANG", "fr_FR.UTF-8", 1);  // the flag goes before the system's
    for (const auto& [tag, language] : tags)
        EXPECT_EQ(LanguageOfRun({"--language", tag}), language) << tag;
}

TEST_F(LanguageRun, WithoutTheFlagTheLocaleNamesIt) {
    EXPECT_EQ(LanguageOfRun({}), "English") << "no locale at all";
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(LanguageOfRun({}), "German");
    setenv("LC_ALL", "tr_TR.UTF-8", 1);
    // LANG still says German here, so this shows that LC_ALL goes before it.
    EXPECT_EQ(LanguageOfRun({}), "Turkish");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(LanguageOfRun({}), "English");
}

}  // namespace
