#pragma once
// The phone's platform services that the game calls: advertising, analytics, links, sharing
// and quitting. The headless backend records every call in the trace.

#include <string>

namespace velquora {

class Trace;

class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;
    virtual void showTopBanner() = 0;
    virtual void hideTopBanner() = 0;
    virtual void showNativeBanner() = 0;
    virtual void hideNativeBanner() = 0;
    virtual void showInterstitial() = 0;
    // The earned reward, if any, is reported later through Engine::reportRewardEarned.
    virtual void showRewardedVideo() = 0;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void customEvent(const std::string& name) = 0;
};

class PhoneService {
public:
    virtual ~PhoneService() = default;
    virtual void openLink(const std::string& url) = 0;
    // A share request handed straight to the phone's share mechanism.
    virtual void share(const std::string& mimeType, const std::string& subject, const std::string& text) = 0;
    virtual void quit() = 0;
};

// Records each call as a trace line: `ads top-banner-show`, `analytics NAME`, `link URL`,
// `share TYPE SUBJECT TEXT`, `quit`.
class HeadlessServices final : public AdvertisingService, public AnalyticsService, public PhoneService {
public:
    explicit HeadlessServices(Trace& trace) : trace_(trace) {}

    void showTopBanner() override;
    void hideTopBanner() override;
    void showNativeBanner() override;
    void hideNativeBanner() override;
    void showInterstitial() override;
    void showRewardedVideo() override;
    void customEvent(const std::string& name) override;
    void openLink(const std::string& url) override;
    void share(const std::string& mimeType, const std::string& subject, const std::string& text) override;
    void quit() override;

    bool quitRequested() const { return quitRequested_; }

private:
    void ad(const char* action);

    Trace& trace_;
    bool quitRequested_ = false;
};

// Accepts every call and does nothing; what a script without an engine talks to.
class NullServices final : public AdvertisingService, public AnalyticsService, public PhoneService {
public:
    void showTopBanner() override {}
    void hideTopBanner() override {}
    void showNativeBanner() override {}
    void hideNativeBanner() override {}
    void showInterstitial() override {}
    void showRewardedVideo() override {}
    void customEvent(const std::string&) override {}
    void openLink(const std::string&) override {}
    void share(const std::string&, const std::string&, const std::string&) override {}
    void quit() override {}
};

}  // namespace velquora
