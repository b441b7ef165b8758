#include "frontend/CLManager.h"

#include "levelplay/ProgressKeys.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"

namespace velquora {

int CLManager::savedQuest() const { return prefs().getInt(PrefKeys::SavedQuest); }

void CLManager::start() {
    if (!prefs().hasKey(PrefKeys::OnBoardCr)) {
        onBoard.show();
        startContent.hide();
    }
    level = prefs().getInt(levelKey);
    container.child(level).animator().setEnabled(true);
    for (int i = 0; i < container.childCount(); ++i) {
        const ImageRef image = container.child(i).image();
        if (savedQuest() >= i && static_cast<std::size_t>(i) < levelIcons.size())
            image.setSprite(levelIcons[static_cast<std::size_t>(i)]);
        if (savedQuest() < i) image.setSprite(lockImage);
    }
}

void CLManager::eachFrame() {
    if (input().held(Key::Back)) loadScene(SceneNames::MainMenu);
}

void CLManager::setLevel(int selectedLevel) {
    if (savedQuest() < selectedLevel) {
        log("Level locked");
        return;
    }
    prefs().setInt(levelKey, selectedLevel);
    loadScene(SceneNames::Loading);
}

void CLManager::FirstMode() {
    for (int i = FirstPageSize; i < container.childCount(); ++i) {
        const ObjectRef button = container.child(i);
        button.hide();
        if (savedQuest() < i) button.image().setSprite(lockImage);
    }
}

void CLManager::SecondMode() {
    for (int i = 0; i < FirstPageSize && i < container.childCount(); ++i) {
        const ObjectRef button = container.child(i);
        if (savedQuest() >= i)
            button.hide();
        else
            button.image().setSprite(lockImage);
    }
}

void CLManager::OnBoardOff() {
    prefs().setInt(PrefKeys::OnBoardCr, 1);
    onBoard.hide();
    startContent.show();
}

}  // namespace velquora
