#pragma once
// The main menu: into the level select, the exit confirmation, the market page, the sound
// toggle, the progress reset and the first-run onboarding overlay. Its object carries the menu
// sound, through which its clicks play.

#include "platform/Components.h"
#include "platform/ObjectRef.h"
#include "platform/Script.h"
#include "platform/Sequence.h"

namespace velquora {

class mainmenu : public Script<mainmenu> {
public:
    static constexpr float ClickVolume = 0.7f;
    static constexpr double StartDelay = 2.5;  // seconds of game time before `start` appears

    ObjectRef onBoard;  // the first-run overlay
    // The authored field `start` (the object "start"), renamed beside the start hook: content
    // revealed once the menu is ready, for returning players.
    ObjectRef startContent;
    CanvasRef exitScreen;   // shown: its object active and the canvas enabled
    ObjectRef resetScreen;  // the question before a reset, with Reset and Cancel
    AudioClip sound_touch;  // the click

    // Hides the exit screen and `startContent`, runs time at full speed, shows the overlay on a
    // first visit or else `startContent` after StartDelay, and shows the top banner.
    void start() override;
    // The back key held opens the exit screen, again in every frame it stays held.
    void eachFrame() override;

    void PlayLevel();
    void startGame();
    void Exiitscreen();
    void noexit();
    void Exit();
    void Rateus();
    // The sound toggle: volume 1 becomes 0, any other volume 1.
    void twitter();
    // Asks before a reset: shows `resetScreen`, whose Reset runs ResetGame.
    void askReset();
    void cancelReset();
    // Clears the progress keys (not "Quest", the first-run keys or "car3" and above), then opens
    // the menu again so that the player sees the reset menu.
    void ResetGame();
    void OnBoardOff();
    void playbuttonfun();

private:
    void ButtonClick();
    Sequence startLater();
};

}  // namespace velquora
