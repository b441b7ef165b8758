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

namespace velquora {

namespace {

WorldShape worldShape(const SceneObject& object, const Shape& shape) { return placed(shape, object.position()); }

// Reading a component through a const object reports no change to the physics world.
template <class C>
const C& physicsComponent(const SceneObject& object) {
    return *object.component<C>();
}

Broadphase::Box bounds(const WorldShape& shape) { return Broadphase::around(shape.center, reach(shape)); }

bool sameShape(const Shape& a, const Shape& b) {
    return a.kind == b.kind && a.center == b.center && a.halfExtents == b.halfExtents && a.radius == b.radius;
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
    overlapsKept_ = !bodiesChanged_ && overlapsVolumeSet_ == volumeSet_;
    if (overlapsKept_) return;  // those of the step before
    bodiesChanged_ = false;
    overlapsVolumeSet_ = volumeSet_;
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
    if (overlapsKept_) {
        previousContacts_.clear();  // all of them go on
        for (Contact& contact : contacts_) contact.began = false;
        return;
    }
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
    auto refresh = [&](std::size_t i) {
        const Change change = refreshBody(bodies_[i]);
        if (change == Change::Moved) bodyBounds_.move(i, bodies_[i].box);
        if (change != Change::None) bodiesChanged_ = true;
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
        Body& body = before != known.end() && before->serial == object->serial()
                         ? bodies_.emplace_back(std::move(*before))
                         : bodies_.emplace_back();
        body.object = object;
        refreshBody(body);
    }
    bodyBounds_.clear();
    for (const Body& body : bodies_) bodyBounds_.add(body.box);
    bodyBounds_.sort();
    bodiesAt_ = colliders.changes();
    bodiesChanged_ = true;
    changedBodies_.clear();
    allBodiesChanged_ = false;
}

PhysicsWorld::Change PhysicsWorld::refreshBody(Body& body) {
    const SceneObject& object = *body.object;
    const Collider& collider = physicsComponent<Collider>(object);
    const bool flipped = body.enabled != collider.enabled;
    body.enabled = collider.enabled;
    const WorldShape world = worldShape(object, collider.shape);  // brings the pose and its count up to date
    if (body.serial == object.serial() && body.poseChanges == object.poseChanges_ &&
        sameShape(body.shape, collider.shape))
        return flipped ? Change::Flipped : Change::None;
    body.serial = object.serial();
    body.poseChanges = object.poseChanges_;
    body.shape = collider.shape;
    body.world = world;
    body.box = bounds(world);
    body.volumeSet = 0;
    return Change::Moved;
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
    // The walls whose bounds reach the move's rectangle grown by the body's radius.
    std::vector<WallFootprint>& footprints = wallFootprints_;
    footprints.clear();
    const float grow = std::abs(radius);
    const Broadphase::Box swept = Broadphase::spanning(from, {to.x, from.y, to.z}, {grow, 0, grow});
    bodyBounds_.query(swept, [&](std::size_t i) {
        const Body& body = bodies_[i];
        if (!body.enabled || !(walls & layerBit(body.object->layer()))) return;
        const WallFootprint wall = footprint(body.world, radius);
        if (holds(wall, from)) footprints.push_back(wall);
    });
    return slideThrough(from, to, footprints);
}

}  // namespace velquora
