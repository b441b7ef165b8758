/*
 * Implements the nodes of the scene tree and the weak handles that refer to them. A change to a
 * node's local transform or parent marks world poses stale down its subtree; the next read
 * recomputes them through the parent chain, and setters that take world values convert them to
 * local ones first. Changes of activity, parent or components are passed on to the engine, its
 * object registry or its physics world. An ObjectRef resolves its target on each use and, when
 * that is gone, does nothing or gives a neutral value. Copying an ObjectRef while a RemapScope is
 * alive redirects it to the mapped object.
 */
#include "platform/SceneObject.h"

#include "platform/Engine.h"

#include <algorithm>

namespace velquora {

// --- SceneObject ---

SceneObject::SceneObject(Engine& engine, Scene& scene, std::string name, std::uint64_t serial)
    : engine_(&engine), scene_(&scene), serial_(serial), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setName(std::string name) {
    name_ = std::move(name);
    engine_->registry_.noteObjectsChanged();
}

// Active flags are already folded into shown(), so the walk upward looks only for canvases. A node
// without a canvas hides nothing, and the object's own canvas counts too.
bool SceneObject::visibleToPlayer() const {
    if (!shown()) return false;
    for (const SceneObject* node = this; node; node = node->parent_)
        if (const auto& canvas = std::get<std::optional<Canvas>>(node->components_); canvas && !canvas->enabled)
            return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active || removed_) return;
    activeSelf_ = active;
    engine_->updateShown(*this);
    engine_->refreshSubtree(*this);
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= children_.size()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

// Looks at direct children only; when several share the name, the first in child order wins.
SceneObject* SceneObject::childNamed(const std::string& name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

SceneObject& SceneObject::addChild(std::string name) {
    auto child = engine_->newObject(*scene_, std::move(name));
    // Set before updateShown, since whether the child is shown depends on its ancestors. No
    // worldMoved call is needed: a new object starts with a stale pose.
    child->parent_ = this;
    children_.push_back(child);
    engine_->updateShown(*child);
    engine_->refreshSubtree(*child);
    return *child;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    // Asking for the current parent is a no-op, so it does not move the object to the end of the
    // child list.
    if (removed_ || parent == parent_) return;
    // The walk starts at the new parent itself, so an object is also refused as its own parent.
    for (const SceneObject* node = parent; node; node = node->parent_)
        if (node == this) return;  // would make a cycle
    if (parent && parent->removed_) return;

    // Both are copied out before parent_ changes, because afterwards the same calls would answer
    // for the new parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    // The sibling list holds an owning pointer; this one keeps the object alive between the erase
    // and the push into its new list.
    std::shared_ptr<SceneObject> self = shared_from_this();
    auto& oldSiblings = parent_ ? parent_->children_ : scene_->roots_;
    // Relies on an object that is not removed being listed under its parent, or in its scene's
    // roots when it has none: erasing end() would be undefined.
    oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), self));

    parent_ = parent;
    // Needed even when the local values stay the same, since the setters below mark nothing stale
    // if the bits they store do not change.
    worldMoved();
    if (parent) {
        scene_ = parent->scene_;
        parent->children_.push_back(self);
    } else {
        scene_->roots_.push_back(self);
    }
    // Only position and rotation are kept. The local scale stays, so an object of local scale 1
    // moved from a parent of scale 1 to one of scale 2 ends with world scale 2.
    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
    }
    engine_->updateShown(*this);
    engine_->refreshSubtree(*this);
}

std::string SceneObject::path() const {
    std::string joined;
    return pathInto(joined);
}

std::string& SceneObject::pathInto(std::string& joined) const {
    // Sized once, then filled from the end: at most one allocation however deep the object is.
    std::size_t size = name_.size();
    // The extra 1 is the separator after each ancestor's name: Root/Arm/Hand needs 4 + (3 + 1) +
    // (4 + 1) = 13.
    for (const SceneObject* node = parent_; node; node = node->parent_) size += node->name_.size() + 1;
    // Filling with '/' puts the separators in place already; the loop below writes only the names.
    joined.assign(size, '/');
    // For Root/Arm/Hand, Hand goes in at 9, Arm at 5 and Root at 0, each step skipping one
    // separator.
    for (const SceneObject* node = this; node; node = node->parent_) {
        size -= node->name_.size();
        joined.replace(size, node->name_.size(), node->name_);
        // At the scene root size is already 0, and decrementing it would wrap around.
        if (size > 0) --size;
    }
    return joined;
}

Euler SceneObject::eulerAngles() const {
    const Quat rotation = world().rotation;
    // Keyed on the rotation rather than on pose changes, so an object that moves without turning
    // keeps its angles. The flag is needed because the initial eulerOf_ could match a real
    // rotation before anything was converted.
    if (!eulerKnown_ || !sameBits(rotation, eulerOf_)) {
        eulerKnown_ = true;
        eulerOf_ = rotation;
        euler_ = rotation.toEuler();
    }
    return euler_;
}

void SceneObject::updateWorld() const {
    if (!parent_) {
        world_ = {localPosition_, localRotation_, localScale_};
    } else {
        // Recurses upward through world() until it meets a pose that is not stale, or the root.
        // With an unrotated parent at (10, 0, 0) of scale 2, a local position of (1, 0, 0) gives
        // (12, 0, 0).
        const WorldPose& parent = parent_->world();
        // Normalizing at each level keeps rounding errors from building up down a deep chain.
        world_ = {parent.position + parent.rotation * velquora::scale(parent.scale, localPosition_),
                  (parent.rotation * localRotation_).normalized(), velquora::scale(parent.scale, localScale_)};
    }
    worldStale_ = false;
}

void SceneObject::worldMoved() {
    // Repeated moves with no read in between count once: three setLocalPosition calls on a fresh
    // pose raise poseChanges_ by 1 and reach the physics world at most once.
    if (worldStale_) return;
    worldStale_ = true;
    ++poseChanges_;
    physicsChanged();
    for (const auto& child : children_) child->worldMoved();
}

namespace {

// Setting a transform to the value it holds, bit for bit, leaves the world poses as they are.
template <class T>
bool replaced(T& held, T value) {
    if (sameBits(held, value)) return false;
    held = value;
    return true;
}

}  // namespace

void SceneObject::setLocalPosition(Vec3 position) {
    if (replaced(localPosition_, position)) worldMoved();
}

void SceneObject::setLocalRotation(Quat rotation) {
    if (!replaced(localRotationAsGiven_, rotation)) return;  // normalized, it gives what it gave
    // Different inputs can normalize to the same rotation, such as a quaternion and its double;
    // the poses then stay valid.
    if (replaced(localRotation_, rotation.normalized())) worldMoved();
}

void SceneObject::setLocalScale(Vec3 scale) {
    if (replaced(localScale_, scale)) worldMoved();
}

// Undoes updateWorld's steps in reverse: subtract the parent's position, turn back, divide by its
// scale. Under an unrotated parent at (10, 0, 0) of scale 2, asking for (12, 0, 0) stores (1, 0,
// 0).
void SceneObject::setPosition(Vec3 position) {
    if (!parent_) {
        setLocalPosition(position);
        return;
    }
    const WorldPose& parent = parent_->world();
    const Vec3 local = parent.rotation.inverse() * (position - parent.position);
    // On an axis where the parent's scale is 0, every local value lands on the same world point,
    // so 0 is stored instead of an infinity or NaN.
    auto divide = [](float value, float by) { return by != 0 ? value / by : 0.0f; };
    setLocalPosition({divide(local.x, parent.scale.x), divide(local.y, parent.scale.y), divide(local.z, parent.scale.z)});
}

void SceneObject::setRotation(Quat rotation) {
    // World rotation is parent * local, so local is inverse(parent) * world: 120 degrees wanted
    // under a parent turned 90 about the same axis stores 30.
    setLocalRotation(parent_ ? parent_->rotation().inverse() * rotation : rotation);
}

ScriptBase* SceneObject::scriptAt(std::size_t index) const {
    return index < scripts_.size() ? scripts_[index].get() : nullptr;
}

void SceneObject::attachScript(std::unique_ptr<ScriptBase> script) {
    ScriptBase& attached = *script;
    attached.object_ = this;
    // The size before the push is the new script's position. Owner and index are both set before
    // the engine is handed the script, and ScriptRef finds scripts by this index.
    attached.index_ = scripts_.size();
    scripts_.push_back(std::move(script));
    engine_->registerScript(*this, attached);
}

void SceneObject::componentsChanged() {
    engine_->registry_.noteObjectsChanged();
    // Comes before physicsChanged, which decides by registries_ whether the physics world needs
    // telling.
    engine_->registry_.updateComponents(*this);
    physicsChanged();  // a component replaced in place leaves the registries as they were
}

void SceneObject::physicsChanged() const {
    if (registries_ & ObjectRegistry::PhysicsRegistries) engine_->physics_.noteChanged(*this);
}

// --- ObjectRef ---

namespace {
// Null when no RemapScope is alive on this thread; a scope on one thread does not affect copies
// made on another.
thread_local const RemapScope::Map* activeRemap = nullptr;
}

// Keeps the address of the map, which must outlive the scope. Scopes nest: the inner map replaces
// the outer one until its destructor puts the outer back.
RemapScope::RemapScope(const Map& map) : previous_(activeRemap) { activeRemap = &map; }
RemapScope::~RemapScope() { activeRemap = previous_; }

void RemapScope::apply(ObjectRef& reference) {
    if (!activeRemap) return;
    if (auto object = reference.target_.lock()) {
        auto found = activeRemap->find(object.get());
        // A target not in the map, such as an object outside the copied subtree, keeps its
        // original reference.
        if (found != activeRemap->end()) {
            reference.target_ = found->second;
            // The raw pointer must change together with the weak one, since get() tests target_
            // but returns object_.
            reference.object_ = found->second.lock().get();
        }
    }
}

// The object must already be owned by a shared_ptr; otherwise weak_from_this is empty and the
// reference reads as missing.
ObjectRef::ObjectRef(SceneObject& object) : target_(object.weak_from_this()), object_(&object) {}

SceneObject* ObjectRef::get() const {
    // The expiry test must come first, as object_ dangles once the object is freed. The second
    // test covers an object that is removed but still owned somewhere. A default reference has an
    // empty target_, which counts as expired.
    return !target_.expired() && !object_->removed() ? object_ : nullptr;
}

// Script's clone() copy-constructs the script, so its ObjectRef members pass through here and are
// redirected without the script listing them.
ObjectRef::ObjectRef(const ObjectRef& other) : target_(other.target_), object_(other.object_) { RemapScope::apply(*this); }

ObjectRef& ObjectRef::operator=(const ObjectRef& other) {
    target_ = other.target_;
    object_ = other.object_;
    RemapScope::apply(*this);
    return *this;
}

std::string ObjectRef::name() const {
    auto* object = get();
    return object ? object->name() : std::string();
}
void ObjectRef::setName(const std::string& name) const {
    if (auto* object = get()) object->setName(name);
}
std::string ObjectRef::tag() const {
    auto* object = get();
    return object ? object->tag() : std::string();
}
bool ObjectRef::compareTag(const std::string& tag) const {
    auto* object = get();
    // A missing object matches no tag, not even an empty one, although tag() returns an empty
    // string for it.
    return object && object->tag() == tag;
}
int ObjectRef::layer() const {
    auto* object = get();
    return object ? object->layer() : 0;
}
bool ObjectRef::shown() const {
    auto* object = get();
    return object && object->shown();
}
bool ObjectRef::visibleToPlayer() const {
    auto* object = get();
    return object && object->visibleToPlayer();
}
bool ObjectRef::activeSelf() const {
    auto* object = get();
    return object && object->activeSelf();
}
void ObjectRef::setActive(bool active) const {
    if (auto* object = get()) object->setActive(active);
}
ObjectRef ObjectRef::parent() const {
    auto* object = get();
    return object && object->parent() ? ObjectRef(*object->parent()) : ObjectRef();
}
void ObjectRef::setParent(const ObjectRef& parent, bool keepWorldPose) const {
    // A missing parent reference resolves to null, so the object moves to its scene's root rather
    // than staying where it is.
    if (auto* object = get()) object->setParent(parent.get(), keepWorldPose);
}
int ObjectRef::childCount() const {
    auto* object = get();
    return object ? static_cast<int>(object->children().size()) : 0;
}
ObjectRef ObjectRef::child(int index) const {
    auto* object = get();
    auto* found = object ? object->child(index) : nullptr;
    return found ? ObjectRef(*found) : ObjectRef();
}
ObjectRef ObjectRef::childNamed(const std::string& name) const {
    auto* object = get();
    auto* found = object ? object->childNamed(name) : nullptr;
    return found ? ObjectRef(*found) : ObjectRef();
}
void ObjectRef::destroy() const {
    if (auto* object = get()) object->engine().destroy(*object);
}

Vec3 ObjectRef::position() const {
    auto* object = get();
    return object ? object->position() : Vec3{};
}
void ObjectRef::setPosition(Vec3 position) const {
    if (auto* object = get()) object->setPosition(position);
}
Quat ObjectRef::rotation() const {
    auto* object = get();
    return object ? object->rotation() : Quat{};
}
void ObjectRef::setRotation(Quat rotation) const {
    if (auto* object = get()) object->setRotation(rotation);
}
Euler ObjectRef::eulerAngles() const {
    const auto* object = get();
    return object ? object->eulerAngles() : Quat{}.toEuler();
}
void ObjectRef::setEulerAngles(Euler angles) const { setRotation(Quat::fromEuler(angles)); }
Vec3 ObjectRef::localPosition() const {
    auto* object = get();
    return object ? object->localPosition() : Vec3{};
}
void ObjectRef::setLocalPosition(Vec3 position) const {
    if (auto* object = get()) object->setLocalPosition(position);
}
Quat ObjectRef::localRotation() const {
    auto* object = get();
    return object ? object->localRotation() : Quat{};
}
void ObjectRef::setLocalRotation(Quat rotation) const {
    if (auto* object = get()) object->setLocalRotation(rotation);
}
Vec3 ObjectRef::localScale() const {
    auto* object = get();
    return object ? object->localScale() : Vec3{};
}
void ObjectRef::setLocalScale(Vec3 scale) const {
    if (auto* object = get()) object->setLocalScale(scale);
}
Vec3 ObjectRef::forward() const {
    auto* object = get();
    return object ? object->rotation() * Vec3::forward() : Vec3{};
}
Vec3 ObjectRef::right() const {
    auto* object = get();
    return object ? object->rotation() * Vec3::right() : Vec3{};
}
Vec3 ObjectRef::up() const {
    auto* object = get();
    return object ? object->rotation() * Vec3::up() : Vec3{};
}
void ObjectRef::translate(Vec3 offset, Space space) const {
    // A Self offset is turned by the object's rotation but not scaled; a World offset is added as
    // it stands.
    if (auto* object = get())
        object->setPosition(object->position() + (space == Space::Self ? object->rotation() * offset : offset));
}
void ObjectRef::rotate(Euler angles, Space space) const {
    auto* object = get();
    if (!object) return;
    const Quat turn = Quat::fromEuler(angles);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    object->setRotation(space == Space::Self ? object->rotation() * turn : turn * object->rotation());
}
void ObjectRef::rotateAround(Vec3 point, Vec3 axis, float degrees) const {
    auto* object = get();
    if (!object) return;
    const Quat turn = Quat::angleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same amount, so it keeps the
    // same side towards the point. Half a turn about the up axis through the origin takes (1, 0,
    // 0) to (-1, 0, 0).
    object->setPosition(point + turn * (object->position() - point));
    object->setRotation(turn * object->rotation());
}
void ObjectRef::lookAt(Vec3 point) const {
    auto* object = get();
    if (!object) return;
    const Vec3 direction = point - object->position();
    // A point at the object's own position gives no direction to face, so the rotation is left
    // alone.
    if (direction.length() > 1e-6f) object->setRotation(Quat::lookRotation(direction, Vec3::up()));
}

// These accessors do not check that the object or component exists; the reference is handed on as
// it is, even when missing.
TextRef ObjectRef::text() const { return TextRef(*this); }
ImageRef ObjectRef::image() const { return ImageRef(*this); }
RendererRef ObjectRef::renderer() const { return RendererRef(*this); }
CanvasGroupRef ObjectRef::canvasGroup() const { return CanvasGroupRef(*this); }
CanvasRef ObjectRef::canvas() const { return CanvasRef(*this); }
ButtonRef ObjectRef::button() const { return ButtonRef(*this); }
AudioSourceRef ObjectRef::audioSource() const { return AudioSourceRef(*this); }
AnimatorRef ObjectRef::animator() const { return AnimatorRef(*this); }
TriggerVolumeRef ObjectRef::triggerVolume() const { return TriggerVolumeRef(*this); }
ColliderRef ObjectRef::collider() const { return ColliderRef(*this); }
PathMoverRef ObjectRef::pathMover() const { return PathMoverRef(*this); }
NavAgentRef ObjectRef::navAgent() const { return NavAgentRef(*this); }
MinimapRef ObjectRef::minimap() const { return MinimapRef(*this); }
JoystickRef ObjectRef::joystick() const { return JoystickRef(*this); }
TerrainRef ObjectRef::terrain() const { return TerrainRef(*this); }

}  // namespace velquora
