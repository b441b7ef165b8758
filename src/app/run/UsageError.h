#pragma once
// A command-line argument that cannot be used.

#include <stdexcept>

namespace velquora {

// The message names the argument and why it cannot be used.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace velquora
