// What an advertisement hands back when the player has watched it to the end. The game only
// cares that it came.
#pragma once

#include <string>

namespace beetle {

struct Reward {
    std::string type = "reward";
    double amount = 1;
};

}  // namespace beetle
