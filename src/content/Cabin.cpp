#include "content/LevelSceneParts.h"

namespace velquora {

void buildCabin(const LevelSceneBuild& build) {
    GameManager& gm = build.gm;
    const Author roots = build.roots();

    SceneObject& plane = roots.hidden(FIELD(gm, Plane));
    // The cabin's walls are part of the layout (Layout.cpp), standing in every level.
    const Author cabin = build.under(plane);
    cabin.hidden(FIELD(gm, Parachute));
    cabin.shown(FIELD(gm, Phone));
    cabin.shown(FIELD(gm, Tray));

    roots.hidden(FIELD(gm, ServeMe));
    roots.hidden(FIELD(gm, TutuorialTwo));
    const Author hint = build.under(roots.hidden(FIELD(gm, TutuorialThree)));
    hint.hidden("Hint");
    hint.hidden("HintClose");
}

}  // namespace velquora
