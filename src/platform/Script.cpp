/*
 * Forwards a script's requests to its engine and gives a neutral answer when `engine_` is null.
 * Results returned by value fall back to zero, null or an empty object. Results returned by
 * reference need an object that outlives the call, so they fall back to function-local statics
 * that all detached scripts share.
 */
#include "platform/Script.h"

#include "platform/Engine.h"

#include <algorithm>

namespace velquora {

namespace {

// What a detached script talks to: reads give 0, writes are dropped.
class NullPreferenceStore final : public PreferenceStore {
public:
    int getInt(const std::string&) override { return 0; }
    void setInt(const std::string&, int) override {}
    bool hasKey(const std::string&) override { return false; }
    void deleteKey(const std::string&) override {}
};

// One object stands in for the advertising, analytics and phone services alike, so anything it
// stores is common to the three.
HeadlessServices& nullServices() {
    static HeadlessServices services;
    return services;
}

}  // namespace

void ScriptBase::setEnabled(bool enabled) {
    // Setting the same value again stops here, so the engine refreshes a script only on a real
    // change.
    if (enabled_ == enabled) return;
    // Stored before the call below, which passes no value: the engine has to find the new flag in
    // the script.
    enabled_ = enabled;
    if (engine_) engine_->refreshScript(*this);
}

ObjectRef ScriptBase::gameObject() const { return object_ ? ObjectRef(*object_) : ObjectRef(); }

float ScriptBase::deltaTime() const { return engine_ ? engine_->deltaTime() : 0.0f; }
double ScriptBase::gameTime() const { return engine_ ? engine_->gameTime() : 0.0; }
float ScriptBase::timeScale() const { return engine_ ? engine_->timeScale() : 0.0f; }
void ScriptBase::setTimeScale(float scale) const {
    if (engine_) engine_->setTimeScale(scale);
}

PreferenceStore& ScriptBase::prefs() const {
    static NullPreferenceStore none;
    return engine_ ? engine_->prefs() : none;
}
AdvertisingService& ScriptBase::ads() const { return engine_ ? engine_->ads() : nullServices(); }
AnalyticsService& ScriptBase::analytics() const { return engine_ ? engine_->analytics() : nullServices(); }
PhoneService& ScriptBase::phone() const { return engine_ ? engine_->phone() : nullServices(); }
const Input& ScriptBase::input() const {
    static const Input none;
    return engine_ ? engine_->input() : none;
}

void ScriptBase::log(const std::string& line) const {
    if (engine_) engine_->log(line);
}
void ScriptBase::loadScene(const std::string& name) const {
    if (engine_) engine_->loadScene(name);
}
SceneLoad ScriptBase::loadSceneAdditiveAsync(const std::string& name) const {
    return engine_ ? engine_->loadSceneAdditiveAsync(name) : SceneLoad();
}
ObjectRef ScriptBase::copy(const ObjectRef& original, Vec3 position, Quat rotation, const ObjectRef& parent) const {
    return engine_ ? engine_->copy(original, position, rotation, parent) : ObjectRef();
}
ScriptBase* ScriptBase::firstScriptWhere(bool (*matches)(const ScriptBase&)) const {
    return engine_ ? engine_->firstScriptWhere(matches) : nullptr;
}
std::optional<float> ScriptBase::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) const {
    return engine_ ? engine_->raycast(origin, direction, maxDistance, mask) : std::nullopt;
}
ObjectRef ScriptBase::currentClickedElement() const {
    return engine_ ? engine_->currentClickedElement() : ObjectRef();
}

void ScriptBase::startSequence(Sequence sequence) {
    // Without an engine the sequence is destroyed with this parameter, and none of its body has
    // run, because a sequence is created suspended.
    if (engine_) engine_->startSequence(*this, std::move(sequence));
}
EngineEvents* ScriptBase::engineEvents() const { return engine_ ? &engine_->events() : nullptr; }
void ScriptBase::noteSubscribed(EventChannelBase& channel) {
    // Unsubscribing leaves the channel listed, so subscribing, unsubscribing and subscribing again
    // still gives one entry. A listed channel may therefore hold no subscription of this script.
    if (std::find(subscribedChannels_.begin(), subscribedChannels_.end(), &channel) == subscribedChannels_.end())
        subscribedChannels_.push_back(&channel);
}

// `scriptOn` counts up from index 0 until this gives null, so an index past the last script has to
// give null or that loop would not end.
ScriptBase* scriptAt(const ObjectRef& object, std::size_t index) {
    SceneObject* target = object.get();
    return target ? target->scriptAt(index) : nullptr;
}

}  // namespace velquora
