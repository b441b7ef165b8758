#include "support/LevelPlay.h"

#include "levelplay/LevelTable.h"
#include "shop/gameplay.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

using namespace velquora::testing;

TEST(AvatarHelpers, TheModelIsTheRigsChildTheShopSelectedAndTheJoystickMovesThatEntry) {
    GameRun run = playLevel(3);
    const auto gm = run.gm();
    const ObjectRef rig = run.find("Character0");
    EXPECT_EQ(gm->avatarRig(), rig);
    for (int selected : {0, 1, 3}) {
        gameplay::count = selected;
        EXPECT_EQ(gm->avatarModel(), rig.child(selected));
        EXPECT_EQ(gm->avatarAnimator().object(), rig.child(selected));
        EXPECT_EQ(gm->steeredAvatar(), rig) << "every Character entry is the rig";
    }
    const ObjectRef other = run.engine->scenes().front()->create("OtherAvatar");
    gm->Character[3] = other;
    EXPECT_EQ(gm->steeredAvatar(), other);
    EXPECT_EQ(gm->avatarRig(), rig);
}

TEST(TaskQueue, ShowNextTaskShowsChildOneOfTheQueue) {
    GameRun run = playLevel(3);
    const auto gm = run.gm();
    ASSERT_EQ(gm->levelRoot(), run.find("levels3"));
    const ObjectRef queue = gm->taskQueue();
    ASSERT_EQ(queue.name(), "TaskQueue");
    // The level's own tasks make way for the three this test follows.
    for (const auto& task : queue.get()->children()) ObjectRef(*task).destroy();
    run.engine->step();
    for (const char* name : {"FirstTask", "SecondTask", "ThirdTask"}) queue.get()->addChild(name).setActive(false);

    gm->showNextTask();
    EXPECT_FALSE(queue.child(0).activeSelf());
    EXPECT_TRUE(queue.child(1).shown());
    EXPECT_FALSE(queue.child(2).activeSelf());
}

// Levels 3, 5 and 7 keep their cut-scene set at child 0 of the level root until the opening
// cut scene removes it at its hand-back; from the next frame on the queue is child 0.
TEST(TaskQueue, IsTheCutSceneSetUntilTheOpeningCutSceneRemovesIt) {
    GameRun run = playLevel(4);  // cut scene five hands back 9 s into the level
    const auto gm = run.gm();
    EXPECT_EQ(gm->taskQueue().name(), "CutSceneSet5");
    ASSERT_GT(framesUntil(
                  run, [&] { return gm->taskQueue().name() == "TaskQueue"; }, 600),
              0);
    EXPECT_EQ(run.engine->frame(), 1 + 9 * 60) << "removed at the end of the hand-back's frame";
}

TEST(TaskQueue, ALevelNumberWithoutARootHasNoQueueAndNoNextTask) {
    GameRun run = playLevel(0);
    const auto gm = run.gm();
    // The stored index is read into the levels' range; a script may still set any number.
    gm->Level = 13;
    EXPECT_EQ(gm->rules(), nullptr);
    EXPECT_FALSE(gm->levelRoot());
    EXPECT_FALSE(gm->taskQueue());
    gm->showNextTask();
}

}  // namespace
}  // namespace velquora
