#include "app/app_main.h"

int main(int argc, char** argv) {
    return beetle::RunApp(std::vector<std::string>(argv + 1, argv + argc));
}
