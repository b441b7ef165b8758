/*
 * Turns the outcome of a video offer into a scene change; a completed video first calls nextLevel
 * on the same object's GameManager.
 */
#include "shop/watchvideo.h"

#include "levelplay/GameManager.h"
#include "levelplay/ProgressKeys.h"

namespace velquora {

void watchvideo::ifVideoWatched() {
    scriptOn<GameManager>(gameObject())->nextLevel();
    loadScene(SceneNames::Loading);
}

void watchvideo::ifVideoNotWatched() { loadScene(SceneNames::LevelSelect); }

void watchvideo::watchVideo() {}

void watchvideo::onRewardedVideoCompleted() { ifVideoWatched(); }

}  // namespace velquora
