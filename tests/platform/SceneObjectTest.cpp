/*
 * Launches small scenes and checks how objects, references and scripts behave when they are
 * destroyed, missing, copied or moved. The callback given to launchScene builds the scene and
 * stores raw pointers for the test body; once an object may be destroyed, the tests hold an
 * ObjectRef instead, which can be asked whether its object still exists. engine->step() runs one
 * frame, and several tests compare the state before and after it because destruction and script
 * starts wait for it. The transform tests check world poses against worked numbers or against a
 * fresh calculation.
 */
#include "support/TestEngine.h"
#include "support/VectorExpect.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace velquora {
namespace {

using testing::expectNear;
using testing::launchScene;

// Children keep their places until the frame ends, so code that walks them by index can destroy
// some on the way without skipping others. Here task1 stays at index 1 after the destroy calls and
// moves to 0 in step(), as the count drops from 3 to 2.
TEST(Destroy, KeepsChildIndexesUntilTheEndOfTheFrameThenLaterSiblingsMoveUp) {
    SceneObject* queue = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        queue = &scene.create("queue");
        for (const char* name : {"task0", "task1", "task2"}) queue->addChild(name);
    });
    const ObjectRef tasks(*queue);
    const ObjectRef first = tasks.child(0);
    first.destroy();
    first.destroy();  // twice is harmless
    EXPECT_EQ(tasks.child(0).name(), "task0");
    EXPECT_EQ(tasks.child(1).name(), "task1");
    tasks.child(1).show();
    engine->step();
    EXPECT_FALSE(first);
    EXPECT_EQ(tasks.childCount(), 2);
    EXPECT_EQ(tasks.child(0).name(), "task1");
    EXPECT_EQ(tasks.child(1).name(), "task2");
}

TEST(Destroy, TakesTheSubtreeAndRunsDisableAndDestroyOnce) {
    struct Counter : Script<Counter> {
        // The counts live in the test, so they can still be read once the scripts are gone. They
        // are declared before the engine and therefore also outlive it.
        int* disables = nullptr;
        int* destroys = nullptr;
        void onDisable() override { ++*disables; }
        void onDestroy() override { ++*destroys; }
    };
    int disables = 0, destroys = 0;
    SceneObject* root = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        root = &scene.create("root");
        // The list is evaluated from left to right, and its second element creates the child, so
        // both objects exist before the loop body first runs.
        for (SceneObject* object : {root, &root->addChild("child")}) {
            Counter& counter = object->addScript<Counter>();
            counter.disables = &disables;
            counter.destroys = &destroys;
        }
    });
    const ObjectRef child = ObjectRef(*root).child(0);
    ObjectRef(*root).destroy();
    // The child is now due for destruction twice, through its parent and by itself. Two scripts
    // must still give exactly two calls of each kind.
    child.destroy();
    engine->step();
    EXPECT_FALSE(child);
    EXPECT_EQ(disables, 2);
    EXPECT_EQ(destroys, 2);
}

TEST(Reference, ToADestroyedOrUnsetObjectDoesNothingAndReadsNeutral) {
    SceneObject* object = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        object = &scene.create("gone");
        object->setTag("Player");
        object->add(Text{"hello"});
        object->add(Animator{});
        object->addChild("child");
    });
    const ObjectRef gone(*object);
    gone.destroy();
    engine->step();
    // Both kinds of missing reference go through the same calls, and the writes come before the
    // reads. If they landed in some shared substitute, "x" or true would come back. The object had
    // a name, a tag and a text, so leftovers of it would show as well.
    for (const ObjectRef& missing : {gone, ObjectRef()}) {
        missing.show();
        missing.setPosition({1, 2, 3});
        missing.text().setText("x");
        missing.animator().setBool("walk", true);
        missing.destroy();
        EXPECT_FALSE(missing.shown());
        EXPECT_EQ(missing.name(), "");
        EXPECT_FALSE(missing.compareTag("Player"));
        EXPECT_EQ(missing.position(), Vec3{});
        EXPECT_EQ(missing.text().text(), "");
        EXPECT_FALSE(missing.animator().getBool("walk"));
        EXPECT_FALSE(missing.child(0));
        EXPECT_EQ(missing.childCount(), 0);
    }
}

TEST(Reference, ChildIndexOutOfRangeIsAMissingReference) {
    SceneObject* parent = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        parent = &scene.create("parent");
        parent->addChild("only");
    });
    const ObjectRef ref(*parent);
    EXPECT_TRUE(ref.child(0));
    // With a single child, 1 is the first index past the end, and -1 checks that a negative index
    // does not count from the back.
    EXPECT_FALSE(ref.child(1));
    EXPECT_FALSE(ref.child(-1));
    EXPECT_FALSE(ref.childNamed("none"));
    EXPECT_EQ(ref.childNamed("only").name(), "only");
}

// Script shared by the reference and copy tests. In the copy test `inner` points inside the copied
// subtree, `outer` outside it and `self` at the script, the three cases a copy has to tell apart.
struct Holder : Script<Holder> {
    ObjectRef inner;
    ObjectRef outer;
    ScriptRef<Holder> self;
    int value = 0;
    void bump() { ++value; }
    // Sets its value, reaches through `other`, then reads its value back.
    int setThenReach(ScriptRef<Holder> other) {
        value = 7;
        // `other` may refer to this very script, in which case the value returned is 8.
        other->bump();
        return value;
    }
    // Engine facilities a detached stand-in must leave alone.
    void reachTheEngine() {
        loadScene("Test");
        // The callback captures this, so it may be called just as long as the script exists.
        subscribe(&EngineEvents::rewardEarned, [this] { ++value; });
        prefs().setInt("key", 1);
        log("reached");
    }
};

// Each -> on a missing reference yields a new default Holder. The 5 and the bump land in two
// instances that are then dropped, so the next read gives 0 and not 6.
TEST(ScriptReference, MissingScriptActsOnAFreshDefaultInstance) {
    ScriptRef<Holder> missing;
    missing->value = 5;
    missing->bump();
    EXPECT_EQ(missing->value, 0);
    EXPECT_FALSE(missing->self);
    EXPECT_FALSE(missing->gameObject());
    EXPECT_FALSE(missing.enabled());
    missing.setEnabled(true);
    EXPECT_FALSE(missing);
}

TEST(ScriptReference, EachMissingAccessHasItsOwnInstanceForTheWholeExpression) {
    const ScriptRef<Holder> missing;
    EXPECT_EQ(missing->setThenReach(missing), 7) << "the nested access must not reset the outer one";

    Holder* live = nullptr;
    auto engine = launchScene([&](Scene& scene) { live = &scene.create("live").addScript<Holder>(); });
    EXPECT_EQ(ScriptRef<Holder>(live)->setThenReach(missing), 7);
    EXPECT_EQ(live->value, 7) << "a live script is reached itself";
}

TEST(ScriptReference, AnOperationThroughAMissingReferenceReachesNoEngine) {
    auto engine = launchScene([](Scene& scene) { scene.create("x"); });
    const std::size_t lines = engine->trace().lines().size();
    ScriptRef<Holder>()->reachTheEngine();
    engine->reportRewardEarned();  // a stand-in left subscribed would be called after its end
    engine->step();
    EXPECT_EQ(engine->trace().lines().size(), lines);
}

// References to something inside the copied subtree must point to its counterpart in the copy,
// while those leading out of it stay as they are. The original's own references must not change.
TEST(Copy, RedirectsReferencesInsideTheSubtreeAndKeepsOuterOnes) {
    SceneObject* original = nullptr;
    SceneObject* outside = nullptr;
    Holder* holder = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        outside = &scene.create("outside");
        original = &scene.create("template");
        SceneObject& part = original->addChild("part");
        holder = &original->addScript<Holder>();
        holder->inner = part;
        holder->outer = *outside;
        holder->self = *holder;
        Button button;
        ScriptRef<Holder> target = *holder;
        // This reference is hidden inside a closure, where it is no field of the button or the
        // script, yet the copied button has to reach the copied script.
        button.onClick.push_back([target] { target->bump(); });
        part.add(button);
    });
    // The last argument is the parent of the copy. It was never moved from the origin, so {5, 0,
    // 0} is the same position in the world and under the parent.
    const ObjectRef copy = engine->copy(*original, {5, 0, 0}, Quat::identity(), *outside);
    ASSERT_TRUE(copy);
    Holder* copied = copy.get()->findScript<Holder>();
    // These two stop the test on failure, because the checks below dereference the pointer and
    // mean nothing if both pointers name one script.
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, holder);
    EXPECT_EQ(copied->inner, copy.child(0));
    EXPECT_EQ(copied->outer, ObjectRef(*outside));
    EXPECT_EQ(copied->self.get(), copied);
    EXPECT_EQ(holder->inner, ObjectRef(*original).child(0)) << "the original keeps its references";
    EXPECT_EQ(copy.parent(), ObjectRef(*outside));
    expectNear(copy.position(), {5, 0, 0});

    // Clicking the copy must leave the original at 0; a callback copied without redirection would
    // have counted there.
    engine->click(copy.child(0));
    EXPECT_EQ(copied->value, 1) << "a copied button calls the copied script";
    EXPECT_EQ(holder->value, 0);
}

TEST(Copy, CopiedScriptsWakeAtOnceAndStartNextFrame) {
    struct Counted : Script<Counted> {
        // Null until the scene callback sets it after addScript, so the original must not wake
        // inside addScript. A copy takes the pointers over and must have them before it wakes,
        // which happens within copy().
        int* wakes = nullptr;
        int* starts = nullptr;
        void wake() override { ++*wakes; }
        void start() override { ++*starts; }
    };
    int wakes = 0, starts = 0;
    SceneObject* original = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        original = &scene.create("template");
        Counted& counted = original->addScript<Counted>();
        counted.wakes = &wakes;
        counted.starts = &starts;
    });
    // Brings the original to one wake and one start, so any further count comes from the copy.
    engine->step();
    ASSERT_EQ(wakes, 1);
    ASSERT_EQ(starts, 1);
    engine->copy(*original, {}, Quat::identity());
    EXPECT_EQ(wakes, 2);
    EXPECT_EQ(starts, 1);
    engine->step();
    EXPECT_EQ(starts, 2);
}

TEST(Transform, ChildFollowsItsParentsPoseAndScale) {
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        parent = &scene.create("parent");
        child = &parent->addChild("child");
    });
    // The child's offset {0, 0, 1} is scaled to {0, 0, 2}, turned to {2, 0, 0} and then added to
    // the parent's {1, 0, 0}.
    parent->setPosition({1, 0, 0});
    parent->setRotation(Quat::fromEuler(0, 90, 0));
    parent->setLocalScale({2, 2, 2});
    child->setLocalPosition({0, 0, 1});
    expectNear(child->position(), {3, 0, 0});  // forward of a parent turned 90° is +x, scaled by 2
    // The same steps backwards: {1, 0, 4} less the parent's position is {0, 0, 4}, turning back by
    // 90° gives {-4, 0, 0}, and dividing by the scale 2 gives {-2, 0, 0}.
    child->setPosition({1, 0, 4});
    expectNear(child->localPosition(), {-2, 0, 0});
    EXPECT_NEAR(child->rotation().toEuler().heading, 90, 1e-3);
}

TEST(Transform, SetParentKeepsTheWorldPoseWhenAsked) {
    SceneObject* panel = nullptr;
    SceneObject* item = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        panel = &scene.create("panel");
        panel->setPosition({10, 0, 0});
        item = &scene.create("item");
        item->setPosition({1, 1, 1});
    });
    // Keeping the world pose makes the local position {1, 1, 1} less {10, 0, 0}, that is {-9, 1,
    // 1}. The next call detaches the item without keeping the pose, so those local numbers become
    // its world position.
    ObjectRef(*item).setParent(*panel, true);
    expectNear(item->position(), {1, 1, 1});
    ObjectRef(*item).setParent({}, false);
    expectNear(item->position(), {-9, 1, 1});
    ObjectRef(*panel).setParent(*item);  // fine: the item is no longer a child of the panel
    ObjectRef(*item).setParent(*panel);  // would make a cycle: refused
    EXPECT_EQ(item->parent(), nullptr);
}

// The world pose from the local transforms up the chain, read afresh each time.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};
// Recurses to the topmost object, whose local pose is its world pose, and combines downwards:
// scale the offset, rotate it, then add the parent's position. The test compares exact floats, so
// another order of operations or a missing normalized() could round differently and fail it.
Pose poseFromChain(const SceneObject& object) {
    if (!object.parent()) return {object.localPosition(), object.localRotation(), object.localScale()};
    const Pose parent = poseFromChain(*object.parent());
    return {parent.position + parent.rotation * scale(parent.scale, object.localPosition()),
            (parent.rotation * object.localRotation()).normalized(), scale(parent.scale, object.localScale())};
}

// Reads the leaf's pose before each change so that a remembered result would exist, then requires
// the new pose. Moves, turns, scaling and new parents are tried at different heights of the chain.
TEST(Transform, AWorldPoseReadBeforeAChangeUpItsChainFollowsTheChange) {
    SceneObject *root = nullptr, *middle = nullptr, *leaf = nullptr, *other = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        root = &scene.create("root");
        middle = &root->addChild("middle");
        leaf = &middle->addChild("leaf");
        other = &scene.create("other");
    });
    leaf->setLocalPosition({0.3f, 0.1f, 1.7f});
    leaf->setLocalRotation(Quat::fromEuler(10, 20, 30));
    other->setPosition({-2, 0.5f, 4});
    other->setRotation(Quat::fromEuler(0, -35, 0));
    // The changes build on each other, so their order matters: turning `other` affects the leaf
    // only because the step before made it the middle's parent.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the root moves", [&] { root->setPosition({1, 2, 3}); }},
        {"the root turns", [&] { root->setRotation(Quat::fromEuler(0, 73, 0)); }},
        {"the middle is scaled", [&] { middle->setLocalScale({2, 0.5f, 3}); }},
        {"the middle moves locally", [&] { middle->setLocalPosition({0, 1, -1}); }},
        {"the middle turns locally", [&] { middle->setLocalRotation(Quat::fromEuler(5, 0, 15)); }},
        {"the middle moves to another parent", [&] { middle->setParent(other, false); }},
        {"the new parent turns", [&] { other->setRotation(Quat::fromEuler(0, 100, 0)); }},
        {"the leaf is placed in the world", [&] { leaf->setPosition({7, 0, 7}); }},
        {"the middle goes to the scene root", [&] { middle->setParent(nullptr, true); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        (void)leaf->position();  // read before the change
        change();
        const Pose expected = poseFromChain(*leaf);
        EXPECT_EQ(leaf->position(), expected.position);  // the same floats, not nearly
        EXPECT_EQ(leaf->rotation(), expected.rotation);
        EXPECT_EQ(leaf->lossyScale(), expected.scale);
    }
}

TEST(Transform, RotateAroundMovesOnACircleAndTurnsByTheSameAngle) {
    SceneObject* camera = nullptr;
    auto engine = launchScene([&](Scene& scene) {
        camera = &scene.create("camera");
        camera->setPosition({0, 2, -4});
    });
    const ObjectRef ref(*camera);
    // The axis runs through the origin, so the height 2 and the distance 4 from it stay the same
    // while the camera swings from −z to −x.
    ref.rotateAround({0, 0, 0}, Vec3::up(), 90);
    expectNear(ref.position(), {-4, 2, 0});  // a positive heading turns −z toward −x
    EXPECT_NEAR(ref.eulerAngles().heading, 90, 1e-3);
    // The target is level with the camera and straight along +x, so forward becomes exactly that
    // axis.
    ref.lookAt({0, 2, 0});
    expectNear(ref.forward(), {1, 0, 0});
    // Without a space argument the move follows the camera's own axes: 2 along its forward, now
    // +x, takes x from -4 to -2. With Space::World the same vector adds 2 to z.
    ref.translate({0, 0, 2});
    expectNear(ref.position(), {-2, 2, 0});
    ref.translate({0, 0, 2}, Space::World);
    expectNear(ref.position(), {-2, 2, 2});
}

}  // namespace
}  // namespace velquora
