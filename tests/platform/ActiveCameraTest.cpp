/*
 * Checks how the active camera is chosen, by taking candidates away or adding them one at a time
 * and asking again after each change. No step is run in between, so each answer must come from the
 * current state of the objects.
 */
#include "platform/ActiveCamera.h"

#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

// The play camera, two cut-away cameras of equal priority, and a camera that is never a
// candidate: its component is disabled.
struct Stage {
    SceneObject* play = nullptr;
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;
    SceneObject* disabled = nullptr;
};

TEST(ActiveCamera, HighestPriorityAmongEnabledShownCamerasTiesToTheLastCreated) {
    Stage stage;
    auto engine = testing::launchScene([&](Scene& scene) {
        stage.play = &scene.create("Play");
        stage.play->add(Camera{});
        SceneObject& set = scene.create("Set");
        // Placed under a parent so that it can be hidden through the parent alone, with its own
        // flag untouched.
        stage.first = &set.addChild("First");
        stage.first->add(Camera{.priority = Camera::CutAwayPriority});
        stage.second = &scene.create("Second");
        stage.second->add(Camera{.priority = Camera::CutAwayPriority});
        stage.disabled = &scene.create("Disabled");
        stage.disabled->add(Camera{.enabled = false, .priority = 5});
        scene.create("NamedLikeACamera_ButWithoutOne");
    });
    EXPECT_EQ(activeCamera(*engine), stage.second) << "the later of two equal priorities";
    stage.second->setActive(false);
    EXPECT_EQ(activeCamera(*engine), stage.first);
    stage.first->parent()->setActive(false);
    EXPECT_EQ(activeCamera(*engine), stage.play) << "a camera under a hidden parent is not shown";
    // Both cut-away cameras are hidden by now, so priority 5 only has the play camera to beat.
    stage.disabled->component<Camera>()->enabled = true;
    EXPECT_EQ(activeCamera(*engine), stage.disabled);
    stage.disabled->component<Camera>()->enabled = false;
    stage.play->setActive(false);
    // With no candidate left the result is null, which callers must expect.
    EXPECT_EQ(activeCamera(*engine), nullptr);
}

}  // namespace
}  // namespace velquora
