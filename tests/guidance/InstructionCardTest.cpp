/*
 * Follows the instruction card through its timed sequence: shown, cleared, typed one character per
 * click, then completed by the OK button. The tests work out the frame of each stage from the
 * constants below and the length of the text, run to the frame before it and step across.
 * Parameterised tests cover the ten level objectives, the native banner at a cut scene's hand-over
 * and texts without an objective; the last two tests work the info card, which shows the objective
 * again during play.
 */
#include "support/LevelTimeline.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velquora {
namespace {

using testing::clickCount;
using testing::launchLevel;
using testing::levelFrame;
using testing::runToFrame;
using testing::traceCount;

// Frames of the card, counted from the frame in which its sequence starts.
constexpr long CardShown = 120;     // 2 s
constexpr long FirstCharacter = 180;  // 1 s later
// A 0.02 s wait is 1.2 frames at 60 frames a second, so it ends in the second frame and a
// character appears every other frame.
constexpr long FramesPerCharacter = 2;  // 0.02 s
// Counted from the end of the wait after the last character, so the OK for 55 characters comes 180
// + 110 + 12 = 302 frames after the start.
constexpr long OkAfterLastWait = 12;  // 0.2 s

struct LevelCard {
    int level;
    const char* objective;
    double cardStart;  // seconds after level start at which the card's sequence starts
};

void PrintTo(const LevelCard& card, std::ostream* out) { *out << "level " << card.level; }

class InstructionCard : public ::testing::TestWithParam<LevelCard> {};

TEST_P(InstructionCard, TypesTheLevelObjectiveOneClickPerCharacterThenShowsOk) {
    const LevelCard card = GetParam();
    const std::string objective = card.objective;
    // Bytes and characters are the same number here because the objectives are plain ASCII;
    // CardWithoutObjective covers longer encodings.
    const long n = static_cast<long>(objective.size());
    auto run = launchLevel(card.level - 1);
    // Set after the launch, which leaves the flag false, and before the first step, in which level
    // 1 chooses between the tour and the card.
    GameManager::tutorialSeen = true;  // level 1 then opens with the card, as after the tutorial pages
    const long start = levelFrame(card.cardStart);
    auto gm = run.gm();

    runToFrame(run, start + CardShown - 1);
    EXPECT_FALSE(gm->instructionOne.shown());
    run.engine->step();
    EXPECT_TRUE(gm->info.shown());
    EXPECT_TRUE(gm->instructionOne.shown());
    EXPECT_EQ(gm->instructionText.text(), "");
    EXPECT_EQ(gm->Statement, objective);

    runToFrame(run, start + FirstCharacter - 1);
    EXPECT_EQ(gm->instructionText.text(), "");
    const int clicksBefore = clickCount(run);
    for (long k = 0; k < n; ++k) {
        run.engine->step();
        ASSERT_EQ(gm->instructionText.text(), objective.substr(0, k + 1)) << "character " << k;
        ASSERT_EQ(clickCount(run) - clicksBefore, k + 1) << "character " << k;
        run.engine->step();
        ASSERT_EQ(gm->instructionText.text().size(), static_cast<std::size_t>(k + 1)) << "between characters";
    }
    // A lower bound only, since waits are rounded up to whole frames: a character takes 2/60 s,
    // not 0.02 s.
    EXPECT_GE(run.engine->gameTime(), card.cardStart + 3 + n * 0.02);

    const long okFrame = start + FirstCharacter + FramesPerCharacter * n + OkAfterLastWait;
    runToFrame(run, okFrame - 1);
    EXPECT_FALSE(gm->okButton.shown());
    EXPECT_FALSE(gm->instructionOne.animator().getBool("text"));
    run.engine->step();
    EXPECT_TRUE(gm->okButton.shown());
    EXPECT_TRUE(gm->instructionOne.animator().getBool("text"));
    EXPECT_EQ(clickCount(run) - clicksBefore, n);

    // The info card shows the same objective at once.
    gm->Info();
    EXPECT_EQ(gm->InfoText.text(), objective);
}

// The start times 13, 9 and 10 equal the hand-back times in CutScenesTest.cpp and have to change
// with them. Texts are compared byte for byte.
INSTANTIATE_TEST_SUITE_P(
    EveryLevel, InstructionCard,
    ::testing::Values(
        LevelCard{1, "Go and Enter in the Plane with Passengers...", 0},
        LevelCard{2, "Make sure all the Passengers take their seats safely...", 0},
        LevelCard{3, "The Plane has taken off! Its time to Serve the Passengers...", 13},
        LevelCard{4, "Make sure you Serve the right food to the right Passenger...", 0},
        LevelCard{5, "Serve the Captains as well as the Passengers what they wanted...", 9},
        LevelCard{6, "An Old lady wants something! go and ask, and serve the other passengers...", 0},
        LevelCard{7, "The Plane looks in danger! incase, Give Parachuts to all the Passengers in the Plane...", 10},
        LevelCard{8, "Serve food to the Passengers as they wanted...", 0},
        LevelCard{9, "Be carefull, don't serve the wrong dish...", 0},
        LevelCard{10, "Your Job is done safely, Go back to the Airport building...", 0}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The cut scenes hand over through Instructions(), which shows the native banner as it starts
// the card; every other level starts the card directly and shows none.
TEST_P(InstructionCard, ShowsTheNativeBannerOnlyWhenACutSceneHandsOver) {
    const LevelCard card = GetParam();
    const bool throughInstructions = card.cardStart > 0;
    auto run = launchLevel(card.level - 1);
    GameManager::tutorialSeen = true;
    const long start = levelFrame(card.cardStart);
    const long okFrame =
        start + FirstCharacter + FramesPerCharacter * static_cast<long>(std::string(card.objective).size()) +
        OkAfterLastWait;

    runToFrame(run, okFrame);
    ASSERT_TRUE(run.gm()->okButton.shown());
    EXPECT_EQ(traceCount(run, TraceKind::Ads, "native-show"), throughInstructions ? 1 : 0);
    // Equal to the count over the whole run, which shows that no banner came before the card
    // started.
    EXPECT_EQ(traceCount(run, TraceKind::Ads, "native-show", start), throughInstructions ? 1 : 0);
}

struct AuthoredCard {
    const char* name;
    const char* text;
    std::vector<std::string> characters;  // what each click adds
};

void PrintTo(const AuthoredCard& card, std::ostream* out) { *out << card.name; }

class CardWithoutObjective : public ::testing::TestWithParam<AuthoredCard> {};

// A level number outside 1 to 10 reveals whatever the card's text held.
TEST_P(CardWithoutObjective, RevealsTheAuthoredTextWholeCharactersAtATime) {
    const AuthoredCard card = GetParam();
    auto run = launchLevel(1);  // level 2 starts its card in its first frame
    run.engine->step();
    auto gm = run.gm();
    // The card's sequence is already running, yet the level number is read later, by the time the
    // card is shown, so changing it here still takes the objective away.
    gm->Level = 0;
    gm->instructionText.setText(card.text);
    gm->InfoText.setText("earlier text");
    const long start = 1;

    runToFrame(run, start + FirstCharacter - 1);
    // The card keeps the authored text aside and clears the field before typing, so the field is
    // empty although text was set above.
    EXPECT_EQ(gm->instructionText.text(), "");
    const int clicksBefore = clickCount(run);
    std::string shown;
    for (std::size_t k = 0; k < card.characters.size(); ++k) {
        run.engine->step();
        shown += card.characters[k];
        ASSERT_EQ(gm->instructionText.text(), shown);
        run.engine->step();
    }
    EXPECT_EQ(shown, card.text);

    const long n = static_cast<long>(card.characters.size());
    const long okFrame = start + FirstCharacter + FramesPerCharacter * n + OkAfterLastWait;
    runToFrame(run, okFrame - 1);
    EXPECT_FALSE(gm->okButton.shown());
    run.engine->step();
    EXPECT_TRUE(gm->okButton.shown());
    EXPECT_EQ(clickCount(run) - clicksBefore, n);

    // With no objective for level 0 the info card leaves its field alone; the marker text set
    // earlier proves it.
    gm->Info();
    EXPECT_EQ(gm->InfoText.text(), "earlier text");
}

// The empty text skips the typing loop and its OK comes in frame 1 + 180 + 0 + 12 = 193. The
// second text has nine bytes but six characters, hence six clicks and an OK in frame 205.
INSTANTIATE_TEST_SUITE_P(
    Authored, CardWithoutObjective,
    ::testing::Values(AuthoredCard{"Empty", "", {}},
                      AuthoredCard{"MultiByteCharacters", "Caf\xC3\xA9 \xE2\x9C\x88", {"C", "a", "f", "\xC3\xA9", " ", "\xE2\x9C\x88"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InfoCard, OpensOverRunningPlayAndClosesBackToFullSpeed) {
    auto run = launchLevel(1);
    auto gm = run.gm();
    // Level 2's card is complete after 302 frames, about 5 s, so its OK can be clicked at 6 s.
    runToFrame(run, levelFrame(6));
    ASSERT_EQ(run.click("okButton"), Engine::ClickResult::Clicked);
    run.runFor(1);

    const int nativeShows = traceCount(run, TraceKind::Ads, "native-show");
    ASSERT_EQ(run.click("infoBtn"), Engine::ClickResult::Clicked);
    EXPECT_TRUE(gm->info.shown());
    EXPECT_TRUE(gm->InfoInstruction.shown());
    EXPECT_EQ(gm->InfoText.text(), "Make sure all the Passengers take their seats safely...");
    EXPECT_FALSE(gm->JoyStick.shown());
    EXPECT_FALSE(gm->pauseButton.shown());
    EXPECT_FALSE(gm->infoBtn.shown());
    EXPECT_EQ(traceCount(run, TraceKind::Ads, "native-show"), nativeShows + 1);

    // Play goes on behind the card.
    const double timer = gm->timer;
    run.runFor(1);
    EXPECT_EQ(run.engine->timeScale(), 1.0f);
    // The clock runs down one second per second; the tolerance of 0.05 s is three frames.
    EXPECT_NEAR(gm->timer, timer - 1, 0.05);

    // Slowed on purpose: at normal speed the reset by InfoOk could not be told from no change.
    run.engine->setTimeScale(0.5f);
    const int nativeHides = traceCount(run, TraceKind::Ads, "native-hide");
    ASSERT_EQ(run.click("InfoOk"), Engine::ClickResult::Clicked);
    EXPECT_FALSE(gm->InfoInstruction.activeSelf());
    EXPECT_FALSE(gm->info.activeSelf());
    EXPECT_TRUE(gm->JoyStick.shown());
    EXPECT_TRUE(gm->pauseButton.shown());
    EXPECT_TRUE(gm->infoBtn.shown());
    EXPECT_EQ(run.engine->timeScale(), 1.0f);
    EXPECT_EQ(traceCount(run, TraceKind::Ads, "native-hide"), nativeHides + 1);
}

// Once play has started, the info button brings back only the info card: the instruction
// card and its OK stay away, so the OK cannot start play over with a fresh clock.
TEST(InfoCard, AfterTheCardsOkShowsNeitherTheInstructionCardNorItsOk) {
    auto run = launchLevel(1);
    auto gm = run.gm();
    runToFrame(run, levelFrame(6));
    ASSERT_EQ(run.click("okButton"), Engine::ClickResult::Clicked);
    EXPECT_FALSE(gm->instructionOne.activeSelf());
    // Ten seconds of play move the clock well away from its starting value, so a restart would be
    // visible in the comparison below.
    run.runFor(10);
    const double timer = gm->timer;

    ASSERT_EQ(run.click("infoBtn"), Engine::ClickResult::Clicked);
    EXPECT_TRUE(gm->InfoInstruction.shown());
    EXPECT_FALSE(gm->instructionOne.shown());
    EXPECT_FALSE(gm->okButton.shown());
    EXPECT_EQ(run.click("okButton"), Engine::ClickResult::NotShown);
    EXPECT_EQ(traceCount(run, TraceKind::Analytics, "Level Play2"), 1);
    // Exact equality is possible because no frame is stepped after the clock was read.
    EXPECT_EQ(gm->timer, timer);

    ASSERT_EQ(run.click("InfoOk"), Engine::ClickResult::Clicked);
    EXPECT_FALSE(gm->info.activeSelf());
    EXPECT_TRUE(gm->JoyStick.shown());
}

}  // namespace
}  // namespace velquora
