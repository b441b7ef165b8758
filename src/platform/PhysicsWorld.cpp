// Trigger volumes, colliders, ray casts and walls.
//
// A step's trigger events, in order: the exits of the pairs that have ended, in the order of the
// last step's contacts; then each pair overlapping now, ordered by its volume's creation and then
// its collider's, hears enter (when it is new) and stay. Each collider is tested only against the
// volumes whose bounds reach it, and each query only against the colliders whose bounds reach
// it (Broadphase), which leaves every answer and that order as a test of every pair would give.

#include "platform/PhysicsWorld.h"

#include "platform/ObjectRegistry.h"
#include "platform/SceneObject.h"
#include "platform/Script.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velquora {

namespace {

using WorldShape = PhysicsWorld::WorldShape;

WorldShape worldShape(const SceneObject& object, const Shape& shape) {
    return {shape.kind, object.position() + shape.center, shape.halfExtents, shape.radius};
}

// Reading a component through a const object reports no change to the physics world.
template <class C>
const C& physicsComponent(const SceneObject& object) {
    return *object.component<C>();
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

void PhysicsWorld::noteChanged(const SceneObject& object) {
    if (object.registries_ & ObjectRegistry::TriggerVolumeRegistry) volumesChanged_ = true;
    if (!(object.registries_ & ObjectRegistry::ColliderRegistry) || allBodiesChanged_) return;
    if (changedBodies_.size() > bodies_.size()) {
        allBodiesChanged_ = true;
        changedBodies_.clear();
        return;
    }
    changedBodies_.push_back(object.serial());
}

void PhysicsWorld::step() {
    if (registry_.triggerVolumes().slots() == 0 && contacts_.empty()) return;
    indexVolumes();       // 1. the enabled volumes and their bounds, as they stand now
    findOverlaps();       // 2. each enabled collider against the volumes near it
    matchContacts();      // 3. this step's contacts, each paired with the step before's
    sendTriggerEvents();  // 4. exits, then enters and stays
}

void PhysicsWorld::indexVolumes() {
    const OrderedRegistry<SceneObject>& volumes = registry_.triggerVolumes();
    if (!volumesChanged_ && volumesAt_ == volumes.changes()) return;
    volumesChanged_ = false;
    volumesAt_ = volumes.changes();
    stepVolumes_.clear();
    volumeShapes_.clear();
    volumeBounds_.clear();
    for (std::size_t i = 0; i < volumes.slots(); ++i) {
        SceneObject* object = volumes.at(i);
        if (!object) continue;
        const TriggerVolume& volume = physicsComponent<TriggerVolume>(*object);
        if (!volume.enabled) continue;
        const WorldShape shape = worldShape(*object, volume.shape);  // its pose is current from here on
        stepVolumes_.push_back(object);
        volumeShapes_.push_back(shape);
        volumeBounds_.add(bounds(shape));
    }
    volumeBounds_.sort();
    auto sameWorldShape = [](const WorldShape& a, const WorldShape& b) {
        return a.kind == b.kind && a.center == b.center && a.halfExtents == b.halfExtents && a.radius == b.radius;
    };
    if (stepVolumes_ != previousVolumes_ ||
        !std::equal(volumeShapes_.begin(), volumeShapes_.end(), previousVolumeShapes_.begin(),
                    previousVolumeShapes_.end(), sameWorldShape))
        ++volumeSet_;
    previousVolumes_ = stepVolumes_;
    previousVolumeShapes_ = volumeShapes_;
}

void PhysicsWorld::findOverlaps() {
    // A collider that has not changed keeps the volumes it overlapped while the volumes have not
    // changed either; the overlaps then in the order of a test of every volume against every
    // collider, both in creation order.
    refreshBodies();
    stepOverlaps_.clear();
    for (Body& body : bodies_) {
        if (!body.enabled) continue;
        if (body.volumeSet == volumeSet_) {
            for (const std::size_t volume : body.volumes) stepOverlaps_.emplace_back(volume, body.object);
            continue;
        }
        body.volumeSet = volumeSet_;
        body.volumes.clear();
        if (!volumeBounds_.mayOverlap(body.box)) continue;
        volumeBounds_.query(body.box, [&](std::size_t volume) {
            if (stepVolumes_[volume] != body.object && overlaps(volumeShapes_[volume], body.world)) {
                stepOverlaps_.emplace_back(volume, body.object);
                body.volumes.push_back(volume);
            }
        });
    }
    std::sort(stepOverlaps_.begin(), stepOverlaps_.end(), [](const auto& a, const auto& b) {
        return a.first < b.first || (a.first == b.first && a.second->serial() < b.second->serial());
    });
}

void PhysicsWorld::matchContacts() {
    // A pair that overlapped in the step before takes its handles from there and is marked there
    // as going on.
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
}

void PhysicsWorld::sendTriggerEvents() {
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
    for (const Contact& contact : previousContacts_)
        if (!contact.goesOn && stillTakesPart(contact)) deliver(contact, &ScriptBase::onTriggerExit);
    // Each event checks the pair again: an earlier handler may have disabled or hidden a side.
    for (const Contact& contact : contacts_) {
        if (contact.began && stillTakesPart(contact)) deliver(contact, &ScriptBase::onTriggerEnter);
        if (stillTakesPart(contact)) deliver(contact, &ScriptBase::onTriggerStay);
    }
}

void PhysicsWorld::deliverTrigger(SceneObject& receiver, SceneObject& other,
                                  void (ScriptBase::*hook)(const ObjectRef&)) {
    if (!receiver.shown() || other.removed()) return;
    std::optional<ObjectRef> otherRef;  // made for the first script that hears it (walls have none)
    for (std::size_t i = 0; i < receiver.scripts().size(); ++i) {
        ScriptBase& script = *receiver.scripts()[i];
        if (!script.activeAndEnabled()) continue;
        if (!otherRef) otherRef.emplace(other);
        (script.*hook)(*otherRef);
    }
}

void PhysicsWorld::refreshBodies() const {
    if (bodiesAt_ != registry_.colliders().changes()) {
        rebuildBodies();
        return;
    }
    bool moved = false;
    auto refresh = [&](std::size_t i) {
        if (!refreshBody(bodies_[i])) return;
        bodyBounds_.move(i, bodies_[i].box);
        moved = true;
    };
    if (allBodiesChanged_) {
        for (std::size_t i = 0; i < bodies_.size(); ++i) refresh(i);
    } else {
        for (const std::uint64_t serial : changedBodies_) {
            auto found = std::lower_bound(bodies_.begin(), bodies_.end(), serial,
                                          [](const Body& body, std::uint64_t key) { return body.serial < key; });
            if (found != bodies_.end() && found->serial == serial)
                refresh(static_cast<std::size_t>(found - bodies_.begin()));
        }
    }
    changedBodies_.clear();
    allBodiesChanged_ = false;
    if (moved) bodyBounds_.resort();
}

void PhysicsWorld::rebuildBodies() const {
    // The registry's colliders in its order; a body known before keeps what it knew, to be
    // checked again.
    const OrderedRegistry<SceneObject>& colliders = registry_.colliders();
    std::vector<Body> known;
    known.swap(bodies_);
    auto before = known.begin();
    for (std::size_t i = 0; i < colliders.slots(); ++i) {
        SceneObject* object = colliders.at(i);
        if (!object) continue;
        before = std::lower_bound(before, known.end(), object->serial(),
                                  [](const Body& body, std::uint64_t key) { return body.serial < key; });
        Body& body = before != known.end() && before->serial == object->serial() ? bodies_.emplace_back(std::move(*before))
                                                                                 : bodies_.emplace_back();
        body.object = object;
        refreshBody(body);
    }
    bodyBounds_.clear();
    for (const Body& body : bodies_) bodyBounds_.add(body.box);
    bodyBounds_.sort();
    bodiesAt_ = colliders.changes();
    changedBodies_.clear();
    allBodiesChanged_ = false;
}

bool PhysicsWorld::refreshBody(Body& body) {
    const SceneObject& object = *body.object;
    const Collider& collider = physicsComponent<Collider>(object);
    body.enabled = collider.enabled;
    const WorldShape world = worldShape(object, collider.shape);  // brings the pose and its count up to date
    if (body.serial == object.serial() && body.poseChanges == object.poseChanges_ && sameShape(body.shape, collider.shape))
        return false;
    body.serial = object.serial();
    body.poseChanges = object.poseChanges_;
    body.shape = collider.shape;
    body.world = world;
    body.box = bounds(world);
    body.volumeSet = 0;
    return true;
}

std::optional<float> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) const {
    const Vec3 unit = direction.normalized();
    if (mask == 0 || unit.length() == 0 || !(maxDistance > 0)) return std::nullopt;
    refreshBodies();
    std::optional<float> nearest;
    bodyBounds_.query(Broadphase::spanning(origin, origin + unit * maxDistance, {}), [&](std::size_t i) {
        const Body& body = bodies_[i];
        if (!body.enabled || !(mask & layerBit(body.object->layer()))) return;
        const std::optional<float> hit = rayEntry(origin, unit, body.world);
        if (hit && *hit <= maxDistance && (!nearest || *hit < *nearest)) nearest = hit;
    });
    return nearest;
}

Vec3 PhysicsWorld::slideAgainstWalls(Vec3 from, Vec3 to, float radius, LayerMask walls) const {
    if (walls == 0) return to;
    refreshBodies();
    // Each wall that can reach the move's rectangle, as its box on the floor grown by the body's
    // radius: the body's centre may not enter it.
    std::vector<WallFootprint>& footprints = wallFootprints_;
    footprints.clear();
    const float reach = std::abs(radius);
    const Broadphase::Box swept = Broadphase::spanning(from, {to.x, from.y, to.z}, {reach, 0, reach});
    bodyBounds_.query(swept, [&](std::size_t i) {
        const Body& body = bodies_[i];
        if (!body.enabled || !(walls & layerBit(body.object->layer()))) return;
        const WorldShape& shape = body.world;
        const Vec3 half =
            shape.kind == Shape::Kind::Box ? shape.halfExtents : Vec3{shape.radius, shape.radius, shape.radius};
        const Vec3 c = shape.center;
        const WallFootprint wall{{c.x - half.x - radius, c.y - half.y, c.z - half.z - radius},
                                 {c.x + half.x + radius, c.y + half.y, c.z + half.z + radius}};
        if (from.y < wall.low[1] || from.y > wall.high[1]) return;
        const bool standsIn =
            from.x > wall.low[0] && from.x < wall.high[0] && from.z > wall.low[2] && from.z < wall.high[2];
        if (!standsIn) footprints.push_back(wall);
    });

    // The stop on each axis is the nearest face ahead, whichever order the walls come in.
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
