/*
 * Checks how scripts receive engine events and how readers follow a feedback channel. The event
 * tests build a running engine with a row of listeners, change who is subscribed between events or
 * from inside a handler, then raise rewards or joystick moves and compare each listener's
 * counters. Handlers run in subscription order and before the reporting call returns, so counts
 * can be read straight after it. The channel test needs no engine: each reader owns a cursor that
 * reading moves forward.
 */
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

using testing::launchScene;

// Counts the rewards and joystick moves it hears; `onReward` runs first on each reward.
struct Listener : Script<Listener> {
    int rewards = 0;
    int moves = 0;
    std::function<void()> onReward;

    void listen() {
        subscribe(&EngineEvents::rewardEarned, [this] {
            // The increment comes after the callback, so a callback that drops this subscription
            // still leaves captured state to be used here.
            if (onReward) onReward();
            ++rewards;
        });
        subscribe(&EngineEvents::joystickMove, [this](const std::string&, Vec2) { ++moves; });
    }
    // Targets the same event as `listen`, so the total tells which handlers ran.
    void listenCountingTwice() {
        subscribe(&EngineEvents::rewardEarned, [this] { rewards += 2; });
    }
    // Joystick moves are still heard afterwards.
    void stopListening() { unsubscribe(&EngineEvents::rewardEarned); }
};

// The engine owns the scripts; these pointers dangle once a listener's object is destroyed or its
// scene unloaded.
struct Listeners {
    std::unique_ptr<Engine> engine;
    std::vector<Listener*> listeners;
    Listener& operator[](std::size_t i) const { return *listeners[i]; }
};

// A scene with `count` listeners, each on its own object, all listening; a joystick to hold.
Listeners listeningScene(int count) {
    Listeners scene;
    scene.engine = launchScene([&](Scene& built) {
        SceneObject& stick = built.create("JoyStick");
        stick.add(VirtualJoystick{.name = "stick", .target = stick});
        for (int i = 0; i < count; ++i)
            scene.listeners.push_back(&built.create("listener" + std::to_string(i)).addScript<Listener>());
    });
    scene.engine->catalog().add("Other", [](Scene& built) { built.create("other"); });
    // Subscribing in index order is what makes listener 0 the first to hear a reward.
    for (Listener* listener : scene.listeners) listener->listen();
    return scene;
}

enum class Departure { Hidden, Destroyed, SceneUnloaded };

struct DepartureCase {
    Departure departure;
    // False also means the object itself must be gone.
    bool stillHears;
};

class SubscriptionOwner : public ::testing::TestWithParam<DepartureCase> {};

// Under the sanitizers a handler left behind by a freed script fails loudly.
TEST_P(SubscriptionOwner, EndsWhenItsScriptGoesAwayAndOutlivesHiding) {
    const DepartureCase c = GetParam();
    Listeners scene = listeningScene(2);
    Listener& leaving = scene[0];
    Listener& staying = scene[1];
    // Taken beforehand because `leaving` may be freed below, while this reference can still be
    // tested.
    const ObjectRef leavingObject = leaving.gameObject();
    switch (c.departure) {
    case Departure::Hidden: leavingObject.hide(); break;
    case Departure::Destroyed: leavingObject.destroy(); break;
    case Departure::SceneUnloaded: scene.engine->loadScene("Other"); break;
    }
    // Lets the departure take effect before any event is raised; the second step then delivers one
    // joystick move.
    scene.engine->step();
    scene.engine->holdJoystick("stick", {0, 1});
    scene.engine->step();
    scene.engine->reportRewardEarned();

    // The script is read only if it survived; otherwise just the reference is.
    if (c.stillHears) {
        EXPECT_EQ(leaving.rewards, 1);
        EXPECT_EQ(leaving.moves, 1);
    } else {
        EXPECT_FALSE(leavingObject);
    }
    // Unloading the scene frees the staying listener too, so its counters can't be read then.
    if (c.departure != Departure::SceneUnloaded) {
        EXPECT_EQ(staying.rewards, 1);
        EXPECT_EQ(staying.moves, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Events, SubscriptionOwner,
                         ::testing::Values(DepartureCase{Departure::Hidden, true},
                                           DepartureCase{Departure::Destroyed, false},
                                           DepartureCase{Departure::SceneUnloaded, false}),
                         [](const auto& info) {
                             switch (info.param.departure) {
                             case Departure::Hidden: return "Hidden";
                             case Departure::Destroyed: return "Destroyed";
                             case Departure::SceneUnloaded: return "SceneUnloaded";
                             }
                             return "";
                         });

TEST(Events, AHandlerMayUnsubscribeDestroyOrSubscribeOthersWhileTheEventIsDelivered) {
    Listeners scene = listeningScene(4);
    Listener& first = scene[0];
    Listener& unsubscribed = scene[1];
    Listener& destroyed = scene[2];
    Listener& late = scene[3];
    // Undoes the subscription made by `listeningScene`, so the callback below adds a new one
    // mid-delivery.
    late.stopListening();
    first.onReward = [&] {
        unsubscribed.stopListening();
        destroyed.gameObject().destroy();  // it stays until the next frame, still listening
        late.listen();
    };
    scene.engine->reportRewardEarned();
    EXPECT_EQ(unsubscribed.rewards, 0) << "removed before its turn";
    EXPECT_EQ(destroyed.rewards, 1);
    EXPECT_EQ(late.rewards, 0) << "subscribed during the delivery: from the next event on";

    // The callback uses `destroyed`, which the next step frees, so it must be cleared before
    // another reward.
    first.onReward = nullptr;
    scene.engine->step();
    scene.engine->reportRewardEarned();
    EXPECT_EQ(first.rewards, 2);
    EXPECT_EQ(unsubscribed.rewards, 0);
    EXPECT_EQ(late.rewards, 1);
}

TEST(Events, AHandlerThatUnsubscribesItselfFinishesItsCall) {
    Listeners scene = listeningScene(1);
    Listener& listener = scene[0];
    listener.onReward = [&] { listener.stopListening(); };  // removes the running handler
    scene.engine->reportRewardEarned();
    scene.engine->reportRewardEarned();
    // The first report counts 1 after the handler removed itself; the second finds no handler.
    EXPECT_EQ(listener.rewards, 1);
}

TEST(Events, SubscribingAgainReplacesTheHandler) {
    Listeners scene = listeningScene(1);
    scene[0].listenCountingTwice();
    scene.engine->reportRewardEarned();
    // 3 would mean both handlers ran, 1 that the old one stayed.
    EXPECT_EQ(scene[0].rewards, 2);
}

}  // namespace
}  // namespace velquora

namespace velquora {
namespace {

// Each reader of the game's feedback reads it at its own pace; one that fell far behind finds
// the latest items, and one of another run starts over.
TEST(FeedbackChannel, EachReaderGetsWhatWasPublishedSinceItLastRead) {
    FeedbackChannel channel;
    // A cursor of 0 stands before the first item; here `hud` goes to 2, then 3, while `sound`
    // stays at 0.
    std::uint64_t hud = 0, sound = 0;
    EXPECT_TRUE(channel.since(hud).empty());
    channel.publish(Feedback::TaskDone);
    channel.publish(Feedback::WrongDish);
    EXPECT_EQ(channel.since(hud), (std::vector<Feedback>{Feedback::TaskDone, Feedback::WrongDish}));
    EXPECT_TRUE(channel.since(hud).empty()) << "read once";
    channel.publish(Feedback::Win);
    EXPECT_EQ(channel.since(hud), std::vector<Feedback>{Feedback::Win});
    EXPECT_EQ(channel.since(sound).size(), 3u) << "the other reader still finds all three";

    // `hud` is now Kept + 10 items behind, so the oldest 10 of those are lost to it and its cursor
    // still lands at the end.
    for (std::size_t i = 0; i < FeedbackChannel::Kept + 10; ++i) channel.publish(Feedback::OrderTaken);
    EXPECT_EQ(channel.since(hud).size(), FeedbackChannel::Kept);
    EXPECT_EQ(hud, channel.published());

    // A cursor past the published count yields nothing and is pulled back to that count, so the
    // reader gets whatever is published next.
    std::uint64_t ofAnotherRun = channel.published() + 5;
    EXPECT_TRUE(channel.since(ofAnotherRun).empty());
    EXPECT_EQ(ofAnotherRun, channel.published());
}

}  // namespace
}  // namespace velquora
