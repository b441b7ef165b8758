#pragma once
// Null-safe weak references to scene objects.
//
// A reference never dangles: when its target is destroyed, or was never set, every operation
// through it does nothing and every query gives the neutral value (false, 0, empty text, a
// null reference).

#include "platform/Math.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace velquora {

class SceneObject;
class TextRef;
class ImageRef;
class RendererRef;
class CanvasGroupRef;
class CanvasRef;
class ButtonRef;
class AudioSourceRef;
class AnimatorRef;
class TriggerVolumeRef;
class ColliderRef;
class PathMoverRef;
class NavAgentRef;
class MinimapRef;
class JoystickRef;
class TerrainRef;

enum class Space { Self, World };

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(const std::shared_ptr<SceneObject>& object) : target_(object), object_(object.get()) {}
    ObjectRef(SceneObject& object);
    // Copies made while an object subtree is being copied point at the copy of their target
    // when the target lies inside that subtree (see RemapScope).
    ObjectRef(const ObjectRef& other);
    ObjectRef& operator=(const ObjectRef& other);
    ObjectRef(ObjectRef&&) noexcept = default;
    ObjectRef& operator=(ObjectRef&&) noexcept = default;

    // The target, or null when missing or removed. Valid until the end of the frame at most.
    SceneObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }

    // Identity and hierarchy.
    std::string name() const;
    void setName(const std::string& name) const;
    std::string tag() const;
    bool compareTag(const std::string& tag) const;
    int layer() const;
    // Shown: the object's own active flag and every ancestor's are set.
    bool shown() const;
    // Shown, and under no disabled canvas: what the player sees.
    bool visibleToPlayer() const;
    bool activeSelf() const;
    void show() const { setActive(true); }
    void hide() const { setActive(false); }
    void setActive(bool active) const;
    ObjectRef parent() const;
    // Re-parents under `parent` (the scene root when null), keeping the world pose when asked.
    void setParent(const ObjectRef& parent, bool keepWorldPose = true) const;
    int childCount() const;
    // Null when `index` is out of range.
    ObjectRef child(int index) const;
    // The first direct child with that name, or null.
    ObjectRef childNamed(const std::string& name) const;
    // Destroyed at the end of the frame (asked between frames: when the next frame begins); until
    // then it keeps its place. Twice is harmless.
    void destroy() const;

    // Transform: positions and rotations in world space unless named local.
    Vec3 position() const;
    void setPosition(Vec3 position) const;
    Quat rotation() const;
    void setRotation(Quat rotation) const;
    Euler eulerAngles() const;
    void setEulerAngles(Euler angles) const;
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 position) const;
    Quat localRotation() const;
    void setLocalRotation(Quat rotation) const;
    Vec3 localScale() const;
    void setLocalScale(Vec3 scale) const;
    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    // Moves by `offset`, measured along the object's own axes or the world's.
    void translate(Vec3 offset, Space space = Space::Self) const;
    // Turns by Euler angles (degrees), about the object's own axes or the world's.
    void rotate(Euler angles, Space space = Space::Self) const;
    // Turns about the world axis `axis` through `point` by `degrees`, moving the object with it.
    void rotateAround(Vec3 point, Vec3 axis, float degrees) const;
    // Turns the forward axis toward `point`, with world up as up.
    void lookAt(Vec3 point) const;

    // Components; a missing component gives a null component reference.
    TextRef text() const;
    ImageRef image() const;
    RendererRef renderer() const;
    CanvasGroupRef canvasGroup() const;
    CanvasRef canvas() const;
    ButtonRef button() const;
    AudioSourceRef audioSource() const;
    AnimatorRef animator() const;
    TriggerVolumeRef triggerVolume() const;
    ColliderRef collider() const;
    PathMoverRef pathMover() const;
    NavAgentRef navAgent() const;
    MinimapRef minimap() const;
    JoystickRef joystick() const;
    TerrainRef terrain() const;

private:
    friend class RemapScope;
    std::weak_ptr<SceneObject> target_;
    // The target, read only while target_ has not expired: no lock (and no atomic count) per use.
    SceneObject* object_ = nullptr;
};

// While alive, references copied on this thread whose target is a key of `map` point at the
// mapped object instead. The engine uses it to copy an object subtree.
class RemapScope {
public:
    using Map = std::unordered_map<const SceneObject*, std::weak_ptr<SceneObject>>;
    explicit RemapScope(const Map& map);
    ~RemapScope();
    RemapScope(const RemapScope&) = delete;
    RemapScope& operator=(const RemapScope&) = delete;

    static void apply(ObjectRef& reference);

private:
    const Map* previous_;
};

}  // namespace velquora
