#pragma once
// A five-star rating dialog: the tapped star and those before it light up, and the dialog
// offers the market page for enough stars or a feedback mail for too few.

#include "platform/ObjectRef.h"
#include "platform/Script.h"
#include "platform/Sequence.h"

#include <string>
#include <vector>

namespace velquora {

class RateUsStarManager : public Script<RateUsStarManager> {
public:
    float numberOfStarsToAcceptReview = 2.5f;  // the least star count that offers the market page
    std::vector<ObjectRef> stars;              // in order from the first; each carries an image, lit at alpha 1
    ObjectRef buttonRateUs;                    // leads to the market page
    ObjectRef buttonWriteUs;                   // leads to the feedback mail
    std::string mailto;                        // the feedback address
    std::string subject, body;                 // of the feedback mail

    // Every star but the first dark and the mail button off, then five stars chosen.
    void wake() override;

    // Lights stars 0 to `num` and darkens the rest; shows the market button when num + 1 stars
    // reach the threshold, else the mail button. A position past the last star lights them all.
    void OnClicked(int num);
    // Opens the market page.
    void Rateus();
    // Opens "mailto:" + mailto + "?subject=" + subject + "&body=" + body, the parts as they are.
    void SendEmail();
    // Starts the demonstration: the stars light one after another, then the fifth goes dark.
    void test();

    // The demonstration's two sequences, in scaled game time.
    Sequence lightStarsInTurn();
    Sequence darkenFromFifthStar();

private:
    void setStarAlpha(long position, float alpha) const;
};

}  // namespace velquora
