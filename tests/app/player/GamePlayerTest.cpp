// The player a platform shell drives: input events turned into the engine's input against the
// places a view reports, the per-frame function, and the service overlay's cards.

#include "app/player/GamePlayer.h"
#include "app/player/SessionRecorder.h"
#include "cabin/JoystickEvent.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velquora {
namespace {

// The stick's zone covers x 10 to 190 and y 410 to 590, clear of both boxes, and the boxes do not
// overlap each other. A press can therefore land on one target at most.
constexpr Vec2 StickCenter{100, 500};
constexpr float ZoneRadius = 90;
constexpr ScreenBox ButtonBox{600, 100, 100, 50};
constexpr ScreenBox ClaimBox{300, 300, 100, 40};

// Counts rewards as the engine's event reports them, so a test sees what game code would receive
// and not just the overlay's state.
struct RewardListener : Script<RewardListener> {
    int rewards = 0;
    void start() override {
        subscribe(&EngineEvents::rewardEarned, [this] { ++rewards; });
    }
};

// A view that draws nothing and reports a joystick and a button, or the reward card's control
// while a card covers the game.
struct FixedView final : GameView {
    // Filled in while the scene is built; draw() reports it as the button's click target.
    ObjectRef button;
    int draws = 0;
    ScreenTargets draw(Engine&, const ServiceOverlay& overlay, ViewPointer, int, int, double) override {
        ++draws;
        ScreenTargets targets;
        // Returning early leaves out the joystick and the button, so while a card is up its claim
        // control is the only thing a pointer can hit.
        if (overlay.modal()) {
            targets.clicks.push_back({ClaimBox, OverlayControl::ClaimReward});
            return targets;
        }
        targets.joysticks.push_back(
            {.name = SteeringJoystick, .center = StickCenter, .zoneRadius = ZoneRadius, .deadZone = 30});
        targets.clicks.push_back({ButtonBox, button});
        return targets;
    }
};

// A scene with the move joystick, a button that counts its clicks and a reward listener,
// played by a GamePlayer with the overlay as its advertising service and a recorder.
struct Played {
    // Declaration order matters. The engine and player use the overlay, view, stream and recorder,
    // and members are destroyed in reverse, so the player goes first and then the engine, before
    // the things they point to.
    ServiceOverlay overlay;
    FixedView view;
    int clicks = 0;
    VirtualJoystick* stick = nullptr;
    RewardListener* listener = nullptr;
    std::ostringstream recording;
    std::optional<SessionRecorder> recorder;
    std::unique_ptr<Engine> engine;
    std::optional<GamePlayer> player;

    Played() {
        EngineConfig config;
        // Makes engine->ads() reach this same overlay, so a test can show a card through the
        // engine and observe it here.
        config.services.ads = &overlay;
        engine = testing::launchScene(
            [this](Scene& scene) {
                // The scene callback and the button's click handler capture this, so a Played must
                // stay at the address where it was built.
                SceneObject& rig = scene.create("Rig");
                stick = &scene.create("Stick").add(VirtualJoystick{.name = SteeringJoystick, .target = rig});
                SceneObject& button = scene.create("Button");
                button.add(Button{.onClick = {[this] { ++clicks; }}});
                view.button = button;
                listener = &scene.create("Listener").addScript<RewardListener>();
            },
            std::move(config));
        recorder.emplace(recording, RunOptions{});
        // Built last, since it needs the finished engine and the recorder. The 800 by 600 view
        // holds all the boxes above.
        player.emplace(*engine, overlay, view, &*recorder, 800, 600);
        player->singleFrame();  // the view's first places
    }
    void pointer(PointerEvent::Phase phase, std::int64_t id, Vec2 at) { player->handle(PointerEvent{phase, id, at}); }
    void tap(std::int64_t id, Vec2 at) {
        pointer(PointerEvent::Phase::Down, id, at);
        pointer(PointerEvent::Phase::Up, id, at);
    }
};

using Phase = PointerEvent::Phase;

TEST(GamePlayer, OneFingerSteersWhileAnotherPressesAButton) {
    Played played;
    played.pointer(Phase::Down, 1, StickCenter);
    // Screen y grows downwards, so dragging from 500 to 410 is a drag up, and the full radius of
    // 90 gives an axis value of 1.
    played.pointer(Phase::Move, 1, {StickCenter.x, StickCenter.y - ZoneRadius});
    // Press and release both arrive before the next frame, and the click must still be counted
    // once. The separate pointer id keeps the first finger's hold on the stick.
    played.tap(2, ButtonBox.center());
    played.player->singleFrame();
    EXPECT_EQ(played.clicks, 1);
    EXPECT_TRUE(played.stick->held);
    EXPECT_EQ(played.stick->axes, (Vec2{0, 1})) << "dragged up by the zone's radius: full forward";

    played.pointer(Phase::Up, 1, {StickCenter.x, StickCenter.y - ZoneRadius});
    played.player->singleFrame();
    EXPECT_FALSE(played.stick->held);
    // Letting go of the stick must not count as a second click on the button.
    EXPECT_EQ(played.clicks, 1);
    const std::string recording = played.recording.str();
    EXPECT_NE(recording.find("stick 0 1"), std::string::npos) << recording;
    EXPECT_NE(recording.find("click Button"), std::string::npos) << recording;
}

TEST(GamePlayer, AClickIsAPressAndAReleaseOnTheSameTarget) {
    const Vec2 on = ButtonBox.center(), off{5, 5};
    struct Case {
        const char* what;
        std::vector<std::pair<Phase, Vec2>> events;
        int clicks;
    };
    // What decides is where the pointer goes down and where it comes up; the path between does not
    // matter, as the last case shows.
    const Case cases[] = {
        {"pressed and released on it", {{Phase::Down, on}, {Phase::Up, on}}, 1},
        {"released beside it", {{Phase::Down, on}, {Phase::Move, off}, {Phase::Up, off}}, 0},
        {"pressed beside it", {{Phase::Down, off}, {Phase::Move, on}, {Phase::Up, on}}, 0},
        {"moved off and back", {{Phase::Down, on}, {Phase::Move, off}, {Phase::Move, on}, {Phase::Up, on}}, 1},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps clicks and pointer state from carrying over.
        Played played;
        for (const auto& [phase, at] : c.events) played.pointer(phase, PointerEvent::MouseId, at);
        played.player->singleFrame();
        EXPECT_EQ(played.clicks, c.clicks) << c.what;
    }
}

TEST(GamePlayer, KeysSteerAndABackPressIsHeldForOneFrame) {
    Played played;
    played.player->handle(KeyEvent{ArrowKey::Up, true});
    played.player->handle(KeyEvent{Key::D, true});
    played.player->handle(BackEvent{});
    played.player->singleFrame();
    // Each key sets its own axis in full, so a diagonal is (1, 1) and is not scaled back to length
    // 1.
    EXPECT_EQ(played.stick->axes, (Vec2{1, 1}));
    EXPECT_TRUE(played.engine->input().held(Key::Back));
    EXPECT_TRUE(played.engine->input().held(Key::D));
    // Only the arrow and D are released here. The back press gets no release event, yet must be
    // gone after the next frame.
    played.player->handle(KeyEvent{ArrowKey::Up, false});
    played.player->handle(KeyEvent{Key::D, false});
    played.player->singleFrame();
    EXPECT_FALSE(played.stick->held);
    EXPECT_FALSE(played.engine->input().held(Key::Back));
}

TEST(GamePlayer, AButtonStandingForTheBackKeyPressesItAndCallsNothing) {
    Played played;
    // Added after the fixture's first frame, so the player has to consult the object when the
    // click is carried out. The button keeps its onClick, and the zero clicks below show that it
    // is not called.
    played.view.button.get()->add(Presentation{.backKey = true});
    played.tap(1, ButtonBox.center());
    played.player->singleFrame();  // the click is carried out after this frame is drawn
    EXPECT_FALSE(played.engine->input().held(Key::Back));
    played.player->singleFrame();
    EXPECT_EQ(played.clicks, 0);
    EXPECT_TRUE(played.engine->input().held(Key::Back)) << "held for the frame after the press";
    played.player->singleFrame();
    EXPECT_FALSE(played.engine->input().held(Key::Back));
    EXPECT_NE(played.recording.str().find("back"), std::string::npos) << played.recording.str();
}

TEST(GamePlayer, TheRewardCanBeClaimedOnceTheVideoHasPlayedItsDelay) {
    Played played;
    played.tap(PointerEvent::MouseId, ButtonBox.center());
    // The order is the point: the tap lands while the button is still uncovered, and the card
    // appears before a frame has carried the click out. The pending click must then be dropped.
    played.engine->ads().showRewardedVideo();
    EXPECT_TRUE(played.overlay.modal());
    played.player->singleFrame();
    EXPECT_EQ(played.clicks, 0) << "the card shown since the press covers the button";
    played.tap(PointerEvent::MouseId, ButtonBox.center());
    played.player->singleFrame();
    EXPECT_EQ(played.clicks, 0) << "the card covers the game";

    // The claim control is already on screen, but the wait has not run out, so the click must
    // neither close the card nor earn a reward.
    played.tap(PointerEvent::MouseId, ClaimBox.center());
    played.player->singleFrame();
    EXPECT_EQ(played.listener->rewards, 0) << "too early";
    EXPECT_TRUE(played.overlay.rewardedVideo());

    while (played.overlay.rewardWait() > 0) played.player->singleFrame();
    played.tap(PointerEvent::MouseId, ClaimBox.center());
    played.player->singleFrame();
    EXPECT_FALSE(played.overlay.modal());
    // The claim closes the card in one frame; another is run before the listener's count is
    // checked.
    played.player->singleFrame();
    EXPECT_EQ(played.listener->rewards, 1);
    EXPECT_NE(played.recording.str().find("reward"), std::string::npos);
}

TEST(GamePlayer, GameFramesKeepTheGamesRateWhateverTheDisplaysAndAStallIsNotCaughtUp) {
    Played played;
    const long start = played.engine->frame();
    const int draws = played.view.draws;
    // A thirtieth of a second holds two game frames of a sixtieth each.
    played.player->frame(1.0 / 30);
    EXPECT_EQ(played.engine->frame(), start + 2);
    // Each call brings half a game frame. The first leaves its time over and the second completes
    // it, so one game frame runs for the two, while the view is drawn both times.
    played.player->frame(1.0 / 120);
    played.player->frame(1.0 / 120);
    EXPECT_EQ(played.engine->frame(), start + 3);
    EXPECT_EQ(played.view.draws, draws + 3) << "one view per displayed frame";

    const long beforeStall = played.engine->frame();
    // Five seconds would be 300 game frames. The cap of a quarter second allows 15, and the lower
    // bound of 14 leaves room for rounding in the accumulated time.
    played.player->frame(5);
    EXPECT_LE(played.engine->frame() - beforeStall, 15) << "at most a quarter of a second";
    EXPECT_GE(played.engine->frame() - beforeStall, 14);
}

// The interstitial and the rewarded card pause the game while they cover it: displayed frames
// run no game frame, the card's own clock still runs (the reward's delay), and the time the card
// stood is not caught up once it goes; a frame that shows a card runs no further frame after it.
TEST(GamePlayer, NoGameFrameRunsWhileAFullScreenCardCoversTheGame) {
    for (const bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded video" : "interstitial");
        Played played;
        if (rewarded)
            played.engine->ads().showRewardedVideo();
        else
            played.engine->ads().showInterstitial();
        // Taken after the card is shown, so any later advance would be a game frame run underneath
        // it.
        const long shown = played.engine->frame();
        // 240 displayed frames of a sixtieth make four seconds, enough for the reward's wait to
        // reach zero.
        for (int displayed = 0; displayed < 4 * 60; ++displayed) played.player->frame(1.0 / 60);
        EXPECT_EQ(played.engine->frame(), shown);
        EXPECT_EQ(played.overlay.rewardWait(), 0) << "the card's clock runs";
        if (rewarded)
            played.overlay.closeRewardedVideo();
        else
            played.overlay.closeInterstitial();
        // Time banked during those four seconds would show up here as more than the two game
        // frames a thirtieth of a second is worth.
        played.player->frame(1.0 / 30);
        EXPECT_EQ(played.engine->frame(), shown + 2) << "nothing caught up";
    }
}

}  // namespace
}  // namespace velquora
