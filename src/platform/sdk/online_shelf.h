// Where the game-services client keeps its few texts between runs (the player's token, the
// last board, the reports still to go): files in the data folder on the desktop, the page's
// storage in the browser. Each write replaces the whole text at once, or fails and says so.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::sdk {

class OnlineShelf {
  public:
    virtual ~OnlineShelf() = default;
    // The text under `name`, none when there is none or it is larger than `maxBytes`.
    virtual std::optional<std::string> Read(const std::string& name, std::size_t maxBytes) = 0;
    // An empty string, or what went wrong.
    virtual std::string Write(const std::string& name, const std::string& text) = 0;
};

// Files in a folder, each written to a temporary file, forced to disk and renamed over the
// old one, as the preferences are.
class FolderShelf : public OnlineShelf {
  public:
    explicit FolderShelf(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::optional<std::string> Read(const std::string& name, std::size_t maxBytes) override;
    std::string Write(const std::string& name, const std::string& text) override;

  private:
    std::filesystem::path folder_;
};

}  // namespace engine::sdk
