#pragma once
// A class whose class-wide fields are defined in a static library of their own, in a file that
// defines nothing else: the case in which a linker could drop an unreferenced registration.

#include <string>

namespace velquora::testing {

struct Tally {
    static int count;          // 7 at program start
    static std::string label;  // "start" at program start
};

}  // namespace velquora::testing
