#pragma once
// A model: meshes in its own space (metres; standing on y = 0, facing +z), each hung on a joint
// that a pose turns. Static models have everything on the root joint.

#include "app/render/MeshBuilder.h"
#include "platform/Components.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace velquora {

// The joints of a character; every other model uses Root only.
enum class Joint {
    Root,
    Body,
    Head,
    LeftArm,
    RightArm,
    LeftThigh,
    RightThigh,
    LeftShin,
    RightShin,
    LeftForearm,
    RightForearm
};
inline constexpr int JointCount = 11;

// The joint a joint hangs from (Root hangs from nothing).
constexpr Joint parentJoint(Joint joint) {
    switch (joint) {
        case Joint::Root:
        case Joint::Body:
        case Joint::LeftThigh:
        case Joint::RightThigh:
            return Joint::Root;
        case Joint::Head:
        case Joint::LeftArm:
        case Joint::RightArm:
            return Joint::Body;
        case Joint::LeftShin:
            return Joint::LeftThigh;
        case Joint::RightShin:
            return Joint::RightThigh;
        case Joint::LeftForearm:
            return Joint::LeftArm;
        case Joint::RightForearm:
            return Joint::RightArm;
    }
    return Joint::Root;
}

struct ModelPart {
    Joint joint = Joint::Root;
    MeshData mesh;
};

// How the renderer places and draws a model.
enum class ModelFit {
    Pose,         // at the object's pose (position, rotation, scale)
    VolumeFloor,  // a floor marker: its unit square (x, z in −0.5..0.5) stretched over the
                  // footprint of the object's trigger volume, on the floor
};

// A one-sided quad of a model's surface that nothing can be seen through: from `corner` along
// `u` and `v` (model space), solid seen from the side cross(u, v) points to.
struct Occluder {
    glm::vec3 corner, u, v;
};

struct Model {
    std::vector<ModelPart> parts;
    // Quads its own faces wholly cover (floors, ceilings): a renderer need not draw what lies
    // behind them.
    std::vector<Occluder> occluders;
    // Where each joint turns, in model space (characters only).
    std::array<glm::vec3, JointCount> pivots{};
    bool character = false;
    // Characters and props on the floor get a soft round shadow of this radius; 0: none.
    float shadowRadius = 0;
    ModelFit fit = ModelFit::Pose;
    // Drawn unlit and see-through (markers, glows), after the solid models.
    bool glow = false;
    // Markers bob and turn with time.
    bool animated = false;
    // The surroundings (halls, hulls, the apron): drawn after everything in front of them.
    bool scenery = false;
    // Turns about the vertical to face the camera (a picture board).
    bool facesCamera = false;
    // Where the props it carries stand, in model space and slot order (a tray's dishes); props
    // beyond the last slot are not drawn.
    std::vector<glm::mat4> propSlots;
    // Where the model its picture names (ModelLibrary::pictureModel) stands, in model space: it
    // sways about its own vertical there, `pictureScale` times its size.
    std::optional<glm::mat4> pictureSlot;
    float pictureScale = 1;
    // A door leaf: moved by `opensBy` (model space) while its object's animator has the flag
    // "openDoor" set, and drawn closed otherwise.
    bool door = false;
    glm::vec3 opensBy{};
};

// What each named model looks like: the shells hand one to the renderer. The renderer asks
// for each model once and keeps it.
class ModelLibrary {
public:
    virtual ~ModelLibrary() = default;
    // The model of that name; a model with no parts when the name is unknown.
    virtual Model build(std::string_view name) const = 0;
    // The name of the model an object authored with model `name` shows in look `variant` (any
    // number): `name` itself unless the model comes in several looks.
    virtual std::string_view look(std::string_view name, unsigned variant) const { (void)variant; return name; }
    // The model a picture (a material's main texture) shows on a model with a picture slot;
    // empty when none.
    virtual std::string_view pictureModel(std::string_view picture) const { (void)picture; return {}; }
    // The layers whose objects are walls: drawn as boxes of their colliders, and kept clear of
    // by a follow camera's view.
    virtual LayerMask wallLayers() const { return 0; }
};

}  // namespace velquora
