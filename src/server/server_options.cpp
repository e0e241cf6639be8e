/*
 * Turns the argument list into a ServerOptions in one pass from left to right, starting from the
 * struct's defaults and stopping at the first argument it refuses. An option other than help is a
 * flag with its value as the next argument, and numbers go through Whole for their range. A
 * repeated option overwrites the earlier value, except --origin, which gathers a set. The rule
 * that ties --cert to --key is checked after the loop, so their order does not matter.
 */
#include "server/server_options.h"

#include <charconv>

namespace server {
namespace {

// The whole text must be a number from least to most. from_chars skips no blanks and takes no plus
// sign, so " 80", "+80", "80x", an empty text and a number too big for int give none.
std::optional<int> Whole(const std::string& text, int least, int most) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

const char* const ServerUsage =
    "usage: beetle-server [--listen HOST:PORT] [--store sqlite:PATH|redis://HOST:PORT]\n"
    "                     [--data-dir DIR] [--origin ORIGIN]... [--verifiers N] [--web DIR]\n"
    "                     [--cert FILE --key FILE] [--reward-key-file FILE]\n"
    "                     [--keep-crash-reports N] [--keep-rides N]\n";

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    ServerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            error = "help";
            return std::nullopt;
        }
        // Checked before the flag is recognised, so an unknown flag at the end of the line lands
        // here too, hence the wording.
        if (i + 1 >= args.size()) {
            error = flag + " needs a value, or is not an option";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--listen") {
            // Splits at the last colon, so "[::1]:8081" gives the host "[::1]", brackets kept.
            // Without a colon there is no port, and colon == 0 refuses ":8081", which names no
            // host.
            const auto colon = value.rfind(':');
            const auto port = colon == std::string::npos ? std::nullopt
                                                         : Whole(value.substr(colon + 1), 0, 65535);
            if (!port || colon == 0) {
                error = "--listen takes HOST:PORT, not " + value;
                return std::nullopt;
            }
            options.host = value.substr(0, colon);
            options.port = *port;
        } else if (flag == "--store") {
            // 7 and 8 are the lengths of the prefixes, so a bare "sqlite:" is refused; what
            // follows the prefix is not examined here.
            const bool sqlite = value.rfind("sqlite:", 0) == 0 && value.size() > 7;
            const bool redis = value.rfind("redis://", 0) == 0 && value.size() > 8;
            if (!sqlite && !redis) {
                error = "--store takes sqlite:PATH or redis://HOST:PORT, not " + value;
                return std::nullopt;
            }
            options.store = value;
        } else if (flag == "--data-dir") {
            options.dataDir = value;
        } else if (flag == "--origin") {
            options.origins.insert(value);
        } else if (flag == "--verifiers") {
            const auto n = Whole(value, 1, 64);
            if (!n) {
                error = "--verifiers takes 1 to 64";
                return std::nullopt;
            }
            options.verifiers = *n;
        } else if (flag == "--web") {
            options.webDir = value;
        } else if (flag == "--cert") {
            options.certFile = value;
        } else if (flag == "--key") {
            options.keyFile = value;
        } else if (flag == "--reward-key-file") {
            options.rewardKeyFile = value;
        } else if (flag == "--keep-crash-reports") {
            const auto n = Whole(value, 1, 10000000);
            if (!n) {
                error = "--keep-crash-reports takes 1 to 10000000";
                return std::nullopt;
            }
            options.keep.crashReports = *n;
        } else if (flag == "--keep-rides") {
            // At least one: the newest ride is what a resend right after it is told apart by.
            const auto n = Whole(value, 1, 100000);
            if (!n) {
                error = "--keep-rides takes 1 to 100000 (rides kept per player)";
                return std::nullopt;
            }
            options.keep.ridesPerPlayer = *n;
        } else {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    if (options.certFile.empty() != options.keyFile.empty()) {
        error = "--cert and --key go together";
        return std::nullopt;
    }
    return options;
}

}  // namespace server
