#include "platform/Services.h"

#include "platform/Trace.h"

namespace velquora {

void HeadlessServices::ad(const char* action) { trace_.write(TraceKind::Ads, {action}); }

void HeadlessServices::showTopBanner() { ad("top-banner-show"); }
void HeadlessServices::hideTopBanner() { ad("top-banner-hide"); }
void HeadlessServices::showNativeBanner() { ad("native-show"); }
void HeadlessServices::hideNativeBanner() { ad("native-hide"); }
void HeadlessServices::showInterstitial() { ad("interstitial"); }
void HeadlessServices::showRewardedVideo() { ad("rewarded-video"); }

void HeadlessServices::customEvent(const std::string& name) { trace_.write(TraceKind::Analytics, {name}); }

void HeadlessServices::openLink(const std::string& url) { trace_.write(TraceKind::Link, {url}); }

void HeadlessServices::share(const std::string& mimeType, const std::string& subject, const std::string& text) {
    trace_.write(TraceKind::Share, {mimeType, subject, text});
}

void HeadlessServices::quit() {
    quitRequested_ = true;
    trace_.write(TraceKind::Quit);
}

}  // namespace velquora
