#include "content/CabinLayout.h"
#include "content/LevelSceneParts.h"

namespace velquora {

void buildCabin(const LevelSceneBuild& build) {
    GameManager& gm = build.gm;
    const Author roots = build.roots();

    SceneObject& plane = roots.hidden(FIELD(gm, Plane));
    // The cabin's walls are part of the layout (Layout.cpp), standing in every level.
    const Author cabin = build.under(plane);
    // The parachute stack in the galley; the cabin phone on the vestibule's right-hand wall,
    // beside the cockpit door, where the phone points stand.
    cabin.hidden(FIELD(gm, Parachute)).setPosition({layout::CabinHalfWidth - 0.5f, 0, layout::GalleyZ + 1.5f});
    cabin.shown(FIELD(gm, Phone)).setPosition({layout::CabinHalfWidth - 0.1f, 1.2f, layout::CockpitDoorZ + 1});
    cabin.shown(FIELD(gm, Tray));

    roots.hidden(FIELD(gm, ServeMe));
    roots.hidden(FIELD(gm, TutuorialTwo));
    const Author hint = build.under(roots.hidden(FIELD(gm, TutuorialThree)));
    hint.hidden("Hint");
    hint.hidden("HintClose");
}

}  // namespace velquora
