// velquora: the game in a window (see --help).

#include "app/window/WindowProgram.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return velquora::runWindow(args, std::cout, std::cerr);
}
