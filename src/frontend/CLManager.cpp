/*
 * Draws the level buttons from two stored numbers: the saved quest decides which are open, and the
 * last chosen index decides which one animates. Drawing and choosing both ask savedQuest(), which
 * reads the store anew on each call, so a button's look and its response follow the same rule.
 * Paging only hides or redraws the container's children, whose order is the level index.
 */
#include "frontend/CLManager.h"

#include "levelplay/ProgressKeys.h"
#include "levelplay/StoredProgress.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"

namespace velquora {

int CLManager::savedQuest() const { return storedSavedQuest(prefs()).value; }

void CLManager::start() {
    // The note is logged here alone; savedQuest() drops it, so its repeated calls per button add
    // nothing to the log.
    if (const StoredProgress saved = storedSavedQuest(prefs()); saved.note) log(*saved.note);
    if (!prefs().hasKey(PrefKeys::OnBoardCr)) {
        onBoard.show();
        startContent.hide();
    }
    level = prefs().getInt(levelKey);
    container.child(level).animator().setEnabled(true);
    for (int i = 0; i < container.childCount(); ++i) showIconOrLock(i);
}

void CLManager::showIconOrLock(int index) {
    const ImageRef image = container.child(index).image();
    // With a saved quest of 2, indexes 0 to 2 take their icons and 3 onwards the lock.
    if (savedQuest() >= index && static_cast<std::size_t>(index) < levelIcons.size())
        image.setSprite(levelIcons[static_cast<std::size_t>(index)]);
    if (savedQuest() < index) image.setSprite(lockImage);
}

void CLManager::eachFrame() {
    if (input().held(Key::Back)) loadScene(SceneNames::MainMenu);
}

void CLManager::setLevel(int selectedLevel) {
    if (savedQuest() < selectedLevel) {
        log("Level locked");
        notifyPlayer(Feedback::LevelLocked);
        return;
    }
    // start() reads this key back, so the level chosen here is the button animated next time.
    prefs().setInt(levelKey, selectedLevel);
    loadScene(SceneNames::Loading);
}

void CLManager::FirstMode() { showPage(0, FirstPageSize); }

void CLManager::SecondMode() { showPage(FirstPageSize, container.childCount()); }

void CLManager::showPage(int first, int end) {
    for (int i = 0; i < container.childCount(); ++i) {
        const ObjectRef button = container.child(i);
        if (i < first || i >= end) {
            button.hide();
            continue;
        }
        button.show();
        showIconOrLock(i);
    }
}

void CLManager::OnBoardOff() {
    prefs().setInt(PrefKeys::OnBoardCr, 1);
    onBoard.hide();
    startContent.show();
}

}  // namespace velquora
