// The command line: good flags parse, bad ones fail with a message and a non-zero exit.
#include <gtest/gtest.h>

#include "app/app_main.h"
#include "app/flags.h"

namespace {

using beetle::ParseFlags;

TEST(Flags, ParsesEveryFlagInBothSpellings) {
    // Mixes the two spellings on purpose, a value as the next argument and a value after an equals
    // sign, so that both go through one parse side by side.
    const auto r =
        ParseFlags({"--headless", "--frames", "120", "--step=0.02", "--seed", "9", "--data-dir",
                    "/tmp/x", "--scene=Menu", "--script", "s.txt", "--trace", "-", "--offers",
                    "accept", "--rides", "3", "--ads", "failshow"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.flags.scene, "Menu");
    EXPECT_EQ(r.flags.script, "s.txt");
    EXPECT_EQ(r.flags.trace, "-");
    EXPECT_TRUE(r.flags.headless);
    EXPECT_EQ(r.flags.frames, 120);
    EXPECT_DOUBLE_EQ(r.flags.step, 0.02);
    EXPECT_EQ(r.flags.seed, 9u);
    EXPECT_EQ(r.flags.dataDir, "/tmp/x");
    EXPECT_TRUE(r.flags.acceptOffers);
    EXPECT_EQ(r.flags.rides, 3);
    EXPECT_EQ(r.flags.ads, beetle::AdsBehaviour::FailShow);
    // Without the flag the value stays unset, which the program can tell apart from each of the
    // named behaviours.
    EXPECT_FALSE(ParseFlags({}).flags.ads.has_value());
    for (const auto& [text, ads] : {std::pair{"fill", beetle::AdsBehaviour::Fill},
                                    std::pair{"nofill", beetle::AdsBehaviour::NoFill},
                                    std::pair{"notready", beetle::AdsBehaviour::NotReady}})
        EXPECT_EQ(ParseFlags({std::string("--ads=") + text}).flags.ads, ads) << text;
    EXPECT_FALSE(ParseFlags({"--offers=decline"}).flags.acceptOffers);
}

TEST(Flags, RejectsUnknownAndMalformed) {
    // Covers a missing value, an empty one, a number out of range, trailing letters as in 12x, a
    // step that is not a number, a value given to a switch, and a bare word that is no flag. Names
    // of behaviours are matched by case, so Fill is refused although fill is accepted.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},        {"--frames"},        {"--frames", "-1"}, {"--frames", "12x"},
        {"--step", "0"},    {"--step", "nan"},   {"--seed", "-3"},   {"--headless=1"},
        {"--data-dir", ""}, {"frames"},          {"--scene"},        {"--scene="},
        {"--script", ""},   {"--script"},        {"--trace"},        {"--trace="},
        {"--offers"},       {"--offers", "yes"}, {"--rides", "0"},   {"--rides", "x"},
        {"--ads"},          {"--ads", "Fill"},   {"--ads", "none"},  {"--ads="},
    };
    for (const auto& args : bad) {
        EXPECT_NE(ParseFlags(args).error, "") << args[0];
        // The same arguments go through the whole program too, which has to turn the parse error
        // into exit code 2 and not start a game.
        EXPECT_EQ(beetle::RunApp(args), 2) << args[0];
    }
}

TEST(Flags, RidesNeedTheAutoplay) {
    // The parser looks at each flag by itself and accepts this. That --rides makes sense only with
    // --autoplay is checked later, in RunApp, so a test of ParseFlags alone would miss it.
    EXPECT_EQ(ParseFlags({"--rides", "2"}).error, "");
    EXPECT_EQ(beetle::RunApp({"--headless", "--rides", "2"}), 2);
}

TEST(Flags, HelpListsTheFlags) {
    const std::string usage = beetle::UsageText();
    for (const char* f : {"--headless", "--frames", "--step", "--seed", "--data-dir", "--scene",
                          "--script", "--trace", "--offers", "--rides", "--ads", "--help"})
        EXPECT_NE(usage.find(f), std::string::npos) << f;
}

TEST(Flags, LanguageTakesATagAndVerboseIsASwitch) {
    for (const char* tag : {"tr", "tr-TR", "de", "en-US", "zh-Hant-TW", "pt_BR"}) {
        const auto r = ParseFlags({"--language", tag});
        EXPECT_EQ(r.error, "") << tag;
        // The tag is kept exactly as typed, with its case and its hyphen or underscore; turning it
        // into a language happens later.
        EXPECT_EQ(r.flags.language, tag);
    }
    // Unset and not empty, so that the program knows to go by the system's locale.
    EXPECT_FALSE(ParseFlags({}).flags.language.has_value());
    EXPECT_FALSE(ParseFlags({}).flags.verbose);
    EXPECT_TRUE(ParseFlags({"--verbose"}).flags.verbose);
    // Wrong here are a missing value, a leading hyphen, a space, a leading digit and a tag of 36
    // letters, which is too long.
    const std::vector<std::vector<std::string>> bad = {
        {"--language"},          {"--language="},       {"--language", "-tr"},
        {"--language", "tr TR"}, {"--language", "1tr"}, {"--language", std::string(36, 'a')},
        {"--verbose=yes"}};
    for (const auto& args : bad) {
        EXPECT_NE(ParseFlags(args).error, "") << args.back();
        EXPECT_EQ(beetle::RunApp(args), 2) << args.back();
    }
    const std::string usage = beetle::UsageText();
    EXPECT_NE(usage.find("--language TAG"), std::string::npos);
    EXPECT_NE(usage.find("--verbose"), std::string::npos);
}

TEST(Flags, GlApiForcesEglOrGlxAndTriesEglFirstWithoutIt) {
    // The default is a value of its own and differs from Egl: one tries EGL and may go on to GLX,
    // the other insists on EGL.
    EXPECT_EQ(ParseFlags({}).flags.glApi, beetle::GlApi::EglFirst);
    EXPECT_EQ(ParseFlags({"--gl-api", "egl"}).flags.glApi, beetle::GlApi::Egl);
    EXPECT_EQ(ParseFlags({"--gl-api=glx"}).flags.glApi, beetle::GlApi::Glx);
    // Only the two lower-case names are accepted, so EGL in capitals fails just as an unknown name
    // does.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--gl-api"}, {"--gl-api="}, {"--gl-api", "EGL"}, {"--gl-api", "wgl"}}) {
        EXPECT_NE(ParseFlags(args).error, "") << args.back();
        EXPECT_EQ(beetle::RunApp(args), 2) << args.back();
    }
    EXPECT_NE(beetle::UsageText().find("--gl-api egl|glx"), std::string::npos);
}

}  // namespace

// This test stands outside the unnamed namespace, yet ParseFlags is still found, because names
// declared in there are visible to the rest of the file. Parsing only stores the path, so the
// recordings named in the first two checks need not exist.
TEST(Flags, ReplayAndVerifyTakeARecordingAndNothingThatDrivesTheRide) {
    EXPECT_EQ(ParseFlags({"--replay", "a.ride"}).flags.replay, "a.ride");
    EXPECT_EQ(ParseFlags({"--verify=b.ride"}).flags.verify, "b.ride");
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--replay"}, {"--replay="}, {"--verify"}, {"--verify", ""}})
        EXPECT_NE(ParseFlags(bad).error, "") << bad[0];
    // Refused before any file is read: a replay's frames are the recording's own.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--verify", "x.ride", "--autoplay"},
             {"--verify", "x.ride", "--frames", "10"},
             {"--replay", "x.ride", "--headless", "--scene", "MainScene"},
             {"--verify", "x.ride", "--replay", "x.ride"},
             // And a file that is not there is refused too.
             {"--verify", "/nonexistent/beetle/x.ride"},
             {"--replay", "/nonexistent/beetle/x.ride", "--headless"}})
        EXPECT_EQ(beetle::RunApp(args), 2) << args[0] << " " << args.back();
}
