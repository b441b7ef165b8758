/*
 * Runs the main menu as a set of button handlers around one start-up choice. A stored onboarding
 * key sends start() through a delayed reveal of the content, while its absence puts up the
 * overlay, whose dismissal stores the key for later visits. Most handlers click first and then
 * act, and those that leave the menu do so as their last step.
 */
#include "frontend/mainmenu.h"

#include "frontend/Constants.h"
#include "levelplay/GameManager.h"
#include "levelplay/ProgressKeys.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

#include <string>

namespace velquora {

void mainmenu::start() {
    exitScreen.setEnabled(false);
    startContent.hide();
    // startLater() waits in game time, so a time scale left at 0 would keep the content from
    // appearing.
    setTimeScale(1);
    // Only the key's presence counts, not its value.
    if (prefs().hasKey(PrefKeys::OnBoardMM)) {
        startSequence(startLater());
    } else {
        onBoard.show();
        startContent.hide();
    }
    ads().showTopBanner();
}

Sequence mainmenu::startLater() {
    co_await wait(StartDelay);
    playbuttonfun();
}

void mainmenu::eachFrame() {
    if (input().held(Key::Back)) Exiitscreen();
}

void mainmenu::ButtonClick() { gameObject().audioSource().playOneShot(sound_touch, ClickVolume); }

void mainmenu::PlayLevel() {
    ButtonClick();
    analytics().customEvent("Game Play");
    loadScene(SceneNames::LevelSelect);
}

void mainmenu::startGame() { loadScene(SceneNames::LevelSelect); }

void mainmenu::Exiitscreen() {
    ButtonClick();
    exitScreen.object().show();
    // start() and noexit() turn off the canvas but leave its object as it is, so opening sets
    // both.
    exitScreen.setEnabled(true);
    ads().showInterstitial();
}

void mainmenu::noexit() {
    ButtonClick();
    exitScreen.setEnabled(false);
}

void mainmenu::Exit() {
    ButtonClick();
    analytics().customEvent("Game Exit");
    phone().quit();
}

void mainmenu::Rateus() {
    ButtonClick();
    phone().openLink(Constants::marketPage());
}

void mainmenu::twitter() {
    ButtonClick();
    const AudioSourceRef sound = gameObject().audioSource();
    sound.setVolume(sound.volume() == 1 ? 0 : 1);
}

void mainmenu::askReset() {
    ButtonClick();
    resetScreen.show();
}

void mainmenu::cancelReset() {
    ButtonClick();
    resetScreen.hide();
}

void mainmenu::ResetGame() {
    ButtonClick();
    // This counter is a static member, not a stored key, so neither the writes below nor the
    // reload would reset it.
    GameManager::failCounter = 1;
    for (const char* key :
         {PrefKeys::LevelKey, PrefKeys::SavedQuest, PrefKeys::TotalScore, PrefKeys::Car1, PrefKeys::Car2})
        prefs().setInt(key, 0);
    // Deleting makes hasKey() false for this key, which storing 0 as above would not.
    prefs().deleteKey(PrefKeys::FreeModeLock);
    // The keys are stored before the load: the reloaded menu shows the reset progress.
    loadScene(SceneNames::MainMenu);
}

void mainmenu::OnBoardOff() {
    prefs().setInt(PrefKeys::OnBoardMM, 1);
    onBoard.hide();
}

void mainmenu::playbuttonfun() { startContent.show(); }

}  // namespace velquora
