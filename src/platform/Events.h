#pragma once
// Engine events and the scripts subscribed to them.
//
// A script subscribes through ScriptBase::subscribe, naming the event by its member of
// EngineEvents:
//
//     subscribe(&EngineEvents::rewardEarned, [this] { rewardEarned(); });
//
// A subscription belongs to its script: subscribing again replaces the handler, and it ends
// when the script unsubscribes or goes away (its object destroyed, its scene unloaded), so no
// handler outlives the script it calls into. A later event is one more channel in
// EngineEvents.

#include "platform/Feedback.h"
#include "platform/Math.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velquora {

class Engine;
class ScriptBase;

// What the engine needs to end a departing script's subscriptions on any channel.
class EventChannelBase {
public:
    virtual void unsubscribe(const ScriptBase& owner) = 0;

protected:
    ~EventChannelBase() = default;
};

// One event with its subscribers, at most one handler per owning script.
template <class... Args>
class EventChannel final : public EventChannelBase {
public:
    using Handler = std::function<void(Args...)>;

    EventChannel() = default;
    EventChannel(const EventChannel&) = delete;
    EventChannel& operator=(const EventChannel&) = delete;

    // Replaces `owner`'s handler; its turn moves to after every other subscriber. An empty
    // handler only unsubscribes.
    void subscribe(const ScriptBase& owner, Handler handler) {
        unsubscribe(owner);
        if (handler) subscriptions_.push_back({&owner, std::make_shared<const Handler>(std::move(handler))});
    }
    void unsubscribe(const ScriptBase& owner) override {
        std::erase_if(subscriptions_, [&](const Subscription& s) { return s.owner == &owner; });
    }

private:
    // Only the engine publishes (its locomotion the joysticks' events): a script reacts to an
    // event, it never fakes one.
    friend class Engine;
    friend class Locomotion;

    // Calls the handlers subscribed when the call began, in subscription order. A handler may
    // subscribe or unsubscribe anyone: one removed or replaced meanwhile is skipped, one added
    // meanwhile waits for the next event.
    void publish(Args... args) {
        const std::vector<Subscription> current = subscriptions_;
        for (const Subscription& subscription : current)
            if (stillSubscribed(subscription)) (*subscription.handler)(args...);
    }

    struct Subscription {
        const ScriptBase* owner;
        // Shared so that a handler removed while it runs stays alive until it returns.
        std::shared_ptr<const Handler> handler;
    };

    bool stillSubscribed(const Subscription& subscription) const {
        return std::any_of(subscriptions_.begin(), subscriptions_.end(),
                           [&](const Subscription& s) { return s.handler == subscription.handler; });
    }

    std::vector<Subscription> subscriptions_;
};

// Every event a script can subscribe to; owned by the engine.
struct EngineEvents {
    // A virtual joystick held this frame: its name and axes (each −1..1), every frame it is held.
    EventChannel<const std::string&, Vec2> joystickMove;
    // A virtual joystick released: its name, in the first frame after the release.
    EventChannel<const std::string&> joystickMoveEnd;
    // The advertising service reports that a rewarded video's reward was earned.
    EventChannel<> rewardEarned;
    // What the game wants the player to notice, for the front ends; the scripts publish it
    // (ScriptBase::notifyPlayer) and it is never traced.
    FeedbackChannel feedback;
};

}  // namespace velquora
