#include "app/render/Pose.h"
#include "app/run/RunEngine.h"
#include "content/Dishes.h"
#include "content/models/Models.h"
#include "levelplay/ProgressKeys.h"

#include <gtest/gtest.h>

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
    for (const char* expected : {"airport", "seat", "passenger", "attendant0", "attendant3", "heldTray", "checkpoint",
                                 "orderPoint", "servePoint", "routeMarker", "finishLine", "aircraft", "showroom", "tea"})
        EXPECT_TRUE(authored.contains(expected)) << expected;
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
    EXPECT_NEAR(posed(figure, rest, Joint::RightArm, rightHand).y, rightHand.y, 0.02f) << "idle: arms hang";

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

    EXPECT_GT(posed(figure, poseFromFlags({{"phone", true}}, 0), Joint::RightArm, rightHand).y, 1.4f)
        << "the phone goes to the ear";
    EXPECT_GT(posed(figure, poseFromFlags({{"serve", true}}, 0), Joint::RightArm, rightHand).z, 0.35f)
        << "serving holds the hands out";
    // The same flags at the same time give the same pose.
    EXPECT_EQ(posed(figure, walking, Joint::LeftShin, leftFoot),
              posed(figure, poseFromFlags({{"walk", true}}, 0.15), Joint::LeftShin, leftFoot));
}

}  // namespace
}  // namespace velquora
