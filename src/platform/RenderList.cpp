#include "platform/RenderList.h"

#include "platform/ActiveCamera.h"
#include "platform/Engine.h"

#include <algorithm>
#include <memory>

namespace velquora {

namespace {

// A follow camera keeps this far off a wall's surface, and at least this far from its pivot.
constexpr float WallClearance = 0.25f, MinimumReach = 0.4f;

unsigned nameHash(const std::string& name) {
    unsigned hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// The animated object a model belongs to: the object itself or its nearest ancestor with an animator.
const SceneObject* animatorOwner(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->parent())
        if (at->component<Animator>()) return at;
    return nullptr;
}

// Whether a shown child of `owner` holds it in `hold`.
bool holds(const SceneObject& owner, Renderer::Hold hold) {
    return std::any_of(owner.children().begin(), owner.children().end(),
                       [&](const std::shared_ptr<SceneObject>& child) {
                           const Renderer* renderer = child->component<Renderer>();
                           return renderer && renderer->holds == hold && child->shown();
                       });
}

// Whether a path mover or walking agent is moving the object.
bool isMoving(const SceneObject& object) {
    const PathMover* path = object.component<PathMover>();
    const NavAgent* agent = object.component<NavAgent>();
    return (path && path->enabled && path->nextWaypoint < path->waypoints.size()) ||
           (agent && agent->enabled && agent->destination && distance(*agent->destination, object.position()) > 0.05f);
}

RenderItem modelItem(const SceneObject& object, const Renderer& renderer) {
    RenderItem item{.model = renderer.model,
                    .look = nameHash(object.name()),
                    .position = object.position(),
                    .rotation = object.rotation(),
                    .scale = object.lossyScale()};
    if (const TriggerVolume* volume = object.component<TriggerVolume>()) item.volume = volume->shape;
    if (const SceneObject* owner = animatorOwner(object)) {
        item.animated = true;
        item.flags = owner->component<Animator>()->flags;
        item.moving = isMoving(*owner);
        item.carries = holds(*owner, Renderer::Hold::Carry);
        item.phones = holds(*owner, Renderer::Hold::Phone);
    }
    // Every child counts, shown or not: the tray keeps its dishes while their panel is closed.
    if (const SceneObject* source = renderer.propsFrom.get())
        for (const auto& child : source->children())
            if (const Prop* prop = child->component<Prop>(); prop && !prop->model.empty())
                item.props.push_back(prop->model);
    if (!renderer.materials.empty()) item.picture = renderer.materials.front().mainTexture;
    return item;
}

}  // namespace

RenderCamera clearView(const Engine& engine, RenderCamera camera, const Camera& component, LayerMask wallLayers) {
    const SceneObject* followed = component.follows.get();
    if (!followed) return camera;
    const Vec3 pivot = followed->position() + Vec3::up() * component.pivotHeight;
    const Vec3 offset = camera.position - pivot;
    const float reach = offset.length();
    if (reach < 1e-3f) return camera;
    const Vec3 direction = offset / reach;
    const std::optional<float> hit =
        engine.raycast(pivot, direction, reach + WallClearance, component.clearanceMask | wallLayers);
    if (hit && *hit < reach + WallClearance) {
        camera.position = pivot + direction * std::max(*hit - WallClearance, std::min(MinimumReach, reach));
        if (component.turnsToPivot) camera.rotation = Quat::lookRotation(pivot - camera.position);
    }
    return camera;
}

RenderList extractRenderList(const Engine& engine, LayerMask wallLayers) {
    RenderList list;
    list.gameTime = engine.gameTime();
    CameraChoice cameras;
    engine.forEachObject([&](SceneObject& live) {
        cameras.consider(live);
        const SceneObject& object = live;  // reading its volume or collider tells the physics world nothing
        if (!object.shown()) return;
        if (const TriggerVolume* volume = object.component<TriggerVolume>();
            volume && volume->enabled && !object.removed() && !object.component<Animator>())
            list.taskPoints.push_back(object.position() + volume->shape.center);
        const Renderer* renderer = object.component<Renderer>();
        if (renderer && !renderer->model.empty()) {
            list.items.push_back(modelItem(object, *renderer));
            return;
        }
        const Collider* collider = object.component<Collider>();
        const bool wall = collider && collider->enabled && (layerBit(object.layer()) & wallLayers) != 0 &&
                          collider->shape.kind == Shape::Kind::Box;
        if (wall)
            list.items.push_back({.position = object.position() + collider->shape.center,
                                  .scale = collider->shape.halfExtents * 2,
                                  .color = renderer && renderer->color ? *renderer->color : WallColor});
        else if (renderer && renderer->size.x > 0 && renderer->size.y > 0 && renderer->size.z > 0)
            list.items.push_back({.position = object.position(),
                                  .rotation = object.rotation(),
                                  .scale = renderer->size,
                                  .color = renderer->color ? *renderer->color : SizedBoxColor});
    });
    if (const SceneObject* chosen = cameras.chosen()) {
        const Camera& camera = *chosen->component<Camera>();
        list.camera =
            clearView(engine, {chosen->position(), chosen->rotation(), camera.verticalFieldOfView}, camera, wallLayers);
    }
    return list;
}

}  // namespace velquora
