// The script reader: every command in its spellings, comments and blank lines, and malformed
// lines reported with the file and line number.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <variant>
#include <vector>

#include "app/app_main.h"
#include "app/driver/script_file.h"
#include "app/driver/script_parser.h"
#include "platform/store/temp_folder.h"

namespace {

using beetle::ParseScript;
using beetle::Swipe;
using engine::Key;
using engine::NetworkReachability;

// A command as text, so that tables of expectations stay readable.
std::string Describe(const beetle::ScriptCommand& command) {
    // One overload for each kind of command and no catch-all, so a kind added to the variant stops
    // this from compiling until it is given a text here.
    struct {
        std::string operator()(const beetle::SwipeCommand& c) const {
            return std::string("swipe ") + beetle::SwipeName(c.direction);
        }
        std::string operator()(const beetle::FlickCommand& c) const {
            return std::string("flick ") + beetle::SwipeName(c.direction);
        }
        // The key goes in as its enum number, since no key name is at hand here. KeyText must
        // build the same text, or every key row in the table fails.
        std::string operator()(const beetle::KeyCommand& c) const {
            return "key " + std::to_string(static_cast<int>(c.key));
        }
        // The brackets make stray spaces visible: a name left untrimmed would read "[ Play Again
        // ]" and fail the comparison.
        std::string operator()(const beetle::TapCommand& c) const {
            return "tap [" + c.objectName + "]";
        }
        // Any reachability but NotReachable reads as "network on", so these tables do not tell one
        // kind of connection from another.
        std::string operator()(const beetle::NetworkCommand& c) const {
            return c.reachability == NetworkReachability::NotReachable ? "network off"
                                                                       : "network on";
        }
        std::string operator()(const beetle::FocusCommand& c) const {
            return c.focused ? "focus on" : "focus off";
        }
        std::string operator()(const beetle::QuitCommand&) const { return "quit"; }
    } visitor;
    return std::visit(visitor, command);
}

std::string KeyText(Key k) {
    return "key " + std::to_string(static_cast<int>(k));
}

// Each row is a whole script of one line. Together they fix the lenient side of the syntax:
// commands and their fixed words in any case, a time with digits missing on one side of its dot,
// leading zeros, and tabs or a carriage return taken as blanks.
TEST(ScriptParser, GoodLines) {
    struct Case {
        const char* line;
        double at;
        std::string command;
    };
    // A tap's name is the rest of the line, not one word: "4 tap  Play Again  " keeps the inner
    // space and loses the outer ones, and "Close # the popup's" ends at the hash. The other
    // commands take a single word or none.
    const Case cases[] = {
        {"0 swipe left", 0, "swipe Left"},
        {"1.5 swipe right", 1.5, "swipe Right"},
        {".25 swipe UP", 0.25, "swipe Up"},
        {"2. swipe down", 2, "swipe Down"},
        {"3 swipe upleft", 3, "swipe UpLeft"},
        {"3 swipe UpRight", 3, "swipe UpRight"},
        {"3 swipe downleft", 3, "swipe DownLeft"},
        {"3 swipe downright", 3, "swipe DownRight"},
        {"1 flick left", 1, "flick Left"},
        {"1 FLICK Right", 1, "flick Right"},
        {"1 flick up", 1, "flick Up"},
        {"1 flick downleft", 1, "flick DownLeft"},
        {"1 key Left", 1, KeyText(Key::Left)},
        {"1 key right", 1, KeyText(Key::Right)},
        {"1 key UP", 1, KeyText(Key::Up)},
        {"1 key down", 1, KeyText(Key::Down)},
        {"1 key a", 1, KeyText(Key::A)},
        {"1 key D", 1, KeyText(Key::D)},
        {"1 key w", 1, KeyText(Key::W)},
        {"1 key s", 1, KeyText(Key::S)},
        {"1 key space", 1, KeyText(Key::Space)},
        {"1 key Enter", 1, KeyText(Key::Enter)},
        {"1 key ESCAPE", 1, KeyText(Key::Escape)},
        {"1 key backspace", 1, KeyText(Key::Backspace)},
        {"1 key p", 1, KeyText(Key::P)},
        {"1 key 0", 1, KeyText(Key::Digit0)},
        {"1 key 9", 1, KeyText(Key::Digit9)},
        {"4 tap PlayButton", 4, "tap [PlayButton]"},
        {"4 tap  Play Again  ", 4, "tap [Play Again]"},
        {"4 tap Close # the popup's", 4, "tap [Close]"},
        {"5 network off", 5, "network off"},
        {"5 network ON", 5, "network on"},
        {"5 focus off", 5, "focus off"},
        {"5 Focus On", 5, "focus on"},
        {"6 quit", 6, "quit"},
        {"\t7\tQUIT\r", 7, "quit"},
        {"0012.500 quit", 12.5, "quit"},
    };
    for (const Case& c : cases) {
        const auto r = ParseScript(c.line, "s.txt");
        // An ASSERT leaves the test at the first bad row, and the one after it keeps actions[0]
        // from being read out of an empty list.
        ASSERT_EQ(r.error, "") << c.line;
        ASSERT_EQ(r.script.actions.size(), 1u) << c.line;
        EXPECT_DOUBLE_EQ(r.script.actions[0].at, c.at) << c.line;
        EXPECT_EQ(r.script.actions[0].line, 1) << c.line;
        EXPECT_EQ(Describe(r.script.actions[0].command), c.command) << c.line;
    }
}

TEST(ScriptParser, CommentsAndBlankLinesKeepTheLineNumbers) {
    const auto r = ParseScript(
        "# a ride\n"
        "\n"
        "   \t\n"
        "0.5 swipe left   # change lane\n"
        "0.5 key space\r\n"
        "#0.7 quit\n"
        "2 quit",
        "ride.txt");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.script.actions.size(), 3u);
    EXPECT_EQ(r.script.actions[0].line, 4);
    EXPECT_EQ(r.script.actions[1].line, 5);
    EXPECT_EQ(r.script.actions[2].line, 7);
    // The script ends one second after its last action: 2 + 1 = 3.
    EXPECT_DOUBLE_EQ(r.script.EndTime(), 3);
    EXPECT_EQ(r.script.fileName, "ride.txt");
}

TEST(ScriptParser, AnEmptyScriptEndsOneSecondIn) {
    // No text, only line breaks and only a comment are all valid scripts without actions. Their
    // end is the same one-second margin, counted from 0.
    for (const char* text : {"", "\n\n", "# nothing yet\n"}) {
        const auto r = ParseScript(text, "e.txt");
        ASSERT_EQ(r.error, "") << text;
        EXPECT_TRUE(r.script.actions.empty());
        EXPECT_DOUBLE_EQ(r.script.EndTime(), 1);
    }
}

// Messages are compared whole, so a change of wording in the parser must be made here too. The
// time is judged before the command: "swipe left" is reported for its time 'swipe', not for a
// missing one.
TEST(ScriptParser, MalformedLinesNameFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;  // the whole message
    };
    const Case cases[] = {
        {"swipe left", "script s.txt:1: bad time 'swipe': expected seconds, a number >= 0"},
        {"0 quit\n-1 quit", "script s.txt:2: bad time '-1': expected seconds, a number >= 0"},
        {"1e3 quit", "script s.txt:1: bad time '1e3': expected seconds, a number >= 0"},
        {"inf quit", "script s.txt:1: bad time 'inf': expected seconds, a number >= 0"},
        {"nan quit", "script s.txt:1: bad time 'nan': expected seconds, a number >= 0"},
        {"0x10 quit", "script s.txt:1: bad time '0x10': expected seconds, a number >= 0"},
        {"1.2.3 quit", "script s.txt:1: bad time '1.2.3': expected seconds, a number >= 0"},
        {". quit", "script s.txt:1: bad time '.': expected seconds, a number >= 0"},
        {"1,5 quit", "script s.txt:1: bad time '1,5': expected seconds, a number >= 0"},
        {"\n\n2", "script s.txt:3: a command must follow the time"},
        {"2 # quit", "script s.txt:1: a command must follow the time"},
        {"1 jump",
         "script s.txt:1: unknown command 'jump' (swipe, flick, key, tap, network, focus, quit)"},
        {"1 swipe",
         "script s.txt:1: swipe needs a direction: left, right, up, down, upleft, upright, "
         "downleft, downright"},
        {"1 swipe left right",
         "script s.txt:1: swipe takes only a direction: left, right, up, down, upleft, upright, "
         "downleft, downright"},
        {"1 swipe sideways",
         "script s.txt:1: unknown swipe direction 'sideways' (left, right, up, down, upleft, "
         "upright, downleft, downright)"},
        {"1 flick",
         "script s.txt:1: flick needs a direction: left, right, up, down, upleft, "
         "upright, downleft, downright"},
        {"1 flick left up",
         "script s.txt:1: flick takes only a direction: left, right, up, down, upleft, upright, "
         "downleft, downright"},
        {"1 flick fast",
         "script s.txt:1: unknown flick direction 'fast' (left, right, up, down, upleft, "
         "upright, downleft, downright)"},
        {"1 key",
         "script s.txt:1: key needs a key name: Left Right Up Down A D W S Space Enter Escape "
         "Backspace P 0-9"},
        {"1 key Q",
         "script s.txt:1: unknown key 'Q' (Left Right Up Down A D W S Space Enter Escape "
         "Backspace P 0-9)"},
        {"1 key left right",
         "script s.txt:1: key takes only a key name: Left Right Up Down A D W S Space Enter "
         "Escape Backspace P 0-9"},
        {"1 tap", "script s.txt:1: tap needs the name of a UI object"},
        {"1 tap   # nothing", "script s.txt:1: tap needs the name of a UI object"},
        {"1 network", "script s.txt:1: network needs on or off"},
        {"1 network maybe", "script s.txt:1: network is on or off, not 'maybe'"},
        {"1 focus", "script s.txt:1: focus needs on or off"},
        {"1 focus away", "script s.txt:1: focus is on or off, not 'away'"},
        {"1 network on off", "script s.txt:1: network takes only on or off"},
        {"1 quit now", "script s.txt:1: quit takes no arguments"},
        {"1 quit\n2 quit\n1.5 quit", "script s.txt:3: time 1.5 is earlier than line 2's"},
        {"0.5 quit\n# gap\n\n0.4999 swipe up",
         "script s.txt:4: time 0.4999 is earlier than line 1's"},
    };
    for (const Case& c : cases) {
        const auto r = ParseScript(c.text, "s.txt");
        EXPECT_EQ(r.error, c.expected) << c.text;
    }
}

// Only a strictly earlier time is an error. Two identical presses at the same time both stay,
// neither merged nor dropped.
TEST(ScriptParser, EqualTimesAreInOrder) {
    const auto r = ParseScript("1 key left\n1 key left\n1 quit\n", "s.txt");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.script.actions.size(), 3u);
}

TEST(ScriptParser, BytesThatAreNotTextAreAnErrorNotACrash) {
    // The length has to be given: built from the literal alone, the string would stop at the zero
    // byte and hold just "1 key ", which is a different error. The 20 bytes are 12 for the first
    // line with its zero byte and line break, and 8 for the second.
    const std::string text("1 key \0left\n\xff\xfe quit\n", 20);
    const auto r = ParseScript(text, "bin");
    // rfind from position 0 finds the prefix only at the very start, so this is a starts-with
    // check. The rest of the message is left open because it may quote the raw bytes.
    EXPECT_EQ(r.error.rfind("script bin:1: unknown key", 0), 0u) << r.error;
    const auto r2 = ParseScript("\xff\xfe quit\n", "bin");
    EXPECT_EQ(r2.error.rfind("script bin:1: bad time", 0), 0u) << r2.error;
}

TEST(ScriptParser, LoadingReadsTheFileOrSaysWhyNot) {
    testing_support::TempFolder folder;
    folder.Write("good.txt", "0.5 swipe left\n1 quit\n");
    const auto good = beetle::LoadScript((folder / "good.txt").string());
    ASSERT_EQ(good.error, "");
    EXPECT_EQ(good.script.actions.size(), 2u);
    // The script keeps the path exactly as it was passed in, folder included, and the messages
    // below name the file in the same way.
    EXPECT_EQ(good.script.fileName, (folder / "good.txt").string());

    const std::string missing = (folder / "missing.txt").string();
    // Errors about the file itself carry no line number, since none of its text has been parsed.
    // The bad.txt case further down does have one, as that file is read and then fails in the
    // parser.
    EXPECT_EQ(beetle::LoadScript(missing).error, "script " + missing + ": cannot be read");
    const std::string dir = folder.path().string();
    EXPECT_EQ(beetle::LoadScript(dir).error, "script " + dir + ": is a folder, not a file");

    folder.Write("bad.txt", "0.5 swipe left\n0.2 quit\n");
    const std::string bad = (folder / "bad.txt").string();
    EXPECT_EQ(beetle::LoadScript(bad).error,
              "script " + bad + ":2: time 0.2 is earlier than line 1's");
}

TEST(ScriptParser, OnlyARegularFileOfAtMostAMegabyteIsRead) {
    testing_support::TempFolder folder;
    const std::string pipe = (folder / "pipe").string();
    // Opening a named pipe for reading normally waits until someone opens it for writing, and
    // nobody does here. A loader that opened it that way before looking at its type would hang
    // this test instead of failing it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string dir = folder.path().string();
    // A megabyte of comments and a quit is a good script; one byte more is not.
    const std::string fill(beetle::MaxScriptBytes - 7, '#');
    // The tail "\n1 quit" is 7 bytes, which is what the fill leaves room for, so this file is
    // exactly MaxScriptBytes long. The other file's final line break makes it one byte longer.
    folder.Write("full.txt", fill + "\n1 quit");
    folder.Write("over.txt", fill + "\n1 quit\n");
    const std::string over = (folder / "over.txt").string();
    struct Case {
        std::string path;
        std::string error;
    };
    // /dev/zero once filled the memory and a pipe nobody writes to held the start for ever.
    const Case cases[] = {
        {"/dev/zero", "script /dev/zero: is not a regular file"},
        {pipe, "script " + pipe + ": is not a regular file"},
        {dir, "script " + dir + ": is a folder, not a file"},
        {over, "script " + over + ": is larger than 1 MB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(beetle::LoadScript(c.path).error, c.error) << c.path;
    // The size limit is inclusive. The single action also shows that the file was read to its end,
    // as the quit is its last 6 bytes.
    const auto full = beetle::LoadScript((folder / "full.txt").string());
    EXPECT_EQ(full.error, "");
    EXPECT_EQ(full.script.actions.size(), 1u);

    // The program refuses the pipe before any frame, as any unreadable script.
    testing::internal::CaptureStderr();
    // The pipe's error must come back as exit code 2, with the loader's message and a line break
    // as the whole of the error output. The data folder is put under the temporary one so that the
    // run does not use the player's own.
    EXPECT_EQ(
        beetle::RunApp({"--headless", "--script", pipe, "--data-dir", (folder / "data").string()}),
        2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "script " + pipe + ": is not a regular file\n");
}

TEST(ScriptParser, ATimePastAMillionSecondsIsAnError) {
    // The limit itself is still allowed; half a second more is not.
    EXPECT_EQ(ParseScript("1000000 quit", "s.txt").error, "");
    for (const char* line : {"1000000.5 quit", "99999999999999999999 quit"})
        EXPECT_EQ(ParseScript(std::string("0 key left\n") + line, "s.txt").error,
                  "script s.txt:2: time " +
                      std::string(line).substr(0, std::string(line).find(' ')) +
                      " is beyond the run's reach (at most 1000000 s)")
            << line;
}

}  // namespace
