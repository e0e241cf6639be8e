// The browser game's preference store: the values as one text (the same tagged JSON as the
// desktop's prefs.json) under one key of the page's local storage, written whole on Save. A
// storage that refuses to be read, to take a save, or holds damaged text, is told of in one
// warning for the page's life; the game goes on with the values it has in memory. A storage
// that could not be read is never written in that page's life: it may hold the player's values.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/backend/web/storage_area.h"
#include "platform/store/pref_store.h"

namespace engine {

class LocalStorageStore : public PrefStore {
  public:
    static constexpr const char* DefaultKey = "beetle.prefs";

    // Loads what the key holds, or starts empty (a warning held for TakeWarnings).
    explicit LocalStorageStore(std::unique_ptr<StorageArea> area, std::string key = DefaultKey);

    // False when the storage refused the values (warned once); true when they are stored,
    // which includes values unchanged since the last save, written only once.
    bool Save() override;

    const std::string& key() const { return key_; }
    // Where damaged text is kept when the first save replaces it.
    std::string damagedKey() const { return key_ + ".damaged"; }

  private:
    std::unique_ptr<StorageArea> area_;
    std::string key_;
    std::string stored_;                  // the text the storage holds, as far as this store knows
    std::optional<std::string> damaged_;  // found at load, still to be kept under damagedKey()
    bool maySave_ = true;
    bool warned_ = false;
};

}  // namespace engine
