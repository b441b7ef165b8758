#pragma once
// Components that scene objects carry, as plain definition structs, and the null-safe
// references through which scripts reach them.

#include "platform/Math.h"
#include "platform/ObjectRef.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velquora {

// Assets are known by name; an empty name is "none".
using AudioClip = std::string;
using Sprite = std::string;
using Texture = std::string;

// Layer masks: bit n selects layer n (0 to 31).
using LayerMask = unsigned;
constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// --- User-interface widgets (data only; a front end renders them) ---

// A widget's place on the screen, for a front end that draws it (the headless runner ignores
// it): its centre lies `offset` pixels (y up) from `anchor`, a point of the screen given as
// fractions from its bottom left (0, 0) to its top right (1, 1); `offset` and `size` are in the
// pixels of a reference screen (see Presentation). A zero size leaves the place to the front
// end's automatic layout.
struct ScreenRect {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset{};
    Vec2 size{};
    bool placed() const { return size.x > 0 && size.y > 0; }
};

struct Text {
    std::string content{};
    bool bestFit = false;  // size the text to fit its box
};

struct Image {
    bool enabled = true;
    float fillAmount = 1;  // 0..1; the widget clamps what it is given
    Sprite sprite{};
    Color color{};
};

struct Material {
    Texture mainTexture{};
};

struct Renderer {
    std::vector<Material> materials{};
    // How a front end that draws the scene shows the object: the model of that name in its
    // library, placed at the object's pose; else a box of `size` (world units) centred on it,
    // none when zero, and a colour, its role's when unset.
    std::string model{};
    Vec3 size{};
    std::optional<Color> color{};
    // The model also carries, on its prop slots in order, the props (Prop) of this object's
    // shown children: the dishes on a held tray are the dish buttons in the tray's panel.
    ObjectRef propsFrom{};
    // While this object is shown, the nearest animated object at or above it holds this pose
    // (it carries a tray, it holds a phone to the ear).
    enum class Hold { None, Carry, Phone };
    Hold holds = Hold::None;
};

// The model an object shows on the prop slots of a model that carries its parent's props
// (Renderer::propsFrom); a front end's concern, ignored headless.
struct Prop {
    std::string model{};
};

struct CanvasGroup {
    float alpha = 1;  // group opacity, 0..1
};

struct Canvas {
    bool enabled = true;
};

// How a front end presents a widget object to the player, authored in content beside the
// scene's builder (the headless runner ignores it). `caption` is a button's label, or a panel's
// title with its message on the lines after the first; "{name}" in it stands for the content of
// the text widget of the object `name` in the same scene. `icon` names an icon ("sound" shows the
// state of the nearest audio source above it). The places are for a landscape and a portrait
// screen, in the pixels of a 1280 × 720 and a 720 × 1560 screen, scaled to the real one; an
// unplaced widget is laid out automatically. With `columns` set, the children that carry
// widgets fill the place as a grid of that many columns (`portraitColumns` on a portrait screen,
// when set), in child order, whatever their own places (copies made at run time land in a slot);
// `slots` keeps the grid's cells the size they have with that many children, however few are
// shown (a page of a paged grid).
// `listed`: the shown sibling texts so marked are set one under the other, in child order, in the
// first one's place, on one backdrop that grows from the place's anchored edge.
// `shownWith`: the widget is drawn only while the object of that name in the same scene is shown;
// `hiddenWith`: only while that object is not shown.
// `backKey`: the button stands for the platform's back key: a press is the back key's, and it
// calls no operation of its own (a screen whose only way out is the back key).
struct Presentation {
    enum class Style {
        Standard,  // buttons, texts, images; a panel as a card
        Screen,    // a canvas drawn as a whole-screen backdrop under its title
        Title,     // the caption alone, as a title, over what lies behind
        Bubble,    // a panel drawn as a speech bubble
        Undrawn,   // the object's own widgets are not drawn (its children are)
        Question,  // a card that asks before anything else: it dims the screen and holds its presses
    };
    std::string caption{};
    std::string icon{};
    ScreenRect landscape{};
    ScreenRect portrait{};
    int columns = 0;
    int portraitColumns = 0;
    int slots = 0;
    Style style = Style::Standard;
    bool listed = false;
    std::string shownWith{};
    std::string hiddenWith{};
    bool backKey = false;
};

struct Button {
    bool enabled = true;
    bool interactable = true;
    // Run in order on each click. Captured references are redirected when the button is copied.
    std::vector<std::function<void()>> onClick;
};

// --- Audio and animation ---

struct AudioSource {
    AudioClip clip{};
    bool loop = false;
    float volume = 1;  // 0..1; the source clamps what it is given
    // One-shot plays are recorded: the count and the last one's clip, scale and loudness (its
    // scale times the source's volume, so a muted source plays silent one-shots). Each is also
    // handed to the engine's sound service.
    int oneShotCount = 0;
    AudioClip lastOneShotClip{};
    float lastOneShotVolumeScale = 0;
    float lastOneShotLoudness = 0;
};

enum class IkGoal { LeftHand, RightHand };

struct IkTarget {
    Vec3 position{};
    Quat rotation{};
    float positionWeight = 0;
    float rotationWeight = 0;
};

struct Animator {
    bool enabled = true;
    std::map<std::string, bool> flags{};  // an unset flag reads false
    std::string lastPlayedState{};
    int playCount = 0;
    IkTarget leftHand{};
    IkTarget rightHand{};
    Vec3 lookAtPosition{};
    float lookAtWeight = 0;
};

// --- Cameras ---

// A view of the scene for a front end that draws it, from its object's pose. The view is
// chosen by activeCamera (ActiveCamera.h): the highest priority among the enabled cameras on
// shown objects, ties to the last created.
struct Camera {
    bool enabled = true;
    float verticalFieldOfView = 60;  // degrees, for a screen at least as wide as it is tall
    int priority = PlayPriority;
    // What a front end needs of a camera that follows an object: the view keeps clear of walls
    // and of the `clearanceMask` layers between the camera and its pivot, `pivotHeight` above
    // `follows`. No object followed: the view stays where the scripts put it. Written by the
    // follow camera's script.
    ObjectRef follows{};
    float pivotHeight = 0;
    LayerMask clearanceMask = 0;
    // A view brought in from a wall turns to face the pivot: for a shot that aims at a figure's
    // feet from afar, which from close by would leave her out of the picture.
    bool turnsToPivot = false;

    // The play camera, and the cameras that take the view from it while shown (cut scenes,
    // tours, endings).
    static constexpr int PlayPriority = 0;
    static constexpr int CutAwayPriority = 1;
};

// --- Physics ---

// A box (axis-aligned in world space) or a sphere, centred at the object's world position
// plus `center`.
struct Shape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 center{};
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    float radius = 0.5f;

    static Shape box(Vec3 size, Vec3 center = {}) { return {Kind::Box, center, size * 0.5f, 0}; }
    static Shape sphere(float radius, Vec3 center = {}) { return {Kind::Sphere, center, {}, radius}; }

    friend bool operator==(const Shape&, const Shape&) = default;
};

struct TriggerVolume {
    Shape shape{};
    bool enabled = true;
};

struct Collider {
    Shape shape{};
    bool enabled = true;
};

// --- Movement ---

// Walks its object through `waypoints` (world positions) at `speed` units per second of
// scaled time while enabled, facing the way it walks; it stops at the last one.
struct PathMover {
    std::vector<Vec3> waypoints;
    float speed = 1;
    bool enabled = true;
    std::size_t nextWaypoint = 0;
};

// Walks its object to `destination` in a straight line while enabled.
struct NavAgent {
    float speed = 3.5f;
    bool enabled = true;
    std::optional<Vec3> destination;
};

struct Minimap {
    ObjectRef target{};  // the tracked transform
};

// An on-screen stick. While held and its input flag set, it moves `target` along its own
// forward axis by the vertical axis × forwardSpeed (held by the colliders on `walls`) and turns
// it by the horizontal axis × turnSpeed (both per second of scaled time), and publishes a move
// event each frame; on release it publishes a move-end event. Position, zone radius, touch size and dead zone are
// screen pixels, kept for the front end.
struct VirtualJoystick {
    std::string name{};
    ObjectRef target{};
    bool inputEnabled = true;
    Vec2 position{150, 120};
    float zoneRadius = 90;
    float touchSize = 40;
    float deadZone = 30;
    float forwardSpeed = 2.3f;  // units per second at full vertical axis
    float turnSpeed = 90;       // degrees per second at full horizontal axis
    // Colliders on these layers hold the moved target, a body of `bodyRadius` around its
    // position on the floor: it slides along them instead of entering them.
    LayerMask walls = 0;
    float bodyRadius = 0.3f;
    // Set by the input driver.
    bool held = false;
    Vec2 axes{};
    // Whether move events went out since the last press, so release sends move-end once.
    bool moving = false;
};

// --- Terrain ---

// Width × height cells, each with one weight per layer, stored [i][j][layer] with i over the
// width.
struct SplatMap {
    int width = 0;
    int height = 0;
    int layers = 0;
    std::vector<float> weights{};

    static SplatMap filled(int width, int height, int layers, float weight = 0);
    float& at(int i, int j, int layer) { return weights[index(i, j, layer)]; }
    float at(int i, int j, int layer) const { return weights[index(i, j, layer)]; }
    bool valid() const;

private:
    std::size_t index(int i, int j, int layer) const {
        return (static_cast<std::size_t>(i) * height + j) * layers + layer;
    }
};

struct Terrain {
    SplatMap splatMap{};
};

// --- References to components ---

template <class C>
class ComponentRef {
public:
    ComponentRef() = default;
    explicit ComponentRef(ObjectRef object) : object_(std::move(object)) {}

    // The component, or null when the object or its component is missing.
    C* get() const;
    explicit operator bool() const { return peek() != nullptr; }
    // The scene object that carries the component, or null.
    ObjectRef object() const { return peek() ? object_ : ObjectRef{}; }

protected:
    // A member's value, or the neutral `fallback` when the component is missing.
    template <class M>
    M read(M C::*member, M fallback = M()) const {
        const C* component = peek();
        return component ? component->*member : fallback;
    }
    // Sets a member; nothing happens when the component is missing.
    template <class M, class V>
    void write(M C::*member, V&& value) const {
        if (C* component = get()) component->*member = std::forward<V>(value);
    }

    ObjectRef object_{};

private:
    // The component for reading only: the physics world hears nothing of it.
    const C* peek() const;
};

class TextRef : public ComponentRef<Text> {
public:
    using ComponentRef::ComponentRef;
    std::string text() const;
    void setText(const std::string& text) const;
    void append(const std::string& text) const;
    bool bestFit() const;
    void setBestFit(bool on) const;
};

class ImageRef : public ComponentRef<Image> {
public:
    using ComponentRef::ComponentRef;
    bool enabled() const;
    void setEnabled(bool on) const;
    float fillAmount() const;
    void setFillAmount(float amount) const;  // clamped to 0..1
    Sprite sprite() const;
    void setSprite(const Sprite& sprite) const;
    Color color() const;
    void setColor(Color color) const;
    void setAlpha(float alpha) const;  // red, green and blue stay
};

class RendererRef : public ComponentRef<Renderer> {
public:
    using ComponentRef::ComponentRef;
    // The main texture of material `index`; "none" (empty) when there is no such material.
    Texture mainTexture(std::size_t index = 0) const;
    void setMainTexture(const Texture& texture, std::size_t index = 0) const;
};

class CanvasGroupRef : public ComponentRef<CanvasGroup> {
public:
    using ComponentRef::ComponentRef;
    float alpha() const;
    void setAlpha(float alpha) const;
};

class CanvasRef : public ComponentRef<Canvas> {
public:
    using ComponentRef::ComponentRef;
    bool enabled() const;
    void setEnabled(bool on) const;
};

class ButtonRef : public ComponentRef<Button> {
public:
    using ComponentRef::ComponentRef;
    bool enabled() const;
    void setEnabled(bool on) const;
    bool interactable() const;
    void setInteractable(bool on) const;
};

class AudioSourceRef : public ComponentRef<AudioSource> {
public:
    using ComponentRef::ComponentRef;
    void playOneShot(const AudioClip& clip, float volumeScale) const;
    float volume() const;
    void setVolume(float volume) const;  // clamped to 0..1
    AudioClip clip() const;
    bool loop() const;
    int oneShotCount() const;
    // The last one-shot's volume scale times the source's volume at the time; 0 before any.
    float lastOneShotLoudness() const;
};

class AnimatorRef : public ComponentRef<Animator> {
public:
    using ComponentRef::ComponentRef;
    bool getBool(const std::string& flag) const;
    void setBool(const std::string& flag, bool value) const;
    void play(const std::string& state) const;
    bool enabled() const;
    void setEnabled(bool on) const;
    void setIkPosition(IkGoal goal, Vec3 position) const;
    void setIkRotation(IkGoal goal, Quat rotation) const;
    void setIkPositionWeight(IkGoal goal, float weight) const;
    void setIkRotationWeight(IkGoal goal, float weight) const;
    void setLookAtPosition(Vec3 position) const;
    void setLookAtWeight(float weight) const;
};

class TriggerVolumeRef : public ComponentRef<TriggerVolume> {
public:
    using ComponentRef::ComponentRef;
    bool enabled() const;
    void setEnabled(bool on) const;
};

class ColliderRef : public ComponentRef<Collider> {
public:
    using ComponentRef::ComponentRef;
    bool enabled() const;
    void setEnabled(bool on) const;
};

class PathMoverRef : public ComponentRef<PathMover> {
public:
    using ComponentRef::ComponentRef;
    bool enabled() const;
    void setEnabled(bool on) const;
    // Removes the mover from its object at once; the object stays where it is.
    void destroy() const;
};

class NavAgentRef : public ComponentRef<NavAgent> {
public:
    using ComponentRef::ComponentRef;
    bool enabled() const;
    void setEnabled(bool on) const;
    void setDestination(Vec3 destination) const;
    std::optional<Vec3> destination() const;
};

class MinimapRef : public ComponentRef<Minimap> {
public:
    using ComponentRef::ComponentRef;
    ObjectRef target() const;
    void setTarget(const ObjectRef& target) const;
};

class JoystickRef : public ComponentRef<VirtualJoystick> {
public:
    using ComponentRef::ComponentRef;
    std::string name() const;
    ObjectRef target() const;
    void setTarget(const ObjectRef& target) const;
    bool inputEnabled() const;
    void setInputEnabled(bool on) const;
    void setPosition(Vec2 position) const;
    void setZoneRadius(float radius) const;
    void setTouchSize(float size) const;
    void setDeadZone(float size) const;
    float forwardSpeed() const;
    void setForwardSpeed(float speed) const;
};

class TerrainRef : public ComponentRef<Terrain> {
public:
    using ComponentRef::ComponentRef;
    // A copy of the whole splat map; empty when the terrain is missing.
    SplatMap splatMap() const;
    // Replaces the whole splat map; a map of another size than the terrain's is ignored.
    void setSplatMap(const SplatMap& map) const;
};

}  // namespace velquora
