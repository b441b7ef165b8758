#include "platform/RenderList.h"

#include "platform/ActiveCamera.h"
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace velquora {

namespace {

// A follow camera keeps this far off a wall's surface.
constexpr float WallClearance = 0.25f;

// A wall's box in world space (colliders are axis-aligned).
struct WallBox {
    Vec3 low, high;
};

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

// The view through a camera kept clear of the walls shown to it one by one, in any order (the
// nearest wall on the way out from the pivot decides). A camera that follows nothing, or stands
// on its pivot, is left as it is.
class ViewClearance {
public:
    ViewClearance(RenderCamera camera, const Camera& component) : camera_(camera), turns_(component.turnsToPivot) {
        const SceneObject* followed = component.follows.get();
        if (!followed) return;
        pivot_ = followed->position() + Vec3::up() * component.pivotHeight;
        const Vec3 offset = camera.position - pivot_;
        const float reach = offset.length();
        if (reach < 1e-3f) return;
        direction_ = offset / reach;
        reach_ = free_ = reach;
    }

    // The camera keeps clear of every wall's surface, not only of the one its ray meets: each
    // wall counts grown by the clearance (a wall the pivot stands that close to, as it is).
    void consider(const WallBox& wall) {
        if (reach_ == 0) return;
        const WallBox grown{wall.low - Vec3::one() * WallClearance, wall.high + Vec3::one() * WallClearance};
        const WallBox& counted = contains(grown, pivot_) ? wall : grown;
        if (const std::optional<float> entry = segmentEntry(counted, pivot_, direction_, free_)) free_ = *entry;
    }

    RenderCamera view() const {
        RenderCamera camera = camera_;
        if (free_ < reach_) {
            camera.position = pivot_ + direction_ * free_;
            if (turns_) camera.rotation = Quat::lookRotation(pivot_ - camera.position);
        }
        return camera;
    }

private:
    RenderCamera camera_;
    bool turns_;
    Vec3 pivot_{}, direction_{};
    float reach_ = 0, free_ = 0;  // none while nothing is to be kept clear
};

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

// Fills a vector again from its front, assigning over the elements already there so that the
// storage they own is used again; end() drops the ones left over.
template <class T>
class Refill {
public:
    explicit Refill(std::vector<T>& into) : into_(into) {}
    T& next() {
        if (used_ == into_.size()) into_.emplace_back();
        return into_[used_++];
    }
    void end() { into_.erase(into_.begin() + static_cast<std::ptrdiff_t>(used_), into_.end()); }

private:
    std::vector<T>& into_;
    std::size_t used_ = 0;
};

// The next item of `items` with its fields at their defaults, but its strings and vectors still
// holding what they held, for the caller to assign over.
RenderItem& nextItem(Refill<RenderItem>& items) {
    RenderItem& item = items.next();
    RenderItem fresh;
    fresh.model.swap(item.model);
    fresh.flags.swap(item.flags);
    fresh.props.swap(item.props);
    fresh.picture.swap(item.picture);
    item = std::move(fresh);
    return item;
}

void fillModelItem(RenderItem& item, const SceneObject& object, const Renderer& renderer) {
    item.model = renderer.model;
    item.look = nameHash(object.name());
    item.position = object.position();
    item.rotation = object.rotation();
    item.scale = object.lossyScale();
    if (const TriggerVolume* volume = object.component<TriggerVolume>()) item.volume = volume->shape;
    Refill<std::pair<std::string, bool>> flags(item.flags);
    if (const SceneObject* owner = animatorOwner(object)) {
        item.animated = true;
        for (const auto& [name, set] : owner->component<Animator>()->flags) {
            auto& flag = flags.next();
            flag.first = name;
            flag.second = set;
        }
        item.moving = isMoving(*owner);
        item.carries = holds(*owner, Renderer::Hold::Carry);
        item.phones = holds(*owner, Renderer::Hold::Phone);
    }
    flags.end();
    // Every child counts, shown or not: the tray keeps its dishes while their panel is closed.
    Refill<std::string> props(item.props);
    if (const SceneObject* source = renderer.propsFrom.get())
        for (const auto& child : source->children())
            if (const Prop* prop = child->component<Prop>(); prop && !prop->model.empty()) props.next() = prop->model;
    props.end();
    if (renderer.materials.empty())
        item.picture.clear();
    else
        item.picture = renderer.materials.front().mainTexture;
}

void fillBoxItem(RenderItem& item, Vec3 center, Quat rotation, Vec3 size, Color color) {
    item.model.clear();
    item.flags.clear();
    item.props.clear();
    item.picture.clear();
    item.position = center;
    item.rotation = rotation;
    item.scale = size;
    item.color = color;
}

// Whether a HUD lays `child` out as a panel, on top of its loose siblings: it holds a shown widget.
// (A child that holds no widget, a camera, say, does not make a panel of a title.)
bool isPanel(const SceneObject& child) {
    return std::any_of(child.children().begin(), child.children().end(), [](const std::shared_ptr<SceneObject>& inner) {
        return inner->shown() && carriesWidget(*inner);
    });
}

// `parent`'s children in the order a HUD lays them out (inLayoutOrder), without copying them.
template <class Visit>
void forEachInLayoutOrder(const SceneObject& parent, const Visit& visit) {
    for (const std::shared_ptr<SceneObject>& child : parent.children())
        if (!isPanel(*child)) visit(child);
    for (const std::shared_ptr<SceneObject>& child : parent.children())
        if (isPanel(*child)) visit(child);
}

// The HUD's entry points at and below `object` in layout order, given the opacity the canvas
// groups above it give it: an entry point is a shown widget object with no object above it that
// carries a widget or a disabled canvas.
void addHudEntries(SceneObject& object, float alpha, std::vector<HudEntry>& entries) {
    if (!object.shown()) return;
    if (carriesWidget(object)) {
        entries.push_back({object, alpha});
        return;
    }
    if (const Canvas* canvas = object.component<Canvas>(); canvas && !canvas->enabled) return;
    if (const CanvasGroup* group = object.component<CanvasGroup>()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    forEachInLayoutOrder(object,
                         [&](const std::shared_ptr<SceneObject>& child) { addHudEntries(*child, alpha, entries); });
}

// The pass over the objects that fills the items and task points and clears the view of walls.
class ItemPass {
public:
    ItemPass(LayerMask wallLayers, RenderList& into, std::optional<ViewClearance>& clearance, LayerMask clearanceLayers)
        : wallLayers_(wallLayers),
          items_(into.items),
          taskPoints_(into.taskPoints),
          clearance_(clearance),
          clearanceLayers_(clearanceLayers) {}

    void visit(const SceneObject& object) {
        if (!object.shown()) return;
        if (clearance_)
            if (const std::optional<WallBox> wall = wallBoxOf(object, clearanceLayers_)) clearance_->consider(*wall);
        if (const TriggerVolume* volume = object.component<TriggerVolume>();
            volume && volume->enabled && !object.removed() && !object.component<Animator>())
            taskPoints_.push_back(object.position() + volume->shape.center);
        const Renderer* renderer = object.component<Renderer>();
        if (renderer && !renderer->model.empty()) {
            fillModelItem(nextItem(items_), object, *renderer);
            return;
        }
        const Collider* collider = object.component<Collider>();
        const bool wall = collider && collider->enabled && (layerBit(object.layer()) & wallLayers_) != 0 &&
                          collider->shape.kind == Shape::Kind::Box;
        if (wall)
            fillBoxItem(nextItem(items_), object.position() + collider->shape.center, Quat{},
                        collider->shape.halfExtents * 2, renderer && renderer->color ? *renderer->color : WallColor);
        else if (renderer && renderer->size.x > 0 && renderer->size.y > 0 && renderer->size.z > 0)
            fillBoxItem(nextItem(items_), object.position(), object.rotation(), renderer->size,
                        renderer->color ? *renderer->color : SizedBoxColor);
    }

    void end() { items_.end(); }

private:
    LayerMask wallLayers_;
    Refill<RenderItem> items_;
    std::vector<Vec3>& taskPoints_;
    std::optional<ViewClearance>& clearance_;
    LayerMask clearanceLayers_;
};

}  // namespace

bool flagSet(const AnimatorFlags& flags, std::string_view name) {
    return std::any_of(flags.begin(), flags.end(), [&](const auto& flag) { return flag.first == name && flag.second; });
}

bool carriesWidget(const SceneObject& object) {
    return object.component<Text>() || object.component<Image>() || object.component<Button>() ||
           object.component<VirtualJoystick>() || object.component<Minimap>() || object.component<Presentation>();
}

bool hasShownChild(const SceneObject& object) {
    return std::any_of(object.children().begin(), object.children().end(),
                       [](const auto& child) { return child->shown(); });
}

std::vector<std::shared_ptr<SceneObject>> inLayoutOrder(const SceneObject& parent) {
    std::vector<std::shared_ptr<SceneObject>> children;
    children.reserve(parent.children().size());
    forEachInLayoutOrder(parent, [&](const std::shared_ptr<SceneObject>& child) { children.push_back(child); });
    return children;
}

RenderCamera clearView(const Engine& engine, RenderCamera camera, const Camera& component, LayerMask wallLayers) {
    ViewClearance clearance(camera, component);
    const LayerMask layers = component.clearanceMask | wallLayers;
    engine.forEachObject([&](const SceneObject& object) {
        if (const std::optional<WallBox> wall = wallBoxOf(object, layers)) clearance.consider(*wall);
    });
    return clearance.view();
}

void extractRenderList(const Engine& engine, LayerMask wallLayers, RenderList& into) {
    into.gameTime = engine.gameTime();
    into.taskPoints.clear();
    into.hudEntries.clear();
    const SceneObject* chosen = activeCamera(engine);
    const Camera* lens = chosen ? chosen->component<Camera>() : nullptr;
    std::optional<ViewClearance> clearance;
    if (lens) clearance.emplace(RenderCamera{chosen->position(), chosen->rotation(), lens->verticalFieldOfView}, *lens);
    ItemPass pass(wallLayers, into, clearance, lens ? wallLayers | lens->clearanceMask : 0);
    // (Visiting through a const object: reading a volume or collider tells the physics world nothing.)
    engine.forEachObject([&pass](const SceneObject& object) { pass.visit(object); });
    pass.end();
    into.camera.reset();
    if (clearance) into.camera = clearance->view();
    // In the HUD's layout order: the scenes in load order, each scene's roots in order, each
    // parent's children in layout order.
    for (const std::unique_ptr<Scene>& scene : engine.scenes())
        for (const std::shared_ptr<SceneObject>& root : scene->roots()) addHudEntries(*root, 1, into.hudEntries);
}

RenderList extractRenderList(const Engine& engine, LayerMask wallLayers) {
    RenderList list;
    extractRenderList(engine, wallLayers, list);
    return list;
}

}  // namespace velquora
