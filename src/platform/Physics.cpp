// Trigger volumes, colliders and ray casts.

#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velquora {

namespace {

struct WorldShape {
    Shape::Kind kind;
    Vec3 center;
    Vec3 halfExtents;
    float radius;
};

WorldShape worldShape(const SceneObject& object, const Shape& shape) {
    return {shape.kind, object.position() + shape.center, shape.halfExtents, shape.radius};
}

Vec3 closestPointInBox(Vec3 point, const WorldShape& box) {
    return {std::clamp(point.x, box.center.x - box.halfExtents.x, box.center.x + box.halfExtents.x),
            std::clamp(point.y, box.center.y - box.halfExtents.y, box.center.y + box.halfExtents.y),
            std::clamp(point.z, box.center.z - box.halfExtents.z, box.center.z + box.halfExtents.z)};
}

bool overlaps(const WorldShape& a, const WorldShape& b) {
    using Kind = Shape::Kind;
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) return distance(a.center, b.center) <= a.radius + b.radius;
    if (a.kind == Kind::Box && b.kind == Kind::Box)
        return std::abs(a.center.x - b.center.x) <= a.halfExtents.x + b.halfExtents.x &&
               std::abs(a.center.y - b.center.y) <= a.halfExtents.y + b.halfExtents.y &&
               std::abs(a.center.z - b.center.z) <= a.halfExtents.z + b.halfExtents.z;
    const WorldShape& box = a.kind == Kind::Box ? a : b;
    const WorldShape& sphere = a.kind == Kind::Box ? b : a;
    return distance(closestPointInBox(sphere.center, box), sphere.center) <= sphere.radius;
}

// Distance along the unit ray to where it enters the shape; nothing when it misses or starts
// inside.
std::optional<float> rayEntry(Vec3 origin, Vec3 direction, const WorldShape& shape) {
    if (shape.kind == Shape::Kind::Sphere) {
        const Vec3 toOrigin = origin - shape.center;
        const float c = dot(toOrigin, toOrigin) - shape.radius * shape.radius;
        if (c <= 0) return std::nullopt;
        const float b = dot(toOrigin, direction);
        const float discriminant = b * b - c;
        if (discriminant < 0) return std::nullopt;
        const float t = -b - std::sqrt(discriminant);
        return t >= 0 ? std::optional<float>(t) : std::nullopt;
    }
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    const float origins[3] = {origin.x, origin.y, origin.z};
    const float directions[3] = {direction.x, direction.y, direction.z};
    const float lows[3] = {shape.center.x - shape.halfExtents.x, shape.center.y - shape.halfExtents.y,
                           shape.center.z - shape.halfExtents.z};
    const float highs[3] = {shape.center.x + shape.halfExtents.x, shape.center.y + shape.halfExtents.y,
                            shape.center.z + shape.halfExtents.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(directions[axis]) < 1e-8f) {
            if (origins[axis] < lows[axis] || origins[axis] > highs[axis]) return std::nullopt;
            continue;
        }
        float t1 = (lows[axis] - origins[axis]) / directions[axis];
        float t2 = (highs[axis] - origins[axis]) / directions[axis];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return std::nullopt;
    }
    if (enter < 0) return std::nullopt;  // starts inside, or the box lies behind
    return enter;
}

}  // namespace

void Engine::physicsStep() {
    if (triggerVolumes_.slots() == 0 && contacts_.empty()) return;
    std::vector<SceneObject*> volumes;
    std::vector<SceneObject*> colliders;
    for (std::size_t i = 0; i < triggerVolumes_.slots(); ++i)
        if (SceneObject* object = triggerVolumes_.at(i); object && object->component<TriggerVolume>()->enabled)
            volumes.push_back(object);
    for (std::size_t i = 0; i < colliders_.slots(); ++i)
        if (SceneObject* object = colliders_.at(i); object && object->component<Collider>()->enabled)
            colliders.push_back(object);

    std::vector<Contact> current;
    for (SceneObject* volumeObject : volumes) {
        const WorldShape volume = worldShape(*volumeObject, volumeObject->component<TriggerVolume>()->shape);
        for (SceneObject* colliderObject : colliders) {
            if (colliderObject == volumeObject) continue;
            if (overlaps(volume, worldShape(*colliderObject, colliderObject->component<Collider>()->shape)))
                current.push_back({volumeObject->serial(), colliderObject->serial(), volumeObject->weak_from_this(),
                                   colliderObject->weak_from_this()});
        }
    }

    auto samePair = [](const Contact& a, const Contact& b) {
        return a.trigger == b.trigger && a.collider == b.collider;
    };
    auto contains = [&](const std::vector<Contact>& contacts, const Contact& contact) {
        return std::any_of(contacts.begin(), contacts.end(), [&](const Contact& c) { return samePair(c, contact); });
    };
    // A pair that ended because one side was hidden, disabled or removed sends no exit.
    auto stillTakesPart = [](const Contact& contact) {
        auto volume = contact.triggerObject.lock();
        auto collider = contact.colliderObject.lock();
        if (!volume || !collider || !volume->shown() || !collider->shown()) return false;
        const TriggerVolume* trigger = volume->component<TriggerVolume>();
        const Collider* body = collider->component<Collider>();
        return trigger && trigger->enabled && body && body->enabled;
    };

    const std::vector<Contact> previous = std::move(contacts_);
    contacts_ = current;

    for (const Contact& contact : previous) {
        if (contains(current, contact) || !stillTakesPart(contact)) continue;
        auto volume = contact.triggerObject.lock();
        auto collider = contact.colliderObject.lock();
        deliverTrigger(*volume, *collider, &ScriptBase::onTriggerExit);
        deliverTrigger(*collider, *volume, &ScriptBase::onTriggerExit);
    }
    // Each event checks the pair again: an earlier handler may have disabled or hidden a side.
    // Both sides hear an event that still happens.
    auto deliver = [&](const Contact& contact, void (ScriptBase::*hook)(const ObjectRef&)) {
        if (!stillTakesPart(contact)) return;
        auto volume = contact.triggerObject.lock();
        auto collider = contact.colliderObject.lock();
        deliverTrigger(*volume, *collider, hook);
        deliverTrigger(*collider, *volume, hook);
    };
    for (const Contact& contact : current) {
        if (!contains(previous, contact)) deliver(contact, &ScriptBase::onTriggerEnter);
        deliver(contact, &ScriptBase::onTriggerStay);
    }
}

void Engine::deliverTrigger(SceneObject& receiver, SceneObject& other, void (ScriptBase::*hook)(const ObjectRef&)) {
    if (!receiver.shown() || other.removed()) return;
    const ObjectRef otherRef(other);
    for (std::size_t i = 0; i < receiver.scripts().size(); ++i) {
        ScriptBase& script = *receiver.scripts()[i];
        if (script.activeAndEnabled()) (script.*hook)(otherRef);
    }
}

std::optional<float> Engine::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) const {
    const Vec3 unit = direction.normalized();
    if (mask == 0 || unit.length() == 0 || !(maxDistance > 0)) return std::nullopt;
    std::optional<float> nearest;
    for (std::size_t i = 0; i < colliders_.slots(); ++i) {
        SceneObject* object = colliders_.at(i);
        if (!object || !(mask & layerBit(object->layer()))) continue;
        const Collider* collider = object->component<Collider>();
        if (!collider->enabled) continue;
        const std::optional<float> hit = rayEntry(origin, unit, worldShape(*object, collider->shape));
        if (hit && *hit <= maxDistance && (!nearest || *hit < *nearest)) nearest = hit;
    }
    return nearest;
}

Vec3 Engine::slideAgainstWalls(Vec3 from, Vec3 to, float radius, LayerMask walls) const {
    if (walls == 0) return to;
    // Each wall as its box on the floor grown by the body's radius: the body's centre may not
    // enter it.
    struct Footprint {
        float low[3], high[3];
    };
    std::vector<Footprint> footprints;
    for (std::size_t i = 0; i < colliders_.slots(); ++i) {
        SceneObject* object = colliders_.at(i);
        if (!object || !(walls & layerBit(object->layer()))) continue;
        const Collider* collider = object->component<Collider>();
        if (!collider->enabled) continue;
        const WorldShape shape = worldShape(*object, collider->shape);
        const Vec3 half =
            shape.kind == Shape::Kind::Box ? shape.halfExtents : Vec3{shape.radius, shape.radius, shape.radius};
        const Vec3 c = shape.center;
        const Footprint wall{{c.x - half.x - radius, c.y - half.y, c.z - half.z - radius},
                             {c.x + half.x + radius, c.y + half.y, c.z + half.z + radius}};
        if (from.y < wall.low[1] || from.y > wall.high[1]) continue;
        const bool standsIn =
            from.x > wall.low[0] && from.x < wall.high[0] && from.z > wall.low[2] && from.z < wall.high[2];
        if (!standsIn) footprints.push_back(wall);
    }

    float at[3] = {from.x, from.y, from.z};
    const float goal[3] = {to.x, to.y, to.z};
    for (const int axis : {0, 2}) {
        const int across = 2 - axis;
        float next = goal[axis];
        for (const Footprint& wall : footprints) {
            // A wall beside the path, or touched only at a face, does not hold it.
            if (at[across] <= wall.low[across] || at[across] >= wall.high[across]) continue;
            if (next > at[axis] && at[axis] <= wall.low[axis] && next > wall.low[axis]) next = wall.low[axis];
            if (next < at[axis] && at[axis] >= wall.high[axis] && next < wall.high[axis]) next = wall.high[axis];
        }
        at[axis] = next;
    }
    return {at[0], to.y, at[2]};
}

}  // namespace velquora
