#pragma once
// Scene objects: named nodes of a scene with an active flag, a transform, ordered children,
// components and scripts. Scripts reach them through ObjectRef; the engine and the authored
// scenes use this class directly.

#include "platform/Components.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/Script.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace velquora {

class Engine;
class Scene;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    // Created only by the engine (Scene::create, SceneObject::addChild, Engine::copy).
    SceneObject(Engine& engine, Scene& scene, std::string name, std::uint64_t serial);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& engine() const { return *engine_; }
    Scene& scene() const { return *scene_; }
    // Creation order across the program run.
    std::uint64_t serial() const { return serial_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // Active in the hierarchy: its own flag and every ancestor's are set, and it is not removed.
    // Kept up to date as flags and parents change.
    bool shown() const { return shown_; }
    // Runs wake / on-enable / on-disable and stops sequences as the change requires.
    void setActive(bool active);
    // What the player sees and can press: shown, and no canvas on it or above it disabled (a
    // disabled canvas hides what it holds although its objects stay active).
    bool visibleToPlayer() const;

    SceneObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }
    // Null when out of range.
    SceneObject* child(int index) const;
    SceneObject* childNamed(const std::string& name) const;
    // A new child, last in the child list, at the parent's origin.
    SceneObject& addChild(std::string name);
    // Moves under `parent` (the scene root when null), last in its child list.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    // Names from the scene root down, joined by '/'.
    std::string path() const;
    // The path written over `into`, whose storage it reuses; returns `into`.
    std::string& pathInto(std::string& into) const;

    // Transform. The world pose is computed from the parent chain when first read after a
    // change of this object's or an ancestor's local transform or parent, and kept until the next.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 position);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat rotation);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale);
    Vec3 position() const { return world().position; }
    void setPosition(Vec3 position);
    Quat rotation() const { return world().rotation; }
    void setRotation(Quat rotation);
    // The world rotation as Euler angles, in degrees.
    Euler eulerAngles() const;
    Vec3 lossyScale() const { return world().scale; }

    // Components: at most one of each type. Fetching a trigger volume or a collider for writing
    // tells the physics world to read it again: write through the pointer at once, never later.
    template <class C>
    C* component() {
        auto& slot = std::get<std::optional<C>>(components_);
        if constexpr (std::is_same_v<C, TriggerVolume> || std::is_same_v<C, Collider>)
            if (slot) physicsChanged();
        return slot ? &*slot : nullptr;
    }
    template <class C>
    const C* component() const {
        const auto& slot = std::get<std::optional<C>>(components_);
        return slot ? &*slot : nullptr;
    }
    template <class C>
    C& add(C component = {}) {
        C& added = std::get<std::optional<C>>(components_).emplace(std::move(component));
        componentsChanged();
        return added;
    }
    template <class C>
    void remove() {
        std::get<std::optional<C>>(components_).reset();
        componentsChanged();
    }

    // Scripts, in the order they were added. The index of a script never changes.
    template <class T, class... Args>
    T& addScript(Args&&... args) {
        auto script = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *script;
        attachScript(std::move(script));
        return added;
    }
    const std::vector<std::unique_ptr<ScriptBase>>& scripts() const { return scripts_; }
    ScriptBase* scriptAt(std::size_t index) const;
    template <class T>
    T* findScript() const {
        for (const auto& script : scripts_)
            if (auto* typed = dynamic_cast<T*>(script.get())) return typed;
        return nullptr;
    }

    bool removed() const { return removed_; }

private:
    friend class Engine;
    friend class Scene;
    friend class ObjectRegistry;
    friend class PhysicsWorld;

    struct WorldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    const WorldPose& world() const {
        if (worldStale_) updateWorld();
        return world_;
    }
    void updateWorld() const;
    // Makes the world pose of this object and its subtree stale. A stale object's descendants
    // are all stale (a pose is computed from its parent's), so the cascade stops at one.
    void worldMoved();

    void attachScript(std::unique_ptr<ScriptBase> script);
    // Keeps the engine's component registries in step with this object's components.
    void componentsChanged();
    // Tells the physics world when this object is one of its volumes or colliders.
    void physicsChanged() const;

    using Components =
        std::tuple<std::optional<Text>, std::optional<Image>, std::optional<Renderer>, std::optional<CanvasGroup>,
                   std::optional<Canvas>, std::optional<Button>, std::optional<AudioSource>, std::optional<Animator>,
                   std::optional<TriggerVolume>, std::optional<Collider>, std::optional<PathMover>,
                   std::optional<NavAgent>, std::optional<Minimap>, std::optional<VirtualJoystick>,
                   std::optional<Terrain>, std::optional<Camera>, std::optional<Presentation>, std::optional<Prop>>;

    Engine* engine_;
    Scene* scene_;
    std::uint64_t serial_;
    // Beside the serial, which the physics world reads with them.
    mutable WorldPose world_;
    mutable bool worldStale_ = true;
    // Counts the times the world pose went stale: what was computed from it at another count is
    // out of date.
    std::uint64_t poseChanges_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    Vec3 localPosition_;
    Quat localRotation_;
    Quat localRotationAsGiven_;  // before it was normalized into localRotation_
    Vec3 localScale_ = Vec3::one();
    // The Euler angles of the world rotation `eulerOf_`, kept because scripts read the angles of
    // an object that has not turned since, frame after frame.
    mutable Quat eulerOf_;
    mutable Euler euler_;
    mutable bool eulerKnown_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    Components components_;
    std::vector<std::unique_ptr<ScriptBase>> scripts_;
    bool shown_ = false;
    // The component registries the engine keeps this object in.
    unsigned registries_ = 0;
    // Whether the engine last saw this object shown; drives wake / enable / disable.
    bool wasShown_ = false;
    bool destroyPending_ = false;
    bool removed_ = false;
};

}  // namespace velquora
