#pragma once
// The trigger of cut scene one: the avatar walking in starts the cut scene that wins the level.

#include "platform/ObjectRef.h"
#include "platform/Script.h"

namespace velquora {

class CutScenes;

class CutScene1 : public Script<CutScene1> {
public:
    ScriptRef<CutScenes> CS;

    // An object tagged "Player" starts cut scene one and removes this trigger; others are ignored.
    void onTriggerEnter(const ObjectRef& other) override;

private:
    // The trigger lives until the end of the frame; a second entry before then is ignored.
    bool played_ = false;
};

}  // namespace velquora
