#pragma once
// Scripts: game logic attached to a scene object, called by the engine at fixed moments.
//
// Hooks run in the order the scripts were created:
// - wake: once, the first time the object is shown, whether or not the script is enabled;
// - on-enable / on-disable: when the script becomes / stops being enabled and shown;
// - start: once, at the start of the first frame in which it is enabled and shown (a script
//   that becomes so in the middle of a frame starts at the start of the next frame);
// - each-frame, trigger enter / stay / exit, the inverse-kinematics pass: while enabled and
//   shown; on-destroy: when its object is destroyed or its scene unloaded.
//
// A script reaches the engine only through this header: the facilities below, its object's
// references (ObjectRef), timed sequences (Sequence.h), engine events (Events.h) and class-wide
// fields (ClassWide.h).
//
//     class Trolley : public Script<Trolley> {
//     public:
//         ObjectRef cart;                       // authored by the scene builder
//         void start() override { subscribe(&EngineEvents::rewardEarned, [this] { cart.show(); }); }
//     };

#include "platform/Components.h"
#include "platform/Events.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/Sequence.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace velquora {

class Engine;
class Input;
class PreferenceStore;
class AdvertisingService;
class AnalyticsService;
class PhoneService;
class SceneObject;
template <class T>
class ScriptRef;

class ScriptBase {
public:
    virtual ~ScriptBase() = default;
    ScriptBase& operator=(const ScriptBase&) = delete;
    virtual std::unique_ptr<ScriptBase> clone() const = 0;

    virtual void wake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void eachFrame() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(const ObjectRef& /*other*/) {}
    virtual void onTriggerStay(const ObjectRef& /*other*/) {}
    virtual void onTriggerExit(const ObjectRef& /*other*/) {}
    virtual void onInverseKinematics() {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object shown.
    bool activeAndEnabled() const { return active_; }
    // The scene object this script is attached to (null for a detached script).
    ObjectRef gameObject() const;
    // Position among its object's scripts.
    std::size_t scriptIndex() const { return index_; }

protected:
    ScriptBase() = default;
    // A copy keeps the enabled flag and none of the engine bookkeeping.
    ScriptBase(const ScriptBase& other) : enabled_(other.enabled_) {}

    // The hooks of the phases that walk only the scripts taking part in them.
    enum PhaseHook : unsigned { EachFrameHook = 1u << 0, InverseKinematicsHook = 1u << 1 };
    // Which of them this script's class overrides; every one unless a class says otherwise.
    virtual unsigned overriddenPhaseHooks() const { return EachFrameHook | InverseKinematicsHook; }

    // Engine facilities. A detached script (the stand-in a missing reference hands out) talks to
    // inert stand-ins: nothing happens and every query gives the neutral value.

    // --- Time ---
    float deltaTime() const;  // the frame's scaled duration, seconds
    double gameTime() const;  // seconds of scaled game time since the program started
    float timeScale() const;
    void setTimeScale(float scale) const;

    // --- Services ---
    PreferenceStore& prefs() const;
    AdvertisingService& ads() const;
    AnalyticsService& analytics() const;
    PhoneService& phone() const;
    const Input& input() const;
    // A developer log line in the trace.
    void log(const std::string& line) const;

    // --- Scenes and objects ---
    // Replaces the loaded scenes at the end of this frame (or, asked between frames, before the
    // next one); the last request wins. An unknown name is reported in the trace.
    void loadScene(const std::string& name) const;
    // Adds the scene at the end of the next frame; the handle reports completion.
    SceneLoad loadSceneAdditiveAsync(const std::string& name) const;
    // A copy of `original`'s subtree at the given world pose under `parent` (its scene root when
    // null); references inside the subtree point at the copies.
    ObjectRef copy(const ObjectRef& original, Vec3 position, Quat rotation, const ObjectRef& parent = {}) const;
    // The first script of type T on a shown object of the loaded scenes, in creation order.
    template <class T>
    ScriptRef<T> findFirstScript() const {
        return ScriptRef<T>(dynamic_cast<T*>(firstScriptWhere(&isA<T>)));
    }
    // Distance in world units from `origin` along `direction` to the first collider on a layer
    // in `mask`, within `maxDistance`; nothing when none is hit. Colliders that contain `origin`
    // are not hit.
    std::optional<float> raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) const;
    // The button object whose click is being handled, or null outside a click.
    ObjectRef currentClickedElement() const;

    // --- Sequences and events ---
    // Runs the first step now; does nothing when this script's object is not shown. The engine
    // owns the sequence from here and stops it when this object is hidden or goes away.
    void startSequence(Sequence sequence);
    // Calls `handler` on every `event` of the engine (`&EngineEvents::rewardEarned`, ...) until
    // this script unsubscribes or goes away (its object destroyed, its scene unloaded; hiding
    // keeps it). Subscribing again replaces the handler. A detached script subscribes to nothing.
    template <class... Args>
    void subscribe(EventChannel<Args...> EngineEvents::*event,
                   std::type_identity_t<std::function<void(Args...)>> handler) {
        if (EngineEvents* events = engineEvents()) {
            EventChannel<Args...>& channel = events->*event;
            channel.subscribe(*this, std::move(handler));
            noteSubscribed(channel);
        }
    }
    template <class... Args>
    void unsubscribe(EventChannel<Args...> EngineEvents::*event) {
        if (EngineEvents* events = engineEvents()) (events->*event).unsubscribe(*this);
    }

    // Tells the front ends what the player should notice (the HUD flashes, a cue sounds).
    // Untraced: it changes nothing a run's trace or the game can observe.
    void notifyPlayer(Feedback feedback) {
        if (EngineEvents* events = engineEvents()) events->feedback.publish(feedback);
    }

private:
    friend class Engine;
    friend class ObjectRegistry;
    friend class SceneObject;
    friend class SequenceScheduler;

    template <class T>
    static bool isA(const ScriptBase& script) {
        return dynamic_cast<const T*>(&script) != nullptr;
    }
    ScriptBase* firstScriptWhere(bool (*matches)(const ScriptBase&)) const;
    EngineEvents* engineEvents() const;
    void noteSubscribed(EventChannelBase& channel);

    // The phase registries the engine keeps this script in.
    enum Registry : unsigned { PendingStart = 1u << 0, EachFrame = 1u << 1, InverseKinematics = 1u << 2 };

    Engine* engine_ = nullptr;
    SceneObject* object_ = nullptr;  // the owner; outlives the script
    std::size_t index_ = 0;
    std::uint64_t serial_ = 0;  // creation order across the program run
    unsigned registries_ = 0;
    // The first of the live sequences this script owns (SequenceState::nextOfOwner links them).
    SequenceState* sequences_ = nullptr;
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool active_ = false;
    long activatedFrame_ = 0;
    // The channels this script has subscribed to, each once; the engine ends these
    // subscriptions when the script goes away.
    std::vector<EventChannelBase*> subscribedChannels_;
};

// Derive scripts from Script<YourScript>: it supplies the copy used when objects are copied.
template <class Derived>
class Script : public ScriptBase {
public:
    std::unique_ptr<ScriptBase> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    // A hook counts as inherited when naming it through Derived still gives ScriptBase's own;
    // one that Derived declares, or keeps out of view, counts as overridden.
    unsigned overriddenPhaseHooks() const final {
        constexpr bool inheritsEachFrame = requires {
            requires std::is_same_v<decltype(&Derived::eachFrame), void (ScriptBase::*)()>;
        };
        constexpr bool inheritsInverseKinematics = requires {
            requires std::is_same_v<decltype(&Derived::onInverseKinematics), void (ScriptBase::*)()>;
        };
        return (inheritsEachFrame ? 0u : EachFrameHook) | (inheritsInverseKinematics ? 0u : InverseKinematicsHook);
    }

private:
    // Only Derived can construct its base, so `class A : public Script<B>` does not compile
    // (its clone would copy a B out of an A).
    friend Derived;
    Script() = default;
    Script(const Script&) = default;
};

// The script at `index` on `object`, or null.
ScriptBase* scriptAt(const ObjectRef& object, std::size_t index);

// A null-safe reference to a script: the object it sits on and its position there.
template <class T>
class ScriptRef {
public:
    // What `->` gives for one full expression: the live script, or else a default instance of
    // its own, so that through a missing reference writes are dropped, reads give the default
    // values and operations act on nothing. Lives until the end of the full expression that
    // used `->`; never shared, so a nested access cannot disturb another one. So a reference
    // or pointer to a member read through `->` must not outlive that expression (a range-for
    // over `ref->list` would walk a stand-in's list after it died): copy the value, or hold
    // the live script from `get()`.
    class Access {
    public:
        T* operator->() const { return target_; }
        // `(ref.operator->()->*operation)(args...)`: a member operation called on the same
        // target, for code that holds the operation as a pointer (a button's binding).
        template <class R, class... Params>
        auto operator->*(R (T::*operation)(Params...)) const {
            return [target = target_, operation](Params... args) -> R {
                return (target->*operation)(std::forward<Params>(args)...);
            };
        }
        Access(const Access&) = delete;
        Access& operator=(const Access&) = delete;

    private:
        friend class ScriptRef;
        explicit Access(T* live) : target_(live ? live : &standIn_.emplace()) {}
        std::optional<T> standIn_;  // engaged only when the script is missing
        T* target_;
    };

    ScriptRef() = default;
    ScriptRef(std::nullptr_t) {}
    ScriptRef(T& script) : object_(script.gameObject()), index_(script.scriptIndex()) {}
    ScriptRef(T* script) {
        if (script) *this = ScriptRef(*script);
    }

    // The live script, or null; valid until the end of the frame at most.
    T* get() const { return dynamic_cast<T*>(scriptAt(object_, index_)); }
    explicit operator bool() const { return get() != nullptr; }
    Access operator->() const { return Access(get()); }
    bool enabled() const {
        T* script = get();
        return script && script->enabled();
    }
    void setEnabled(bool on) const {
        if (T* script = get()) script->setEnabled(on);
    }
    ObjectRef object() const { return get() ? object_ : ObjectRef{}; }

private:
    ObjectRef object_;
    std::size_t index_ = 0;
};

// The first script of type T on `object`, or a missing reference.
template <class T>
ScriptRef<T> scriptOn(const ObjectRef& object) {
    for (std::size_t i = 0;; ++i) {
        ScriptBase* script = scriptAt(object, i);
        if (!script) return {};
        if (auto* typed = dynamic_cast<T*>(script)) return ScriptRef<T>(*typed);
    }
}

// Entry `index` of an authored list, or a missing reference when out of range.
template <class Ref>
Ref listElement(const std::vector<Ref>& list, long index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : Ref();
}

}  // namespace velquora
