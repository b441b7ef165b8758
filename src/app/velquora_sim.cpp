// velquora-sim: plays the game headless from a scenario and prints the trace (see --help).

#include "app/SimProgram.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return velquora::runSim(args, std::cin, std::cout, std::cerr);
}
