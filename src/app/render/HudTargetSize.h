#pragma once
// The minimum-size rule for what a finger presses: a button drawn smaller than `minimum` pixels
// a side grows around its middle, hit area and drawn shapes alike, into the room it has. Room
// is the screen, and half the gap to each neighbouring button (so that two neighbours never
// meet); a button with less room keeps what the room allows.

#include "app/render/HudDrawList.h"

namespace velquora {

void enlargeSmallTargets(HudFrame& frame, float minimum);

}  // namespace velquora
