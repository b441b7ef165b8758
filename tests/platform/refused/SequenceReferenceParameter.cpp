// Must not compile: a sequence that takes a reference parameter.
#include "platform/Script.h"

#include <string>

namespace velquora {

struct Greeter : Script<Greeter> {
    Sequence greet(const std::string& name) {
        co_await wait(1);
        log(name);  // the caller's string may be gone by now
    }
};

}  // namespace velquora
