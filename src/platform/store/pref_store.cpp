/*
 * Serves typed reads from the value map in memory and passes the static Prefs calls on to the
 * store of the current engine. Prefs setters and deletes change that map at once, while
 * Prefs::Save only leaves a request with the engine. Warnings go to the engine's log, or are held
 * until TakeWarnings when no engine exists yet.
 */
#include "platform/store/pref_store.h"

#include "platform/core/engine.h"

namespace engine {

// A value of another type under the key reads as the fallback, as a typed store would.
int PrefStore::GetInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Nothing is converted between types: after SetInt of 3, GetFloat with fallback 1 gives 1, not
    // 3.
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

void PrefStore::DeleteKey(std::string_view key) {
    // Finding first lets the string_view key search without building a std::string; an absent key
    // changes nothing.
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void PrefStore::Warn(std::string text) {
    if (Engine::HasCurrent()) {
        Log::Warning(text);
    } else {
        HoldWarning(std::move(text));
    }
}

namespace {
PrefStore& Store() {
    // Looked up on each call rather than kept, so no reference outlives the engine that owns the
    // store.
    return Engine::Current().prefs();
}
}  // namespace

int Prefs::GetInt(std::string_view key, int fallback) {
    return Store().GetInt(key, fallback);
}
float Prefs::GetFloat(std::string_view key, float fallback) {
    return Store().GetFloat(key, fallback);
}
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    return Store().GetString(key, fallback);
}
void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
void Prefs::Save() {
    Engine::Current().RequestPrefsSave();
}

}  // namespace engine
