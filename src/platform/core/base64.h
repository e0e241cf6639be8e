// Base64 (the standard alphabet, padded) for storages that hold only text, such as the
// page's: a ride's file goes in as text and comes back as bytes. Nothing else is encoded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string ToBase64(std::string_view bytes);
// None for text that is not base64 as ToBase64 writes it.
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace engine
