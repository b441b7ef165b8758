#pragma once
// Trigger volumes against colliders in fixed steps, and the queries against the colliders: ray
// casts and walls. It reads the shown volumes and colliders from the object registry and keeps
// what it derived from each (world shape, bounds, the volumes it overlapped) until that object
// reports a change: its world pose went stale or its component was fetched for writing
// (SceneObject tells it), or the registry's members changed. So a step or a query reads only
// the poses that changed, and the queries look only at the colliders whose bounds reach them.

#include "platform/Broadphase.h"
#include "platform/Components.h"
#include "platform/Math.h"
#include "platform/Shapes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velquora {

class ObjectRegistry;
class SceneObject;
class ScriptBase;
class ObjectRef;

class PhysicsWorld {
public:
    // Reads the registry's trigger volumes and colliders; the registry outlives this world.
    explicit PhysicsWorld(const ObjectRegistry& registry) : registry_(registry) {}
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Seconds of scaled game time per fixed step.
    static constexpr double Step = 0.02;

    // One fixed step: the trigger events of the volumes and colliders as they stand now, sent
    // to both objects' scripts (exits, then enters and stays, in creation order).
    void step();
    // Drops every contact without an exit: their scenes have been unloaded.
    void forgetContacts() { contacts_.clear(); }

    // Distance to the first enabled collider hit on a layer in `mask`, within `maxDistance`;
    // colliders that contain `origin` are not hit.
    std::optional<float> raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) const;
    // Where a body of `radius` around `from` on the floor ends when it moves toward `to` with
    // the enabled colliders on the layers in `walls` in its way: each horizontal axis is moved
    // in turn and stopped at the first wall face, so it slides along a wall and stops in a
    // corner. Walls count whose height spans `from`; a wall the body already stands in does not
    // hold it.
    Vec3 slideAgainstWalls(Vec3 from, Vec3 to, float radius, LayerMask walls) const;

    // A shown volume's or collider's pose went stale or its component may have been written.
    void noteChanged(const SceneObject& object);

private:
    // A trigger volume and a collider that overlap in a step.
    struct Contact {
        std::uint64_t trigger, collider;  // their serials
        // Valid while the handles beside them have not expired (no object is freed during a
        // step, but one may be at the end of a frame).
        SceneObject* triggerObject;
        SceneObject* colliderObject;
        std::weak_ptr<SceneObject> triggerAlive, colliderAlive;
        bool began = false;   // they did not overlap in the step before
        bool goesOn = false;  // in the step before's list: they overlap in this step too
    };
    // What is known of one collider of the registry, kept while its pose and shape stay.
    struct Body {
        SceneObject* object = nullptr;
        std::uint64_t serial = 0, poseChanges = 0;
        Shape shape{};
        bool enabled = false;
        WorldShape world{};
        Broadphase::Box box{};
        // The volumes it overlapped, found when the volumes were those of `volumeSet`.
        std::uint64_t volumeSet = 0;
        std::vector<std::size_t> volumes;
    };
    // The step's passes, in order.
    void indexVolumes();
    void findOverlaps();
    void matchContacts();
    void sendTriggerEvents();

    // Brings the bodies and their bounds up to date with the colliders that changed.
    void refreshBodies() const;
    void rebuildBodies() const;
    enum class Change { None, Flipped, Moved };  // its enabled flag changed; its bounds did
    static Change refreshBody(Body& body);
    static void deliverTrigger(SceneObject& receiver, SceneObject& other, void (ScriptBase::*hook)(const ObjectRef&));

    const ObjectRegistry& registry_;

    // The enabled volumes in creation order, their world shapes, indexed by their bounds.
    std::uint64_t volumesAt_ = ~std::uint64_t{0};  // the registry's count of changes they match
    bool volumesChanged_ = true;
    std::vector<SceneObject*> stepVolumes_, previousVolumes_;
    std::vector<WorldShape> volumeShapes_, previousVolumeShapes_;
    Broadphase volumeBounds_;
    std::uint64_t volumeSet_ = 1;  // counts the steps whose volumes differ from the step before's

    // The colliders in creation order, indexed by their bounds (body i is box i).
    mutable std::uint64_t bodiesAt_ = ~std::uint64_t{0};
    mutable std::vector<Body> bodies_;
    mutable Broadphase bodyBounds_;
    // Serials of the bodies that reported a change since the last refresh; when there are more
    // reports than bodies, every body is looked at again instead.
    mutable std::vector<std::uint64_t> changedBodies_;
    mutable bool allBodiesChanged_ = false;
    // Whether a body changed since the step's overlaps were last found, and the volume set
    // they were found against; when neither changed, a step keeps them (overlapsKept_).
    mutable bool bodiesChanged_ = true;
    std::uint64_t overlapsVolumeSet_ = 0;
    bool overlapsKept_ = false;

    std::vector<std::pair<std::size_t, SceneObject*>> stepOverlaps_;  // volume index, collider
    std::vector<Contact> contacts_;                                   // ordered by trigger, then collider serial
    std::vector<Contact> previousContacts_;
    // slideAgainstWalls's list of the walls near the body, kept so that a move allocates nothing.
    mutable std::vector<WallFootprint> wallFootprints_;
};

}  // namespace velquora
