// A double as the game's JSON files and trace lines write it: the shortest digits that read
// back as the same double, as Grisu2 finds them, laid out as 0.25, 1.0, 1e+20 or 1.5e-05.
// Non-finite values are not numbers in JSON and are the caller's to handle.
#pragma once

#include <string>

namespace engine {

// Appends the text of a finite value to out.
void AppendDouble(std::string& out, double value);

}  // namespace engine
