#include "cabin/Ikscript.h"

#include <utility>

namespace velquora {

void Ikscript::followTargets() {
    if (!animator) return;
    if (!ikActive) {
        for (IkGoal hand : {IkGoal::RightHand, IkGoal::LeftHand}) {
            animator.setIkPositionWeight(hand, 0);
            animator.setIkRotationWeight(hand, 0);
        }
        animator.setLookAtWeight(0);
        return;
    }
    if (lookObj) {
        animator.setLookAtWeight(1);
        animator.setLookAtPosition(lookObj.position());
    }
    if (!rightHandObj) return;
    for (auto [hand, target] : {std::pair{IkGoal::RightHand, rightHandObj}, std::pair{IkGoal::LeftHand, LeftHandObj}}) {
        // A missing left-hand target leaves that hand to the animation rather than sending it
        // to the world origin.
        if (!target) continue;
        animator.setIkPositionWeight(hand, 1);
        animator.setIkRotationWeight(hand, 1);
        animator.setIkPosition(hand, target.position());
        animator.setIkRotation(hand, target.rotation());
    }
}

}  // namespace velquora
