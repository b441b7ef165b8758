#include "content/MainMenuScene.h"

#include "frontend/LoadingCanvas.h"
#include "frontend/PrivacyPolicy.h"
#include "frontend/mainmenu.h"
#include "frontend/sharetext.h"
#include "levelplay/ProgressKeys.h"

namespace velquora {

namespace {

// A button of the scene itself, not of a script: it opens the scene `name`.
Operation opensScene(Engine& engine, const char* name) {
    return {name, [&engine, name] { engine.loadScene(name); }};
}

void authorMainMenu(Scene& scene, FieldLog* fields) {
    const Author roots(scene, fields);

    SceneObject& notice = roots.shown("PrivacyPolicy");
    notice.add(Canvas{});
    auto& policy = notice.addScript<PrivacyPolicy>();
    const ScriptRef<PrivacyPolicy> policyRef(policy);
    const Author noticeUi = roots.under(notice);
    noticeUi.text("PolicyText", "We respect your privacy. Accept the privacy policy to play.");
    noticeUi.button(OPERATION(policyRef, AcceptPolicy));
    noticeUi.button(OPERATION(policyRef, Exit));

    // The loading screen is shown by the notice; the main canvas by the loading screen.
    SceneObject& loading = roots.hidden(FIELD(policy, LoadingCanvas));
    loading.add(Canvas{});
    auto& loader = loading.addScript<LoadingCanvas>();
    loader.ThisCanvas = loading;
    roots.under(loading).shown(FIELD(loader, fillImage)).add(Image{.fillAmount = 0, .sprite = "loadingBar"});

    SceneObject& main = roots.hidden(FIELD(loader, MainCanvas));
    main.add(Canvas{});
    main.add(AudioSource{.clip = "menuMusic", .loop = true, .volume = 1});
    auto& menu = main.addScript<mainmenu>();
    const ScriptRef<mainmenu> menuRef(menu);
    menu.sound_touch = "click";
    const Author ui = roots.under(main);

    ui.hiddenWithButtons(FIELD(menu, onBoard), {OPERATION(menuRef, OnBoardOff)});
    // `start` holds the quick way into the level select for returning players.
    ui.hiddenWithButtons(Field<ObjectRef>{menu.startContent, "start"}, {OPERATION(menuRef, startGame)});
    SceneObject& exitScreen = ui.shown(FIELD(menu, exitScreen));
    exitScreen.add(Canvas{.enabled = false});
    // Hidden by its canvas, as the menu hides it.
    for (const Operation& op : {OPERATION(menuRef, noexit), OPERATION(menuRef, Exit)}) ui.under(exitScreen).button(op);

    for (const Operation& op : {OPERATION(menuRef, PlayLevel), OPERATION(menuRef, Exiitscreen),
                                OPERATION(menuRef, Rateus), OPERATION(menuRef, twitter), OPERATION(menuRef, askReset)})
        ui.button(op);
    SceneObject& share = ui.shown("shareText");
    bindButton(share, OPERATION(ScriptRef<sharetext>(share.addScript<sharetext>()), shareText));
    ui.button(opensScene(scene.engine(), SceneNames::Shop));
    // Progress is reset only once this question is answered with Reset; made last, it lies
    // over the menu.
    ui.hiddenWithButtons(FIELD(menu, resetScreen), {OPERATION(menuRef, ResetGame), OPERATION(menuRef, cancelReset)});
}

}  // namespace

void buildMainMenuScene(Scene& scene) { authorMainMenu(scene, nullptr); }

void buildMainMenuSceneNoting(Scene& scene, FieldLog& fields) { authorMainMenu(scene, &fields); }

}  // namespace velquora
