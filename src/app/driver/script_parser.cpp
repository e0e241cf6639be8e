/*
 * Turns script text into timed actions, one line at a time, and stops at the first line it cannot
 * understand. ParseScript cuts off the comment, reads the time, checks it against the limit and
 * the action before, and hands the other words to ParseCommand, which answers with a command or a
 * bare message that ParseScript prefixes with file and line. Words are views into the caller's
 * text, so a tap copies the name it keeps. LoadScript reads the file first and reports through the
 * same error field.
 */
#include "app/driver/script_parser.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "app/driver/script_file.h"
#include "platform/core/number_text.h"

namespace beetle {

namespace {

using engine::Key;
using engine::NetworkReachability;

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: std::tolower is undefined for a negative value, which a
    // non-ASCII byte can be as a plain char.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// '\n' is not listed because ParseScript has already split on it; '\r' is, so lines ending in
// "\r\n" parse like the others.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Splits off the first word; the rest keeps its inner spaces (object names may have them).
std::string_view NextWord(std::string_view& rest) {
    // Blanks go first, so an empty word comes back only when nothing but blanks was left.
    rest = Trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !IsSpace(rest[end]))
        ++end;
    const std::string_view word = rest.substr(0, end);
    // With the rest trimmed too, rest.empty() means no argument is left. "tap  Play Button "
    // splits into "tap" and "Play Button".
    rest = Trim(rest.substr(end));
    return word;
}

// Plain decimals only ("2", "0.25", ".5"): no signs, exponents, hex or infinities.
std::optional<double> ParseSeconds(std::string_view s) {
    bool digits = false;
    bool point = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone "." gets through the loop but has no digit.
    if (!digits) return std::nullopt;
    double v = 0;
    // A long enough run of digits passes the loop and still exceeds a double, so the value is
    // checked as well as the characters.
    if (!engine::ReadDecimal(s, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

struct SwipeName {
    const char* name;
    Swipe swipe;
};
// These names must stay lower case: ParseCommand lowers the argument but not the table's side.
constexpr SwipeName SwipeNames[] = {
    {"left", Swipe::Left},         {"right", Swipe::Right},         {"up", Swipe::Up},
    {"down", Swipe::Down},         {"upleft", Swipe::UpLeft},       {"upright", Swipe::UpRight},
    {"downleft", Swipe::DownLeft}, {"downright", Swipe::DownRight},
};
// Written by hand for the error messages, so a new entry in the table needs adding here too.
constexpr const char* SwipeChoices = "left, right, up, down, upleft, upright, downleft, downright";

struct KeyName {
    const char* name;  // as written in messages; matched without case
    Key key;
};
constexpr KeyName KeyNames[] = {
    {"Left", Key::Left},   {"Right", Key::Right},   {"Up", Key::Up},
    {"Down", Key::Down},   {"A", Key::A},           {"D", Key::D},
    {"W", Key::W},         {"S", Key::S},           {"Space", Key::Space},
    {"Enter", Key::Enter}, {"Escape", Key::Escape}, {"Backspace", Key::Backspace},
    {"P", Key::P},         {"0", Key::Digit0},      {"1", Key::Digit1},
    {"2", Key::Digit2},    {"3", Key::Digit3},      {"4", Key::Digit4},
    {"5", Key::Digit5},    {"6", Key::Digit6},      {"7", Key::Digit7},
    {"8", Key::Digit8},    {"9", Key::Digit9},
};
constexpr const char* KeyChoices = "Left Right Up Down A D W S Space Enter Escape Backspace P 0-9";

// The command after the time, or an error message.
struct CommandParse {
    std::optional<ScriptCommand> command;
    std::string error;
};

CommandParse Fail(std::string message) {
    return {std::nullopt, std::move(message)};
}

CommandParse ParseCommand(std::string_view name, std::string_view rest) {
    const std::string command = Lower(name);
    // Handled before the split into words, because the whole rest is the object's name, with its
    // inner spaces and its case kept.
    if (command == "tap") {
        if (rest.empty()) return Fail("tap needs the name of a UI object");
        return {TapCommand{std::string(rest)}, {}};
    }
    std::vector<std::string_view> args;
    while (!rest.empty())
        args.push_back(NextWord(rest));
    // Gives a message unless there is exactly one argument, so past this check args[0] exists.
    // "key" alone yields "key needs a key name", and "key A D" yields "key takes only a key name".
    const auto oneArgument = [&](const char* what) -> std::optional<std::string> {
        if (args.size() == 1) return std::nullopt;
        return command + (args.empty() ? " needs " : " takes only ") + what;
    };
    if (command == "swipe" || command == "flick") {
        if (auto e = oneArgument("a direction")) return Fail(*e + ": " + SwipeChoices);
        const std::string dir = Lower(args[0]);
        for (const SwipeName& s : SwipeNames) {
            if (dir != s.name) continue;
            if (command == "flick") return {FlickCommand{s.swipe}, {}};
            return {SwipeCommand{s.swipe}, {}};
        }
        return Fail("unknown " + command + " direction '" + std::string(args[0]) + "' (" +
                    SwipeChoices + ")");
    }
    if (command == "key") {
        if (auto e = oneArgument("a key name")) return Fail(*e + ": " + KeyChoices);
        const std::string key = Lower(args[0]);
        for (const KeyName& k : KeyNames)
            if (key == Lower(k.name)) return {KeyCommand{k.key}, {}};
        return Fail("unknown key '" + std::string(args[0]) + "' (" + KeyChoices + ")");
    }
    if (command == "network") {
        if (auto e = oneArgument("on or off")) return Fail(*e);
        const std::string state = Lower(args[0]);
        if (state == "off") return {NetworkCommand{NetworkReachability::NotReachable}, {}};
        if (state == "on") return {NetworkCommand{NetworkReachability::ViaLocalAreaNetwork}, {}};
        return Fail("network is on or off, not '" + std::string(args[0]) + "'");
    }
    if (command == "focus") {
        if (auto e = oneArgument("on or off")) return Fail(*e);
        const std::string state = Lower(args[0]);
        if (state == "off") return {FocusCommand{false}, {}};
        if (state == "on") return {FocusCommand{true}, {}};
        return Fail("focus is on or off, not '" + std::string(args[0]) + "'");
    }
    if (command == "quit") {
        if (!args.empty()) return Fail("quit takes no arguments");
        return {QuitCommand{}, {}};
    }
    return Fail("unknown command '" + std::string(name) +
                "' (swipe, flick, key, tap, network, focus, quit)");
}

}  // namespace

ScriptParse ParseScript(std::string_view text, std::string fileName) {
    ScriptParse r;
    r.script.fileName = std::move(fileName);
    int lineNumber = 0;
    // The lineNumber test gives empty text one pass, as a single blank line. A final '\n' leaves
    // the text empty, so no extra line is counted after it.
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The cut comes before any word is read, so a '#' inside an object name ends it: "1 tap
        // Item#2" taps "Item".
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::string_view rest = Trim(line);
        if (rest.empty()) continue;

        const std::string_view timeWord = NextWord(rest);
        const std::optional<double> at = ParseSeconds(timeWord);
        if (!at) {
            r.error = r.script.Message(lineNumber, "bad time '" + std::string(timeWord) +
                                                       "': expected seconds, a number >= 0");
            return r;
        }
        if (*at > MaxScriptSeconds) {
            r.error = r.script.Message(
                lineNumber, "time " + std::string(timeWord) +
                                " is beyond the run's reach (at most " +
                                std::to_string(static_cast<long>(MaxScriptSeconds)) + " s)");
            return r;
        }
        // Equal times are allowed and keep their file order. Times must not fall, because
        // ScriptPlayer stops at the first line not yet due and Script::EndTime takes the last
        // action's time as the latest.
        if (!r.script.actions.empty() && *at < r.script.actions.back().at) {
            r.error = r.script.Message(lineNumber,
                                       "time " + std::string(timeWord) + " is earlier than line " +
                                           std::to_string(r.script.actions.back().line) + "'s");
            return r;
        }
        const std::string_view commandWord = NextWord(rest);
        if (commandWord.empty()) {
            r.error = r.script.Message(lineNumber, "a command must follow the time");
            return r;
        }
        CommandParse c = ParseCommand(commandWord, rest);
        if (!c.command) {
            r.error = r.script.Message(lineNumber, c.error);
            return r;
        }
        r.script.actions.push_back({*at, lineNumber, std::move(*c.command)});
    }
    // A text of only comments and blank lines ends here with no actions and no error. The error
    // returns above leave the earlier actions in the script, so callers must look at error first.
    return r;
}

ScriptParse LoadScript(const std::string& path) {
    ScriptParse r;
    std::string text;
    if (const ScriptFileRead read = ReadScriptFile(path, text); read != ScriptFileRead::Read) {
        // No line is to blame here, so the text is put together without Script::Message, which
        // would add a line number.
        r.error = "script " + path + ": " + ScriptFileProblem(read);
        return r;
    }
    return ParseScript(text, path);
}

}  // namespace beetle
