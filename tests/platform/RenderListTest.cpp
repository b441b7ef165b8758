/*
 * Builds small scenes in a test engine and checks what extractRenderList makes of them: the items
 * to draw, the camera and the HUD entries. Stage is the scene most of the tests share; they change
 * its objects through the pointers it keeps, or by name, and extract again to see the effect. The
 * layer mask passed to the extraction decides which walls hold the camera back. One test also
 * refills an old list after a row of changes and compares it with a new one.
 */
#include "platform/RenderList.h"

#include "platform/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace velquora {
namespace {

// A layer's index, not a mask: layerBit turns it into the bit the extraction takes. Nothing here
// is put on layer Walls + 1.
constexpr int Walls = 8;

// Gives the first item with that model, or null. The pointer leads into list.items, so it must not
// outlive the list. Boxes have an empty model and cannot be told apart this way; the tests reach
// them by index.
const RenderItem* itemOf(const RenderList& list, std::string_view model) {
    const auto found =
        std::find_if(list.items.begin(), list.items.end(), [&](const RenderItem& item) { return item.model == model; });
    return found == list.items.end() ? nullptr : &*found;
}

SceneObject& named(const Engine& engine, std::string_view name) {
    SceneObject* found = nullptr;
    engine.forEachObject([&](SceneObject& object) {
        if (!found && object.name() == name) found = &object;
    });
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// A walking avatar carrying a tray (its dishes laid in a panel) with its phone put away, a
// hidden seat, a wall, a sized crate, a floor marker, a picture board and a follow camera.
struct Stage {
    // Both pointers must stay declared before engine. Members are initialised in order and
    // engine's initialiser runs the lambda that sets them, so if they came later their own nullptr
    // would overwrite what it stored.
    SceneObject* avatar = nullptr;
    SceneObject* camera = nullptr;
    std::unique_ptr<Engine> engine = testing::launchScene([this](Scene& scene) {
        // The panel only supplies the tray's props and is not drawn itself. Slot has no Prop and
        // so adds nothing, while the inactive Pizza still counts.
        SceneObject& panel = scene.create("Panel");
        panel.addChild("Tea").add(Prop{.model = "tea"});
        panel.addChild("Slot");
        SceneObject& pizza = panel.addChild("Pizza");
        pizza.add(Prop{.model = "pizza"});
        pizza.setActive(false);

        avatar = &scene.create("Avatar");
        avatar->setPosition({1, 0, 2});
        avatar->setRotation(Quat::fromEuler(0, 90, 0));
        // The Animator sits on the avatar but the Renderer on its child Model, so the figure's
        // flags have to be found on its parent.
        avatar->add(Animator{.flags = {{"walk", true}}});
        avatar->addChild("Model").add(Renderer{.model = "attendant0"});
        avatar->addChild("Tray").add(
            Renderer{.model = "heldTray", .propsFrom = ObjectRef(panel), .holds = Renderer::Hold::Carry});
        SceneObject& phone = avatar->addChild("Phone");
        phone.add(Renderer{.model = "handPhone", .holds = Renderer::Hold::Phone});
        phone.setActive(false);

        SceneObject& seat = scene.create("Seat");
        seat.add(Renderer{.model = "seat"});
        seat.setActive(false);
        SceneObject& wall = scene.create("Wall");
        wall.setLayer(Walls);
        wall.setPosition({0, 1.5f, 4});
        // The box is centred on the object: at z = 4 and 0.2 thick, its faces lie at z = 3.9 and
        // 4.1. The camera test relies on the nearer one.
        wall.add(Collider{.shape = Shape::box({6, 3, 0.2f}), .enabled = true});
        SceneObject& crate = scene.create("Crate");
        crate.setPosition({-2, 1, 0});
        // A size without a model makes the crate a box, drawn at that size.
        crate.add(Renderer{.size = {1, 2, 1}});
        SceneObject& marker = scene.create("Marker");
        marker.add(Renderer{.model = "checkpoint"});
        marker.add(TriggerVolume{.shape = Shape::box({2, 1, 3}), .enabled = true});
        scene.create("Board").add(Renderer{.materials = {Material{.mainTexture = "TeaPicture"}}, .model = "dishBoard"});

        camera = &scene.create("Camera");
        camera->setPosition({1, 1.5f, -5});
        // The pivot is the avatar's position raised by 1.5, so (1, 1.5, 2). The camera stands at
        // the same height, which keeps the ray between them level.
        camera->add(Camera{.verticalFieldOfView = 50, .follows = ObjectRef(*avatar), .pivotHeight = 1.5f});
    });
    // Extracts from the engine as it stands, without a step, so a setter called just before
    // already shows.
    RenderList list() const { return extractRenderList(*engine, layerBit(Walls)); }
};

TEST(RenderList, HoldsTheShownModelsWithTheirPosesPoseFlagsAndProps) {
    Stage stage;
    const RenderList list = stage.list();
    std::vector<std::string> models;
    for (const RenderItem& item : list.items) models.push_back(item.model);
    EXPECT_EQ(models, (std::vector<std::string>{"attendant0", "heldTray", "", "", "checkpoint", "dishBoard"}))
        << "in creation order; the hidden phone and seat are not drawn, the wall and the crate are boxes";

    const RenderItem& figure = *itemOf(list, "attendant0");
    EXPECT_EQ(figure.position, (Vec3{1, 0, 2}));
    // The heading has gone through a quaternion and back, hence the tolerance.
    EXPECT_NEAR(figure.rotation.toEuler().heading, 90, 1e-3f);
    EXPECT_TRUE(figure.animated);
    EXPECT_EQ(figure.flags, (AnimatorFlags{{"walk", true}}));
    EXPECT_TRUE(figure.carries) << "the tray is shown";
    EXPECT_FALSE(figure.phones) << "the phone is not";
    EXPECT_TRUE(figure.props.empty());
    EXPECT_EQ(itemOf(list, "heldTray")->props, (std::vector<std::string>{"tea", "pizza"}))
        << "the panel's props in child order, shown or not";

    // Wall and crate are items 2 and 3 in the order checked above.
    const RenderItem& wall = list.items[2];
    EXPECT_EQ(wall.position, (Vec3{0, 1.5f, 4}));
    EXPECT_EQ(wall.scale, (Vec3{6, 3, 0.2f}));
    EXPECT_EQ(wall.color, WallColor);
    const RenderItem& crate = list.items[3];
    EXPECT_EQ(crate.scale, (Vec3{1, 2, 1}));
    EXPECT_EQ(crate.color, SizedBoxColor);
    const RenderItem& marker = *itemOf(list, "checkpoint");
    ASSERT_TRUE(marker.volume);
    // Half of the full size the volume was given: {2, 1, 3} becomes {1, 0.5, 1.5}.
    EXPECT_EQ(marker.volume->halfExtents, (Vec3{1, 0.5f, 1.5f}));
    EXPECT_FALSE(marker.animated);
    EXPECT_EQ(itemOf(list, "dishBoard")->picture, "TeaPicture");
    EXPECT_EQ(list.taskPoints, std::vector<Vec3>{Vec3{}}) << "the marker's volume, for a map";
    EXPECT_EQ(itemOf(list, "heldTray")->look, stage.list().items[1].look) << "an object keeps its look";

    // Hiding the tray takes it and its pose away.
    stage.avatar->children()[1]->setActive(false);
    // Child 1 is the tray, as Model, Tray and Phone were added in that order. Both checks need a
    // new list, since the one above still shows the tray.
    EXPECT_FALSE(itemOf(stage.list(), "attendant0")->carries);
    EXPECT_EQ(itemOf(stage.list(), "heldTray"), nullptr);
}

TEST(RenderList, TheActiveCameraKeepsItsViewOfItsPivotClearOfWalls) {
    Stage stage;
    RenderList list = stage.list();
    ASSERT_TRUE(list.camera);
    // The ray from the pivot at z = 2 to z = -5 leads away from the wall, so nothing shortens it.
    EXPECT_EQ(list.camera->position, (Vec3{1, 1.5f, -5})) << "in the open: where the script put it";
    EXPECT_EQ(list.camera->verticalFieldOfView, 50);

    // Behind the wall: in front of its face, a little clear of it.
    stage.camera->setPosition({1, 1.5f, 8});
    list = stage.list();
    // The near face is at 4 - 0.1 = 3.9 and the camera stops 0.25 short of it, at 3.65 instead of
    // 8.
    EXPECT_NEAR(list.camera->position.z, 3.9f - 0.25f, 1e-3f);
    EXPECT_EQ(stage.camera->position(), (Vec3{1, 1.5f, 8})) << "the script's camera is left alone";
    // Beside the wall, its ray clear of it but its lens a hand's breadth from its face: it comes
    // in along its ray until it is as clear of that face.
    stage.camera->setPosition({-2, 1.5f, 3.8f});
    list = stage.list();
    EXPECT_NEAR(list.camera->position.z, 3.9f - 0.25f, 1e-3f);
    // From the pivot the ray runs 3 along x and 1.8 along z. Stopping at z = 3.65 uses 1.65 of the
    // 1.8, so x comes to 1 - 2.75 = -1.75.
    EXPECT_NEAR(list.camera->position.x, 1 - 3 * (1.65f / 1.8f), 1e-3f);
    // Back behind the wall, where the camera would be pulled in to 3.65 if the wall still counted
    // in the next two checks.
    stage.camera->setPosition({1, 1.5f, 8});
    // Walls of other layers do not count; nor does anything for a camera that follows nothing.
    EXPECT_EQ(extractRenderList(*stage.engine, layerBit(Walls + 1)).camera->position, (Vec3{1, 1.5f, 8}));
    stage.camera->component<Camera>()->follows = nullptr;
    EXPECT_EQ(stage.list().camera->position, (Vec3{1, 1.5f, 8}));

    stage.camera->setActive(false);
    EXPECT_FALSE(stage.list().camera) << "no camera shown, none in the list";
}

// A list filled again over an earlier one holds what a new list would, whatever the world did in
// between: nothing is left over from the items, flags, props, pictures, points, entries or camera
// it held. The names are long enough to be stored apart from their strings.
TEST(RenderList, FilledAgainItHoldsWhatANewListWouldHoweverTheWorldChanged) {
    Stage stage;
    Engine& engine = *stage.engine;
    SceneObject& avatar = *stage.avatar;
    // A reference into the avatar's own Animator, so the changes below act on the live component.
    std::map<std::string, bool>& flags = avatar.component<Animator>()->flags;
    SceneObject& panel = named(engine, "Panel");
    // The changes run in this order and build on each other: the tray is hidden before it is shown
    // again, and the newcomer and caption exist before they are destroyed.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a flag cleared and two more set",
         [&] {
             flags["walk"] = false;
             flags["aFlagWithAVeryLongName"] = true;
             flags["run"] = true;
         }},
        {"newcomers: a model with props, a picture and a flag, and a caption",
         [&] {
             SceneObject& newcomer = avatar.scene().create("Newcomer");
             newcomer.add(Animator{.flags = {{"sitsDownAtTheWindow", true}}});
             newcomer.add(Renderer{.materials = {Material{.mainTexture = "APictureOfAVeryLongName"}},
                                   .model = "aModelOfAVeryLongName",
                                   .propsFrom = ObjectRef(panel)});
             // The stage has no other text or button, so this caption brings the HUD entry that a
             // later change takes away.
             avatar.scene().create("Caption").add(Text{.content = "Hello"});
         }},
        {"a prop taken away and two added",
         [&] {
             // Child 0 is Tea. What remains is pizza, the long-named prop and soup, for both the
             // tray and the newcomer, which share this panel.
             engine.destroy(*panel.children()[0]);
             panel.addChild("Cake").add(Prop{.model = "aPropOfAVeryLongName"});
             panel.addChild("Soup").add(Prop{.model = "soup"});
             engine.step();
         }},
        {"the tray hidden: the items after it move up, models onto boxes",
         [&] { avatar.children()[1]->setActive(false); }},
        {"the board's picture gone and the crate given a model",
         [&] {
             named(engine, "Board").component<Renderer>()->materials.clear();
             named(engine, "Crate").component<Renderer>()->model = "crateWithAVeryLongName";
         }},
        {"the tray shown again", [&] { avatar.children()[1]->setActive(true); }},
        {"flags taken away", [&] { flags.clear(); }},
        {"objects destroyed, the caption among them",
         [&] {
             engine.destroy(named(engine, "Newcomer"));
             engine.destroy(named(engine, "Caption"));
             engine.destroy(named(engine, "Wall"));
             engine.step();
         }},
        {"the marker's volume off and no camera shown",
         [&] {
             named(engine, "Marker").component<TriggerVolume>()->enabled = false;
             // The kept list still has a camera from the round before, so a refill that wrote only
             // a shown camera would leave the old one behind.
             stage.camera->setActive(false);
         }},
    };
    // Made once and refilled in every round, so anything a refill fails to clear is carried into
    // the next comparison.
    RenderList kept = stage.list();
    for (const auto& [change, apply] : changes) {
        const RenderList before = stage.list();
        apply();
        const RenderList fresh = stage.list();
        // Without this check, a change that never reached the list would let the comparison below
        // pass while proving nothing.
        EXPECT_FALSE(fresh == before) << change << ": the change shows in the list";
        extractRenderList(engine, layerBit(Walls), kept);
        EXPECT_TRUE(kept == fresh) << change;
    }
}

// The HUD starts at the topmost shown widgets, in the order it lays them out (loose children
// before those with shown children), with the canvas groups' opacity above them; objects without
// widgets, those under a disabled canvas or hidden, and the widgets inside a widget are no entry.
TEST(RenderList, HudEntriesAreTheTopmostShownWidgetsInLayoutOrder) {
    const std::unique_ptr<Engine> engine = testing::launchScene([](Scene& scene) {
        // A hundred objects without widgets, none of which may become an entry.
        for (int i = 0; i < 50; ++i) scene.create("Crowd" + std::to_string(i)).addChild("Part");
        SceneObject& canvas = scene.create("Canvas");
        canvas.add(Canvas{});
        canvas.add(CanvasGroup{.alpha = 0.5f});
        SceneObject& holder = canvas.addChild("Holder");
        // An alpha of 2 counts as 1, so Score gets 0.5 * 1 = 0.5; unclamped it would get 1.
        holder.add(CanvasGroup{.alpha = 2});
        holder.addChild("Score").add(Text{.content = "3"});
        canvas.addChild("Title").add(Text{.content = "Hello"});
        SceneObject& panel = canvas.addChild("Panel");
        // The panel is a widget itself, so it is the entry and its button Ok is not.
        panel.add(Presentation{});
        panel.addChild("Ok").add(Button{});
        SceneObject& closed = canvas.addChild("Closed");
        closed.add(Canvas{.enabled = false});
        closed.addChild("Hidden").add(Button{});
        SceneObject& off = canvas.addChild("Off");
        off.add(Button{});
        off.setActive(false);
        SceneObject& hint = scene.create("Hint");
        hint.add(Text{.content = "Go"});
        // This group is on the widget itself, not above it, so Hint's entry keeps alpha 1 rather
        // than 0.25.
        hint.add(CanvasGroup{.alpha = 0.25f});
    });
    std::vector<std::pair<std::string, float>> entries;
    // The loop's reference to the member keeps the whole temporary list alive until the loop ends.
    for (const HudEntry& entry : extractRenderList(*engine, 0).hudEntries)
        entries.emplace_back(entry.object.name(), entry.alpha);
    // Title comes before Score although Holder was created first: Title is a loose child, while
    // Score is reached through Holder, which has a shown child.
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, float>>{
                           {"Title", 0.5f}, {"Score", 0.5f}, {"Panel", 0.5f}, {"Hint", 1}}))
        << "a group's alpha counts for what lies below it, clamped to 0..1";
}

}  // namespace
}  // namespace velquora
