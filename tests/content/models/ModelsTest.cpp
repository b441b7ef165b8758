#include "app/render/Pose.h"
#include "app/run/RunEngine.h"
#include "content/CabinLayout.h"
#include "content/Dishes.h"
#include "content/models/Models.h"
#include "levelplay/ProgressKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace velquora {
namespace {

std::set<std::array<std::uint8_t, 3>> coloursOf(const Model& model) {
    std::set<std::array<std::uint8_t, 3>> colours;
    for (const ModelPart& part : model.parts)
        for (const MeshVertex& vertex : part.mesh.vertices)
            colours.insert({vertex.color[0], vertex.color[1], vertex.color[2]});
    return colours;
}

TEST(Models, EveryModelHasFiniteTrianglesAndUnknownNamesHaveNone) {
    for (const std::string_view name : modelNames()) {
        const Model model = buildModel(name);
        ASSERT_EQ(model.parts.empty(), name == UnseenModel) << name;
        for (const ModelPart& part : model.parts) {
            EXPECT_EQ(part.mesh.indices.size() % 3, 0u) << name;
            for (const std::uint32_t index : part.mesh.indices) ASSERT_LT(index, part.mesh.vertices.size()) << name;
            for (const MeshVertex& vertex : part.mesh.vertices)
                ASSERT_TRUE(std::isfinite(vertex.position.x + vertex.position.y + vertex.position.z)) << name;
        }
    }
    EXPECT_TRUE(buildModel("noSuchModel").parts.empty());
    EXPECT_TRUE(buildModel("").parts.empty());
}

TEST(Models, TheFourAttendantsLookDifferentAndTheSixDishesHaveModelsOfTheirOwn) {
    std::vector<std::set<std::array<std::uint8_t, 3>>> looks;
    for (int i = 0; i < 4; ++i) {
        const Model attendant = buildModel("attendant" + std::to_string(i));
        EXPECT_TRUE(attendant.character);
        for (const auto& other : looks) EXPECT_NE(coloursOf(attendant), other) << "attendant" << i;
        looks.push_back(coloursOf(attendant));
    }
    std::set<std::string_view> dishes;
    for (const char* dish : dishes::Menu) {
        const std::string_view model = dishModel(dish);
        EXPECT_FALSE(buildModel(model).parts.empty()) << dish;
        dishes.insert(model);
    }
    EXPECT_EQ(dishes.size(), dishes::Menu.size());
    EXPECT_TRUE(dishModel("Soup").empty());
    EXPECT_EQ(passengerLook(3), passengerLook(3 + 8 * 1000));
    EXPECT_NE(passengerLook(0), passengerLook(1));
}

// What the renderer asks of the library beyond a model by its name.
TEST(Models, TheLibraryGivesLooksPicturesPropSlotsAndTheWalls) {
    const ModelLibrary& library = modelLibrary();
    EXPECT_EQ(library.look(PassengerModel, 3), passengerLook(3));
    EXPECT_EQ(library.look("seat", 3), "seat") << "a model of one look";
    EXPECT_EQ(library.pictureModel("TeaPicture"), dishModel("Tea"));
    for (const char* picture : {"Tea", "SoupPicture", "", "Picture"})
        EXPECT_TRUE(library.pictureModel(picture).empty()) << picture;
    EXPECT_NE(library.wallLayers(), 0u);
    EXPECT_EQ(library.build("heldTray").propSlots.size(), 6u) << "two rows of three dishes";
    const Model board = library.build("dishBoard");
    EXPECT_TRUE(board.facesCamera);
    EXPECT_TRUE(board.pictureSlot);
}

// Every model the scenes author is one the library builds: walk each scene, every level.
TEST(Models, EveryAuthoredModelIsInTheLibrary) {
    std::set<std::string> authored;
    const std::set<std::string_view> known(modelNames().begin(), modelNames().end());
    std::vector<std::pair<std::string, int>> runs = {
        {SceneNames::MainMenu, 0}, {SceneNames::Shop, 0}, {SceneNames::LevelSelect, 0}, {SceneNames::Loading, 0}};
    for (int level = 0; level < 10; ++level) runs.push_back({SceneNames::Level, level});
    for (const auto& [scene, quest] : runs) {
        RunOptions options;
        options.scene = scene;
        options.prefs = {{"Quest", quest}};
        std::unique_ptr<Engine> engine = createRunEngine(options);
        engine->launch(scene);
        engine->step();
        engine->forEachObject([&](SceneObject& object) {
            if (const Renderer* renderer = object.component<Renderer>(); renderer && !renderer->model.empty())
                authored.insert(renderer->model);
            if (const Prop* prop = object.component<Prop>()) authored.insert(prop->model);
        });
    }
    for (const std::string& name : authored)
        EXPECT_TRUE(name == "passenger" || known.contains(name)) << "no model named " << name;
    for (const char* expected :
         {"airport", "seat", "passenger", "attendant0", "attendant3", "heldTray", "checkpoint", "orderPoint",
          "servePoint", "routeMarker", "finishLine", "gateAircraft", "parkedAircraft", "airfield", "glassRoof", "sky",
          "showroom", "showroomDressing", "tea"})
        EXPECT_TRUE(authored.contains(expected)) << expected;
}

// Each triangle of a model as its three corners.
template <typename Visit>
void forEachTriangle(const Model& model, Visit visit) {
    for (const ModelPart& part : model.parts)
        for (std::size_t i = 0; i + 2 < part.mesh.indices.size(); i += 3)
            visit(part.mesh.vertices[part.mesh.indices[i]].position,
                  part.mesh.vertices[part.mesh.indices[i + 1]].position,
                  part.mesh.vertices[part.mesh.indices[i + 2]].position);
}

// The aircraft at the gate is the aircraft round the cabin with its side door open to the jet
// bridge (no surface left in the doorway, where the plain hull has some) and wheels standing on
// the apron a storey below the cabin floor.
TEST(Models, TheAircraftAtTheGateHasItsDoorOpenAndStandsOnTheApron) {
    using namespace layout;
    const auto inDoorway = [](const Model& model) {
        int count = 0;
        forEachTriangle(model, [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
            const glm::vec3 middle = (a + b + c) / 3.0f;
            count +=
                middle.x < -1.5f && middle.y > 0.1f && middle.y < 2.5f && middle.z > DoorZMin && middle.z < DoorZMax;
        });
        return count;
    };
    const Model hull = buildModel("aircraftAroundCabin"), atGate = buildModel("gateAircraft");
    EXPECT_GT(inDoorway(hull), 0);
    EXPECT_EQ(inDoorway(atGate), 0);
    float lowest = 0;
    forEachTriangle(atGate, [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) { lowest = std::min({lowest, a.y, b.y, c.y}); });
    EXPECT_NEAR(lowest, ApronLevel, 0.01f) << "the wheels on the apron";
}

// The sky is seen from inside: every triangle of its dome faces the middle, and it closes over
// every direction above the horizon.
TEST(Models, TheSkyDomeFacesInwardAndCoversTheSky) {
    const Model sky = buildModel("sky");
    ASSERT_FALSE(sky.parts.empty());
    Model dome;
    dome.parts.push_back(sky.parts.front());
    int outward = 0;
    float highest = 0;
    forEachTriangle(dome, [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        const glm::vec3 facing = glm::cross(b - a, c - a);
        outward += glm::length(facing) > 1e-4f && glm::dot(facing, -(a + b + c)) <= 0;
        highest = std::max({highest, a.y, b.y, c.y});
    });
    EXPECT_EQ(outward, 0);
    EXPECT_GT(highest, 200) << "it closes overhead";
}

// The side door fills the doorway when closed, and its opening moves it clear of the doorway.
TEST(Models, TheSideDoorFillsTheDoorwayClosedAndClearsItOpen) {
    using namespace layout;
    const Model door = buildModel("sideDoor");
    ASSERT_TRUE(door.door);
    float z0 = 1e9f, z1 = -1e9f, top = 0;
    forEachTriangle(door, [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        z0 = std::min({z0, a.z, b.z, c.z});
        z1 = std::max({z1, a.z, b.z, c.z});
        top = std::max({top, a.y, b.y, c.y});
    });
    // Model space: the object stands in the middle of the doorway.
    const float halfWidth = (DoorZMax - DoorZMin) / 2;
    EXPECT_LT(z0, -halfWidth + 0.05f);
    EXPECT_GT(z1, halfWidth - 0.05f);
    EXPECT_GT(top, 2);
    EXPECT_LT(z1 + door.opensBy.z, -halfWidth) << "open, it stands beside the doorway";
}

// Tea and coffee differ at a glance, from above too: the tea's white cup round its tea, the
// coffee's dark lid.
TEST(Models, TeaAndCoffeeLookDifferentFromAbove) {
    const auto topLuminance = [](const Model& model) {
        float top = -1, luminance = 0;
        for (const ModelPart& part : model.parts)
            for (const MeshVertex& v : part.mesh.vertices)
                if (v.position.y > top + 1e-4f && v.normal.y > 0.9f) {
                    top = v.position.y;
                    luminance = (0.299f * v.color[0] + 0.587f * v.color[1] + 0.114f * v.color[2]) / 255;
                }
        return luminance;
    };
    EXPECT_GT(std::abs(topLuminance(buildModel("tea")) - topLuminance(buildModel("coffee"))), 0.4f);
}

// Where a point of the rest pose goes in the pose.
glm::vec3 posed(const Model& model, const Pose& pose, Joint joint, glm::vec3 atRest) {
    return glm::vec3(jointMatrices(model, pose)[static_cast<size_t>(joint)] * glm::vec4(atRest, 1));
}

TEST(Pose, FlagsMoveTheLimbsAsAPlayerExpects) {
    const Model figure = buildModel("attendant0");
    const glm::vec3 rightHand{0.245f, 0.88f, 0}, leftFoot{-0.1f, 0.05f, 0.04f}, rightFoot{0.1f, 0.05f, 0.04f},
        hips{0, 0.92f, 0};
    const Pose rest = poseFromFlags({}, 0.3);
    EXPECT_NEAR(posed(figure, rest, Joint::RightForearm, rightHand).y, rightHand.y, 0.02f) << "idle: arms hang";

    const Pose sitting = poseFromFlags({{"sit", true}}, 0.3);
    EXPECT_LT(posed(figure, sitting, Joint::Body, hips).y, 0.7f) << "sitting lowers the hips";
    EXPECT_GT(posed(figure, sitting, Joint::LeftShin, leftFoot).z, 0.3f) << "the feet come forward";
    EXPECT_GT(posed(figure, sitting, Joint::LeftShin, leftFoot).y, -0.01f) << "and stay above the floor";

    // Walking: a quarter stride on, one foot is ahead and the other behind.
    const Pose walking = poseFromFlags({{"walk", true}}, 0.15);
    const float left = posed(figure, walking, Joint::LeftShin, leftFoot).z,
                right = posed(figure, walking, Joint::RightShin, rightFoot).z;
    EXPECT_GT(std::abs(left - right), 0.3f);
    EXPECT_LT(left * right, 0);
    const Pose running = poseFromFlags({{"run", true}, {"walk", true}}, 0.1);
    EXPECT_GT(std::abs(posed(figure, running, Joint::LeftShin, leftFoot).z), std::abs(left) * 0.9f);

    // On the phone the right hand is at the side of the head, by the ear, not above it; the elbow
    // stays outside the body.
    const Pose phoning = poseFromFlags({{"phone", true}}, 0);
    const glm::vec3 handOnPhone = posed(figure, phoning, Joint::RightForearm, rightHand);
    const glm::vec3 rightEar{0.12f, 1.6f, 0};
    EXPECT_LT(glm::distance(handOnPhone, rightEar), 0.15f) << handOnPhone.x << " " << handOnPhone.y;
    EXPECT_LT(handOnPhone.y, 1.7f) << "below the top of the head";
    EXPECT_GT(handOnPhone.x, 0.1f) << "beside the face, not in front of it";
    EXPECT_GT(posed(figure, phoning, Joint::RightArm, {0.245f, 1.14f, 0}).x, 0.25f) << "the elbow out";
    EXPECT_GT(posed(figure, poseFromFlags({{"serve", true}}, 0), Joint::RightForearm, rightHand).z, 0.35f)
        << "serving holds the hands out";
    // The same flags at the same time give the same pose.
    EXPECT_EQ(posed(figure, walking, Joint::LeftShin, leftFoot),
              posed(figure, poseFromFlags({{"walk", true}}, 0.15), Joint::LeftShin, leftFoot));
}

}  // namespace
}  // namespace velquora
