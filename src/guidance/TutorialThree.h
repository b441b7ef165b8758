#pragma once
// The level-3 ordering hint: shows the hint (child 0) at once and, 4 s later, the control
// that dismisses it (child 1).

#include "platform/Script.h"
#include "platform/Sequence.h"

namespace velquora {

class TutorialThree : public Script<TutorialThree> {
public:
    // Set once the hint has been given: the first order of level 3 confirmed, or the hint
    // dismissed; cleared when the hint starts. Class-wide: lives for the program run.
    static bool TOne;

    void start() override;

    // Removes the hint and its dismiss control, then hides the overlay; the hint has been given.
    void Done();

    // Shows the dismiss control 4 s after the hint.
    Sequence ShowDismiss();
};

}  // namespace velquora
