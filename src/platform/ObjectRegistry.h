#pragma once
// Every live scene object and script in creation order, and the per-type registries the frame
// phases walk: the scripts with a phase hook, the shown objects with a component a phase drives.
// The engine keeps the memberships up to date as objects are created, shown, hidden and
// removed; a removed object stays alive until the next compaction, so that what a phase's walk
// holds stays valid to its end.

#include "platform/OrderedRegistry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velquora {

class SceneObject;
class ScriptBase;

class ObjectRegistry {
public:
    // The component registries an object can be in (SceneObject::registries_).
    enum ComponentRegistry : unsigned {
        JoystickRegistry = 1u << 0,
        MoverRegistry = 1u << 1,
        TriggerVolumeRegistry = 1u << 2,
        ColliderRegistry = 1u << 3,
        JoystickHolderRegistry = 1u << 4
    };
    static constexpr unsigned PhysicsRegistries = TriggerVolumeRegistry | ColliderRegistry;

    // Creation order across the program run: the serial the next new object gets.
    std::uint64_t takeObjectSerial() { return nextObjectSerial_++; }
    // A new object, not yet in any component registry.
    void addObject(SceneObject& object);
    // Out of every registry once it is marked removed (SceneObject::removed).
    void removeObject(SceneObject& object);
    // Keeps a removed subtree alive until the next compaction.
    void keepUntilCompacted(std::shared_ptr<SceneObject> root) { removedObjects_.push_back(std::move(root)); }
    // Gives the script its serial (creation order across the program run).
    void addScript(ScriptBase& script);
    void removeScript(ScriptBase& script);

    // Puts the object in or out of each component registry as its shown flag and components say.
    void updateComponents(SceneObject& object);
    // Puts the script in or out of each phase registry as its active and started flags and its
    // class's hooks say.
    void updateScript(ScriptBase& script);

    // Changes whenever an object is created, renamed or removed or its components change: what
    // was gathered from the objects at another value may be out of date.
    std::uint64_t version() const { return version_; }
    void noteObjectsChanged() { ++version_; }

    // Every live object in creation order, by slot (a removed one's slot holds null).
    const OrderedRegistry<SceneObject>& objects() const { return objects_; }
    // Every live object in creation order.
    void forEachObject(const std::function<void(SceneObject&)>& visit) const;
    // The first script on a shown object, in creation order, that `matches`; null when none.
    ScriptBase* firstScriptWhere(bool (*matches)(const ScriptBase&)) const;

    // Scripts active and not yet started; active, started and overriding each-frame / the
    // inverse-kinematics hook.
    OrderedRegistry<ScriptBase>& pendingStarts() { return pendingStarts_; }
    OrderedRegistry<ScriptBase>& eachFrameScripts() { return eachFrameScripts_; }
    OrderedRegistry<ScriptBase>& inverseKinematicsScripts() { return inverseKinematicsScripts_; }
    // Shown objects with a joystick / a path mover or navigation agent / a trigger volume / a
    // collider; every live object with a joystick, shown or not.
    OrderedRegistry<SceneObject>& joysticks() { return joysticks_; }
    OrderedRegistry<SceneObject>& movers() { return movers_; }
    const OrderedRegistry<SceneObject>& triggerVolumes() const { return triggerVolumes_; }
    const OrderedRegistry<SceneObject>& colliders() const { return colliders_; }
    OrderedRegistry<SceneObject>& joystickHolders() { return joystickHolders_; }

    // Drops the entries of removed members and frees the removed objects; never during a walk.
    void compact();

private:
    std::uint64_t nextObjectSerial_ = 1;
    std::uint64_t nextScriptSerial_ = 1;
    std::uint64_t version_ = 0;
    OrderedRegistry<SceneObject> objects_;
    OrderedRegistry<ScriptBase> scripts_;
    OrderedRegistry<ScriptBase> pendingStarts_;
    OrderedRegistry<ScriptBase> eachFrameScripts_;
    OrderedRegistry<ScriptBase> inverseKinematicsScripts_;
    OrderedRegistry<SceneObject> joysticks_;
    OrderedRegistry<SceneObject> joystickHolders_;
    OrderedRegistry<SceneObject> movers_;
    OrderedRegistry<SceneObject> triggerVolumes_;
    OrderedRegistry<SceneObject> colliders_;
    std::vector<std::shared_ptr<SceneObject>> removedObjects_;
};

}  // namespace velquora
