/*
 * Keeps the star row and the two buttons in step through OnClicked, which the initial setup, taps
 * and the demonstration share. The demonstration is a chain of two sequences, the second started
 * by the first when it ends.
 */
#include "frontend/RateUsStarManager.h"

#include "frontend/Constants.h"
#include "platform/Services.h"

#include <algorithm>

namespace velquora {

namespace {

constexpr int ChosenOnWake = 4;        // the fifth star
constexpr long FirstStarDarkened = 4;  // the demonstration's second sequence starts there
constexpr double LightInterval = 0.3;
constexpr double FullRowHold = 1;
constexpr double DarkenInterval = 0.7;

}  // namespace

void RateUsStarManager::wake() {
    // Star 0 can be left out because the OnClicked call below lights it anyway.
    for (long i = 1; i < static_cast<long>(stars.size()); ++i) setStarAlpha(i, 0);
    buttonWriteUs.hide();
    OnClicked(ChosenOnWake);
}

void RateUsStarManager::OnClicked(int num) {
    const long count = static_cast<long>(stars.size());
    // Positions past the last star name no star: the loops stop at the list's end.
    const long lastLit = std::min<long>(num, count - 1);
    for (long i = 0; i <= lastLit; ++i) setStarAlpha(i, 1);
    // The max keeps a negative choice in range: num = -3 gives lastLit + 1 = -2, raised to 0, so
    // the whole row goes dark.
    for (long i = std::max<long>(lastLit + 1, 0); i < count; ++i) setStarAlpha(i, 0);

    const double chosen = static_cast<double>(num) + 1;
    // With the default threshold of 2.5, num = 1 counts as 2 stars and offers the mail, while num
    // = 2 counts as 3 and offers the market page.
    buttonRateUs.setActive(numberOfStarsToAcceptReview <= chosen);
    buttonWriteUs.setActive(chosen < numberOfStarsToAcceptReview);
}

void RateUsStarManager::Rateus() { phone().openLink(Constants::marketPage()); }

void RateUsStarManager::SendEmail() { phone().openLink("mailto:" + mailto + "?subject=" + subject + "&body=" + body); }

void RateUsStarManager::test() { startSequence(lightStarsInTurn()); }

Sequence RateUsStarManager::lightStarsInTurn() {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        log("t");
        OnClicked(static_cast<int>(i));
        co_await wait(LightInterval);
    }
    co_await wait(FullRowHold);
    startSequence(darkenFromFifthStar());
}

Sequence RateUsStarManager::darkenFromFifthStar() {
    // With five stars this loop runs once, for index 4; with fewer it does nothing.
    for (long i = FirstStarDarkened; i < static_cast<long>(stars.size()); ++i) {
        log("t2");
        setStarAlpha(i, 0);
        co_await wait(DarkenInterval);
    }
}

void RateUsStarManager::setStarAlpha(long position, float alpha) const {
    listElement(stars, position).image().setAlpha(alpha);
}

}  // namespace velquora
