#include "content/LevelSelectScene.h"

#include "frontend/CLManager.h"
#include "levelplay/LevelTable.h"

#include <string>

namespace velquora {

namespace {

void authorLevelSelect(Scene& scene, FieldLog* fields) {
    const Author roots(scene, fields);
    SceneObject& root = roots.shown("CLManager");
    root.add(Canvas{});
    auto& select = root.addScript<CLManager>();
    const ScriptRef<CLManager> self(select);
    select.lockImage = "lock";
    const Author ui = roots.under(root);

    // Button i plays level index i; it animates when it is the stored level. The scene opens
    // on the first page: the second page's buttons start hidden.
    const Author grid = ui.under(ui.shown(FIELD(select, container)));
    for (int index = 0; index < LevelCount; ++index) {
        select.levelIcons.push_back("level" + std::to_string(index + 1));
        const Operation choose = OPERATION_WITH(self, setLevel, index);
        SceneObject& button =
            index < CLManager::FirstPageSize ? grid.button(choose) : bindButton(grid.hidden(choose.name), choose);
        button.add(Image{.enabled = true, .fillAmount = 1, .sprite = "levelButton", .color = {}});
        button.add(Animator{.enabled = false});
    }
    ui.button(OPERATION(self, FirstMode));
    ui.button(OPERATION(self, SecondMode));
    // The way back to the main menu is the back key's; this button stands for it.
    ui.shown("backKey").add(Button{});

    ui.hiddenWithButtons(FIELD(select, onBoard), {OPERATION(self, OnBoardOff)});
    ui.hidden(Field<ObjectRef>{select.startContent, "start"});
}

}  // namespace

void buildLevelSelectScene(Scene& scene) { authorLevelSelect(scene, nullptr); }

void buildLevelSelectSceneNoting(Scene& scene, FieldLog& fields) { authorLevelSelect(scene, &fields); }

}  // namespace velquora
