#pragma once
// The privacy notice of the main menu scene: shown until it has been accepted once; holding
// the back key on it quits.

#include "platform/ObjectRef.h"
#include "platform/Script.h"

namespace velquora {

class PrivacyPolicy : public Script<PrivacyPolicy> {
public:
    ObjectRef LoadingCanvas;  // the loading screen, shown once the notice is out of the way

    // Skips the notice when "PrivacyPolicy" holds 1; any other value leaves it up.
    void wake() override;
    // Quits while the back key is held.
    void eachFrame() override;

    // Stores "PrivacyPolicy" = 1 and goes on to the loading screen.
    void AcceptPolicy();
    void Exit();

private:
    void toLoadingScreen();
};

}  // namespace velquora
