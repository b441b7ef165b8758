// The dish boards over the serve points stay below the HUD's top strip: on every frame of the
// bot's whole game and of every scenario that serves, seen through the render list's camera
// standing back behind the attendant, with the 3D view's lens in landscape, portrait and a
// phone's two orientations and the banners the game shows, no part of a board (its disc and
// the dish it shows, swaying) appears above the bottom of the countdown, the score and the
// pause and info buttons while the countdown is shown.

#include "ScreenStates.h"
#include "ShippedFont.h"
#include "support/WholeGame.h"
#include "app/render/HudLayout.h"
#include "app/render/SceneRenderer.h"
#include "cameras/VehicleCamera.h"
#include "levelplay/GameManager.h"
#include "content/Dishes.h"
#include "content/models/Models.h"
#include "platform/ActiveCamera.h"
#include "platform/RenderList.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

namespace velquora {
namespace {

using testing::shippedFont;

// The widgets of the top strip, by the end of their paths.
constexpr const char* TopStrip[] = {"/timeLeft", "/ScoreText", "/pauseButton", "/infoBtn"};

// The renderer's near plane, roughly: nearer points are not drawn.
constexpr float Near = 0.05f;

// How far from its object's position any part of a board reaches: its own mesh, and the
// largest dish it can show where its picture slot puts it, at the slot's scale.
float boardReach() {
    const ModelLibrary& library = modelLibrary();
    const Model board = library.build("dishBoard");
    const auto farthest = [](const Model& model, const glm::mat4& place) {
        float reach = 0;
        for (const ModelPart& part : model.parts)
            for (const auto& vertex : part.mesh.vertices)
                reach = std::max(reach, glm::length(glm::vec3(place * glm::vec4(vertex.position, 1))));
        return reach;
    };
    float reach = farthest(board, glm::mat4(1));
    EXPECT_TRUE(board.pictureSlot) << "the board shows its dish";
    if (!board.pictureSlot) return reach;
    // The dish sways about its own vertical at the slot: its reach from the slot is what counts.
    const float slot = glm::length(glm::vec3((*board.pictureSlot)[3]));
    for (const char* dish : dishes::Menu) {
        const std::string_view picture = library.pictureModel(std::string(dish) + "Picture");
        EXPECT_FALSE(picture.empty()) << dish;
        reach = std::max(reach, slot + farthest(library.build(picture), glm::scale(glm::mat4(1),
                                                                                 glm::vec3(board.pictureScale))));
    }
    return reach;
}

// Points spread over a unit sphere, and its centre.
std::vector<Vec3> unitSphere() {
    constexpr int Count = 160;
    std::vector<Vec3> points{{0, 0, 0}};
    for (int i = 0; i < Count; ++i) {
        const float y = 1 - 2 * (static_cast<float>(i) + 0.5f) / Count, ring = std::sqrt(1 - y * y);
        const float turn = static_cast<float>(i) * std::numbers::pi_v<float> * (3 - std::sqrt(5.0f));
        points.push_back({ring * std::cos(turn), y, ring * std::sin(turn)});
    }
    return points;
}

// Watches the frames of one run; keeps the first few faults.
struct BoardWatch {
    Engine& engine;
    ServiceOverlay& services;
    std::string run;
    std::vector<HudLayout> huds{};
    long frames = 0, faultFrames = 0;
    std::vector<std::string> faults{};

    // Whether the play camera follows the walking attendant from its full distance behind her.
    // A wall that pulls it in close, or the low view while she carries the tray (its eye at
    // 1.8 m), may bring a near board up over the strip: the HUD's readouts keep a backdrop
    // that the board stays behind.
    bool standsBack(Vec3 eye) const {
        if (GameManager::PickTray) return false;
        const SceneObject* chosen = activeCamera(engine);
        const Camera* camera = chosen ? chosen->component<Camera>() : nullptr;
        const VehicleCamera* follow = chosen ? chosen->findScript<VehicleCamera>() : nullptr;
        if (!camera || !camera->follows || !follow || !follow->enabled()) return false;
        const Vec3 pivot = camera->follows.get()->position() + Vec3::up() * camera->pivotHeight;
        // Neither the script's own line of sight nor the view's clearance brought it in.
        return (eye - chosen->position()).length() < 0.01f && (eye - pivot).length() >= follow->distance - 0.01f;
    }

    void check() {
        if (huds.empty())
            for (std::size_t i = 0; i < std::size(Sizes); ++i) huds.emplace_back(shippedFont());
        static const float reach = boardReach();
        static const std::vector<Vec3> sphere = unitSphere();
        const RenderList list = extractRenderList(engine, modelLibrary().wallLayers());
        std::vector<Vec3> boards;
        for (const RenderItem& item : list.items)
            if (item.model == "dishBoard") boards.push_back(item.position);
        if (!list.camera || boards.empty() || !standsBack(list.camera->position)) return;
        ++frames;
        std::string fault;
        for (std::size_t s = 0; s < std::size(Sizes) && fault.empty(); ++s) {
            const ScreenSize size = Sizes[s];
            const HudFrame hud = huds[s].layout(engine, size.width, size.height, &services, &list);
            float strip = -1;
            bool countdown = false;
            for (const HudCommand& command : hud.commands) {
                const SceneObject* widget = command.widget.get();
                if (!widget) continue;
                const std::string path = widget->path();
                for (const char* end : TopStrip)
                    if (path.ends_with(end)) strip = std::max(strip, command.box.y + command.box.height);
                countdown = countdown || path.ends_with("/timeLeft");
            }
            if (!countdown) continue;
            const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
            const ViewCamera camera = SceneRenderer::cameraFor(list, aspect);
            const float tanHalf = std::tan(glm::radians(camera.verticalFieldOfView) / 2);
            const Vec3 right = camera.rotation * Vec3::right(), up = camera.rotation * Vec3::up(),
                       forward = camera.rotation * Vec3::forward();
            for (const Vec3 board : boards) {
                float highest = static_cast<float>(size.height);
                for (const Vec3 unit : sphere) {
                    const Vec3 seen = board + unit * reach - camera.position;
                    const float z = dot(seen, forward);
                    if (z <= Near) continue;
                    const float x = dot(seen, right) / (z * tanHalf * aspect);
                    if (std::abs(x) > 1) continue;
                    highest = std::min(highest, (1 - dot(seen, up) / (z * tanHalf)) * 0.5f *
                                                    static_cast<float>(size.height));
                }
                if (highest < strip) {
                    std::ostringstream out;
                    out << size.width << "x" << size.height << ": a board at (" << board.x << ", " << board.y << ", "
                        << board.z << ") reaches up to y " << highest << ", above the strip's bottom " << strip
                        << "; the camera at (" << camera.position.x << ", " << camera.position.y << ", "
                        << camera.position.z << ")";
                    fault = out.str();
                    break;
                }
            }
        }
        if (!fault.empty() && ++faultFrames <= 8)
            faults.push_back(run + " frame " + std::to_string(engine.frame()) + ": " + fault);
    }
    void expectClear() const {
        std::string all;
        for (const std::string& fault : faults) all += fault + "\n";
        EXPECT_EQ(faultFrames, 0) << faultFrames << " of " << frames << " frames with boards, the first:\n" << all;
    }
};

TEST(DishBoardsBelowHud, OnEveryFrameOfTheBotsWholeGame) {
    testing::WholeGame game;
    BoardWatch watch{*game.engine, game.services, "autoplay"};
    const AutoplayResult result = game.play([&] { watch.check(); });
    ASSERT_FALSE(result.failure) << *result.failure;
    EXPECT_GT(watch.frames, 0);
    watch.expectClear();
}

TEST(DishBoardsBelowHud, OnEveryFrameOfEveryScenarioThatServes) {
    int serving = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VELQUORA_SCENARIO_DIR)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        const Scenario scenario = parseScenario(in, entry.path().string());
        const RunOptions options = scenarioOptions(scenario);
        ServiceOverlay services;
        std::unique_ptr<Engine> engine =
            createRunEngine(options, nullptr, PlatformServices{.ads = &services, .phone = &services});
        engine->launch(options.scene);
        std::ostringstream diagnostics;
        ScenarioRunner runner(*engine, diagnostics);
        BoardWatch watch{*engine, services, entry.path().filename().string()};
        runner.stepFramesWith([&] {
            engine->step();
            services.closeInterstitial();
            services.closeRewardedVideo();
            watch.check();
        });
        const std::optional<ScenarioFailure> failure = runner.run(scenario);
        EXPECT_FALSE(failure) << watch.run << ":" << failure->line << ": " << failure->message;
        if (watch.frames == 0) continue;
        ++serving;
        watch.expectClear();
    }
    EXPECT_GE(serving, 3);
}

}  // namespace
}  // namespace velquora
