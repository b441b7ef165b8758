#pragma once
// The engine: scenes and their objects, the frame loop, time, input, services, the preference
// store and the trace. It owns the order of the frame's phases (step()) and the hooks of the
// objects' lives (wake, enable, start, disable, destroy); the object registry, the physics world
// and locomotion do the work of their phases. One Engine is one program run: creating it is
// program start, which sets every class-wide field (ClassWide.h) back to its start value.

#include "platform/ClassWide.h"
#include "platform/Events.h"
#include "platform/Input.h"
#include "platform/Locomotion.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/ObjectRegistry.h"
#include "platform/PhysicsWorld.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/Script.h"
#include "platform/Sequence.h"
#include "platform/SequenceScheduler.h"
#include "platform/Services.h"
#include "platform/Trace.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velquora {

class Scene;

// Builds a scene's objects, components, scripts and their fields.
using SceneBuild = std::function<void(Scene&)>;

// The scenes the program can load, by name.
class SceneCatalog {
public:
    void add(const std::string& name, SceneBuild build) { builds_[name] = std::move(build); }
    const SceneBuild* find(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, SceneBuild> builds_;
};

// A loaded scene: its root objects in order.
class Scene {
public:
    Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    const std::vector<std::shared_ptr<SceneObject>>& roots() const { return roots_; }
    // A new root object, shown, at the origin.
    SceneObject& create(std::string name);

private:
    friend class Engine;
    friend class SceneObject;
    Engine& engine_;
    std::string name_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
};

struct EngineConfig {
    double framesPerSecond = 60;
    int screenWidth = 1280;
    // The preference store; a fresh in-memory store when null.
    std::unique_ptr<PreferenceStore> store;
    // Receives each trace line as it is written, when set.
    std::ostream* traceOut = nullptr;
    // The platform's services; the headless ones where null.
    PlatformServices services;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The scenes this run can load; filled before launch.
    SceneCatalog& catalog() { return catalog_; }

    // --- Driving the program ---

    // Loads `scene` at once, before the first frame.
    void launch(const std::string& scene);
    // Runs one frame (see the comments in step() for the order of its phases), after carrying
    // out the scene loads and destroys asked for since the last one. Nothing once the program
    // run has ended (programEnded).
    void step();
    // step(), `frames` times.
    void run(int frames);

    enum class ClickResult { Clicked, NotShown, NotInteractable, NoButton, ProgramEnded };
    // Presses a button between frames: allowed only when the player sees its object (shown and
    // under no disabled canvas: SceneObject::visibleToPlayer) and the button is enabled and
    // interactable, and while the program runs. Scene loads and destroys it asks for take effect
    // before the next frame runs any hook.
    ClickResult click(const ObjectRef& button);
    // Takes effect at the start of the next frame.
    void setKeyHeld(Key key, bool held) { input_.requested_[Input::index(key)] = held; }
    // Holds the joystick named `name` at `axes` (each −1..1) until released. False when no
    // joystick has that name.
    bool holdJoystick(const std::string& name, Vec2 axes) { return locomotion_.hold(name, axes); }
    bool releaseJoystick(const std::string& name) { return locomotion_.release(name); }
    // The advertising service's report that a rewarded video's reward was earned; none reaches
    // the scripts once the program run has ended.
    void reportRewardEarned();

    // --- Time ---

    // The number of the frame running or last run; 0 before the first.
    long frame() const { return frame_; }
    // Seconds of real time and of scaled game time since program start, to this frame's end.
    double realTime() const { return realTime_; }
    double gameTime() const { return gameTime_; }
    // This frame's scaled duration, seconds.
    float deltaTime() const { return static_cast<float>(deltaTime_); }
    // A frame's real duration, seconds (1 / frames per second).
    double frameDuration() const { return frameDuration_; }
    float timeScale() const { return timeScale_; }
    // Negative scales count as 0. Traced when the scale changes.
    void setTimeScale(float scale);

    // Seconds of scaled game time per fixed physics step.
    static constexpr double PhysicsStep = PhysicsWorld::Step;

    // --- Scenes and objects ---

    // Replaces every loaded scene at the end of the frame; the last request in a frame wins.
    // Asked between frames (by a click, the driver), it is carried out when the next step
    // begins, before its clocks advance, as if asked at the end of the previous frame; so the old
    // scene runs no further hook. An unknown name is reported in the trace and changes nothing.
    void loadScene(const std::string& name);
    // Adds the scene at the end of the frame after this one.
    SceneLoad loadSceneAdditiveAsync(const std::string& name);
    // The loaded scenes in load order.
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

    // Copies `original` with its subtree, components and scripts, at the given world pose,
    // under `parent` (the original's scene root when null). References inside the copied
    // subtree are redirected to the copies.
    ObjectRef copy(const ObjectRef& original, Vec3 position, Quat rotation, const ObjectRef& parent = {});
    // Destroyed at the end of the frame (asked between frames: when the next step begins), with
    // its subtree; until then it keeps its place.
    void destroy(SceneObject& object);
    // Every live object in creation order.
    void forEachObject(const std::function<void(SceneObject&)>& visit) const { registry_.forEachObject(visit); }
    // Changes whenever an object is created, renamed or removed or its components change: what
    // was gathered from the objects at another value may be out of date.
    std::uint64_t objectsVersion() const { return registry_.version(); }
    // The first script of type T on a shown object, in creation order.
    template <class T>
    T* findFirstScript() const {
        return dynamic_cast<T*>(firstScriptWhere(&ScriptBase::isA<T>));
    }
    // The button whose click is being handled; null outside a click.
    ObjectRef currentClickedElement() const { return currentClicked_; }

    // Distance to the first collider hit on a layer in `mask`, within `maxDistance`.
    // Colliders that contain `origin` are not hit (PhysicsWorld::raycast).
    std::optional<float> raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) const {
        return physics_.raycast(origin, direction, maxDistance, mask);
    }
    // Where a body of `radius` around `from` on the floor ends when it moves toward `to`, sliding
    // along the colliders on the layers in `walls` (PhysicsWorld::slideAgainstWalls).
    Vec3 slideAgainstWalls(Vec3 from, Vec3 to, float radius, LayerMask walls) const {
        return physics_.slideAgainstWalls(from, to, radius, walls);
    }

    // --- Services ---

    // The store with every write and delete traced; a failing store is reported as an error
    // line and reads as 0.
    PreferenceStore& prefs() { return *tracedPrefs_; }
    // The configured services (EngineConfig::services) with every call traced.
    AdvertisingService& ads() { return services_; }
    AnalyticsService& analytics() { return services_; }
    PhoneService& phone() { return services_; }
    SoundService& sound() { return services_; }
    bool quitRequested() const { return services_.quitRequested(); }
    // A quit ends the program run at the end of the frame that asked for it (or, asked between
    // frames, at once): no further frame runs and no click or reward reaches a script.
    bool programEnded() const { return quitRequested(); }
    // The keys as this frame sees them, and the screen width.
    Input& input() { return input_; }
    // The events scripts subscribe to; the engine publishes them.
    EngineEvents& events() { return events_; }
    // The one trace of every observable effect (Trace.h).
    Trace& trace() { return trace_; }
    // A developer log line / an error line in the trace.
    void log(const std::string& line);
    void reportError(const std::string& message);

    // --- Used by scripts and scene objects ---

    // Runs the sequence's first step now and owns it from there (Sequence.h); a sequence whose
    // owner's object is not shown is dropped.
    void startSequence(ScriptBase& owner, Sequence sequence);

private:
    friend class SceneObject;
    friend class Scene;
    friend class ScriptBase;

    struct PendingAdditiveLoad {
        std::string name;
        long requestFrame;
        SceneLoad load;
    };

    // Frame phases.
    void startDueScripts();
    void runEachFrame();
    void inverseKinematicsPass();
    void endOfFrame();
    void carryOutRequestsMadeBetweenFrames();

    // The lives of objects and scripts: wake, enable, disable, destroy.
    std::shared_ptr<SceneObject> newObject(Scene& scene, std::string name);
    void registerScript(SceneObject& object, ScriptBase& script);
    // Brings the cached shown flag of `root` and, where it changed, of its subtree up to date.
    void updateShown(SceneObject& root);
    void refreshSubtree(SceneObject& root);
    void refreshObject(SceneObject& object);
    void refreshScript(ScriptBase& script);
    void removeSubtree(SceneObject& root);
    void retireScript(ScriptBase& script);
    void carryOutDestroys();
    void processSceneRequests();
    void unloadAllScenes();
    void buildScene(const std::string& name);
    ScriptBase* firstScriptWhere(bool (*matches)(const ScriptBase&)) const {
        return registry_.firstScriptWhere(matches);
    }
    void compactRegistries();
    bool hookingSuppressed() const { return suppressHooks_ > 0; }
    std::shared_ptr<SceneObject> cloneStructure(SceneObject& source, Scene& scene,
                                                std::vector<std::pair<SceneObject*, SceneObject*>>& pairs,
                                                RemapScope::Map& map);

    SceneCatalog catalog_;
    double frameDuration_;
    Trace trace_;
    TracedServices services_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<PreferenceStore> tracedPrefs_;
    Input input_;
    EngineEvents events_;

    long frame_ = 0;
    double realTime_ = 0;
    double gameTime_ = 0;
    double deltaTime_ = 0;
    float timeScale_ = 1;
    double physicsDue_ = 0;

    std::vector<std::unique_ptr<Scene>> scenes_;
    ObjectRegistry registry_;
    PhysicsWorld physics_{registry_};
    Locomotion locomotion_{registry_, physics_, events_};
    SequenceScheduler sequences_;
    std::vector<std::weak_ptr<SceneObject>> pendingDestroys_;
    std::optional<std::string> pendingLoad_;
    std::vector<PendingAdditiveLoad> pendingAdditiveLoads_;
    ObjectRef currentClicked_;
    int suppressHooks_ = 0;
    // Unloaded scenes live until the registries have been compacted.
    std::vector<std::unique_ptr<Scene>> removedScenes_;
};

}  // namespace velquora
