#pragma once
// Playing the cabin tasks of a level: starting play as the player does, standing the avatar on
// a task volume, and the avatar's props.

#include "cabin/Ikscript.h"
#include "cabin/Person.h"
#include "levelplay/LevelPlay.h"

#include <string>

namespace velquora::testing {

// Runs the level's opening (a cut scene, the typed instruction card) and presses the card's
// OK. False when OK never appeared.
inline bool startPlay(const GameRun& run) {
    if (framesUntil(
            run, [&] { return shown(run, "okButton"); }, 60 * 30) < 0)
        return false;
    return run.click("okButton") == Engine::ClickResult::Clicked;
}

// Places the avatar rig at `position`, as steering there would, and runs the two frames
// within which a physics step notices it (a frame at 60 fps is shorter than a physics step).
inline void standAt(const GameRun& run, Vec3 position) {
    run.gm()->avatarRig().setPosition(position);
    run.engine->run(2);
}
inline void standAt(const GameRun& run, const ObjectRef& object) { standAt(run, object.position()); }
inline void standAt(const GameRun& run, const std::string& name) { standAt(run, run.find(name)); }

// Takes the avatar rig out of the cabin, away from every task volume.
inline void walkAway(const GameRun& run) { standAt(run, Vec3{0, 0, -50}); }

// The selected avatar model's Person with its three props, hidden. Where the rig as authored
// gives the model no Person yet, the model gets one here, with props of its own.
inline ScriptRef<Person> avatarWithProps(const GameRun& run) {
    const ObjectRef model = run.gm()->avatarModel();
    if (!scriptOn<Person>(model)) {
        SceneObject& object = *model.get();
        Person& person = object.addScript<Person>();
        person.GM = run.gm();
        for (auto [prop, name] :
             {std::pair{&person.ChildPhone, "ChildPhone"}, std::pair{&person.ChildParachute, "ChildParachute"},
              std::pair{&person.ChildTray, "ChildTray"}}) {
            SceneObject& child = object.addChild(name);
            child.setActive(false);
            *prop = child;
        }
        object.addScript<Ikscript>().setEnabled(false);
    }
    return scriptOn<Person>(model);
}

}  // namespace velquora::testing
