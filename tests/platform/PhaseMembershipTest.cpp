// Which components and scripts take part in which frame phases as they are added, enabled,
// disabled, removed, hidden, shown, reparented, destroyed and copied, by a script acting in each
// phase of the frame (or between frames).

#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace velquora {
namespace {

using testing::launchScene;

enum class Kind { TriggerVolume, Collider, Joystick, EachFrameScript, Mover, InverseKinematicsScript };
// Hide and Show act on the target itself; the parent changes and the copy act on the object the
// target sits under, so the change reaches it through its parent.
enum class Change {
    Add,
    Remove,
    Enable,
    Disable,
    Hide,
    Show,
    HideParent,
    ShowParent,
    ReparentUnderHidden,
    ReparentUnderShown,
    Destroy,
    Copy
};
// Where in the frame a change is made, or a kind takes part, in the order the frame runs them.
enum class Moment { BetweenFrames, Start, Physics, Joysticks, EachFrame, Movers, Sequences, InverseKinematics };

constexpr long ChangeFrame = 3;
constexpr long LastFrame = 5;

Moment phaseOf(Kind kind) {
    switch (kind) {
        case Kind::TriggerVolume:
        case Kind::Collider:
            return Moment::Physics;
        case Kind::Joystick:
            return Moment::Joysticks;
        case Kind::EachFrameScript:
            return Moment::EachFrame;
        case Kind::Mover:
            return Moment::Movers;
        case Kind::InverseKinematicsScript:
            return Moment::InverseKinematics;
    }
    return Moment::BetweenFrames;
}
bool isScript(Kind kind) { return kind == Kind::EachFrameScript || kind == Kind::InverseKinematicsScript; }

// What the probes saw in the engine under test: "frame name" per participation.
const Engine* clock = nullptr;
std::set<std::string> seen;
void note(const std::string& name) { seen.insert(std::to_string(clock->frame()) + " " + name); }

struct EachFrameProbe : Script<EachFrameProbe> {
    void eachFrame() override { note(gameObject().name()); }
};
struct InverseKinematicsProbe : Script<InverseKinematicsProbe> {
    void onInverseKinematics() override { note(gameObject().name()); }
};
// Sits on the physics partner and hears the joysticks: notes who takes part with it. Late in
// each frame it notes the objects that have moved (a mover took part).
struct Witness : Script<Witness> {
    std::vector<std::pair<ObjectRef, Vec3>> watched;

    void start() override {
        subscribe(&EngineEvents::joystickMove, [](const std::string& name, Vec2) { note(name); });
    }
    void onTriggerStay(const ObjectRef& other) override { note(other.name()); }
    void onInverseKinematics() override {
        for (auto& [object, was] : watched) {
            if (!object) continue;
            if (object.position() != was) note(object.name());
            was = object.position();
        }
    }
    void watch(const ObjectRef& object, Vec3 at) { watched.push_back({object, at}); }
};

struct Case {
    Kind kind;
    Change change;
    Moment moment;
};

// Makes the change once, at its moment of the change frame.
struct Changer : Script<Changer> {
    Engine* engine = nullptr;
    ScriptRef<Witness> witness;
    Case setup{};
    ObjectRef target, parent, shownHolder, hiddenHolder, copied;
    bool done = false;

    void actAt(Moment moment) {
        if (done || moment != setup.moment || engine->frame() != ChangeFrame) return;
        act();
    }
    void start() override {
        startSequence(everyFrame());
        actAt(Moment::Start);
    }
    void onTriggerStay(const ObjectRef&) override { actAt(Moment::Physics); }
    void eachFrame() override { actAt(Moment::EachFrame); }
    void onInverseKinematics() override { actAt(Moment::InverseKinematics); }
    Sequence everyFrame() {
        for (;;) {
            co_await nextFrame();
            actAt(Moment::Sequences);
        }
    }

    void act() {
        done = true;
        SceneObject& object = *target.get();
        switch (setup.change) {
            case Change::Add:
                addTo(object);
                break;
            case Change::Remove:
                removeFrom(object);
                break;
            case Change::Enable:
                setEnabledOn(object, true);
                break;
            case Change::Disable:
                setEnabledOn(object, false);
                break;
            case Change::Hide:
                object.setActive(false);
                break;
            case Change::Show:
                object.setActive(true);
                break;
            case Change::HideParent:
                parent.hide();
                break;
            case Change::ShowParent:
                parent.show();
                break;
            case Change::ReparentUnderHidden:
                parent.setParent(hiddenHolder);
                break;
            case Change::ReparentUnderShown:
                parent.setParent(shownHolder);
                break;
            case Change::Destroy:
                target.destroy();
                break;
            case Change::Copy:
                copied = engine->copy(parent, parent.position(), parent.rotation()).child(0);
                copied.setName("copy");
                witness->watch(copied, copied.position());
                if (auto* joystick = copied.get()->component<VirtualJoystick>()) {
                    joystick->name = "copy";
                    joystick->held = true;  // a copy starts released
                    joystick->axes = {0, 1};
                }
                break;
        }
    }
    void addTo(SceneObject& object) const {
        switch (setup.kind) {
            case Kind::TriggerVolume:
                object.add(TriggerVolume{});
                break;
            case Kind::Collider:
                object.add(Collider{});
                break;
            case Kind::Joystick:
                object.add(VirtualJoystick{.name = "target", .held = true, .axes = {0, 1}});
                break;
            case Kind::EachFrameScript:
                object.addScript<EachFrameProbe>();
                break;
            case Kind::Mover:
                object.add(PathMover{.waypoints = {{0, 0, 1000}}});
                break;
            case Kind::InverseKinematicsScript:
                object.addScript<InverseKinematicsProbe>();
                break;
        }
    }
    void removeFrom(SceneObject& object) const {
        switch (setup.kind) {
            case Kind::TriggerVolume:
                object.remove<TriggerVolume>();
                break;
            case Kind::Collider:
                object.remove<Collider>();
                break;
            case Kind::Joystick:
                object.remove<VirtualJoystick>();
                break;
            case Kind::Mover:
                object.remove<PathMover>();
                break;
            case Kind::EachFrameScript:
            case Kind::InverseKinematicsScript:
                break;
        }
    }
    void setEnabledOn(SceneObject& object, bool on) const {
        switch (setup.kind) {
            case Kind::TriggerVolume:
                object.component<TriggerVolume>()->enabled = on;
                break;
            case Kind::Collider:
                object.component<Collider>()->enabled = on;
                break;
            case Kind::Joystick:
                object.component<VirtualJoystick>()->inputEnabled = on;
                break;
            case Kind::Mover:
                object.component<PathMover>()->enabled = on;
                break;
            case Kind::EachFrameScript:
            case Kind::InverseKinematicsScript:
                object.scriptAt(0)->setEnabled(on);
                break;
        }
    }
};

// One physics step per frame.
EngineConfig fiftyFramesPerSecond() {
    EngineConfig config;
    config.framesPerSecond = 50;
    return config;
}

// The changer first (so it comes first in every phase), then the physics partner with the
// witness, then the target under one of two holders.
struct ChangeRun {
    std::unique_ptr<Engine> engine;
    Changer* changer = nullptr;
};

ChangeRun build(const Case& setup) {
    ChangeRun run;
    const bool startsAbsent = setup.change == Change::Add;
    const bool startsDisabled = setup.change == Change::Enable;
    run.engine = launchScene(
        [&](Scene& scene) {
            SceneObject& changerObject = scene.create("changer");
            changerObject.setPosition({100, 0, 0});
            changerObject.add(TriggerVolume{});
            changerObject.add(Animator{});
            changerObject.addChild("changerBody").add(Collider{});
            run.changer = &changerObject.addScript<Changer>();
            // A changer acting in its start phase starts in the change frame.
            if (setup.moment == Moment::Start) changerObject.setActive(false);

            SceneObject& partner = scene.create("partner");
            if (setup.kind == Kind::TriggerVolume) partner.add(Collider{});
            if (setup.kind == Kind::Collider) partner.add(TriggerVolume{});
            partner.add(Animator{});
            Witness& witness = partner.addScript<Witness>();
            run.changer->witness = witness;

            SceneObject& shownHolder = scene.create("shownHolder");
            SceneObject& hiddenHolder = scene.create("hiddenHolder");
            hiddenHolder.setActive(false);
            SceneObject& parent =
                (setup.change == Change::ReparentUnderShown ? hiddenHolder : shownHolder).addChild("parent");
            if (setup.change == Change::ShowParent) parent.setActive(false);
            SceneObject& target = parent.addChild("target");
            if (setup.change == Change::Show) target.setActive(false);
            run.changer->parent = parent;
            target.add(Animator{});
            run.changer->target = target;
            witness.watch(target, target.position());
            run.changer->shownHolder = shownHolder;
            run.changer->hiddenHolder = hiddenHolder;
            run.changer->setup = setup;
            if (!startsAbsent) run.changer->addTo(target);
            if (startsDisabled) run.changer->setEnabledOn(target, false);
        },
        fiftyFramesPerSecond());
    run.changer->engine = run.engine.get();
    clock = run.engine.get();
    return run;
}

// Whether `name` (the target, or its copy) takes part in its kind's phase in `frame`.
bool expected(const Case& setup, long frame, bool copy) {
    const Moment phase = phaseOf(setup.kind);
    const bool activates = setup.change == Change::Add || setup.change == Change::Enable ||
                           setup.change == Change::Show || setup.change == Change::ShowParent ||
                           setup.change == Change::ReparentUnderShown;
    const bool before = copy ? false : !activates;
    const bool after = copy || (activates || setup.change == Change::Copy);
    if (setup.change == Change::Destroy && !copy)  // carried out at the end of the frame
        return setup.moment == Moment::BetweenFrames ? frame < ChangeFrame : frame <= ChangeFrame;
    // A script newly shown or enabled starts, and so takes part, from the next frame's start.
    const bool newScript = isScript(setup.kind) && !before && after;
    const long firstAfterFrame = newScript && setup.moment != Moment::BetweenFrames ? ChangeFrame + 1 : ChangeFrame;
    if (frame < ChangeFrame) return before;
    if (frame > ChangeFrame) return frame >= firstAfterFrame ? after : before;
    if (newScript && firstAfterFrame > ChangeFrame) return before;
    if (phase > setup.moment) return after;
    if (phase < setup.moment) return before;
    // The same phase, the changer first: a physics step gathers its pairs before any event, and
    // an event goes out only while both sides still take part; the other phases look at each
    // member in its turn.
    return phase == Moment::Physics ? before && after : after;
}

std::string describe(const Case& setup) {
    static const char* kinds[] = {"TriggerVolume", "Collider", "Joystick", "EachFrameScript", "Mover", "IkScript"};
    static const char* changes[] = {"Add",
                                    "Remove",
                                    "Enable",
                                    "Disable",
                                    "Hide",
                                    "Show",
                                    "HideParent",
                                    "ShowParent",
                                    "ReparentUnderHidden",
                                    "ReparentUnderShown",
                                    "Destroy",
                                    "Copy"};
    static const char* moments[] = {"BetweenFrames", "Start",  "Physics",   "Joysticks",
                                    "EachFrame",     "Movers", "Sequences", "InverseKinematics"};
    return std::string(kinds[static_cast<int>(setup.kind)]) + " " + changes[static_cast<int>(setup.change)] + " in " +
           moments[static_cast<int>(setup.moment)];
}

// Every kind, change and moment; a script is not removed on its own (it goes with its object).
std::vector<Case> everyCase() {
    std::vector<Case> cases;
    for (int kind = 0; kind <= static_cast<int>(Kind::InverseKinematicsScript); ++kind)
        for (int change = 0; change <= static_cast<int>(Change::Copy); ++change)
            for (const Moment moment : {Moment::BetweenFrames, Moment::Start, Moment::Physics, Moment::EachFrame,
                                        Moment::Sequences, Moment::InverseKinematics})
                if (!(static_cast<Change>(change) == Change::Remove && isScript(static_cast<Kind>(kind))))
                    cases.push_back({static_cast<Kind>(kind), static_cast<Change>(change), moment});
    return cases;
}

class PhaseMembership : public ::testing::TestWithParam<Case> {};

TEST_P(PhaseMembership, TakesPartInExactlyThePhasesItShouldFromTheFrameItShould) {
    const Case setup = GetParam();
    seen.clear();
    ChangeRun run = build(setup);
    if (setup.kind == Kind::Joystick && setup.change != Change::Add) run.engine->holdJoystick("target", {0, 1});

    for (long frame = 1; frame <= LastFrame; ++frame) {
        if (frame == ChangeFrame && setup.moment == Moment::Start) run.changer->gameObject().show();
        if (frame == ChangeFrame && setup.moment == Moment::BetweenFrames) run.changer->act();
        run.engine->step();
    }
    // Only the movers move anything.
    const std::set<std::string>& participation = seen;

    for (long frame = 1; frame <= LastFrame; ++frame) {
        for (const bool copy : {false, true}) {
            if (copy && setup.change != Change::Copy) continue;
            const std::string entry = std::to_string(frame) + (copy ? " copy" : " target");
            EXPECT_EQ(participation.count(entry) == 1, expected(setup, frame, copy))
                << describe(setup) << ": frame " << frame << (copy ? ", the copy" : ", the target");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Registries, PhaseMembership, ::testing::ValuesIn(everyCase()), [](const auto& info) {
    std::string name = describe(info.param);
    std::erase(name, ' ');
    return name;
});

}  // namespace
}  // namespace velquora
