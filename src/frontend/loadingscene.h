#pragma once
// The loader of the loading scene: adds the level scene beneath which it stays loaded, and
// hides its loading display once the level scene is ready.

#include "platform/ObjectRef.h"
#include "platform/Script.h"
#include "platform/Sequence.h"

#include <string>

namespace velquora {

class loadingscene : public Script<loadingscene> {
public:
    ObjectRef loadobj;                           // the loading display
    std::string levelName = "Enter Scene Name";  // the scene to add

    void start() override;

    // Adds `levelName` additively and asynchronously, then hides `loadobj` once it has loaded.
    // An unknown name is reported by the engine; the display then stays up.
    Sequence loadLevel();
};

}  // namespace velquora
