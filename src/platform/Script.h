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

#include "platform/Components.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/Sequence.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velquora {

class Engine;
class Input;
class PreferenceStore;
class AdvertisingService;
class AnalyticsService;
class PhoneService;
class SceneObject;
class SceneLoad;
template <class T>
class ScriptRef;

class ScriptBase {
public:
    virtual ~ScriptBase() = default;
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
    ScriptBase& operator=(const ScriptBase& other);

    // Engine facilities. A detached script (one reached through a missing reference) talks to
    // inert stand-ins: nothing happens and every query gives the neutral value.
    float deltaTime() const;  // the frame's scaled duration, seconds
    double gameTime() const;  // seconds of scaled game time since the program started
    float timeScale() const;
    void setTimeScale(float scale) const;
    PreferenceStore& prefs() const;
    AdvertisingService& ads() const;
    AnalyticsService& analytics() const;
    PhoneService& phone() const;
    const Input& input() const;
    // A developer log line in the trace.
    void log(const std::string& line) const;
    // Replaces the loaded scenes at the end of the frame.
    void loadScene(const std::string& name) const;
    // Adds the scene at the end of the next frame; the handle reports completion.
    SceneLoad loadSceneAdditiveAsync(const std::string& name) const;
    ObjectRef copy(const ObjectRef& original, Vec3 position, Quat rotation, const ObjectRef& parent = {}) const;
    // The button object whose click is being handled, or null outside a click.
    ObjectRef currentClickedElement() const;
    template <class T>
    ScriptRef<T> findFirstScript() const;
    // Runs the first step now; does nothing when this script's object is not shown.
    void startSequence(Sequence sequence);
    // Joystick move (name, axes) and move-end (name) events, until unsubscribed or destroyed.
    void subscribeJoystick(std::function<void(const std::string&, Vec2)> onMove,
                           std::function<void(const std::string&)> onMoveEnd);
    void unsubscribeJoystick();
    // Called when the advertising service reports an earned video reward.
    void subscribeRewardEarned(std::function<void()> onReward);

    Engine* engine() const { return engine_; }

private:
    friend class Engine;
    friend class SceneObject;

    Engine* engine_ = nullptr;
    SceneObject* object_ = nullptr;  // the owner; outlives the script
    std::size_t index_ = 0;
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool active_ = false;
    long activatedFrame_ = 0;
};

// Derive scripts from Script<YourScript>: it supplies the copy used when objects are copied.
template <class Derived>
class Script : public ScriptBase {
public:
    std::unique_ptr<ScriptBase> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// The script at `index` on `object`, or null.
ScriptBase* scriptAt(const ObjectRef& object, std::size_t index);

// A null-safe reference to a script. Through `->` a missing script is a fresh default
// instance each time, so writes are dropped, reads give default values and operations act
// on nothing.
template <class T>
class ScriptRef {
public:
    ScriptRef() = default;
    ScriptRef(std::nullptr_t) {}
    ScriptRef(T& script) : object_(script.gameObject()), index_(script.scriptIndex()) {}
    ScriptRef(T* script) {
        if (script) *this = ScriptRef(*script);
    }

    T* get() const { return dynamic_cast<T*>(scriptAt(object_, index_)); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        if (T* script = get()) return script;
        static T detached;
        detached = T();
        return &detached;
    }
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
