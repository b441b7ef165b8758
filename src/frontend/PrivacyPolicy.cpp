/*
 * Leads both a fresh acceptance and one stored earlier through the same switch to the loading
 * screen. Acceptance is stored before the switch, so the next wake finds it and skips the notice.
 */
#include "frontend/PrivacyPolicy.h"

#include "levelplay/ProgressKeys.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

namespace velquora {

void PrivacyPolicy::wake() {
    if (prefs().getInt(PrefKeys::PrivacyPolicy) == 1) toLoadingScreen();
}

void PrivacyPolicy::eachFrame() {
    if (input().held(Key::Back)) phone().quit();
}

void PrivacyPolicy::AcceptPolicy() {
    prefs().setInt(PrefKeys::PrivacyPolicy, 1);
    toLoadingScreen();
}

void PrivacyPolicy::Exit() { phone().quit(); }

void PrivacyPolicy::toLoadingScreen() {
    LoadingCanvas.show();
    gameObject().hide();
}

}  // namespace velquora
