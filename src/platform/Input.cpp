/*
 * Maps key names to Key values, matching case exactly.
 */
#include "platform/Input.h"

namespace velquora {

std::optional<Key> keyFromName(std::string_view name) {
    if (name == "back") return Key::Back;
    if (name == "space") return Key::Space;
    // Needs A to Z consecutive in Key: "c" gives A + 2.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
    return std::nullopt;
}

}  // namespace velquora
