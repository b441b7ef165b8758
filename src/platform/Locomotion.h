#pragma once
// What moves objects by itself each frame: the virtual joysticks the player holds, which move
// and turn their targets (held off the walls) and publish move events, and the path movers and
// navigation agents.

#include "platform/Math.h"

#include <string>

namespace velquora {

class ObjectRegistry;
class PhysicsWorld;
class SceneObject;
struct EngineEvents;

class Locomotion {
public:
    // All three outlive this object.
    Locomotion(ObjectRegistry& registry, const PhysicsWorld& physics, EngineEvents& events)
        : registry_(registry), physics_(physics), events_(events) {}

    // Holds every joystick named `name` at `axes` (each clamped to −1..1) until released; false
    // when no live joystick has that name.
    bool hold(const std::string& name, Vec2 axes);
    bool release(const std::string& name);

    // Each shown, held joystick with input enabled moves its target forward by the vertical
    // axis × forward speed and turns it by the horizontal axis × turn speed over `dt` seconds,
    // and publishes move; one released since it last moved publishes move-end.
    void driveJoysticks(float dt);
    // Each enabled path mover and navigation agent walks its object over `dt` seconds.
    void walkAgents(float dt);

private:
    // Walks `object` toward `destination` by at most `step`, facing the way it walks. True when
    // it has arrived.
    bool walkToward(SceneObject& object, Vec3 destination, float step);
    // The rotation that faces along `flat`. Agents walking a straight line ask for the same one
    // frame after frame, so the last one is kept with what it was made from (bit for bit).
    Quat facing(Vec3 flat);

    struct Facing {
        Vec3 flat{};
        Quat rotation{};
        bool known = false;
    };
    Facing lastFacing_;
    ObjectRegistry& registry_;
    const PhysicsWorld& physics_;
    EngineEvents& events_;
};

}  // namespace velquora
