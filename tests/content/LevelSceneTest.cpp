#include "support/GameRun.h"

#include "cameras/SuccessCamera.h"
#include "cameras/VehicleCamera.h"
#include "guidance/CutScenes.h"

#include <gtest/gtest.h>

namespace velquora {
namespace {

using testing::launchLevel;

TEST(LevelScene, EveryObjectFieldOfTheControllerIsSetAndNamedAfterItsField) {
    auto run = launchLevel(0);
    GameManager* gm = run.engine->findFirstScript<GameManager>();
    ASSERT_NE(gm, nullptr);
    const std::pair<const char*, ObjectRef> fields[] = {
        {"DialogBox", gm->DialogBox}, {"DialogText", gm->DialogText.object()}, {"Hitted", gm->Hitted},
        {"infoBtn", gm->infoBtn}, {"JoyStick", gm->JoyStick}, {"map", gm->map}, {"openMenuBtn", gm->openMenuBtn},
        {"openOrderbtn", gm->openOrderbtn}, {"openSelectedBtn", gm->openSelectedBtn},
        {"pauseButton", gm->pauseButton}, {"RunFast", gm->RunFast}, {"Score", gm->Score.object()},
        {"ScoreText", gm->ScoreText.object()}, {"ScoreBar", gm->ScoreBar}, {"skiptut", gm->skiptut},
        {"timerBackImage", gm->timerBackImage}, {"timeLeft", gm->timeLeft.object()}, {"TrackOut", gm->TrackOut},
        {"tutorialBtn", gm->tutorialBtn}, {"BeltBtn", gm->BeltBtn}, {"Belt2Btn", gm->Belt2Btn},
        {"phoneBtn", gm->phoneBtn}, {"PickBtn", gm->PickBtn}, {"carDamageBackground", gm->carDamageBackground},
        {"f_image", gm->f_image.object()}, {"info", gm->info}, {"instructionOne", gm->instructionOne},
        {"instructionText", gm->instructionText.object()}, {"okButton", gm->okButton},
        {"InfoInstruction", gm->InfoInstruction}, {"InfoText", gm->InfoText.object()},
        {"pauseImage", gm->pauseImage}, {"rateUsPopup", gm->rateUsPopup}, {"SkipLevel", gm->SkipLevel},
        {"skipLevel2", gm->skipLevel2}, {"timeUpImage", gm->timeUpImage}, {"TutorialPanel", gm->TutorialPanel},
        {"Tutorialtxt1", gm->Tutorialtxt1}, {"Tutorialtxt2", gm->Tutorialtxt2}, {"Tutorialtxt3", gm->Tutorialtxt3},
        {"Tutorialtxt4", gm->Tutorialtxt4}, {"Tutorialtxt5", gm->Tutorialtxt5},
        {"timesupBackground", gm->timesupBackground}, {"winImage", gm->winImage}, {"winGameImage", gm->winGameImage},
        {"youLoose", gm->youLoose}, {"CameraOne", gm->CameraOne}, {"CameraTwo", gm->CameraTwo},
        {"cameraAction", gm->cameraAction}, {"MainCamera", gm->MainCamera}, {"TutorialCameras", gm->TutorialCameras},
        {"Plane", gm->Plane}, {"Parachute", gm->Parachute}, {"Phone", gm->Phone}, {"ServeMe", gm->ServeMe},
        {"Tray", gm->Tray}, {"TutuorialOne", gm->TutuorialOne}, {"TutuorialTwo", gm->TutuorialTwo},
        {"TutuorialThree", gm->TutuorialThree}, {"Character0", listElement(gm->Character, 0)},
    };
    for (const auto& [field, object] : fields) {
        ASSERT_TRUE(object) << field << " is not set";
        EXPECT_EQ(object.name(), field);
    }
    ASSERT_EQ(gm->levels.size(), 10u);
    ASSERT_EQ(gm->LevelPositions.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(gm->levels[i].name(), "levels" + std::to_string(i));
        EXPECT_EQ(gm->LevelPositions[i].name(), "LevelPositions" + std::to_string(i));
    }
    for (auto [field, list] : {std::pair{"L1Passengers", &gm->L1Passengers}, std::pair{"L2Passengers", &gm->L2Passengers},
                               std::pair{"L10Passengers", &gm->L10Passengers}}) {
        ASSERT_FALSE(list->empty()) << field;
        for (std::size_t i = 0; i < list->size(); ++i)
            EXPECT_EQ((*list)[i].name(), field + std::to_string(i));
    }
    EXPECT_TRUE(gm->CS);
    EXPECT_TRUE(scriptOn<VehicleCamera>(gm->MainCamera));
    EXPECT_TRUE(scriptOn<SuccessCamera>(gm->MainCamera));
    EXPECT_EQ(listElement(gm->Character, 0).childCount(), 4) << "one avatar model per shop avatar";
}

TEST(LevelScene, PanelButtonsAreChildrenOfTheirPanelNamedAfterTheirOperation) {
    auto run = launchLevel(0);
    const std::pair<const char*, std::vector<const char*>> panels[] = {
        {"winGameImage", {"nextLevel", "restart", "HomeSuccess"}},
        {"timesupBackground", {"restart", "Home"}},
        {"carDamageBackground", {"restart", "Home"}},
        {"pauseImage", {"resumeGame", "restart", "Home"}},
        {"SkipLevel", {"watchVideo", "NoSkip"}},
        {"skipLevel2", {"watchVideo", "NoSkip"}},
        {"rateUsPopup", {"rateUs", "noRate"}},
        {"InfoInstruction", {"InfoOk"}},
        {"Tutorialtxt1", {"text2"}},
        {"Tutorialtxt3", {"text4"}},
        {"Tutorialtxt4", {"text5"}},
        {"Tutorialtxt5", {"tutorialEnd"}},
    };
    for (const auto& [panel, buttons] : panels) {
        const ObjectRef object = run.find(panel);
        ASSERT_TRUE(object) << panel;
        EXPECT_FALSE(object.activeSelf()) << panel << " starts hidden";
        for (const char* name : buttons) EXPECT_TRUE(object.childNamed(name).button()) << panel << "/" << name;
    }
    for (const char* name : {"okButton", "pauseButton", "infoBtn", "RunFast"})
        EXPECT_TRUE(run.find(name).button()) << name;
}

}  // namespace
}  // namespace velquora
