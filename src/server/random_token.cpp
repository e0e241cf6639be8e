/*
 * Fills strings from getrandom and writes them as hex; a failed draw passes up as nullopt.
 */
#include "server/random_token.h"

#include <sys/random.h>

#include <cerrno>

#include "server/digest.h"

namespace server {

std::optional<std::string> RandomBytes(std::size_t count) {
    std::string out(count, '\0');
    std::size_t filled = 0;
    while (filled < count) {
        // getrandom may return fewer bytes than asked, so each call continues at filled; a call
        // interrupted by a signal is repeated.
        const ssize_t got = getrandom(out.data() + filled, count - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(got);
    }
    return out;
}

std::optional<std::string> NewToken() {
    const auto bytes = RandomBytes(32);
    if (!bytes) return std::nullopt;
    return ToHex(*bytes);
}

std::optional<std::string> NewPlayerId() {
    const auto bytes = RandomBytes(8);
    if (!bytes) return std::nullopt;
    return ToHex(*bytes);
}

bool IsPlayerId(const std::string& text) {
    // Eight bytes make 16 digits, so the length must follow NewPlayerId; upper-case hex is
    // refused.
    if (text.size() != 16) return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace server
