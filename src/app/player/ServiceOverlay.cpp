/*
 * Models the cards and the notice as flags and times on one clock, now_, which moves only through
 * advanceClock(). Showing a rewarded video or a notice stamps the current time, and what remains
 * is worked out when asked.
 */
#include "app/player/ServiceOverlay.h"

#include <algorithm>

namespace velquora {

namespace {

// notice() returns a reference, so its empty result needs a string that outlives the call.
const std::string NoNotice;

}  // namespace

// For a video shown at 10, asking at 11 gives 2 and asking at 14 gives 0.
double ServiceOverlay::rewardWait() const { return std::max(0.0, RewardDelay - (now_ - rewardedSince_)); }

const std::string& ServiceOverlay::notice() const { return now_ < noticeUntil_ ? notice_ : NoNotice; }

bool ServiceOverlay::claimReward() {
    if (!rewarded_ || rewardWait() > 0) return false;
    rewarded_ = false;
    return true;
}

void ServiceOverlay::showRewardedVideo() {
    rewarded_ = true;
    rewardedSince_ = now_;
}

void ServiceOverlay::share(const std::string& mimeType, const std::string& subject, const std::string& text) {
    showNotice("Share request: " + mimeType + " " + subject + " " + text);
}

void ServiceOverlay::showNotice(std::string text) {
    notice_ = std::move(text);
    noticeUntil_ = now_ + NoticeSeconds;
}

}  // namespace velquora
