/*
 * Turns the program's arguments into a Flags value by way of one table, which also produces the
 * usage text. ParseFlags splits each argument into a name and a value, looks the name up in the
 * table and hands the value to that entry's function, which checks it and stores it in Flags. The
 * small parsers at the top do the checking and write their result only on success. The first error
 * ends the parse, with its message in the result. A new flag needs only a table entry and a field
 * to hold it.
 */
#include "app/flags.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/core/number_text.h"

namespace beetle {

namespace {

// Reads a whole decimal number of at least min. On failure out keeps its old value, so a caller's
// default survives.
bool ParseLong(const std::string& s, long min, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an error left from an earlier call
    // would refuse a good number.
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    // The end pointer must have reached the end of the text: "12x" stops at the x and is refused,
    // not read as 12.
    if (errno != 0 || *end != '\0' || v < min) return false;
    out = v;
    return true;
}

bool ParseU64(const std::string& s, std::uint64_t& out) {
    // strtoull accepts a minus sign and wraps the result, so "-1" would become
    // 18446744073709551615 instead of an error.
    if (s.empty() || s[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool ParseSeconds(const std::string& s, double& out) {
    if (s.empty()) return false;
    double v = 0;
    // The finite test is needed for NaN, which passes both comparisons because each is false for
    // it. Zero is refused and 10 itself is accepted.
    if (!engine::ReadDecimal(s, v) || !std::isfinite(v) || v <= 0 || v > 10) return false;
    out = v;
    return true;
}

// "WIDTHxHEIGHT", each side from 64 to 8192.
bool ParseSize(const std::string& s, int& width, int& height) {
    // The first x splits the text: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2"
    // for the height, which ParseLong refuses.
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    long w = 0, h = 0;
    if (!ParseLong(s.substr(0, x), 64, w) || !ParseLong(s.substr(x + 1), 64, h)) return false;
    // The upper limit is tested while the sides are still long, so the casts to int below cannot
    // lose anything. Neither side is stored unless both pass.
    if (w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool SetText(std::optional<std::string>& field, const std::string& v) {
    // An inline flag with nothing after the equals sign, such as "--scene=", arrives here as an
    // empty value and is refused.
    if (v.empty()) return false;
    field = v;
    return true;
}

// A language tag as a browser gives one ("tr", "tr-TR", "zh-Hant-TW"): letters first, then
// letters, digits and separators, at most 35 characters.
bool SetLanguageTag(std::optional<std::string>& field, const std::string& v) {
    // This checks only the shape of the tag, not whether such a language exists. "tr-TR" passes,
    // "-tr" fails on its first character.
    if (v.empty() || v.size() > 35 || !std::isalpha(static_cast<unsigned char>(v[0]))) return false;
    for (const char c : v)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    field = v;
    return true;
}

// One row of the table. A null value decides that the flag is a switch, and apply then receives an
// empty string. When apply returns false, ParseFlags reports a bad value and quotes the help text
// as the explanation.
struct FlagEntry {
    const char* name;
    const char* value;  // the value's name in the usage text; null for a switch
    const char* help;
    bool (*apply)(Flags&, const std::string&);  // a plain function: no wrapper per flag in the page
};

// Built on the first call and kept for the whole run, so ParseFlags can hold a pointer to an
// entry. The order here is the order of the usage text.
const std::vector<FlagEntry>& Entries() {
    static const std::vector<FlagEntry> entries = {
        {"--headless", nullptr, "run without a window, sound device or real clock",
         [](Flags& f, const std::string&) { return f.headless = true; }},
        {"--frames", "N", "stop after N frames (N >= 0)",
         [](Flags& f, const std::string& v) {
             long n = 0;
             if (!ParseLong(v, 0, n)) return false;
             // Zero is stored as a real limit, distinct from the unset field, which sets no limit.
             f.frames = n;
             return true;
         }},
        {"--step", "SECONDS", "seconds per headless frame, above 0 and at most 10 (default 1/60)",
         [](Flags& f, const std::string& v) { return ParseSeconds(v, f.step); }},
        {"--seed", "N", "seed of the random generator (default: from the clock)",
         [](Flags& f, const std::string& v) {
             std::uint64_t n = 0;
             if (!ParseU64(v, n)) return false;
             f.seed = n;
             return true;
         }},
        {"--data-dir", "PATH", "folder for the saved preferences (default: the user's data folder)",
         [](Flags& f, const std::string& v) { return SetText(f.dataDir, v); }},
        {"--scene", "NAME", "start in this registered scene (default: AgeSelectScene)",
         [](Flags& f, const std::string& v) { return SetText(f.scene, v); }},
        {"--script", "FILE", "play this script of timed actions (see docs/script-and-trace.md)",
         [](Flags& f, const std::string& v) { return SetText(f.script, v); }},
        {"--trace", "FILE", "write one JSON line per frame to FILE, or to standard output for -",
         [](Flags& f, const std::string& v) { return SetText(f.trace, v); }},
        {"--autoplay", nullptr, "play the ride by itself, with real swipes, until it is over",
         [](Flags& f, const std::string&) { return f.autoplay = true; }},
        {"--offers", "decline|accept",
         "what the autoplay does at the offers to go on (default: decline)",
         [](Flags& f, const std::string& v) {
             if (v != "decline" && v != "accept") return false;
             f.acceptOffers = v == "accept";
             return true;
         }},
        {"--ads", "fill|nofill|failshow|notready",
         "how the ad network behaves: fills every request, fills none, "
         "loads ads that fail to show, or never gets ready (default: fill)",
         [](Flags& f, const std::string& v) {
             // Even "fill" sets the field, so a run that names the default can be told from one
             // that leaves the flag out.
             if (v == "fill") {
                 f.ads = AdsBehaviour::Fill;
             } else if (v == "nofill") {
                 f.ads = AdsBehaviour::NoFill;
             } else if (v == "failshow") {
                 f.ads = AdsBehaviour::FailShow;
             } else if (v == "notready") {
                 f.ads = AdsBehaviour::NotReady;
             } else {
                 return false;
             }
             return true;
         }},
        {"--rides", "N",
         "with --autoplay: play N rides (1 to 1000) through the whole game, replaying from "
         "each result screen, one line per ride",
         [](Flags& f, const std::string& v) {
             std::uint64_t n = 0;
             // The range is tested on the 64-bit number before the cast, so a huge value cannot
             // wrap into 1 to 1000.
             if (!ParseU64(v, n) || n < 1 || n > 1000) return false;
             f.rides = static_cast<int>(n);
             return true;
         }},
        {"--windowed", "WxH", "the window's size, each side 64 to 8192 (default 540x960)",
         [](Flags& f, const std::string& v) {
             return ParseSize(v, f.windowWidth, f.windowHeight);
         }},
        {"--mute", nullptr, "play without sound",
         [](Flags& f, const std::string&) { return f.mute = true; }},
        {"--gl-api", "egl|glx",
         "make the window's OpenGL ES context through this API only (default: EGL where the "
         "driver offers it, else GLX)",
         [](Flags& f, const std::string& v) {
             if (v != "egl" && v != "glx") return false;
             // Both values force one API; the EglFirst default is what remains when the flag is
             // absent.
             f.glApi = v == "egl" ? GlApi::Egl : GlApi::Glx;
             return true;
         }},
        {"--screenshot", "FILE",
         "with --frames N: run N frames on the fixed step, write the last as a PNG, exit",
         [](Flags& f, const std::string& v) { return SetText(f.screenshot, v); }},
        {"--signin", "ok|fail", "whether the game services sign the player in (default: ok)",
         [](Flags& f, const std::string& v) {
             if (v != "ok" && v != "fail") return false;
             f.signInSucceeds = v == "ok";
             return true;
         }},
        {"--server", "URL",
         "the game's own game-services server, http://HOST:PORT (default: sdk-settings.json's "
         "serverUrl; without one, the stand-in with its local leaderboard)",
         [](Flags& f, const std::string& v) { return SetText(f.server, v); }},
        {"--language", "TAG",
         "play in this language, a tag such as tr, tr-TR, de or en-US (default: the system's)",
         [](Flags& f, const std::string& v) { return SetLanguageTag(f.language, v); }},
        {"--verbose", nullptr,
         "write the log's plain lines to standard error too (they are always in the data "
         "folder's beetle.log)",
         [](Flags& f, const std::string&) { return f.verbose = true; }},
        {"--replay", "FILE",
         "play this ride recording back (headless with --headless), taking input from the "
         "file only; print its final score and exit",
         [](Flags& f, const std::string& v) { return SetText(f.replay, v); }},
        {"--verify", "FILE",
         "play this ride recording headless as fast as it can, print its final score and "
         "state hash; exit 0 when the score is the recording's own, 1 when not, 2 when the "
         "file is refused",
         [](Flags& f, const std::string& v) { return SetText(f.verify, v); }},
        {"--help", nullptr, "show this text and exit",
         [](Flags& f, const std::string&) { return f.help = true; }},
    };
    return entries;
}

}  // namespace

FlagResult ParseFlags(const std::vector<std::string>& args) {
    FlagResult r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasInlineValue = false;
        // Only arguments that begin with two dashes are split, and at the first equals sign, so a
        // value may contain more of them: "--data-dir=a=b" gives the value "a=b".
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value must be copied out before the name is cut, since both come from the same
            // string.
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasInlineValue = true;
        }
        const FlagEntry* flag = nullptr;
        // The loop runs on after a match, which is harmless because the names in the table are
        // distinct.
        for (const auto& s : Entries())
            if (name == s.name) flag = &s;
        if (!flag) {
            r.error = "unknown flag '" + args[i] + "' (see --help)";
            return r;
        }
        if (flag->value) {
            if (!hasInlineValue) {
                if (i + 1 >= args.size()) {
                    r.error = std::string("flag ") + flag->name + " needs a value: " + flag->value;
                    return r;
                }
                // Takes the next argument as it stands, even one that begins with dashes, and
                // moves i past it so that it is not parsed as a flag too.
                value = args[++i];
            }
        } else if (hasInlineValue) {
            r.error = std::string("flag ") + flag->name + " takes no value";
            return r;
        }
        // A flag given twice is applied twice, so for flags with a value the last one wins:
        // "--frames 5 --frames 9" leaves 9.
        if (!flag->apply(r.flags, value)) {
            // The flags applied before the error stay in the result, so callers must look at error
            // before they use flags.
            r.error = std::string("bad value '") + value + "' for " + flag->name + " (" +
                      flag->help + ")";
            return r;
        }
    }
    return r;
}

std::string UsageText() {
    std::string out = "usage: beetle [flags]\n\nflags:\n";
    for (const auto& s : Entries()) {
        std::string left = std::string("  ") + s.name + (s.value ? std::string(" ") + s.value : "");
        // Pads the left column to 24 characters so the help texts line up: "  --mute" has 8 and
        // gains 16 blanks. A longer one, such as the 25 of "  --offers decline|accept", keeps its
        // length and pushes its help to the right.
        if (left.size() < 24) left.resize(24, ' ');
        out += left + " " + s.help + "\n";
    }
    return out;
}

}  // namespace beetle
