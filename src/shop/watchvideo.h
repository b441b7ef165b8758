#pragma once
// The level's video-offer script, beside the level controller: its operations can be bound
// to the buttons of a video offer.

#include "platform/Script.h"

namespace velquora {

class watchvideo : public Script<watchvideo> {
public:
    // Runs the level controller's nextLevel on the same object, then loads "Loading".
    void ifVideoWatched();
    // Loads the level select.
    void ifVideoNotWatched();
    // Does nothing; the level controller calls it before asking for a rewarded video.
    void watchVideo();
    // Runs ifVideoWatched.
    void onRewardedVideoCompleted();
};

}  // namespace velquora
