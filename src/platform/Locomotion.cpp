/*
 * Turns joystick state, waypoints and destinations into position and rotation changes, one step
 * per call. hold and release only write to the joystick components; driveJoysticks reads them
 * later, so a hold moves nothing by itself. Joystick targets are slid along walls by the physics
 * world, while movers and agents walk straight to their point with no such check here.
 */
#include "platform/Locomotion.h"

#include "platform/Events.h"
#include "platform/ObjectRegistry.h"
#include "platform/PhysicsWorld.h"
#include "platform/SceneObject.h"

#include <algorithm>

namespace velquora {

Quat Locomotion::facing(Vec3 flat) {
    if (!lastFacing_.known || !sameBits(lastFacing_.flat, flat)) lastFacing_ = {flat, Quat::lookRotation(flat), true};
    return lastFacing_.rotation;
}

bool Locomotion::walkToward(SceneObject& object, Vec3 destination, float step) {
    const Vec3 offset = destination - object.position();
    const float remaining = offset.length();
    // Setting the exact destination prevents overshoot: with 0.3 left and a step of 0.5 the object
    // lands on the point. The second test keeps a tiny distance out of the division below even
    // when the step is 0.
    if (remaining <= step || remaining < 1e-5f) {
        object.setPosition(destination);
        return true;
    }
    const Vec3 direction = offset / remaining;
    object.setPosition(object.position() + direction * step);
    // Only the horizontal part sets the facing, so a walker on a slope stays upright, and a purely
    // vertical walk keeps its rotation.
    const Vec3 flat{direction.x, 0, direction.z};
    if (flat.length() > 1e-5f) object.setRotation(facing(flat));
    return false;
}

bool Locomotion::hold(const std::string& name, Vec2 axes) {
    bool found = false;
    registry_.joystickHolders().forEach([&](SceneObject& object) {
        VirtualJoystick* joystick = object.component<VirtualJoystick>();
        if (joystick->name != name) return;
        joystick->held = true;
        joystick->axes = {std::clamp(axes.x, -1.0f, 1.0f), std::clamp(axes.y, -1.0f, 1.0f)};
        found = true;
    });
    return found;
}

bool Locomotion::release(const std::string& name) {
    bool found = false;
    registry_.joystickHolders().forEach([&](SceneObject& object) {
        VirtualJoystick* joystick = object.component<VirtualJoystick>();
        if (joystick->name != name) return;
        // The moving flag is left set, so that driveJoysticks can still publish the move-end once.
        joystick->held = false;
        joystick->axes = {};
        found = true;
    });
    return found;
}

void Locomotion::driveJoysticks(float dt) {
    registry_.joysticks().forEach([&](SceneObject& object) {
        VirtualJoystick* joystick = object.component<VirtualJoystick>();
        // A held joystick with input disabled takes neither branch: its target stops, but the
        // move-end waits for the release.
        if (joystick->held && joystick->inputEnabled) {
            const ObjectRef target = joystick->target;
            const Vec3 from = target.position();
            // Uses the rotation from before this call's turn. With axis 0.5, speed 4 and dt 0.02
            // the target goes 0.04 forward.
            const Vec3 to =
                from + target.rotation() * Vec3::forward() * (joystick->axes.y * joystick->forwardSpeed * dt);
            target.setPosition(physics_.slideAgainstWalls(from, to, joystick->bodyRadius, joystick->walls));
            target.rotate({0, joystick->axes.x * joystick->turnSpeed * dt, 0}, Space::World);
            joystick->moving = true;
            const std::string name = joystick->name;  // a handler may change the joystick
            events_.joystickMove.publish(name, joystick->axes);
        } else if (!joystick->held && joystick->moving) {
            joystick->moving = false;
            const std::string name = joystick->name;
            events_.joystickMoveEnd.publish(name);
        }
    });
}

void Locomotion::walkAgents(float dt) {
    registry_.movers().forEach([this, dt](SceneObject& object) {
        if (PathMover* mover = object.component<PathMover>();
            mover && mover->enabled && mover->nextWaypoint < mover->waypoints.size()) {
            // At most one waypoint is reached per call, and the unused part of the step is
            // dropped.
            if (walkToward(object, mover->waypoints[mover->nextWaypoint], mover->speed * dt)) ++mover->nextWaypoint;
        }
        // The destination stays set on arrival, so an agent is put back on it at each call.
        if (NavAgent* agent = object.component<NavAgent>(); agent && agent->enabled && agent->destination)
            walkToward(object, *agent->destination, agent->speed * dt);
    });
}

}  // namespace velquora
