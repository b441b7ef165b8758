#include "platform/ClassWide.h"

#include <vector>

namespace velquora {

namespace {
// A function-local static, so registrations made during static initialisation in any order
// find it constructed.
std::vector<void (*)()>& registeredResets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

ClassWideReset::ClassWideReset(void (*reset)()) { registeredResets().push_back(reset); }

void resetClassWideFields() {
    for (void (*reset)() : registeredResets()) reset();
}

}  // namespace velquora
