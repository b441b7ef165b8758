#include "content/levels/LevelContent.h"

#include "guidance/CutScene1.h"

namespace velquora {

// The last level ends with cut scene one: the trigger at the terminal removes the terminal
// (child 1 of the root) and shows the ending set (child 2).
void buildLevel10(const LevelContent& level) {
    const Author tasks = level.build.under(level.addTaskQueue());
    SceneObject& trigger = tasks.shown("CutScene1");
    trigger.setPosition({0, 0, 30});
    trigger.add(TriggerVolume{.shape = Shape::box({4, 3, 2}), .enabled = true});
    trigger.addScript<CutScene1>().CS = level.gm.CS;

    const Author root = level.author();
    root.shown("Terminal");
    level.build.under(root.hidden("EndingSet")).shown("EndingCamera").setPosition({0, 4, 20});
    level.addPassengers(FIELD(level.gm, L10Passengers), false);
}

}  // namespace velquora
