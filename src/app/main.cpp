/*
 * Passes the arguments, without the program's name, and this build's window to RunApp.
 */
#include "app/app_main.h"
#include "app/program_window.h"

int main(int argc, char** argv) {
    return beetle::RunApp(std::vector<std::string>(argv + 1, argv + argc), {},
                          beetle::ThisProgramWindow());
}
