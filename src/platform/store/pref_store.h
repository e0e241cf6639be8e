// The preference store: ints, floats and strings by key, written to lasting storage only on an
// explicit Save. PrefStore is what backends implement; Prefs is the facade game code uses, whose
// Save only asks: the engine saves once at the frame's save point.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

class PrefStore {
  public:
    virtual ~PrefStore() = default;

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }
    void SetFloat(std::string_view key, float value) { values_[std::string(key)] = value; }
    void SetString(std::string_view key, std::string_view value) {
        values_[std::string(key)] = std::string(value);
    }
    bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    void DeleteKey(std::string_view key);
    void DeleteAll() { values_.clear(); }
    // Writes the values to lasting storage. Returns false (after logging) if it could not.
    virtual bool Save() = 0;

    const std::map<std::string, PrefValue, std::less<>>& values() const { return values_; }

    // Warnings raised while no log could take them: a store is built, and loads, before the
    // engine that will own it. Whoever sets the engine up writes them to its log, once.
    std::vector<std::string> TakeWarnings() { return std::exchange(held_, {}); }

  protected:
    // For a store's own constructor: keeps the text for TakeWarnings.
    void HoldWarning(std::string text) { held_.push_back(std::move(text)); }
    // Writes to the current engine's log; held like a load warning when no engine exists.
    void Warn(std::string text);

    std::map<std::string, PrefValue, std::less<>> values_;

  private:
    std::vector<std::string> held_;
};

// Keeps the values in memory only: tests and runs that must leave nothing behind.
class MemoryStore : public PrefStore {
  public:
    bool Save() override {
        ++saves;
        saved = values_;
        return true;
    }
    int saves = 0;
    // The values as the last save found them: what a kill right after it would have kept.
    std::map<std::string, PrefValue, std::less<>> saved;
};

struct Prefs {
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Asks for a save at the current frame's save point (Engine::RequestPrefsSave): several
    // asks in one frame cost one write.
    static void Save();
};

}  // namespace engine
