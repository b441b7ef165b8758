#pragma once
// What ends a run from outside its game (a signal, a store that failed, an output that cannot be
// written), asked at the end of every frame.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velquora {

class StopReasons {
public:
    // A reason to stop, or none to go on.
    using Check = std::function<std::optional<std::string>()>;

    // Asked after the checks added before it.
    void add(Check check) { checks_.push_back(std::move(check)); }

    // The first check's reason to stop; none while every check lets the run go on.
    std::optional<std::string> operator()() const {
        for (const Check& check : checks_)
            if (std::optional<std::string> reason = check()) return reason;
        return std::nullopt;
    }

private:
    std::vector<Check> checks_;
};

}  // namespace velquora
