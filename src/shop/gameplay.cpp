#include "shop/gameplay.h"

#include "levelplay/ProgressKeys.h"
#include "platform/ClassWide.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Services.h"

#include <optional>
#include <string>

namespace velquora {

VELQUORA_CLASS_WIDE(int, gameplay::count, 0);

namespace {

constexpr float ClickVolume = 0.7f;
constexpr int LastShopAvatar = gameplay::AvatarCount - 1;
// The start hides the first three models and shows the first; the last is authored hidden.
constexpr long ModelsHiddenOnStart = 3;
// The video unlock owns, and the re-lock disowns, avatars 1 up to these.
constexpr int LastVideoUnlock = 8;
constexpr int LastRelock = 4;

// An avatar that can be bought.
struct AvatarForSale {
    int price = 0;
    const char* priceText = nullptr;
    const char* unlockHint = nullptr;       // null: the hint text is left as it was
    const char* confirmationLog = nullptr;  // written when the confirmation opens, or null
};

// Avatars 1 to 3; avatar 0 is always owned.
constexpr AvatarForSale AvatarsForSale[] = {
    {.price = 1500,
     .priceText = "1,500",
     .unlockHint = "This item will automatically unlocked after level 3",
     .confirmationLog = "Ye chez"},
    {.price = 2000, .priceText = "2,000", .unlockHint = "This item will automatically unlocked after level 6"},
    {.price = 2500, .priceText = "2,500"},
};

const AvatarForSale* avatarForSale(int index) {
    return index >= 1 && index <= LastShopAvatar ? &AvatarsForSale[index - 1] : nullptr;
}

std::string ownedKey(int index) { return "car" + std::to_string(index); }

}  // namespace

// What the carousel shows on arriving at an avatar with a given owned flag. An avatar for sale
// (flag 0) shows the price panel with its price and hint and the buy button; an owned one hides
// the panel and shows the play button. The arrows follow the row.
struct gameplay::CarouselRow {
    int index = 0;
    std::optional<int> owned{};  // the flag the row is for; any flag when empty
    std::optional<bool> back{};  // shown or hidden; left as it is when empty
    std::optional<bool> next{};
    const char* logLine = nullptr;
};

void gameplay::start() {
    subscribe(&EngineEvents::rewardEarned, [this] { rewardEarned(); });
    journeyLength = distance(cam.position(), pos2.position());
    startTime = gameTime();

    setTimeScale(1);
    unlockpanel.hide();
    count = 0;

    gameObject().audioSource().setVolume(1);

    buycar.setEnabled(false);
    popup.setEnabled(false);
    notEnoughscr.setEnabled(false);

    scorecount = prefs().getInt(PrefKeys::TotalScore);
    purchasedcar1 = prefs().getInt(ownedKey(1));
    purchasedcar2 = prefs().getInt(ownedKey(2));
    purchasedcar3 = prefs().getInt(ownedKey(3));

    back.hide();
    score.setText(std::to_string(scorecount));

    for (long i = 0; i < ModelsHiddenOnStart; ++i) listElement(bikes, i).hide();
    listElement(bikes, 0).show();

    carprice.setText("FREE");
    buy.hide();
    prices.hide();
}

void gameplay::eachFrame() {
    if (input().held(Key::Back)) loadScene(SceneNames::MainMenu);

    const ObjectRef target = stopOf(count);
    // The glide's share rises from 0 to 1 over the first journeyLength / speed seconds and then
    // stays 1. A camera that starts at pos2 has no journey to share out: it stays where it is.
    const float share =
        journeyLength > 0 ? clamp01(static_cast<float>((gameTime() - startTime) * speed / journeyLength)) : 0.0f;
    const Vec3 from = cam.position();
    cam.setPosition(from + (target.position() - from) * share);
}

ObjectRef gameplay::stopOf(int index) const {
    switch (index) {
        case 0:
            return pos1;
        case 1:
            return pos2;
        case 2:
            return pos3;
        case 3:
            return pos4;
        default:
            return {};
    }
}

// --- Carousel ---

void gameplay::nextteam() {
    playClick();
    if (p > 2) return;
    carprice.setText("Free");
    ++p;
    log("Green");
    back.show();
    q = p - 1;
    ++count;
    // A flag other than 0 or 1 matches no row. The forward button stays up to the last avatar.
    static constexpr CarouselRow Rows[] = {
        {.index = 1, .owned = 0, .next = true},  {.index = 1, .owned = 1, .next = true, .logLine = "Desert"},
        {.index = 2, .owned = 0, .next = true},  {.index = 2, .owned = 1, .next = true},
        {.index = 3, .owned = 0, .next = false}, {.index = 3, .owned = 1, .next = false},
    };
    applyRowOfShown(Rows);
    listElement(bikes, p).show();
    listElement(bikes, q).hide();
}

void gameplay::backteam() {
    playClick();
    if (p <= 0) return;
    q = p;
    --p;
    --count;
    carprice.setText("Free");
    static constexpr CarouselRow Rows[] = {
        {.index = 0, .back = false, .next = true},
        {.index = 1, .owned = 0, .next = true},
        {.index = 1, .owned = 1, .next = true},
        {.index = 2, .owned = 0, .next = true},
        {.index = 2, .owned = 1, .next = true},
    };
    applyRowOfShown(Rows);
    listElement(bikes, p).show();
    listElement(bikes, q).hide();
}

void gameplay::applyRowOfShown(std::span<const CarouselRow> rows) {
    const int* flag = ownedFlag(p);
    for (const CarouselRow& row : rows) {
        if (row.index != p || (row.owned && (!flag || *flag != *row.owned))) continue;
        const AvatarForSale* avatar = avatarForSale(row.index);
        const bool forSale = row.owned == 0 && avatar;
        prices.setActive(forSale);
        if (forSale) {
            carprice.setText(avatar->priceText);
            if (avatar->unlockHint) unlocktext.setText(avatar->unlockHint);
        }
        if (row.back) back.setActive(*row.back);
        if (row.next) next.setActive(*row.next);
        buy.setActive(forSale);
        play.setActive(!forSale);
        if (row.logLine) log(row.logLine);
        return;
    }
}

// --- Purchase ---

void gameplay::bikeselect() {
    playClick();
    if (p == 0) {
        buy.hide();
        play.show();
        return;
    }
    const AvatarForSale* avatar = avatarForSale(p);
    if (avatar && scorecount >= avatar->price) {
        buycar.setEnabled(true);
        maincanvas.setEnabled(false);
        if (avatar->confirmationLog) log(avatar->confirmationLog);
    } else {
        notEnoughscr.setEnabled(true);
        maincanvas.setEnabled(false);
    }
}

void gameplay::BUYCAR() {
    playClick();
    scorecount = prefs().getInt(PrefKeys::TotalScore);
    purchasedcar1 = prefs().getInt(ownedKey(1));
    buycar.setEnabled(false);
    // The score was tested when the confirmation opened; an index without a price buys nothing.
    if (const AvatarForSale* avatar = avatarForSale(p)) {
        storeOwned(p, 1);
        scorecount = prefs().addInt(PrefKeys::TotalScore, -avatar->price);
        score.setText(std::to_string(scorecount));
    }
    buy.hide();
    play.show();
    maincanvas.setEnabled(true);
    prices.hide();
}

void gameplay::DNTBUYCAR() {
    playClick();
    buycar.setEnabled(false);
    maincanvas.setEnabled(true);
}

void gameplay::OK() {
    playClick();
    notEnoughscr.setEnabled(false);
    buycar.setEnabled(false);
    maincanvas.setEnabled(true);
}

void gameplay::popupok() {
    notEnoughscr.setEnabled(false);
    popup.setEnabled(false);
    maincanvas.setEnabled(true);
}

void gameplay::buyflycar() {
    notEnoughscr.setEnabled(true);
    maincanvas.setEnabled(false);
}

// --- Video unlock ---

void gameplay::Unlock() {
    playClick();
    unlockpanel.show();
}

void gameplay::Notwatch() {
    playClick();
    videoAskedFor_ = false;
    unlockpanel.hide();
}

void gameplay::watchVideo() {
    playClick();
    videoAskedFor_ = true;
    ads().showRewardedVideo();
}

void gameplay::rewardEarned() {
    if (!videoAskedFor_) return;
    videoAskedFor_ = false;
    ifVideoWatched();
    unlockpanel.hide();
}

void gameplay::ifVideoWatched() { setOwnedByVideo(LastVideoUnlock, 1); }

void gameplay::ifVideoNotWatched() { setOwnedByVideo(LastRelock, 0); }

void gameplay::setOwnedByVideo(int lastAvatar, int owned) {
    rereadProgress();
    if (p >= 1 && p <= lastAvatar) {
        storeOwned(p, owned);
        scorecount = prefs().getInt(PrefKeys::TotalScore);
        score.setText(std::to_string(scorecount));
        buy.hide();
        play.show();
    }
    notEnoughscr.setEnabled(false);
    maincanvas.setEnabled(true);
}

void gameplay::rereadProgress() {
    scorecount = prefs().getInt(PrefKeys::TotalScore);
    purchasedcar1 = prefs().getInt(ownedKey(1));
    buycar.setEnabled(false);
}

int* gameplay::ownedFlag(int index) {
    int* const flags[] = {&purchasedcar1, &purchasedcar2, &purchasedcar3, &purchasedcar4, &purchasedcar5,
                          &purchasedcar6, &purchasedcar7, &purchasedcar8, &purchasedcar9};
    return index >= 1 && index <= static_cast<int>(std::size(flags)) ? flags[index - 1] : nullptr;
}

void gameplay::storeOwned(int index, int owned) {
    const std::string key = ownedKey(index);
    prefs().setInt(key, owned);
    if (int* flag = ownedFlag(index)) *flag = prefs().getInt(key);
}

// --- Leaving ---

void gameplay::playlevel() {
    playClick();
    loadScene(SceneNames::LevelSelect);
    setTimeScale(1);
}

void gameplay::playClick() { gameObject().audioSource().playOneShot(sound_touch, ClickVolume); }

}  // namespace velquora
