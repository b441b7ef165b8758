#include "app/window/GameWindow.h"

#include "app/ScenarioRunner.h"
#include "app/window/Gl.h"
#include "app/window/PngFile.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>

namespace velquora {

namespace {

constexpr const char* UiFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string sdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// The game's key for an SDL keycode: Escape is the back key; letters and space are themselves.
std::optional<Key> gameKey(int keycode) {
    if (keycode == SDLK_ESCAPE) return Key::Back;
    if (keycode == SDLK_SPACE) return Key::Space;
    if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + keycode - SDLK_a);
    return std::nullopt;
}

bool steeringKey(int keycode) {
    switch (keycode) {
        case SDLK_w:
        case SDLK_a:
        case SDLK_s:
        case SDLK_d:
        case SDLK_UP:
        case SDLK_DOWN:
        case SDLK_LEFT:
        case SDLK_RIGHT:
            return true;
        default:
            return false;
    }
}

ImVec4 shade(Color color, float factor) {
    return {std::min(1.0f, color.r * factor), std::min(1.0f, color.g * factor), std::min(1.0f, color.b * factor), 1};
}

}  // namespace

GameWindow::GameWindow(Engine& engine, WindowConfig config)
    : engine_(engine), config_(config), width_(config.width), height_(config.height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(sdlError("cannot start the video system"));
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | (config_.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    window_ = SDL_CreateWindow("Velquora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(sdlError("cannot open the window"));
    }
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_) {
        const std::string message = sdlError("cannot create an OpenGL 3.3 core context");
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(message);
    }
    SDL_GL_MakeCurrent(window_, glContext_);
    if (!config_.offscreen) SDL_GL_SetSwapInterval(1);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    const float scale = std::clamp(std::min(width_, height_) / 720.0f, 0.75f, 3.0f);
    std::error_code ec;
    if (std::filesystem::exists(UiFont, ec))
        io.Fonts->AddFontFromFileTTF(UiFont, std::round(20 * scale));
    else
        io.FontGlobalScale = scale;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.ScaleAllSizes(scale);
    style.FrameRounding = 4 * scale;
    style.WindowRounding = 6 * scale;
    style.Colors[ImGuiCol_Button] = shade(ButtonColor, 1);
    style.Colors[ImGuiCol_ButtonHovered] = shade(ButtonColor, 1.3f);
    style.Colors[ImGuiCol_ButtonActive] = shade(ButtonColor, 0.8f);
    ImGui_ImplSDL2_InitForOpenGL(window_, glContext_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    imguiReady_ = true;

    try {
        sceneView_ = std::make_unique<SceneView>();
    } catch (const std::exception& error) {
        shutDown();
        throw WindowError(error.what());
    }
    if (config_.sound) {
        sound_ = std::make_unique<SoundPlayer>();
        sound_->setMuted(config_.muted);
    }
}

GameWindow::~GameWindow() { shutDown(); }

void GameWindow::shutDown() {
    sound_.reset();
    sceneView_.reset();
    if (imguiReady_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imguiReady_ = false;
    }
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    glContext_ = nullptr;
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    window_ = nullptr;
}

void GameWindow::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SDL_GL_GetDrawableSize(window_, &width_, &height_);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!event.key.repeat) setKeyboardKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                setPointer({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, pointerPressed_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                setPointer({static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                           event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            setPointer({event.tfinger.x * width_, event.tfinger.y * height_}, event.type != SDL_FINGERUP);
            break;
        default:
            break;
    }
}

void GameWindow::setPointer(Vec2 position, bool pressed) {
    pointer_ = position;
    // A press and its release within one frame still count as a press in that frame.
    if (pressed && !pointerPressed_) pressSinceRender_ = true;
    pointerPressed_ = pressed;
}

void GameWindow::setKeyboardKey(int keycode, bool down) {
    if (down && keycode == SDLK_F1) labels_ = !labels_;
    if (down && keycode == SDLK_F2 && sound_) sound_->setMuted(!sound_->muted());
    if (steeringKey(keycode)) {
        if (down)
            steeringKeys_.insert(keycode);
        else
            steeringKeys_.erase(keycode);
    }
    if (const std::optional<Key> key = gameKey(keycode)) {
        if (down) {
            requestedKeys_.insert(*key);
            // A tap shorter than a frame is still held for one frame.
            pressedSinceStep_.insert(*key);
        } else {
            requestedKeys_.erase(*key);
        }
    }
}

std::optional<Vec2> GameWindow::keyboardAxes() const {
    const auto held = [&](int a, int b) { return steeringKeys_.contains(a) || steeringKeys_.contains(b); };
    const Vec2 axes{static_cast<float>(held(SDLK_d, SDLK_RIGHT) - held(SDLK_a, SDLK_LEFT)),
                    static_cast<float>(held(SDLK_w, SDLK_UP) - held(SDLK_s, SDLK_DOWN))};
    if (axes.x == 0 && axes.y == 0) return std::nullopt;
    return axes;
}

void GameWindow::applyInput() {
    SessionRecorder* recorder = config_.recorder;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        const bool wanted = requestedKeys_.contains(key) || pressedSinceStep_.contains(key);
        if (wanted == appliedKeys_.contains(key)) continue;
        engine_.setKeyHeld(key, wanted);
        if (recorder) recorder->key(key, wanted);
        if (wanted)
            appliedKeys_.insert(key);
        else
            appliedKeys_.erase(key);
    }
    pressedSinceStep_.clear();

    // A stick in its dead zone is let go, as the runner's "stick 0 0" does.
    std::optional<Vec2> wanted = dragging_ ? std::optional<Vec2>(dragAxes_) : keyboardAxes();
    if (wanted && wanted->x == 0 && wanted->y == 0) wanted.reset();
    const std::string name = dragging_.value_or(ScenarioRunner::MoveJoystick);
    if (wanted) {
        if (engine_.holdJoystick(name, *wanted) && appliedStick_ != wanted) {
            if (recorder && name == ScenarioRunner::MoveJoystick) recorder->stick(*wanted);
            appliedStick_ = wanted;
        }
    } else if (appliedStick_) {
        engine_.releaseJoystick(name);
        if (recorder && name == ScenarioRunner::MoveJoystick) recorder->stick({0, 0});
        appliedStick_.reset();
    }
}

void GameWindow::stepGame() {
    applyInput();
    engine_.step();
    if (config_.recorder) config_.recorder->frameRun();
    if (sound_) sound_->playNewOneShots(engine_);
}

void GameWindow::updateJoystickDrag(bool pressed, bool pressedNow) {
    if (!pressed) {
        dragging_.reset();
        return;
    }
    if (pressedNow && !ImGui::GetIO().WantCaptureMouse && !services_.modal()) {
        for (const JoystickPlace& stick : hud_.joysticks()) {
            const Vec2 offset{pointer_.x - stick.center.x, pointer_.y - stick.center.y};
            if (std::hypot(offset.x, offset.y) <= stick.zoneRadius) dragging_ = stick.name;
        }
    }
    if (!dragging_) return;
    for (const JoystickPlace& stick : hud_.joysticks()) {
        if (stick.name != *dragging_) continue;
        const Vec2 offset{pointer_.x - stick.center.x, stick.center.y - pointer_.y};
        const float length = std::hypot(offset.x, offset.y);
        if (length < stick.deadZone || stick.zoneRadius <= 0) {
            dragAxes_ = {};
        } else {
            const float reach = std::max(length, stick.zoneRadius);
            dragAxes_ = {offset.x / reach, offset.y / reach};
        }
    }
}

void GameWindow::render(double seconds) {
    realClock_ += seconds;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // The window's own pointer state, so that injected input and real input read alike.
    io.DisplaySize = {static_cast<float>(width_), static_cast<float>(height_)};
    io.DisplayFramebufferScale = {1, 1};
    io.DeltaTime = static_cast<float>(seconds > 0 ? seconds : engine_.frameDuration());
    io.MousePos = pointer_.x >= 0 ? ImVec2{pointer_.x, pointer_.y} : ImVec2{-FLT_MAX, -FLT_MAX};
    for (bool& down : io.MouseDown) down = false;
    const bool pressed = pointerPressed_ || pressSinceRender_;
    io.MouseDown[0] = pressed;
    ImGui::NewFrame();
    updateJoystickDrag(pressed, pressed && !pointerWasPressed_);
    pointerWasPressed_ = pressed;
    pressSinceRender_ = false;

    services_.follow(engine_.trace(), realClock_);
    if (!services_.modal()) hud_.build(engine_, width_, height_);
    if (services_.build(width_, height_, realClock_)) {
        engine_.reportRewardEarned();
        if (config_.recorder) config_.recorder->reward();
    }
    if (labels_) {
        for (const SceneView::Label& label : sceneView_->taskLabels())
            if (const std::optional<Vec2> at = sceneView_->project(label.position))
                ImGui::GetBackgroundDrawList()->AddText({at->x, at->y}, IM_COL32(255, 255, 255, 255),
                                                        label.name.c_str());
    }
    if (!error_.empty()) {
        ImGui::SetNextWindowPos({static_cast<float>(width_) / 2, static_cast<float>(height_) / 2}, ImGuiCond_Always,
                                {0.5f, 0.5f});
        ImGui::Begin("##error", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
        ImGui::TextColored({1, 0.4f, 0.4f, 1}, "%s", error_.c_str());
        ImGui::End();
    }
    ImGui::Render();

    sceneView_->draw(engine_, width_, height_);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    // Presses between frames, as a tap on a phone's screen lands between two frames.
    for (const ObjectRef& button : hud_.takeClicks()) {
        SceneObject* object = button.get();
        if (!object) continue;
        const std::string path = object->path();
        if (engine_.click(button) == Engine::ClickResult::Clicked && config_.recorder) config_.recorder->click(path);
    }
}

void GameWindow::present() {
    // Off screen nothing is shown, but each frame is finished: a software renderer otherwise
    // queues unfinished frames without bound.
    if (config_.offscreen)
        glFinish();
    else
        SDL_GL_SwapWindow(window_);
}

std::vector<unsigned char> GameWindow::pixels() const {
    std::vector<unsigned char> bottomUp(static_cast<std::size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::copy_n(bottomUp.begin() + static_cast<long>((height_ - 1 - y) * row), row,
                    topDown.begin() + static_cast<long>(y * row));
    // The picture is opaque whatever the interface's blending left in the alpha channel.
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

Color GameWindow::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    unsigned char rgba[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, 1};
}

std::optional<std::string> GameWindow::savePng(const std::string& path) const {
    return writePng(path, pixels(), width_, height_);
}

}  // namespace velquora
