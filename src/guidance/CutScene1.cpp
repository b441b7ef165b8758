/*
 * Turns the avatar's entry into one start of the cut scene, which then runs as a sequence of CS
 * rather than of this trigger.
 */
#include "guidance/CutScene1.h"

#include "guidance/CutScenes.h"
#include "levelplay/Tags.h"

namespace velquora {

void CutScene1::onTriggerEnter(const ObjectRef& other) {
    if (played_ || !other.compareTag(Tags::Player)) return;
    played_ = true;
    CS->CutSceneOne();
    gameObject().destroy();
}

}  // namespace velquora
