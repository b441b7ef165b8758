#include "support/LevelPlay.h"

#include "frontend/RateUsStarManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace velquora {
namespace {

using namespace velquora::testing;
using Lines = std::vector<std::string>;
using Alphas = std::vector<float>;

// Level 3's rate prompt, 3 s into play, with the star rating inside it; the game is paused.
struct RatePrompt {
    GameRun run = playLevel(2);
    ScriptRef<RateUsStarManager> dialog;

    // `beforePrompt` runs on the scene as authored, before the prompt is first shown.
    explicit RatePrompt(const std::function<void(const GameRun&)>& beforePrompt = {}) {
        if (beforePrompt) beforePrompt(run);
        confirmCard(run);
        EXPECT_GT(framesUntil(
                      run, [&] { return shown(run, "rateUsPopup"); }, 600),
                  0);
        dialog = scriptOn<RateUsStarManager>(run.find("RateUsStarManager"));
    }
    Alphas alphas() const {
        Alphas lit;
        const std::vector<ObjectRef> stars = dialog->stars;
        for (const ObjectRef& star : stars) lit.push_back(star.image().color().a);
        return lit;
    }
    bool rateShown() const { return shown(run, "buttonRateUs"); }
    bool writeShown() const { return shown(run, "buttonWriteUs"); }
    Lines links(std::size_t from = 0) const { return traceSince(run, from, TraceKind::Link); }
    Lines logs(std::size_t from) const { return traceSince(run, from, TraceKind::Log); }
};

Alphas litUpTo(int stars) {
    Alphas lit(5, 0.0f);
    for (int i = 0; i < stars; ++i) lit[static_cast<std::size_t>(i)] = 1;
    return lit;
}

// Whatever the stars and buttons hold before, the dialog wakes to five stars and the rate button.
TEST(RateUsStarManager, OpensInTheRatePromptWithFiveLitStarsAndTheRateButton) {
    RatePrompt prompt([](const GameRun& run) {
        for (int star = 0; star < 5; ++star) run.find("stars" + std::to_string(star)).image().setAlpha(0.5f);
        run.find("buttonWriteUs").show();
        run.find("buttonRateUs").hide();
    });
    ASSERT_TRUE(prompt.dialog);
    EXPECT_EQ(prompt.run.engine->timeScale(), 0);
    EXPECT_TRUE(shown(prompt.run, "RateUsStarManager"));
    EXPECT_EQ(prompt.alphas(), litUpTo(5));
    EXPECT_TRUE(prompt.rateShown());
    EXPECT_FALSE(prompt.writeShown());
    for (const char* button : {"rateUs", "noRate"})
        EXPECT_TRUE(prompt.run.find("rateUsPopup").childNamed(button).button());
}

// Each star button lights the stars up to it; the threshold decides which button follows.
TEST(RateUsStarManager, StarsChosenLightUpToTheTappedStarAndOfferTheButtonOfTheThreshold) {
    for (const float threshold : {2.5f, 3.0f, 5.0f}) {
        RatePrompt prompt;
        if (threshold != 2.5f) prompt.dialog->numberOfStarsToAcceptReview = threshold;
        for (const int chosen : {1, 2, 3, 4, 5, 2}) {
            const std::string star = "stars" + std::to_string(chosen - 1);
            ASSERT_EQ(prompt.run.click(star), Engine::ClickResult::Clicked) << star;
            const bool rate = threshold <= static_cast<float>(chosen);
            EXPECT_EQ(prompt.alphas(), litUpTo(chosen)) << "threshold " << threshold << ", " << chosen << " stars";
            EXPECT_EQ(prompt.rateShown(), rate) << "threshold " << threshold << ", " << chosen << " stars";
            EXPECT_EQ(prompt.writeShown(), !rate) << "threshold " << threshold << ", " << chosen << " stars";
        }
    }
}

// Positions no star button passes act on the stars there are, without a fault.
TEST(RateUsStarManager, PositionsOutsideTheStarsLightWhatThereIs) {
    RatePrompt prompt;
    prompt.dialog->OnClicked(-1);
    EXPECT_EQ(prompt.alphas(), litUpTo(0));
    EXPECT_TRUE(prompt.writeShown());
    prompt.dialog->OnClicked(INT_MAX);
    EXPECT_EQ(prompt.alphas(), litUpTo(5));
    EXPECT_TRUE(prompt.rateShown());
    EXPECT_FALSE(prompt.writeShown());
}

TEST(RateUsStarManager, ButtonsOpenTheMarketPageAndTheFeedbackMailAsJoined) {
    RatePrompt prompt;
    ASSERT_EQ(prompt.run.click("buttonRateUs"), Engine::ClickResult::Clicked);
    prompt.run.click("stars0");
    ASSERT_EQ(prompt.run.click("buttonWriteUs"), Engine::ClickResult::Clicked);
    prompt.dialog->subject = "";
    prompt.dialog->body = "";
    prompt.run.click("buttonWriteUs");
    // The parts go in as they stand, unescaped.
    prompt.dialog->subject = "a b&c";
    prompt.dialog->body = "?x=1";
    prompt.run.click("buttonWriteUs");
    EXPECT_EQ(
        prompt.links(),
        (Lines{"market://details?id=com.brindlex.velquora", "mailto:feedback@brindlex.com?subject=Velquora&body=",
               "mailto:feedback@brindlex.com?subject=&body=", "mailto:feedback@brindlex.com?subject=a b&c&body=?x=1"}));
    EXPECT_TRUE(shown(prompt.run, "rateUsPopup")) << "the dialog never closes its panel";
}

// The rate prompt pauses the game: the demonstration lights the first star and stands still.
TEST(RateUsStarManager, DemonstrationUnderTimeScaleZeroStopsAfterItsFirstStep) {
    RatePrompt prompt;
    const std::size_t mark = traceMark(prompt.run);
    prompt.dialog->test();
    EXPECT_EQ(prompt.alphas(), litUpTo(1));
    EXPECT_TRUE(prompt.writeShown());
    prompt.run.runFor(5);
    EXPECT_EQ(prompt.alphas(), litUpTo(1));
    EXPECT_EQ(prompt.logs(mark), Lines{"t"});
}

// Once time runs, the stars light 0.3 s apart, the row holds 1.3 s, the fifth goes dark at 2.5 s,
// and the run ends at 3.2 s; a star tapped meanwhile is overwritten by the next step.
TEST(RateUsStarManager, DemonstrationLightsTheStarsInTurnThenDarkensTheFifth) {
    RatePrompt prompt;
    prompt.run.engine->setTimeScale(1);
    const std::size_t mark = traceMark(prompt.run);
    prompt.dialog->test();
    prompt.run.runFor(0.3);
    EXPECT_EQ(prompt.alphas(), litUpTo(2));
    prompt.run.click("stars4");
    EXPECT_EQ(prompt.alphas(), litUpTo(5));
    prompt.run.runFor(0.3);
    EXPECT_EQ(prompt.alphas(), litUpTo(3));
    EXPECT_TRUE(prompt.rateShown());
    prompt.run.runFor(0.6);
    EXPECT_EQ(prompt.alphas(), litUpTo(5));
    prompt.run.runFor(1.25);
    EXPECT_EQ(prompt.alphas(), litUpTo(5)) << "2.45 s in";
    prompt.run.runFor(0.05);
    EXPECT_EQ(prompt.alphas(), litUpTo(4)) << "2.5 s in";
    EXPECT_TRUE(prompt.rateShown());
    EXPECT_FALSE(prompt.writeShown());
    EXPECT_EQ(prompt.logs(mark), (Lines{"t", "t", "t", "t", "t", "t2"}));
    prompt.run.runFor(2);
    EXPECT_EQ(prompt.logs(mark).size(), 6u);
}

}  // namespace
}  // namespace velquora
