#pragma once
// Playing the cabin tasks of a level: starting play as the player does, and standing the
// avatar on a task volume.

#include "cabin/Ikscript.h"
#include "cabin/Person.h"
#include "support/LevelPlay.h"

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

}  // namespace velquora::testing
