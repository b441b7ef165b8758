#include "support/LevelTimeline.h"

#include "guidance/T_Text.h"
#include "guidance/TutorialOne.h"
#include "movement/navmeshTest.h"
#include "platform/ActiveCamera.h"
#include "support/LevelPlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace velquora {
namespace {

using namespace velquora::testing;

// Level 1 before the tutorial pages: the camera tour hands over to the walkthrough at 13 s.
GameRun levelOneWithTheTour() {
    GameRun run = launchLevel(0);
    run.engine->step();
    return run;
}

// The tour shows the walkthrough at 13 s; its script starts in the next frame, with card 0.
constexpr long cardFrame(std::size_t k) { return levelFrame(13) + 1 + 120 * static_cast<long>(k); }

TEST(Walkthrough, CardKComesAtThirteenPlusTwoKSecondsAndTheNinthHidesTheSkipControl) {
    GameRun run = levelOneWithTheTour();
    const auto gm = run.gm();
    const auto walkthrough = scriptOn<TutorialOne>(gm->TutuorialOne);
    ASSERT_GE(walkthrough->Objects.size(), 9u);
    EXPECT_EQ(walkthrough->GM.get(), gm.get());
    for (std::size_t k = 0; k < walkthrough->Objects.size(); ++k) {
        const ObjectRef card = walkthrough->Objects[k];
        runToFrame(run, cardFrame(k) - 1);
        EXPECT_FALSE(card.activeSelf()) << k;
        EXPECT_EQ(gm->skiptut.activeSelf(), k >= 1 && k <= 8) << k;  // shown by the tour at 15 s
        run.engine->step();
        EXPECT_TRUE(card.shown()) << k;
        EXPECT_TRUE(k == 0 || walkthrough->Objects[k - 1].shown()) << "the cards accumulate";
        EXPECT_EQ(gm->skiptut.activeSelf(), k >= 1 && k < 8) << "hidden with the ninth card, " << k;
    }
    EXPECT_FALSE(gm->info.shown()) << "no instruction card until the walkthrough is closed";
}

TEST(Walkthrough, ClosingShowsTheStartCardAndTwoSecondsLaterRaisesTheRigOnceAndStartsOneCard) {
    GameRun run = levelOneWithTheTour();
    const auto gm = run.gm();
    const auto walkthrough = scriptOn<TutorialOne>(gm->TutuorialOne);
    const ObjectRef rig = gm->avatarRig();
    runToFrame(run, cardFrame(3) + 60);  // cards 0 to 3 shown, the skip control offered
    ASSERT_EQ(run.click("skiptut"), Engine::ClickResult::Clicked);
    const long closed = run.engine->frame();
    const std::vector<ObjectRef> cards = walkthrough->Objects;
    for (const ObjectRef& card : cards) EXPECT_FALSE(card.activeSelf());
    EXPECT_TRUE(walkthrough->LetsStart.shown());
    // A second close meanwhile hides the cards again but starts no second hand-over.
    run.engine->run(60);
    EXPECT_TRUE(walkthrough->Objects[4].shown()) << "the card sequence runs on until the hand-over";
    ASSERT_EQ(run.click("CloseTutorial"), Engine::ClickResult::Clicked);
    EXPECT_FALSE(walkthrough->Objects[4].activeSelf());

    runToFrame(run, closed + 119);
    const Vec3 before = rig.position();
    EXPECT_TRUE(gm->TutuorialOne.shown());
    EXPECT_TRUE(scriptOn<navmeshTest>(rig).enabled());
    run.engine->step();
    EXPECT_FALSE(walkthrough->LetsStart.activeSelf());
    EXPECT_FALSE(gm->TutuorialOne.activeSelf());
    EXPECT_FALSE(rig.child(0).animator().getBool("walk"));
    EXPECT_FALSE(scriptOn<navmeshTest>(rig).enabled());
    EXPECT_FALSE(rig.navAgent().enabled());
    EXPECT_NEAR(rig.position().y, before.y + 1, 1e-5);
    EXPECT_NEAR(rig.position().y, 0, 1e-5) << "the raise stands the attendant on the floor";
    EXPECT_NEAR(rig.position().x, before.x, 1e-5);
    EXPECT_NEAR(rig.position().z, before.z, 1e-5);
    EXPECT_EQ(traceCount(run, TraceKind::Ads, "native-show"), 1) << "one instruction card started";

    run.runFor(3);
    EXPECT_NEAR(rig.position().y, before.y + 1, 1e-5) << "raised exactly once";
    EXPECT_EQ(traceCount(run, TraceKind::Ads, "native-show"), 1);
    EXPECT_TRUE(gm->instructionOne.shown()) << "the card 2 s after the hand-over";
}

// The walk to the attendant's start ends a metre below the floor, for the hand-over's raise to
// stand it on the floor: whenever the attendant is off the floor, the camera on show looks away
// from it, and from the raise on, the rig and its model stand on the floor.
TEST(Walkthrough, TheAttendantIsSeenOnlyStandingOnTheFloor) {
    GameRun run = levelOneWithTheTour();
    const auto gm = run.gm();
    const ObjectRef rig = gm->avatarRig();
    const ObjectRef model = rig.child(0);
    int framesOffTheFloor = 0;
    auto checkFrame = [&] {
        if (std::abs(model.position().y) < 1e-4f) return;
        ++framesOffTheFloor;
        const SceneObject* camera = activeCamera(*run.engine);
        ASSERT_NE(camera, nullptr);
        const Vec3 sight = camera->rotation() * Vec3::forward();
        EXPECT_LT(dot(sight, model.position() - camera->position()), 0)
            << "frame " << run.engine->frame() << ": the attendant is seen at height " << model.position().y;
    };
    while (run.engine->frame() < cardFrame(3) + 60) {
        run.engine->step();
        checkFrame();
    }
    ASSERT_EQ(run.click("skiptut"), Engine::ClickResult::Clicked);
    const long raised = run.engine->frame() + 120;
    while (run.engine->frame() < raised) {
        run.engine->step();
        checkFrame();
    }
    EXPECT_GT(framesOffTheFloor, 0) << "the walk ends below the floor";
    ASSERT_FALSE(gm->TutuorialOne.activeSelf()) << "handed over";
    for (int frame = 0; frame < 600; ++frame) {
        EXPECT_NEAR(rig.position().y, 0, 1e-5) << frame;
        EXPECT_NEAR(model.position().y, 0, 1e-5) << frame;
        run.engine->step();
    }
}

TEST(TypedText, TypesOneCharacterEveryFourHundredthsOfASecondWithAClickEach) {
    GameRun run = levelOneWithTheTour();
    const auto gm = run.gm();
    const ObjectRef card = scriptOn<TutorialOne>(gm->TutuorialOne)->Objects[0];
    const auto typed = scriptOn<T_Text>(card);
    const std::string statement = typed->Statement;
    ASSERT_GE(statement.size(), 40u);
    runToFrame(run, cardFrame(0));
    EXPECT_TRUE(card.shown());
    EXPECT_EQ(card.text().text(), "");
    const int clicks = clickCount(run);
    run.engine->step();  // the card's scripts start in the frame after it is shown
    EXPECT_EQ(typed->GM.get(), gm.get());
    EXPECT_EQ(card.text().text(), statement.substr(0, 1));
    // 0.04 s is 3 frames at 60 fps (2.4 rounded up).
    run.engine->run(3 * 10);
    EXPECT_EQ(card.text().text(), statement.substr(0, 11));
    EXPECT_EQ(clickCount(run) - clicks, 11) << "one click a character";
    run.engine->run(3 * static_cast<int>(statement.size()));
    EXPECT_EQ(card.text().text(), statement);
}

}  // namespace
}  // namespace velquora
