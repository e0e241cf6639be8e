/*
 * Builds a two-word name with a number from a single draw; the same draw always gives the same
 * name.
 */
#include "server/name_words.h"

#include <array>
#include <string_view>

namespace server {
namespace {

constexpr std::array<std::string_view, 24> First = {
    "Amber",  "Brave", "Bright", "Calm",  "Copper", "Dusty", "Eager",  "Fast",
    "Golden", "Happy", "Jolly",  "Lucky", "Mellow", "Misty", "Noble",  "Plucky",
    "Quick",  "Rusty", "Silver", "Sunny", "Swift",  "Tiny",  "Velvet", "Zesty"};
constexpr std::array<std::string_view, 24> Second = {
    "Beetle", "Buggy",  "Comet",  "Cricket", "Dune",    "Falcon",  "Firefly", "Fox",
    "Gecko",  "Hare",   "Hornet", "Jeep",    "Ladybug", "Lark",    "Meteor",  "Moth",
    "Otter",  "Pebble", "Rover",  "Scarab",  "Sparrow", "Tumbler", "Wagon",   "Wren"};

}  // namespace

// Peels the draw apart like mixed-radix digits, so the parts vary independently over 57,600 names.
// Draw 1000 gives 16, then 41 % 24 = 17, then 1: "Quick Pebble 1". The longest result has 17
// characters, within MaxNameCharacters.
std::string NameFromWords(std::uint64_t draw) {
    const std::string_view a = First[draw % First.size()];
    const std::string_view b = Second[(draw / First.size()) % Second.size()];
    const auto number = (draw / (First.size() * Second.size())) % 100;
    std::string name;
    name.append(a).append(" ").append(b).append(" ").append(std::to_string(number));
    return name;
}

}  // namespace server
