#pragma once
// The level select: one button per level, showing its icon when the level is unlocked and the
// lock sprite otherwise, in two pages split after the eighth button; choosing an unlocked level
// stores its index and loads the loading scene. Level index i is unlocked when i is at most
// the stored "SavedQuest" (a negative one reads as 0: the first level is always open).

#include "platform/Components.h"
#include "platform/ObjectRef.h"
#include "platform/Script.h"

#include <string>
#include <vector>

namespace velquora {

class CLManager : public Script<CLManager> {
public:
    static constexpr int FirstPageSize = 8;  // level indexes 0 to 7

    int level = 1;  // the stored index of `levelKey`, from start on
    std::string levelKey = "Quest";
    std::vector<Sprite> levelIcons;  // by level index
    ObjectRef container;             // child i: the button of level index i
    Sprite lockImage;
    ObjectRef onBoard;  // the first-run overlay
    // The authored field `start` (the object "start"), renamed beside the start hook: revealed
    // when the overlay is dismissed.
    ObjectRef startContent;

    // Shows the overlay on a first visit, animates the button of the stored level (none when
    // that index has no button), and gives every button its icon or the lock.
    void start() override;
    // The back key held goes back to the main menu.
    void eachFrame() override;

    // Loads level index `selectedLevel` when it is unlocked; logs "Level locked" otherwise.
    void setLevel(int selectedLevel);
    // Shows the first page's buttons (below FirstPageSize), each with its icon or the lock, and
    // hides the second page's.
    void FirstMode();
    // Shows the second page's buttons (FirstPageSize and above) and hides the first page's.
    void SecondMode();
    void OnBoardOff();

private:
    int savedQuest() const;
    // The button of level index `index` shows its icon when the level is unlocked (one without
    // an icon keeps its sprite) and the lock otherwise.
    void showIconOrLock(int index);
    // Shows the buttons first..end - 1 and hides the others.
    void showPage(int first, int end);
};

}  // namespace velquora
