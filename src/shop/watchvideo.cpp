#include "shop/watchvideo.h"

namespace velquora {

// Skeleton: being written.
void watchvideo::ifVideoWatched() {}
void watchvideo::ifVideoNotWatched() {}
void watchvideo::watchVideo() {}
void watchvideo::onRewardedVideoCompleted() {}

}  // namespace velquora
