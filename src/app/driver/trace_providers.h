// Named functions that add keys to a frame's trace line: the game registers one per subsystem,
// and each adds its keys only while its objects exist. The registry knows no keys of its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/json_value.h"

namespace beetle {

class TraceProviders {
  public:
    using Provider = std::function<void(engine::json::Value& frame)>;

    // Replaces a provider of the same name, keeping its place.
    void Add(std::string name, Provider provider);
    // Adds (or replaces) each of the other's providers, in its order.
    void Merge(const TraceProviders& other);
    bool Remove(std::string_view name);
    bool Has(std::string_view name) const;
    // Every provider in the order they were added.
    void Fill(engine::json::Value& frame) const;

  private:
    std::vector<std::pair<std::string, Provider>> providers_;
};

}  // namespace beetle
