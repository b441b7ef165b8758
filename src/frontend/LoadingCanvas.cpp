/*
 * Advances the bar from the widget's own fill amount, so no separate progress value is kept.
 */
#include "frontend/LoadingCanvas.h"

namespace velquora {

void LoadingCanvas::start() {
    MainCanvas.hide();
    fillImage.setFillAmount(0);
    setTimeScale(1);
}

void LoadingCanvas::eachFrame() {
    fillImage.setFillAmount(fillImage.fillAmount() + deltaTime() * FillPerSecond);
    // The widget's clamp makes this exact comparison work: an overshoot is stored as 1.
    if (fillImage.fillAmount() == 1) {
        ThisCanvas.hide();
        MainCanvas.show();
    }
}

}  // namespace velquora
