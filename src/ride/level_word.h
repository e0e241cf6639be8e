// The word before the number on the ride's level label, by the device's system language:
// Turkish players read "Bölüm", everyone else "Level". Only the word; the label is the level
// manager's.
#pragma once

#include <string_view>

namespace beetle {

// "Bölüm" for "Turkish", "Level" for every other language name, known or not.
std::string_view LevelWord(std::string_view systemLanguage);

}  // namespace beetle
