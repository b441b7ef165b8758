#pragma once
// The platform services that the game calls: advertising, analytics, links, sharing, quitting
// and sound. A platform implements them; the engine traces every call on the way.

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

class SoundService {
public:
    virtual ~SoundService() = default;
    // A one-shot of `clip` at `loudness` (0..1: its volume scale times its source's volume).
    virtual void playOneShot(const std::string& clip, float loudness) = 0;
};

// The services a platform provides, not owned (each outlives the engine); a null one is the
// headless one.
struct PlatformServices {
    AdvertisingService* ads = nullptr;
    AnalyticsService* analytics = nullptr;
    PhoneService* phone = nullptr;
    SoundService* sound = nullptr;
};

// Accepts every call and does nothing: the headless platform (the engine traces the calls) and
// what a script without an engine talks to.
class HeadlessServices final : public AdvertisingService,
                               public AnalyticsService,
                               public PhoneService,
                               public SoundService {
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
    void playOneShot(const std::string&, float) override {}
};

// The services as the scripts see them: each call is recorded as a trace line (`ads
// top-banner-show`, `analytics NAME`, `link URL`, `share TYPE SUBJECT TEXT`, `quit`), then handed
// to the platform's service. One-shots are not traced (their sources record them).
class TracedServices final : public AdvertisingService,
                             public AnalyticsService,
                             public PhoneService,
                             public SoundService {
public:
    TracedServices(Trace& trace, PlatformServices platform);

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
    void playOneShot(const std::string& clip, float loudness) override { sound_.playOneShot(clip, loudness); }

    bool quitRequested() const { return quitRequested_; }

private:
    void ad(const char* action);

    Trace& trace_;
    HeadlessServices headless_;
    AdvertisingService& ads_;
    AnalyticsService& analytics_;
    PhoneService& phone_;
    SoundService& sound_;
    bool quitRequested_ = false;
};

}  // namespace velquora
