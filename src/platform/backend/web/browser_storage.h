// The page's window.localStorage as a StorageArea. Browsers refuse it in some modes (storage
// switched off, some private windows) and when their quota is full; both come back as text.
#pragma once

#include "platform/backend/web/storage_area.h"

namespace engine {

class BrowserStorage : public StorageArea {
  public:
    StorageRead Read(std::string_view key) override;
    std::string Write(std::string_view key, std::string_view text) override;
};

}  // namespace engine
