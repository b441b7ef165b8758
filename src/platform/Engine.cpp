/*
 * Runs the program frame by frame and drives the lives of its objects and scripts. step() advances
 * the clocks, runs the hooks of each phase, and ends with the destroys and scene loads that
 * destroy() and the load methods only queue. A change of visibility goes in two stages:
 * updateShown() corrects the cached shown flags, then the refresh methods compare them with each
 * script's own flags and call the hooks that are due. While suppressHooks_ is above zero the
 * refresh methods do nothing, so a scene build or a copy is complete before its hooks run.
 */
#include "platform/Engine.h"

#include "platform/WatchedPreferenceStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace velquora {

namespace {

// The g format gives up to six significant digits without trailing zeros: 0.5 becomes "0.5" and 1
// becomes "1".
std::string formatNumber(double value) { return fmt::format("{:g}", value); }

// Lists parents before their children, with root first, which removeSubtree() relies on. The
// shared pointers keep the nodes alive while hooks change the tree.
void collectSubtree(SceneObject& root, std::vector<std::shared_ptr<SceneObject>>& nodes) {
    nodes.push_back(root.shared_from_this());
    for (const auto& child : root.children()) collectSubtree(*child, nodes);
}

}  // namespace

// --- Catalog and scenes ---

const SceneBuild* SceneCatalog::find(const std::string& name) const {
    // The result points into the map, so adding other names leaves it valid, while adding the same
    // name again replaces the build it points to.
    auto found = builds_.find(name);
    return found == builds_.end() ? nullptr : &found->second;
}

std::vector<std::string> SceneCatalog::names() const {
    std::vector<std::string> names;
    for (const auto& [name, build] : builds_) names.push_back(name);
    return names;
}

// During buildScene() the refresh here does nothing, and buildScene() wakes the object afterwards.
// At other times the object is refreshed before this returns.
SceneObject& Scene::create(std::string name) {
    auto object = engine_.newObject(*this, std::move(name));
    roots_.push_back(object);
    engine_.updateShown(*object);
    engine_.refreshSubtree(*object);
    return *object;
}

// --- Engine ---

Engine::Engine(EngineConfig config)
    : frameDuration_(config.framesPerSecond > 0 ? 1.0 / config.framesPerSecond : 1.0 / 60),
      trace_(
          [this] {
              return Trace::Stamp{frame_, realTime_, gameTime_};
          },
          config.traceOut),
      services_(trace_, config.services),
      store_(config.store ? std::move(config.store) : std::make_unique<MemoryPreferenceStore>()),
      tracedPrefs_(std::make_unique<WatchedPreferenceStore>(
          // The store as the scripts see it: every change traced, every failure reported as an
          // error line instead of reaching the script.
          *store_, WatchedPreferenceStore::Actions{
                       .onFailure = [this](const PreferenceStoreError& error) { reportError(error.what()); },
                       .absorbFailures = true,
                       .onChange =
                           [this](const std::string& key, std::optional<int> value) {
                               if (value)
                                   trace_.write(TraceKind::PrefSet, {key, std::to_string(*value)});
                               else
                                   trace_.write(TraceKind::PrefDelete, {key});
                           }})) {
    input_.screenWidth_ = config.screenWidth;
    resetClassWideFields();
}

// Unloading in the destructor's body lets onDisable and onDestroy run while the engine's members
// still exist.
Engine::~Engine() {
    sequences_.destroyAll();  // the frames go first: they may refer to the scripts
    unloadAllScenes();
    compactRegistries();
}

// loadScene() only queues the request, so it is processed here at once. Scripts enabled now get
// activation frame 0 and are due to start in frame 1.
void Engine::launch(const std::string& scene) {
    loadScene(scene);
    processSceneRequests();
    compactRegistries();
}

void Engine::step() {
    if (programEnded()) return;
    // Loads and destroys asked for since the last frame ended belong to that frame's end.
    carryOutRequestsMadeBetweenFrames();

    // The clocks advance first, so every phase sees this frame's time.
    ++frame_;
    realTime_ += frameDuration_;
    // At 60 frames per second and a scale of 0.5, real time grows by 1/60 s and game time by 1/120
    // s. A scale set later in the frame counts from the next one.
    deltaTime_ = frameDuration_ * timeScale_;
    gameTime_ += deltaTime_;
    input_.latch();

    // 1. Scripts due to start.
    startDueScripts();

    // 2. Fixed physics steps made due by this frame's scaled time: trigger events.
    physicsDue_ += deltaTime_;
    // Carries the remainder over: after 2.5 steps' worth of time, two steps run and half a step
    // stays due. The tolerance keeps rounding in the sum from delaying a step by a frame; the
    // remainder may then be slightly negative.
    while (physicsDue_ >= PhysicsStep - 1e-9) {
        physicsDue_ -= PhysicsStep;
        physics_.step();
    }

    // 3. Each-frame: the joysticks move and publish before the scripts react; movers walk after.
    locomotion_.driveJoysticks(deltaTime());
    runEachFrame();
    locomotion_.walkAgents(deltaTime());

    // 4. Timed sequences that have become due.
    sequences_.resumeDue(frame_, gameTime_);

    // 5. Inverse kinematics.
    inverseKinematicsPass();

    // 6. Destroys, then scene loads.
    endOfFrame();
}

void Engine::run(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

void Engine::startDueScripts() {
    // Active and not started; one that became active in this frame waits for the next.
    registry_.pendingStarts().forEach([this](ScriptBase& script) {
        // A script enabled at the end of frame 5 starts in frame 6, but one enabled by another
        // script's start() in frame 6 waits for frame 7. Requests carried out between frames run
        // before frame_ advances, so their scripts start in the step that follows.
        if (script.activatedFrame_ >= frame_) return;
        // Recorded before start() runs, so the flag and the registry are already up to date if
        // start() disables its own script.
        script.started_ = true;
        registry_.updateScript(script);
        script.start();
    });
}

void Engine::runEachFrame() {
    registry_.eachFrameScripts().forEach([](ScriptBase& script) { script.eachFrame(); });
}

void Engine::inverseKinematicsPass() {
    registry_.inverseKinematicsScripts().forEach([](ScriptBase& script) {
        const Animator* animator = script.object_->component<Animator>();
        if (animator && animator->enabled) script.onInverseKinematics();
    });
}

// A destroy asked for by a hook during scene loading stays queued here, and the next step()
// carries it out before advancing the clocks.
void Engine::endOfFrame() {
    carryOutDestroys();
    processSceneRequests();
    compactRegistries();
}

void Engine::carryOutRequestsMadeBetweenFrames() {
    // Additive loads keep their own timing: they complete at the end of the frame after the request.
    if (pendingDestroys_.empty() && !pendingLoad_) return;
    // This cannot complete an additive load early: one asked for after frame 5 carries request
    // frame 5, and frame_ is still 5 here.
    endOfFrame();
}

// --- Input drivers ---

Engine::ClickResult Engine::click(const ObjectRef& button) {
    SceneObject* object = button.get();
    Button* widget = object ? object->component<Button>() : nullptr;
    // The order of the checks picks the result: an ended program is reported even for a null
    // button, and a missing object counts as NoButton.
    if (programEnded()) return ClickResult::ProgramEnded;
    if (!widget) return ClickResult::NoButton;
    if (!object->visibleToPlayer()) return ClickResult::NotShown;
    if (!widget->enabled || !widget->interactable) return ClickResult::NotInteractable;

    const auto operations = widget->onClick;  // an operation may change the bindings
    currentClicked_ = button;
    for (const auto& operation : operations)
        if (operation) operation();
    currentClicked_ = nullptr;
    return ClickResult::Clicked;
}

void Engine::reportRewardEarned() {
    if (!programEnded()) events_.rewardEarned.publish();
}

// --- Time ---

void Engine::setTimeScale(float scale) {
    // The negated comparison also catches NaN, so -2, NaN and infinity all become 0. At 0 game
    // time stands still and no further physics step falls due, while frames and real time go on.
    if (!(scale > 0) || !std::isfinite(scale)) scale = 0;
    if (scale == timeScale_) return;
    timeScale_ = scale;
    trace_.write(TraceKind::TimeScale, {formatNumber(scale)});
}

// --- Scenes ---

void Engine::loadScene(const std::string& name) {
    trace_.write(TraceKind::SceneRequest, {name});
    // An unknown name leaves a valid request made earlier in the frame in place.
    if (!catalog_.find(name)) {
        reportError("cannot load scene \"" + name + "\": no scene of that name");
        return;
    }
    pendingLoad_ = name;
}

SceneLoad Engine::loadSceneAdditiveAsync(const std::string& name) {
    trace_.write(TraceKind::SceneRequest, {name, "additive"});
    SceneLoad load;
    if (!catalog_.find(name)) {
        reportError("cannot load scene \"" + name + "\": no scene of that name");
        // This handle is not queued, so processSceneRequests() will not mark it done.
        return load;
    }
    pendingAdditiveLoads_.push_back({name, frame_, load});
    return load;
}

void Engine::processSceneRequests() {
    if (pendingLoad_) {
        // The request is taken out before unloading because hooks run by the unload or the build
        // may ask for another scene. That request then stays queued for the next round.
        const std::string name = std::move(*pendingLoad_);
        pendingLoad_.reset();
        unloadAllScenes();
        pendingAdditiveLoads_.clear();  // they belonged to the scenes just unloaded
        buildScene(name);
        return;
    }
    // Additive loads complete at the end of the frame after their request.
    std::vector<PendingAdditiveLoad> due;
    // Due loads move to their own list first, since the hooks run by buildScene() may queue more.
    // A request from frame 7 is kept at the end of frame 7 and taken at the end of frame 8.
    std::erase_if(pendingAdditiveLoads_, [&](PendingAdditiveLoad& load) {
        if (load.requestFrame >= frame_) return false;
        due.push_back(std::move(load));
        return true;
    });
    for (PendingAdditiveLoad& load : due) {
        buildScene(load.name);
        *load.load.done_ = true;
    }
}

void Engine::buildScene(const std::string& name) {
    const SceneBuild* build = catalog_.find(name);
    if (!build) return;
    auto owned = std::make_unique<Scene>(*this, name);
    Scene& scene = *owned;
    scenes_.push_back(std::move(owned));

    const OrderedRegistry<SceneObject>& objects = registry_.objects();
    // The build's objects take the slots from here up to built: with 40 slots before and three
    // objects created, the loop below visits 40 to 42.
    const std::size_t firstObject = objects.slots();
    ++suppressHooks_;
    (*build)(scene);
    --suppressHooks_;
    // Read before any hook runs. Objects that hooks create lie beyond this mark and are refreshed
    // by create() or copy() themselves.
    const std::size_t built = objects.slots();
    // Wake and enable in creation order, once everything exists.
    for (std::size_t i = firstObject; i < built; ++i)
        if (SceneObject* object = objects.at(i)) refreshObject(*object);
    trace_.write(TraceKind::SceneLoaded, {name});
}

void Engine::unloadAllScenes() {
    for (auto& scene : scenes_) {
        // Walks a copy, because removeSubtree() erases each root from roots_.
        for (const auto& root : std::vector(scene->roots_)) removeSubtree(*root);
        removedScenes_.push_back(std::move(scene));
    }
    scenes_.clear();
    pendingDestroys_.clear();
    physics_.forgetContacts();
}

// --- Objects and scripts ---

std::shared_ptr<SceneObject> Engine::newObject(Scene& scene, std::string name) {
    // The object is registered but has no place yet. The caller must link it to a parent or a
    // scene's roots before calling updateShown().
    auto object = std::make_shared<SceneObject>(*this, scene, std::move(name), registry_.takeObjectSerial());
    registry_.addObject(*object);
    return object;
}

void Engine::registerScript(SceneObject& object, ScriptBase& script) {
    // Must be set before the refresh, which may call the script's hooks at once.
    script.engine_ = this;
    registry_.addScript(script);
    if (!object.removed_) refreshScript(script);
}

void Engine::updateShown(SceneObject& root) {
    // Reads the parent's cached flag, so flags must be corrected from the top down. No hooks run
    // here; callers refresh afterwards.
    const bool shown = root.activeSelf_ && !root.removed_ && (!root.parent_ || root.parent_->shown_);
    if (shown == root.shown_) return;  // then nothing below changes either
    root.shown_ = shown;
    registry_.updateComponents(root);
    for (const auto& child : root.children_) updateShown(*child);
}

void Engine::refreshSubtree(SceneObject& root) {
    if (hookingSuppressed()) return;
    std::vector<std::shared_ptr<SceneObject>> nodes;
    collectSubtree(root, nodes);
    for (const auto& node : nodes) refreshObject(*node);
}

void Engine::refreshObject(SceneObject& object) {
    if (hookingSuppressed() || object.removed_) return;
    const bool shownNow = object.shown();
    // Sequences stop when the object goes from shown to hidden; disabling only the script does not
    // stop them here.
    if (object.wasShown_ && !shownNow)
        for (const auto& script : object.scripts_) sequences_.stopAllOf(*script);
    object.wasShown_ = shownNow;
    // Goes by index because a hook may attach another script and grow the list during the loop.
    for (std::size_t i = 0; i < object.scripts_.size(); ++i) refreshScript(*object.scripts_[i]);
}

void Engine::refreshScript(ScriptBase& script) {
    SceneObject& object = *script.object_;
    if (hookingSuppressed() || object.removed_) return;
    // Waking depends only on the object being shown, so a disabled script is woken too, and just
    // once.
    if (object.shown() && !script.woken_) {
        script.woken_ = true;
        script.wake();
    }
    // Worked out after wake(), which may itself disable the script or hide the object; onEnable is
    // then not called.
    const bool active = object.shown() && script.enabled_;
    if (active == script.active_) return;
    // Stored before the hook, so a nested refresh from inside it compares against the new state
    // and does not repeat the hook.
    script.active_ = active;
    registry_.updateScript(script);
    if (active) {
        script.activatedFrame_ = frame_;
        script.onEnable();
    } else {
        script.onDisable();
    }
}

void Engine::destroy(SceneObject& object) {
    if (object.removed_ || object.destroyPending_) return;
    object.destroyPending_ = true;
    // A weak reference, so the queue does not keep the object alive. The flag above keeps an
    // object from being queued twice.
    pendingDestroys_.push_back(object.weak_from_this());
}

void Engine::carryOutDestroys() {
    // Hooks run here may destroy more objects; those go in this same pass.
    for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) {
        std::shared_ptr<SceneObject> object = pendingDestroys_[i].lock();
        // If a parent and its child are both queued, removing the parent marks the child as
        // removed, and the child's own entry is skipped.
        if (object && !object->removed_) removeSubtree(*object);
    }
    pendingDestroys_.clear();
}

void Engine::removeSubtree(SceneObject& root) {
    std::vector<std::shared_ptr<SceneObject>> nodes;
    collectSubtree(root, nodes);
    // Nothing in the subtree can be shown or woken again from here on.
    for (const auto& node : nodes) node->removed_ = true;
    registry_.noteObjectsChanged();
    // Needs the removed marks set above: they turn the whole subtree's flags off before
    // retireScript() runs the first hook.
    updateShown(root);
    for (const auto& node : nodes) registry_.removeObject(*node);
    for (const auto& node : nodes)
        for (const auto& script : node->scripts_) retireScript(*script);

    // The root leaves its parent only after the hooks, which therefore still find the tree intact.
    // Its descendants stay linked to it.
    std::shared_ptr<SceneObject> self = nodes.front();
    auto& siblings = root.parent_ ? root.parent_->children_ : root.scene_->roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    registry_.keepUntilCompacted(std::move(self));
}

void Engine::retireScript(ScriptBase& script) {
    sequences_.stopAllOf(script);
    registry_.removeScript(script);
    // Hooks pair up: onDisable goes only to an active script and onDestroy only to a woken one, so
    // a script whose object was never shown gets neither.
    if (script.active_) {
        script.active_ = false;
        registry_.updateScript(script);
        script.onDisable();
    }
    if (script.woken_) script.onDestroy();
    // Comes after the hooks, so a subscription made in onDisable or onDestroy ends here too.
    for (EventChannelBase* channel : script.subscribedChannels_) channel->unsubscribe(script);
    script.subscribedChannels_.clear();
}

void Engine::compactRegistries() {
    registry_.compact();
    removedScenes_.clear();
}

// Copies names, settings and links but no components or scripts. It fills pairs with parents first
// and map from each source to its copy, for copy() to use once the whole tree exists.
std::shared_ptr<SceneObject> Engine::cloneStructure(SceneObject& source, Scene& scene,
                                                    std::vector<std::pair<SceneObject*, SceneObject*>>& pairs,
                                                    RemapScope::Map& map) {
    auto copy = newObject(scene, source.name_);
    copy->tag_ = source.tag_;
    copy->layer_ = source.layer_;
    copy->activeSelf_ = source.activeSelf_;
    copy->localPosition_ = source.localPosition_;
    copy->localRotation_ = source.localRotation_;
    copy->localRotationAsGiven_ = source.localRotationAsGiven_;
    copy->localScale_ = source.localScale_;
    pairs.emplace_back(&source, copy.get());
    map[&source] = copy;
    for (const auto& child : source.children_) {
        // A child that is only queued for destruction is still copied, and its copy is not queued.
        if (child->removed_) continue;
        auto childCopy = cloneStructure(*child, scene, pairs, map);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

ObjectRef Engine::copy(const ObjectRef& original, Vec3 position, Quat rotation, const ObjectRef& parent) {
    SceneObject* source = original.get();
    if (!source) return {};
    SceneObject* parentObject = parent.get();
    Scene& scene = parentObject ? parentObject->scene() : source->scene();

    std::vector<std::pair<SceneObject*, SceneObject*>> pairs;
    RemapScope::Map map;
    ++suppressHooks_;
    std::shared_ptr<SceneObject> root = cloneStructure(*source, scene, pairs, map);
    {
        // Opened once every copy is in the map, so a script can refer to an object that comes
        // later in the subtree and still be redirected.
        const RemapScope remap(map);
        for (auto [from, to] : pairs) {
            to->components_ = from->components_;
            if (VirtualJoystick* joystick = to->component<VirtualJoystick>()) {
                joystick->held = false;  // a copy starts untouched
                joystick->axes = {};
                joystick->moving = false;
            }
            for (const auto& script : from->scripts_) to->attachScript(script->clone());
            registry_.updateComponents(*to);
        }
    }
    if (parentObject) {
        root->parent_ = parentObject;
        parentObject->children_.push_back(root);
    } else {
        scene.roots_.push_back(root);
    }
    updateShown(*root);
    // The pose is in world terms, so it is set after the root has its parent.
    root->setPosition(position);
    root->setRotation(rotation);
    --suppressHooks_;

    // Hooks wait until the pose is set, so wake() sees the final place. Inside a scene build this
    // does nothing, and buildScene() refreshes the copies.
    for (auto [from, to] : pairs) refreshObject(*to);
    return ObjectRef(root);
}

// --- Sequences ---

void Engine::startSequence(ScriptBase& owner, Sequence sequence) {
    // release() hands over the handle, so a dropped sequence must be destroyed here or its frame
    // would leak.
    Sequence::Handle handle = sequence.release();
    if (!owner.object_ || !owner.object_->shown()) {
        handle.destroy();
        return;
    }
    sequences_.start(owner, handle, *this);
}

// --- Trace ---

void Engine::log(const std::string& line) { trace_.write(TraceKind::Log, {line}); }

void Engine::reportError(const std::string& message) { trace_.write(TraceKind::Error, {message}); }

}  // namespace velquora
