/*
 * Builds each front-end scene through a function that also fills a FieldLog, then checks that
 * objects can be reached by name. NotedScene runs the build, the shared helper checks the noted
 * fields, and the test looks up each listed button in the resulting run.
 */
#include "content/LevelSelectScene.h"
#include "content/MainMenuScene.h"
#include "content/StartGameScene.h"
#include "support/NotedScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velquora {
namespace {

struct NotingBuild {
    const char* scene;
    void (*build)(Scene&, FieldLog&);
    // A path has the form parent/child and is needed where a bare name is ambiguous: both
    // PrivacyPolicy and exitScreen have a child called Exit.
    std::vector<const char*> buttons;  // every button, by name or path
};

void PrintTo(const NotingBuild& build, std::ostream* out) { *out << build.scene; }

class FrontEndScene : public ::testing::TestWithParam<NotingBuild> {};

// Scenarios reach objects by name: each field's object is the only one of that name, and every
// button is there under the name of what it calls.
TEST_P(FrontEndScene, EveryFieldHoldsTheOneObjectNamedAfterItAndEveryButtonIsNamed) {
    // Must outlive the loop below, because `run` is a reference into it.
    const testing::NotedScene scene(GetParam().build);
    expectEveryFieldHoldsTheOneObjectNamedAfterIt(scene);
    const testing::GameRun& run = scene.run;
    for (const std::string button : GetParam().buttons) {
        // Splits at the first slash, so "container/setLevel9" looks up "container" in the run and
        // then its child "setLevel9". A name without a slash is looked up directly.
        const std::size_t slash = button.find('/');
        const ObjectRef object = slash == std::string::npos
                                     ? run.find(button)
                                     : run.find(button.substr(0, slash)).childNamed(button.substr(slash + 1));
        // An expectation and not an assertion, so one missing button doesn't hide the others in
        // the list.
        EXPECT_TRUE(object.button()) << button;
    }
}

// A button added to or renamed in one of these scenes needs its entry here changed by hand; the
// test checks only the names listed.
INSTANTIATE_TEST_SUITE_P(Authored, FrontEndScene,
                         ::testing::Values(NotingBuild{"MainMenu",
                                                       buildMainMenuSceneNoting,
                                                       {"AcceptPolicy", "PrivacyPolicy/Exit", "onBoard/OnBoardOff",
                                                        "start/startGame", "exitScreen/noexit", "exitScreen/Exit",
                                                        "PlayLevel", "Exiitscreen", "Rateus", "twitter", "askReset",
                                                        "resetScreen/ResetGame", "resetScreen/cancelReset",
                                                        "shareText", "Shop"}},
                                           NotingBuild{"CrazylevelScene",
                                                       buildLevelSelectSceneNoting,
                                                       {"container/setLevel0", "container/setLevel9", "FirstMode",
                                                        "SecondMode", "onBoard/OnBoardOff"}},
                                           NotingBuild{"StartGame",
                                                       buildStartGameSceneNoting,
                                                       {"startGameCanvas/startGame", "selectLevelCanvas/selectLevel",
                                                        "selectLevelCanvas/LevelOne", "selectLevelCanvas/LevelTen"}}));

}  // namespace
}  // namespace velquora
