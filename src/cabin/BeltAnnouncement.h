#pragma once
// The seat-belt announcement point: a trigger volume in the cabin where the attendant offers to
// announce; the announcement hides the joystick for 6 s, then hands over to the next task.

#include "platform/Components.h"
#include "platform/ObjectRef.h"
#include "platform/Script.h"
#include "platform/Sequence.h"

namespace velquora {

class GameManager;

class BeltAnnouncement : public Script<BeltAnnouncement> {
public:
    ScriptRef<GameManager> GM;
    ObjectRef temp;  // the "Player" object standing in the volume; its name is logged
    // Which announce button is offered: 0 offers GM.BeltBtn, any other value GM.Belt2Btn.
    // Toggled by every announcement for the whole program run.
    static int count;

    // While the avatar stands in the volume, the button `count` selects is shown.
    void onTriggerStay(const ObjectRef& other) override;
    // Any object leaving hides it.
    void onTriggerExit(const ObjectRef& other) override;

    // Bound to BeltBtn and Belt2Btn: the attendant takes the point's facing and announces.
    void Announce();
    // 6 s after the announcement: the joystick back, the next task shown, this point removed.
    Sequence Fine();

private:
    ObjectRef offeredButton() const;
    // The announcement animates the rig's first model, whichever model the shop selected.
    AnimatorRef firstModelAnimator() const;
};

}  // namespace velquora
