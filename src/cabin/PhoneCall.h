#pragma once
// The captain's call on the cabin phone, shared by its two bindable operations
// (GameManager::planeCall and CallReady::planeCall), which differ only in the phone point they
// switch off and in how the call hands the level back after the captain's tea order.

#include "platform/Script.h"
#include "platform/Sequence.h"

namespace velquora {

class GameManager;

// What the call does at its end where the captain orders tea.
struct CallHandBack {
    int tasksShown = 0;           // children 1 to tasksShown of the task queue are shown
    bool returnsControl = false;  // the joystick is shown and the phone point in GM.temp removed
};

// The answer: the answer button and the joystick hidden, the avatar reaching for the handset.
void answerPhone(const ScriptRef<GameManager>& GM);

// The call from the answer on: the handset in the hand after 0.5 s, the level's lines 0.5 s later,
// the handset back 4 s after the last line, the speech box gone 1 s later and, 2 s after that,
// the level's outcome (a win in the level where the captain thanks the attendant). Seconds of
// scaled game time; 8 s in all, 12 s where the captain orders tea.
Sequence phoneCall(ScriptRef<GameManager> GM, CallHandBack handBack);

}  // namespace velquora
