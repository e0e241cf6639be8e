// The game-services client's texts in the page's storage, each under "beetle.online." and its
// name (the player's token, the last board, the reports still to go). A refused storage reads
// as empty and says why it could not write; it decides nothing about the texts.
#pragma once

#include <memory>

#include "platform/backend/web/storage_area.h"
#include "platform/sdk/online_shelf.h"

namespace engine {

inline constexpr const char* OnlineStoragePrefix = "beetle.online.";

class StorageShelf : public sdk::OnlineShelf {
  public:
    explicit StorageShelf(std::shared_ptr<StorageArea> area) : area_(std::move(area)) {}
    std::optional<std::string> Read(const std::string& name, std::size_t maxBytes) override;
    std::string Write(const std::string& name, const std::string& text) override;

  private:
    std::shared_ptr<StorageArea> area_;
};

}  // namespace engine
