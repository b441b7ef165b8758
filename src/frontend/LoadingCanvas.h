#pragma once
// The loading screen of the main menu scene: its bar fills at 0.3 per second of game time
// (about 3.33 s), then the main menu canvas takes its place.

#include "platform/Components.h"
#include "platform/ObjectRef.h"
#include "platform/Script.h"

namespace velquora {

class LoadingCanvas : public Script<LoadingCanvas> {
public:
    static constexpr float FillPerSecond = 0.3f;

    ObjectRef MainCanvas;  // the main menu canvas
    ObjectRef ThisCanvas;  // the loading screen itself
    ImageRef fillImage;    // the bar; its fill amount is clamped to 0..1 by the widget

    // Hides the main menu, empties the bar and runs time at full speed.
    void start() override;
    // Fills the bar; once full, swaps the loading screen for the main menu.
    void eachFrame() override;
};

}  // namespace velquora
