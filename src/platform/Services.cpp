/*
 * Passes the game's service calls on to the platform, writing the trace line first, so a call's
 * line precedes whatever the platform does in response. The constructor settles once which object
 * serves each area, so the forwarding methods need no null checks.
 */
#include "platform/Services.h"

#include "platform/Trace.h"

namespace velquora {

// A null pointer binds its reference to headless_: with only ads given, analytics_, phone_ and
// sound_ all refer to that one member. The trace and the given services are held by reference and
// must outlive this object.
TracedServices::TracedServices(Trace& trace, PlatformServices platform)
    : trace_(trace),
      ads_(platform.ads ? *platform.ads : headless_),
      analytics_(platform.analytics ? *platform.analytics : headless_),
      phone_(platform.phone ? *platform.phone : headless_),
      sound_(platform.sound ? *platform.sound : headless_) {}

void TracedServices::ad(const char* action) { trace_.write(TraceKind::Ads, {action}); }

void TracedServices::showTopBanner() {
    ad("top-banner-show");
    ads_.showTopBanner();
}
void TracedServices::hideTopBanner() {
    ad("top-banner-hide");
    ads_.hideTopBanner();
}
void TracedServices::showNativeBanner() {
    ad("native-show");
    ads_.showNativeBanner();
}
void TracedServices::hideNativeBanner() {
    ad("native-hide");
    ads_.hideNativeBanner();
}
void TracedServices::showInterstitial() {
    ad("interstitial");
    ads_.showInterstitial();
}
void TracedServices::showRewardedVideo() {
    ad("rewarded-video");
    ads_.showRewardedVideo();
}

void TracedServices::customEvent(const std::string& name) {
    trace_.write(TraceKind::Analytics, {name});
    analytics_.customEvent(name);
}

void TracedServices::openLink(const std::string& url) {
    trace_.write(TraceKind::Link, {url});
    phone_.openLink(url);
}

void TracedServices::share(const std::string& mimeType, const std::string& subject, const std::string& text) {
    trace_.write(TraceKind::Share, {mimeType, subject, text});
    phone_.share(mimeType, subject, text);
}

void TracedServices::quit() {
    // Set before the platform is called, so quitRequested() is already true during phone_.quit();
    // nothing in this class clears it.
    quitRequested_ = true;
    trace_.write(TraceKind::Quit);
    phone_.quit();
}

}  // namespace velquora
