#pragma once
// The advertising and phone services of a platform without them: what a shell shows in their
// place. Banners are strips, the interstitial and the rewarded video are cards over the game
// (the rewarded one can be claimed after a delay), links and share requests are a notice for a
// while. A plain model, followed from the calls; the view draws it.

#include "platform/Services.h"

#include <string>

namespace velquora {

class ServiceOverlay final : public AdvertisingService, public PhoneService {
public:
    // Seconds of real time a rewarded video plays before its reward can be claimed.
    static constexpr double RewardDelay = 3;
    static constexpr double NoticeSeconds = 4;

    // The overlay's real-time clock.
    void advanceClock(double seconds) { now_ += seconds; }
    double now() const { return now_; }

    bool topBanner() const { return topBanner_; }
    bool nativeBanner() const { return nativeBanner_; }
    // The strip a shown banner takes across the screen, the top banner's at its top edge and the
    // native banner's at its bottom edge, in the HUD's reference pixels (a landscape screen is
    // 720 of them high); 0 while it is hidden. The HUD lays itself out between the two.
    static constexpr float BannerHeight = 56;
    float topBannerHeight() const { return topBanner_ ? BannerHeight : 0; }
    float nativeBannerHeight() const { return nativeBanner_ ? BannerHeight : 0; }
    bool interstitial() const { return interstitial_; }
    bool rewardedVideo() const { return rewarded_; }
    // A card covers the game: it takes the clicks and the joystick.
    bool modal() const { return interstitial_ || rewarded_; }
    // Seconds until the rewarded video's reward can be claimed; 0 once it can.
    double rewardWait() const;
    // The link or share notice while it is shown, else empty.
    const std::string& notice() const;

    void closeInterstitial() { interstitial_ = false; }
    // Closes the rewarded video; true when its reward was earned (it played long enough).
    bool claimReward();
    void closeRewardedVideo() { rewarded_ = false; }

    void showTopBanner() override { topBanner_ = true; }
    void hideTopBanner() override { topBanner_ = false; }
    void showNativeBanner() override { nativeBanner_ = true; }
    void hideNativeBanner() override { nativeBanner_ = false; }
    void showInterstitial() override { interstitial_ = true; }
    void showRewardedVideo() override;
    void openLink(const std::string& url) override { showNotice("Link opened: " + url); }
    void share(const std::string& mimeType, const std::string& subject, const std::string& text) override;
    // The engine ends the program run; the shell closes when it sees that.
    void quit() override {}

private:
    void showNotice(std::string text);

    double now_ = 0;
    bool topBanner_ = false, nativeBanner_ = false, interstitial_ = false, rewarded_ = false;
    double rewardedSince_ = 0;
    std::string notice_;
    double noticeUntil_ = 0;
};

}  // namespace velquora
