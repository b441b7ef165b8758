/*
 * Keeps lists of objects and scripts keyed by serial, so that a frame's work visits only the
 * members it concerns. Membership is worked out from the present state of an object or script and
 * recorded in its own bits, so a repeated update changes nothing. The lists do not notice changes
 * themselves: updateComponents or updateScript has to run after the state they read has changed.
 */
#include "platform/ObjectRegistry.h"

#include "platform/Components.h"
#include "platform/SceneObject.h"
#include "platform/Script.h"

namespace velquora {

namespace {

// Puts `item` in or out of `registry`, noting membership in `bits`.
template <class T>
void place(OrderedRegistry<T>& registry, T& item, std::uint64_t serial, unsigned& bits, unsigned bit, bool member) {
    // Returning when the bit already agrees prevents a second insert or a needless erase. The
    // comparison with 0 matters: a set bit of value 4 would not equal a true `member`, which
    // converts to 1.
    if (member == ((bits & bit) != 0)) return;
    if (member) {
        registry.insert(serial, item);
        bits |= bit;
    } else {
        registry.erase(serial);
        bits &= ~bit;
    }
}

}  // namespace

void ObjectRegistry::addObject(SceneObject& object) {
    ++version_;
    objects_.insert(object.serial_, object);
}

// The removed flag must be set before this call, or updateComponents keeps a joystick's object
// among the holders.
void ObjectRegistry::removeObject(SceneObject& object) {
    objects_.erase(object.serial_);
    updateComponents(object);  // a hidden one too, whose shown flag did not change
}

void ObjectRegistry::addScript(ScriptBase& script) {
    // The serial is the key for every later insert and erase, so it is assigned first.
    script.serial_ = nextScriptSerial_++;
    scripts_.insert(script.serial_, script);
}

// Leaves the phase lists alone; updateScript takes a script out of those once it is inactive.
void ObjectRegistry::removeScript(ScriptBase& script) { scripts_.erase(script.serial_); }

void ObjectRegistry::updateComponents(SceneObject& object) {
    const SceneObject& read = object;  // reading a physics component must not mark it changed
    const bool shown = object.shown_;
    unsigned& bits = object.registries_;
    const std::uint64_t serial = object.serial_;
    place(joysticks_, object, serial, bits, JoystickRegistry, shown && read.component<VirtualJoystick>());
    place(movers_, object, serial, bits, MoverRegistry,
          shown && (read.component<PathMover>() || read.component<NavAgent>()));
    place(triggerVolumes_, object, serial, bits, TriggerVolumeRegistry, shown && read.component<TriggerVolume>());
    place(colliders_, object, serial, bits, ColliderRegistry, shown && read.component<Collider>());
    // Hidden joysticks stay in this list, so Locomotion can hold or release them, though it drives
    // only the shown ones.
    place(joystickHolders_, object, serial, bits, JoystickHolderRegistry,
          !object.removed_ && read.component<VirtualJoystick>());
}

void ObjectRegistry::updateScript(ScriptBase& script) {
    const unsigned hooks = script.overriddenPhaseHooks();
    // Started and unstarted exclude each other, so a script waiting for its start is in no running
    // list.
    const bool running = script.active_ && script.started_;
    unsigned& bits = script.registries_;
    const std::uint64_t serial = script.serial_;
    place(pendingStarts_, script, serial, bits, ScriptBase::PendingStart, script.active_ && !script.started_);
    place(eachFrameScripts_, script, serial, bits, ScriptBase::EachFrame,
          running && (hooks & ScriptBase::EachFrameHook));
    place(inverseKinematicsScripts_, script, serial, bits, ScriptBase::InverseKinematics,
          running && (hooks & ScriptBase::InverseKinematicsHook));
}

void ObjectRegistry::forEachObject(const std::function<void(SceneObject&)>& visit) const {
    for (std::size_t i = 0; i < objects_.slots(); ++i)
        if (SceneObject* object = objects_.at(i); object && !object->removed_) visit(*object);
}

ScriptBase* ObjectRegistry::firstScriptWhere(bool (*matches)(const ScriptBase&)) const {
    // Visibility is tested before `matches`, so the predicate sees only scripts on shown objects.
    for (std::size_t i = 0; i < scripts_.slots(); ++i)
        if (ScriptBase* script = scripts_.at(i); script && script->object_->shown() && matches(*script)) return script;
    return nullptr;
}

// The loops above address entries by slot index, so this belongs outside any walk over the lists.
void ObjectRegistry::compact() {
    objects_.compact();
    scripts_.compact();
    pendingStarts_.compact();
    eachFrameScripts_.compact();
    inverseKinematicsScripts_.compact();
    joysticks_.compact();
    joystickHolders_.compact();
    movers_.compact();
    triggerVolumes_.compact();
    colliders_.compact();
    removedObjects_.clear();
}

}  // namespace velquora
