#pragma once
// The character shop: a carousel of avatar models with a camera that glides to the shown one,
// each owned or for sale for score, bought through a confirmation or unlocked by a video. Its
// class-wide `count` is the selected avatar, which the level uses.

#include "platform/Components.h"
#include "platform/ObjectRef.h"
#include "platform/Script.h"

#include <span>
#include <vector>

namespace velquora {

class gameplay : public Script<gameplay> {
public:
    // Index of the shown (selected) avatar; child `count` of the avatar rig in a level.
    // Class-wide: 0 at program start (see gameplay.cpp).
    static int count;
    // Avatars 0 to 3: avatar 0 is always owned, the others are for sale.
    static constexpr int AvatarCount = 4;

    std::vector<ObjectRef> bikes;      // the avatar models on display, by index
    ObjectRef cam;                     // the shop camera
    ObjectRef pos1, pos2, pos3, pos4;  // its stops for avatars 0 to 3
    float speed = 2;                   // of the camera's glide
    double startTime = 0;              // game time at start, seconds
    float journeyLength = 0;           // from the camera to pos2 at start

    ObjectRef prices;  // the price panel
    TextRef carprice;
    TextRef unlocktext;  // the unlock hint
    TextRef score;
    // Shown means enabled.
    CanvasRef maincanvas, buycar, notEnoughscr, popup;
    ObjectRef unlockpanel;  // the video-unlock panel
    ObjectRef buy, play, next, back;

    int scorecount = 0;  // "TotalScore" as last read
    // Owned flags of avatars 1 to 9 as last read or stored.
    int purchasedcar1 = 0, purchasedcar2 = 0, purchasedcar3 = 0, purchasedcar4 = 0, purchasedcar5 = 0,
        purchasedcar6 = 0, purchasedcar7 = 0, purchasedcar8 = 0, purchasedcar9 = 0;
    int p = 0;  // the shown index, always equal to count
    int q = 0;  // the index shown before the last step
    AudioClip sound_touch;

    void start() override;
    // The back key leaves for the main menu; the camera glides toward the shown avatar's stop.
    void eachFrame() override;

    // --- Carousel ---
    void nextteam();
    void backteam();
    // --- Purchase ---
    // Opens the confirmation when the score pays for the shown avatar, else the
    // not-enough-score screen; avatar 0 is owned and shows the play button.
    void bikeselect();
    // Buys the shown avatar: stores its owned flag and the score less its price.
    void BUYCAR();
    void DNTBUYCAR();
    void OK();
    void popupok();
    void buyflycar();
    // --- Video unlock ---
    void Unlock();
    // Closes the unlock panel; a video asked for and not rewarded is forgotten.
    void Notwatch();
    // Asks the advertising service for a rewarded video; its reward unlocks the shown avatar.
    void watchVideo();
    // Owns the shown avatar (1 to 8) without payment.
    void ifVideoWatched();
    // Marks the shown avatar (1 to 4) as not owned.
    void ifVideoNotWatched();
    // --- Leaving ---
    void playlevel();

private:
    struct CarouselRow;
    void playClick();
    // The reward of a video the unlock panel asked for: the shown avatar is unlocked and the
    // panel closes. Any other reward is not the shop's.
    void rewardEarned();
    // The row of `rows` for the shown index and its owned flag, if any, applied.
    void applyRowOfShown(std::span<const CarouselRow> rows);
    // The owned flag of avatar `index`, or null for an index without one (avatar 0 among them).
    int* ownedFlag(int index);
    // Stores `owned` under the key of avatar `index` ("car" + index) and takes the stored
    // value as its flag.
    void storeOwned(int index, int owned);
    // The first step of the video unlock and the re-lock.
    void rereadProgress();
    // The video unlock (owned 1) and re-lock (owned 0) of the shown avatar, for avatars 1 to
    // `lastAvatar`; the not-enough-score screen gives way to the main canvas either way.
    void setOwnedByVideo(int lastAvatar, int owned);
    ObjectRef stopOf(int index) const;

    bool videoAskedFor_ = false;  // the unlock panel's video is playing; its reward unlocks
};

}  // namespace velquora
