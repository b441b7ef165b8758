#include "movement/Forward.h"

namespace velquora {

namespace {
constexpr float Speed = 60;  // units per second
}  // namespace

void Forward::eachFrame() { gameObject().translate(Vec3::down() * (Speed * deltaTime())); }

}  // namespace velquora
