#include "support/LevelTimeline.h"

#include "guidance/T_Text.h"
#include "guidance/TutorialOne.h"
#include "movement/navmeshTest.h"
#include "shop/gameplay.h"
#include "platform/ActiveCamera.h"
#include "support/LevelPlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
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
    EXPECT_FALSE(gm->skiptut.shown()) << "the skip control goes with the walkthrough";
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
    EXPECT_FALSE(gm->skiptut.shown()) << "and stays gone";
    EXPECT_EQ(traceCount(run, TraceKind::Ads, "native-show"), 1);
    EXPECT_TRUE(gm->instructionOne.shown()) << "the card 2 s after the hand-over";
}

// The walk to the attendant's start ends a metre below the floor, for the hand-over's raise to
// stand it on the floor: whenever the rig is off the floor, the camera on show looks away from
// it, and from the raise on, the rig and its model stand on the floor.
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
        // Outside a cone wider than the view on any screen: more than 60 degrees off its sight.
        const Vec3 sight = camera->rotation() * Vec3::forward();
        const Vec3 toward = model.position() - camera->position();
        EXPECT_LT(dot(sight, toward), std::cos(60 * std::numbers::pi_v<float> / 180) * toward.length())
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

// The walkthrough shows the attendant the player then plays, walking on the floor in front of
// its view, in the look the shop selected; she goes with the walkthrough.
TEST(Walkthrough, ItsWalkerIsTheSelectedAttendantWalkingInView) {
    for (const int selected : {0, 2}) {
        SCOPED_TRACE("avatar " + std::to_string(selected));
        GameRun run = launchLevel(0);
        gameplay::count = selected;
        run.engine->step();
        const auto gm = run.gm();
        const ObjectRef walker = run.find("WalkthroughWalker");
        runToFrame(run, cardFrame(0));
        const Vec3 from = walker.position();
        run.runFor(2);
        ASSERT_TRUE(walker.shown());
        EXPECT_GT(distance(walker.position(), from), 2.5f) << "walking";
        EXPECT_NEAR(walker.position().y, 0, 1e-5) << "on the floor";
        EXPECT_TRUE(walker.animator().getBool("walk"));
        std::vector<std::string> looks;
        for (int i = 0; i < walker.childCount(); ++i)
            if (const ObjectRef look = walker.child(i).childNamed("Model"); look.shown())
                looks.push_back(look.get()->component<Renderer>()->model);
        EXPECT_EQ(looks, std::vector<std::string>{"attendant" + std::to_string(selected)});
        const SceneObject* camera = activeCamera(*run.engine);
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->name(), "WalkthroughCamera");
        EXPECT_GT(dot(camera->rotation() * Vec3::forward(), walker.position() - camera->position()), 0) << "in view";

        ASSERT_EQ(run.click("skiptut"), Engine::ClickResult::Clicked);
        run.runFor(2.1);
        EXPECT_FALSE(walker.shown()) << "gone with the walkthrough";
    }
}

// From the hand-over on, the play camera stands behind the attendant where she stands: its
// first frame already where the frames after it are, not a metre lower with the walk.
TEST(Walkthrough, ThePlayCamerasFirstFrameStandsBehindTheRaisedAttendant) {
    GameRun run = levelOneWithTheTour();
    const auto gm = run.gm();
    const ObjectRef rig = gm->avatarRig();
    runToFrame(run, cardFrame(3) + 60);
    ASSERT_EQ(run.click("skiptut"), Engine::ClickResult::Clicked);
    ASSERT_GT(framesUntil(run, [&] { return !gm->TutuorialOne.activeSelf(); }, 200), 0);
    const SceneObject* camera = activeCamera(*run.engine);
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->name(), "MainCamera");
    const float firstHeight = camera->position().y - rig.position().y;
    const Vec3 first = camera->position();
    run.engine->step();
    EXPECT_NEAR(camera->position().y - rig.position().y, firstHeight, 1e-3f);
    EXPECT_LT(distance(camera->position(), first), 0.05f);
    EXPECT_GT(first.y, rig.position().y + 1) << "above the attendant's shoulders";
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
