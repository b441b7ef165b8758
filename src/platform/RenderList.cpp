#include "platform/RenderList.h"

#include "platform/ActiveCamera.h"
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace velquora {

namespace {

// A follow camera keeps this far off a wall's surface.
constexpr float WallClearance = 0.25f;

bool contains(const WallBox& box, Vec3 point) {
    return point.x > box.low.x && point.x < box.high.x && point.y > box.low.y && point.y < box.high.y &&
           point.z > box.low.z && point.z < box.high.z;
}

// Distance along the unit `direction` from `origin` at which the ray enters `box`, when it does
// within `length`; none when it misses or starts inside.
std::optional<float> segmentEntry(const WallBox& box, Vec3 origin, Vec3 direction, float length) {
    float enter = 0, leave = length;
    const float from[3] = {origin.x, origin.y, origin.z}, along[3] = {direction.x, direction.y, direction.z};
    const float low[3] = {box.low.x, box.low.y, box.low.z}, high[3] = {box.high.x, box.high.y, box.high.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(along[axis]) < 1e-7f) {
            if (from[axis] <= low[axis] || from[axis] >= high[axis]) return std::nullopt;
            continue;
        }
        float t0 = (low[axis] - from[axis]) / along[axis], t1 = (high[axis] - from[axis]) / along[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter >= leave) return std::nullopt;
    }
    if (enter <= 0) return std::nullopt;
    return enter;
}

// The wall an object makes on `layers`: its enabled box collider, shown.
std::optional<WallBox> wallBoxOf(const SceneObject& object, LayerMask layers) {
    const Collider* collider = object.component<Collider>();
    if (!collider || !collider->enabled || collider->shape.kind != Shape::Kind::Box || !object.shown() ||
        object.removed() || (layerBit(object.layer()) & layers) == 0)
        return std::nullopt;
    const Vec3 center = object.position() + collider->shape.center;
    return WallBox{center - collider->shape.halfExtents, center + collider->shape.halfExtents};
}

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

// The opacity the canvas groups above `object` give it, when it is a HUD entry point: no object
// above it carries a widget or a disabled canvas. Multiplied from the root down, as the HUD would.
std::optional<float> entryAlpha(const SceneObject& object) {
    std::vector<const SceneObject*> above;
    for (const SceneObject* at = object.parent(); at; at = at->parent()) {
        const Canvas* canvas = at->component<Canvas>();
        if (carriesWidget(*at) || (canvas && !canvas->enabled)) return std::nullopt;
        above.push_back(at);
    }
    float alpha = 1;
    for (auto at = above.rbegin(); at != above.rend(); ++at)
        if (const CanvasGroup* group = (*at)->component<CanvasGroup>()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    return alpha;
}

// Where a HUD's layout meets `object`, outermost first: its scene among the loaded scenes, its
// root among the scene's roots, then each object on the way down among its parent's children
// in layout order (`orders` keeps those of the parents met). None when its scene is not loaded.
using LayoutKey = std::vector<std::size_t>;
std::optional<LayoutKey> layoutKey(const Engine& engine, const SceneObject& object,
                                   std::map<const SceneObject*, std::vector<std::shared_ptr<SceneObject>>>& orders) {
    LayoutKey key;
    const auto place = [&](const auto& siblings, const auto& member) {
        const auto found =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& sibling) { return &*sibling == &member; });
        key.push_back(static_cast<std::size_t>(found - siblings.begin()));
        return found != siblings.end();
    };
    const SceneObject* at = &object;
    for (; at->parent(); at = at->parent()) {
        auto [order, fresh] = orders.try_emplace(at->parent());
        if (fresh) order->second = inLayoutOrder(*at->parent());
        if (!place(order->second, *at)) return std::nullopt;
    }
    if (!place(at->scene().roots(), *at) || !place(engine.scenes(), at->scene())) return std::nullopt;
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

bool carriesWidget(const SceneObject& object) {
    return object.component<Text>() || object.component<Image>() || object.component<Button>() ||
           object.component<VirtualJoystick>() || object.component<Minimap>() || object.component<Presentation>();
}

bool hasShownChild(const SceneObject& object) {
    return std::any_of(object.children().begin(), object.children().end(),
                       [](const auto& child) { return child->shown(); });
}

std::vector<std::shared_ptr<SceneObject>> inLayoutOrder(const SceneObject& parent) {
    std::vector<std::shared_ptr<SceneObject>> children = parent.children();
    // (A child that holds no widget, a camera, say, does not make a panel of a title.)
    std::stable_partition(children.begin(), children.end(), [](const std::shared_ptr<SceneObject>& child) {
        return std::none_of(
            child->children().begin(), child->children().end(),
            [](const std::shared_ptr<SceneObject>& inner) { return inner->shown() && carriesWidget(*inner); });
    });
    return children;
}

std::vector<WallBox> wallBoxes(const Engine& engine, LayerMask layers) {
    std::vector<WallBox> walls;
    engine.forEachObject([&](SceneObject& object) {
        if (const std::optional<WallBox> wall = wallBoxOf(object, layers)) walls.push_back(*wall);
    });
    return walls;
}

RenderCamera clearView(const Engine& engine, RenderCamera camera, const Camera& component, LayerMask wallLayers) {
    return clearView(wallBoxes(engine, component.clearanceMask | wallLayers), camera, component);
}

RenderCamera clearView(std::span<const WallBox> walls, RenderCamera camera, const Camera& component) {
    const SceneObject* followed = component.follows.get();
    if (!followed) return camera;
    const Vec3 pivot = followed->position() + Vec3::up() * component.pivotHeight;
    const Vec3 offset = camera.position - pivot;
    const float reach = offset.length();
    if (reach < 1e-3f) return camera;
    const Vec3 direction = offset / reach;
    // The camera keeps clear of every wall's surface, not only of the one its ray meets: each
    // wall counts grown by the clearance (a wall the pivot stands that close to, as it is).
    float free = reach;
    for (const WallBox& wall : walls) {
        const WallBox grown{wall.low - Vec3::one() * WallClearance, wall.high + Vec3::one() * WallClearance};
        const WallBox& counted = contains(grown, pivot) ? wall : grown;
        if (const std::optional<float> entry = segmentEntry(counted, pivot, direction, free)) free = *entry;
    }
    if (free < reach) {
        camera.position = pivot + direction * free;
        if (component.turnsToPivot) camera.rotation = Quat::lookRotation(pivot - camera.position);
    }
    return camera;
}

RenderList extractRenderList(const Engine& engine, LayerMask wallLayers) {
    RenderList list;
    list.gameTime = engine.gameTime();
    CameraChoice cameras;
    std::vector<std::pair<LayoutKey, HudEntry>> hudEntries;
    std::map<const SceneObject*, std::vector<std::shared_ptr<SceneObject>>> layoutOrders;
    // The boxes of every layer: which of them the camera keeps clear of is known once it is chosen.
    std::vector<std::pair<LayerMask, WallBox>> boxes;
    engine.forEachObject([&](SceneObject& live) {
        cameras.consider(live);
        const SceneObject& object = live;  // reading its volume or collider tells the physics world nothing
        if (!object.shown()) return;
        if (carriesWidget(object))
            if (const std::optional<float> alpha = entryAlpha(object))
                if (std::optional<LayoutKey> key = layoutKey(engine, object, layoutOrders))
                    hudEntries.push_back({std::move(*key), {live, *alpha}});
        if (const std::optional<WallBox> box = wallBoxOf(object, ~LayerMask{0}))
            boxes.emplace_back(layerBit(object.layer()), *box);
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
    std::sort(hudEntries.begin(), hudEntries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, entry] : hudEntries) list.hudEntries.push_back(std::move(entry));
    if (const SceneObject* chosen = cameras.chosen()) {
        const Camera& camera = *chosen->component<Camera>();
        std::vector<WallBox> walls;
        for (const auto& [layer, box] : boxes)
            if (layer & (wallLayers | camera.clearanceMask)) walls.push_back(box);
        list.camera = clearView(walls, {chosen->position(), chosen->rotation(), camera.verticalFieldOfView}, camera);
    }
    return list;
}

}  // namespace velquora
