// The program's entry, apart from main() itself so that tests can run it with arguments.
#pragma once

#include <string>
#include <vector>

namespace beetle {

// Runs the program; returns the process exit code.
int RunApp(const std::vector<std::string>& args);

}  // namespace beetle
