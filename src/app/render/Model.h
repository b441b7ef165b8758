#pragma once
// A model: meshes in its own space (metres; standing on y = 0, facing +z), each hung on a joint
// that a pose turns. Static models have everything on the root joint.

#include "app/render/MeshBuilder.h"

#include <array>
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

struct Model {
    std::vector<ModelPart> parts;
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
    // A door leaf: moved by `opensBy` (model space) while its object's animator has the flag
    // "openDoor" set, and drawn closed otherwise.
    bool door = false;
    glm::vec3 opensBy{};
};

// The model of solid shapes a player does not see (the blocks that keep the avatar out of the
// seat rows): it has no parts, so its objects are not drawn at all.
inline constexpr std::string_view UnseenModel = "unseen";

// The model of that name; a model with no parts when the name is unknown.
Model buildModel(std::string_view name);
// The names buildModel knows, for tests and for checking authored content.
const std::vector<std::string_view>& modelNames();

// The top of the tray the avatar carries, in the avatar's space: raised on the right hand at
// head height, where the follow camera sees the dishes over the shoulder.
inline constexpr glm::vec3 HeldTrayTop{0.3f, 1.6f, 0.42f};

// Passengers come in several looks: the model name of look `variant` (any number; wrapped).
std::string_view passengerLook(unsigned variant);
// The dish model of a dish named as the galley's menu names it ("Tea", …); empty when none.
std::string_view dishModel(std::string_view dishName);

}  // namespace velquora
