/*
 * Keeps the providers in a vector searched by name, because their order is the order Fill runs
 * them in: a later provider sees what earlier ones put in the frame and can overwrite it.
 */
#include "app/driver/trace_providers.h"

#include <algorithm>

namespace beetle {

void TraceProviders::Add(std::string name, Provider provider) {
    for (auto& [n, p] : providers_)
        if (n == name) {
            p = std::move(provider);
            return;
        }
    providers_.emplace_back(std::move(name), std::move(provider));
}

void TraceProviders::Merge(const TraceProviders& other) {
    for (const auto& [name, provider] : other.providers_)
        Add(name, provider);
}

bool TraceProviders::Remove(std::string_view name) {
    return std::erase_if(providers_, [&](const auto& p) { return p.first == name; }) > 0;
}

bool TraceProviders::Has(std::string_view name) const {
    return std::any_of(providers_.begin(), providers_.end(),
                       [&](const auto& p) { return p.first == name; });
}

void TraceProviders::Fill(engine::json::Value& frame) const {
    // An empty provider is skipped, since calling an empty std::function throws.
    for (const auto& [name, provider] : providers_)
        if (provider) provider(frame);
}

}  // namespace beetle
