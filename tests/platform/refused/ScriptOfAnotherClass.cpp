// Must not compile: a script derived from another script class's base.
#include "platform/Script.h"

namespace velquora {

struct Door : Script<Door> {};
struct Window : Script<Door> {};

void build() { Window window; }

}  // namespace velquora
