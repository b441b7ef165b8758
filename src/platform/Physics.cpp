// Trigger volumes, colliders and ray casts.
//
// A physics step's trigger events, in order: the exits of the pairs that have ended, in the
// order of the last step's contacts; then each pair overlapping now, ordered by its volume's
// creation and then its collider's, hears enter (when it is new) and stay. Each collider is
// tested only against the volumes whose bounds reach it (Broadphase), which leaves that order as
// a test of every pair would give it.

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

Broadphase::Box bounds(const WorldShape& shape) {
    return Broadphase::around(shape.center, shape.kind == Shape::Kind::Box
                                                ? shape.halfExtents
                                                : Vec3{shape.radius, shape.radius, shape.radius});
}

bool sameShape(const Shape& a, const Shape& b) {
    return a.kind == b.kind && a.center == b.center && a.halfExtents == b.halfExtents && a.radius == b.radius;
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
    // The enabled volumes in creation order, indexed by their bounds; kept from the step before
    // when they are the same objects, none has moved and no shape has changed.
    if (!volumesAsBefore()) {
        stepVolumes_.clear();
        volumeShapes_.clear();
        volumeKeys_.clear();
        volumeBounds_.clear();
        for (std::size_t i = 0; i < triggerVolumes_.slots(); ++i)
            if (SceneObject* object = triggerVolumes_.at(i); object && object->component<TriggerVolume>()->enabled) {
                const Shape& local = object->component<TriggerVolume>()->shape;
                const WorldShape shape = worldShape(*object, local);
                stepVolumes_.push_back(object);
                volumeShapes_.push_back({shape.kind, shape.center, shape.halfExtents, shape.radius});
                volumeKeys_.push_back({object->serial(), object->poseChanges_, local});
                volumeBounds_.add(bounds(shape));
            }
        volumeBounds_.sort();
        if (stepVolumes_ != previousVolumes_ ||
            !std::equal(volumeShapes_.begin(), volumeShapes_.end(), previousVolumeShapes_.begin(),
                        previousVolumeShapes_.end(), sameShape))
            ++volumeSet_;
        previousVolumes_ = stepVolumes_;
        previousVolumeShapes_ = volumeShapes_;
    }

    // Each enabled collider against the volumes near it; the contacts then in the order of a test
    // of every volume against every collider, both in creation order. A collider that has not
    // moved keeps its bounds from the step before, and, when no volume has changed either, the
    // volumes it overlapped.
    stepOverlaps_.clear();
    colliderBounds_.resize(colliders_.slots());
    for (std::size_t i = 0; i < colliders_.slots(); ++i) {
        SceneObject* colliderObject = colliders_.at(i);
        if (!colliderObject || !colliderObject->component<Collider>()->enabled) continue;
        const Shape& shape = colliderObject->component<Collider>()->shape;
        const WorldShape collider = worldShape(*colliderObject, shape);  // brings the pose and its count up to date
        ColliderBounds& known = colliderBounds_[i];
        if (known.serial != colliderObject->serial() || known.poseChanges != colliderObject->poseChanges_ ||
            !sameShape(known.shape, shape)) {
            known.serial = colliderObject->serial();
            known.poseChanges = colliderObject->poseChanges_;
            known.volumeSet = 0;
            known.shape = shape;
            known.box = bounds(collider);
        } else if (known.volumeSet == volumeSet_) {
            for (const std::size_t volume : known.volumes) stepOverlaps_.emplace_back(volume, colliderObject);
            continue;
        }
        known.volumeSet = volumeSet_;
        known.volumes.clear();
        if (!volumeBounds_.mayOverlap(known.box)) continue;
        volumeBounds_.query(known.box, [&](std::size_t volume) {
            SceneObject* volumeObject = stepVolumes_[volume];
            if (volumeObject != colliderObject &&
                overlaps(worldShape(*volumeObject, volumeObject->component<TriggerVolume>()->shape), collider)) {
                stepOverlaps_.emplace_back(volume, colliderObject);
                known.volumes.push_back(volume);
            }
        });
    }
    std::sort(stepOverlaps_.begin(), stepOverlaps_.end(), [](const auto& a, const auto& b) {
        return a.first < b.first || (a.first == b.first && a.second->serial() < b.second->serial());
    });
    // This step's contacts in that order; a pair that overlapped in the step before takes its
    // handles from there and is marked there as going on.
    auto pairOrder = [](const Contact& a, const Contact& b) {
        return a.trigger < b.trigger || (a.trigger == b.trigger && a.collider < b.collider);
    };
    std::vector<Contact>& previous = previousContacts_;
    previous.swap(contacts_);
    contacts_.clear();
    auto before = previous.begin();
    for (const auto& [volume, colliderObject] : stepOverlaps_) {
        SceneObject* volumeObject = stepVolumes_[volume];
        Contact& contact = contacts_.emplace_back(
            Contact{volumeObject->serial(), colliderObject->serial(), volumeObject, colliderObject, {}, {}});
        before = std::lower_bound(before, previous.end(), contact, pairOrder);
        if (before != previous.end() && !pairOrder(contact, *before)) {
            contact.triggerAlive = std::move(before->triggerAlive);
            contact.colliderAlive = std::move(before->colliderAlive);
            before->goesOn = true;
        } else {
            contact.triggerAlive = volumeObject->weak_from_this();
            contact.colliderAlive = colliderObject->weak_from_this();
            contact.began = true;
        }
    }

    // A pair that ended because one side was hidden, disabled or removed sends no exit.
    auto stillTakesPart = [](const Contact& contact) {
        if (contact.triggerAlive.expired() || contact.colliderAlive.expired()) return false;
        const SceneObject& volume = *contact.triggerObject;
        const SceneObject& collider = *contact.colliderObject;
        if (!volume.shown() || !collider.shown()) return false;
        const TriggerVolume* trigger = volume.component<TriggerVolume>();
        const Collider* body = collider.component<Collider>();
        return trigger && trigger->enabled && body && body->enabled;
    };
    // Both sides hear an event that still happens.
    auto deliver = [&](const Contact& contact, void (ScriptBase::*hook)(const ObjectRef&)) {
        deliverTrigger(*contact.triggerObject, *contact.colliderObject, hook);
        deliverTrigger(*contact.colliderObject, *contact.triggerObject, hook);
    };
    for (const Contact& contact : previous)
        if (!contact.goesOn && stillTakesPart(contact)) deliver(contact, &ScriptBase::onTriggerExit);
    // Each event checks the pair again: an earlier handler may have disabled or hidden a side.
    for (const Contact& contact : contacts_) {
        if (contact.began && stillTakesPart(contact)) deliver(contact, &ScriptBase::onTriggerEnter);
        if (stillTakesPart(contact)) deliver(contact, &ScriptBase::onTriggerStay);
    }
}

bool Engine::volumesAsBefore() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < triggerVolumes_.slots(); ++i) {
        SceneObject* object = triggerVolumes_.at(i);
        if (!object || !object->component<TriggerVolume>()->enabled) continue;
        object->position();  // brings the pose and its count up to date
        if (kept == volumeKeys_.size()) return false;
        const VolumeKey& key = volumeKeys_[kept++];
        if (key.serial != object->serial() || key.poseChanges != object->poseChanges_ ||
            !sameShape(key.shape, object->component<TriggerVolume>()->shape))
            return false;
    }
    return kept == volumeKeys_.size();
}

void Engine::deliverTrigger(SceneObject& receiver, SceneObject& other, void (ScriptBase::*hook)(const ObjectRef&)) {
    if (!receiver.shown() || other.removed()) return;
    std::optional<ObjectRef> otherRef;  // made for the first script that hears it (walls have none)
    for (std::size_t i = 0; i < receiver.scripts().size(); ++i) {
        ScriptBase& script = *receiver.scripts()[i];
        if (!script.activeAndEnabled()) continue;
        if (!otherRef) otherRef.emplace(other);
        (script.*hook)(*otherRef);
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
    std::vector<WallFootprint>& footprints = wallFootprints_;
    footprints.clear();
    for (std::size_t i = 0; i < colliders_.slots(); ++i) {
        SceneObject* object = colliders_.at(i);
        if (!object || !(walls & layerBit(object->layer()))) continue;
        const Collider* collider = object->component<Collider>();
        if (!collider->enabled) continue;
        const WorldShape shape = worldShape(*object, collider->shape);
        const Vec3 half =
            shape.kind == Shape::Kind::Box ? shape.halfExtents : Vec3{shape.radius, shape.radius, shape.radius};
        const Vec3 c = shape.center;
        const WallFootprint wall{{c.x - half.x - radius, c.y - half.y, c.z - half.z - radius},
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
        for (const WallFootprint& wall : footprints) {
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
