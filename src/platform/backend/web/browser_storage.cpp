#include "platform/backend/web/browser_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace engine {

namespace {

// The answers are made by the page as malloc'ed text: a first character that says what it
// is ('v' a value, 'n' nothing stored, 'e' an error with its message), then the text.
EM_JS(char*, beetle_storage_get, (const char* key), {
    var answer;
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        answer = value == null ? "n" : "v" + value;
    } catch (e) {
        answer = "e" + (e && e.name ? e.name : String(e));
    }
    return allocateUTF8(answer);
});

EM_JS(char*, beetle_storage_set, (const char* key, const char* data, int size), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(data, size));
        return 0;
    } catch (e) {
        return allocateUTF8(e && e.name ? e.name : String(e));
    }
});

struct Free {
    void operator()(char* p) const { std::free(p); }
};
using PageText = std::unique_ptr<char, Free>;

}  // namespace

StorageRead BrowserStorage::Read(std::string_view key) {
    const PageText answer(beetle_storage_get(std::string(key).c_str()));
    StorageRead read;
    if (!answer) {
        read.refused = "no answer";
        return read;
    }
    const std::string_view text(answer.get());
    if (text.empty() || text.front() == 'e') {
        read.refused = text.empty() ? std::string("no answer") : std::string(text.substr(1));
        return read;
    }
    if (text.front() == 'v') read.text = std::string(text.substr(1));
    return read;
}

std::string BrowserStorage::Write(std::string_view key, std::string_view text) {
    const PageText refused(
        beetle_storage_set(std::string(key).c_str(), text.data(), static_cast<int>(text.size())));
    return refused ? std::string(refused.get()) : std::string();
}

}  // namespace engine
