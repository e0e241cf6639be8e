/*
 * Loads the preferences once, in the constructor, and from then on writes them only when their
 * encoded text differs from what the storage last held. The constructor's outcome steers Save: an
 * unreadable storage bars it, and damaged text must first be copied aside.
 */
#include "platform/backend/web/local_storage_store.h"

#include "platform/store/prefs_json.h"

namespace engine {

LocalStorageStore::LocalStorageStore(std::unique_ptr<StorageArea> area, std::string key)
    : area_(std::move(area)), key_(std::move(key)) {
    const StorageRead read = area_->Read(key_);
    if (!read.refused.empty()) {
        HoldWarning("prefs: the browser's storage cannot be read (" + read.refused +
                    "); starting from defaults, and nothing is stored on this visit");
        warned_ = true;
        maySave_ = false;
        return;
    }
    // Nothing stored yet is a normal first visit, so it brings no warning.
    if (!read.text) return;
    DecodedPrefs decoded = DecodePrefs(*read.text);
    if (!decoded.ok) {
        HoldWarning("prefs: the stored values under '" + key_ + "' are damaged (" +
                    decoded.problem + "); starting from defaults");
        warned_ = true;
        damaged_ = *read.text;
        return;
    }
    values_ = std::move(decoded.values);
    stored_ = *read.text;
}

bool LocalStorageStore::Save() {
    if (!maySave_) return false;
    std::string text = EncodePrefs(values_);
    if (text == stored_) return true;
    // The damaged text goes beside first; while it cannot, it is not replaced.
    std::string refused = damaged_ ? area_->Write(damagedKey(), *damaged_) : std::string();
    if (refused.empty()) {
        // Forgotten once copied, so that a retry after a refused main write does not copy it
        // again.
        damaged_.reset();
        refused = area_->Write(key_, text);
    }
    if (!refused.empty()) {
        if (!warned_)
            Warn("prefs: the browser's storage refused the values (" + refused +
                 "); the game goes on without keeping them");
        // Also set by a bad load, which keeps a later refusal quiet.
        warned_ = true;
        return false;
    }
    // Updated only after the write succeeded, so refused values are tried again at the next Save.
    stored_ = std::move(text);
    return true;
}

}  // namespace engine
