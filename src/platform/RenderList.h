#pragma once
// What a front end draws of the 3D view, taken from the platform's components in one pass over
// the objects: each drawn object's model or box, its world pose, what its pose needs and the
// props it carries, and the active camera with its view kept clear of walls; and where its HUD
// starts. Plain data: it holds no raw pointer into the world (the HUD's entry points are
// null-safe references), so it stays valid however the world changes after. A front end keeps
// one list and fills it again each frame, so that a frame like the one before allocates nothing.

#include "platform/Components.h"
#include "platform/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velquora {

class Engine;

// The colours of boxes that have none of their own: walls, and objects with only a size.
inline constexpr Color WallColor{0.93f, 0.91f, 0.87f, 1};
inline constexpr Color SizedBoxColor{0.6f, 0.42f, 0.25f, 1};

// An animator's flags in name order, as the animator keeps them.
using AnimatorFlags = std::vector<std::pair<std::string, bool>>;
// Whether `flags` holds `name` set; an unset flag reads false.
bool flagSet(const AnimatorFlags& flags, std::string_view name);

// One shown object to draw: a model of the front end's library, or a box when `model` is empty.
struct RenderItem {
    std::string model{};
    // A number that stays the same for the same object (taken from its name): it chooses
    // among a model's looks, so that each passenger keeps one.
    unsigned look = 0;
    // World pose; for a box, its centre, turn and size in world units.
    Vec3 position{};
    Quat rotation{};
    Vec3 scale = Vec3::one();
    Color color{1, 1, 1, 1};  // a box's colour
    // The object's trigger volume, for a model laid over its footprint; none without one.
    std::optional<Shape> volume{};
    // Of the nearest object at or above it with an animator (none: `animated` false): the
    // animator's flags, whether a path mover or walking agent is moving it, and the poses its
    // shown props hold (Renderer::holds).
    bool animated = false;
    AnimatorFlags flags{};
    bool moving = false;
    bool carries = false;
    bool phones = false;
    // The models on its prop slots, in slot order (Renderer::propsFrom), and the main texture
    // of its first material (a board's picture); empty when none.
    std::vector<std::string> props{};
    std::string picture{};

    friend bool operator==(const RenderItem&, const RenderItem&) = default;
};

// The camera the view is drawn from: world pose and the authored lens (degrees, for a screen
// at least as wide as it is tall).
struct RenderCamera {
    Vec3 position{};
    Quat rotation{};
    float verticalFieldOfView = 60;

    friend bool operator==(const RenderCamera&, const RenderCamera&) = default;
};

// Whether a HUD draws the object as a widget: it carries a text, image, button, joystick,
// minimap or presentation.
bool carriesWidget(const SceneObject& object);
bool hasShownChild(const SceneObject& object);
// The object's children in the order a HUD lays them out: the loose ones (with no shown widget
// child) first, then the panels, which lie on top; each group in child order.
std::vector<std::shared_ptr<SceneObject>> inLayoutOrder(const SceneObject& parent);

// Where a HUD's layout starts: a topmost shown widget object (no object above it carries a
// widget or a disabled canvas), and the opacity the canvas groups above it give it.
struct HudEntry {
    ObjectRef object;
    float alpha = 1;  // the product of the canvas group alphas above it, each clamped to 0..1

    friend bool operator==(const HudEntry&, const HudEntry&) = default;
};

struct RenderList {
    // In the creation order of their objects.
    std::vector<RenderItem> items;
    // The active camera (ActiveCamera.h) as a player sees through it; none when none is active.
    std::optional<RenderCamera> camera;
    // Seconds of game time, for what moves with time.
    double gameTime = 0;
    // Where the task points are (shown, enabled trigger volumes on objects without an
    // animator: the doors that open for the avatar animate), for a map: their volumes' centres.
    std::vector<Vec3> taskPoints;
    // The HUD's entry points in its layout order: the scenes in load order, each scene's roots
    // in order, each parent's children in layout order (inLayoutOrder). What lies outside their
    // subtrees is no HUD's business.
    std::vector<HudEntry> hudEntries;

    friend bool operator==(const RenderList&, const RenderList&) = default;
};

// This frame's render list, filled into `into` over what it held: its items' strings and its
// vectors keep their storage, so an unchanged world allocates nothing. Objects on `wallLayers`
// with an enabled box collider and no model are drawn as boxes of their colliders, and a follow
// camera keeps its view clear of them.
void extractRenderList(const Engine& engine, LayerMask wallLayers, RenderList& into);
// The same into a new list.
RenderList extractRenderList(const Engine& engine, LayerMask wallLayers);

// The view a player sees through `camera`: one that follows an object (Camera::follows) and
// whose view of its pivot a wall or a `clearanceMask` layer would block, or that stands on or
// near a wall's surface, comes in toward the pivot until it is a little clear of every wall.
// The scripts' own camera pose is left as it is.
RenderCamera clearView(const Engine& engine, RenderCamera camera, const Camera& component, LayerMask wallLayers);

}  // namespace velquora
