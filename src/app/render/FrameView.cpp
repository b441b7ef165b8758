/*
 * Draws a frame in two stages over one framebuffer: the interface is first built as Dear ImGui
 * draw data, then the 3D scene is drawn and that data goes on top. The constructor sets up the
 * ImGui context, its OpenGL backend and the scene view, and the destructor releases them in
 * reverse. Each draw stores the framebuffer size, which the read-back methods use on the back
 * buffer, so they belong after a draw and before the buffers are swapped.
 */
#include "app/render/FrameView.h"

#include "app/render/Gl.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>

namespace velquora {

namespace {

constexpr const char* UiFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

ImVec4 shade(Color color, float factor) {
    return {std::min(1.0f, color.r * factor), std::min(1.0f, color.g * factor), std::min(1.0f, color.b * factor), 1};
}

}  // namespace

FrameView::FrameView(int width, int height) : width_(width), height_(height) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The smaller side is measured against 720 pixels: 1920 × 1080 gives 1.5, while 400 × 300
    // would give 0.42 and is held at 0.75.
    const float scale = std::clamp(std::min(width, height) / 720.0f, 0.75f, 3.0f);
    std::error_code ec;
    // The error_code overload makes a failed lookup count as a missing font instead of throwing.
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
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // The destructor does not run for a constructor that throws, so the backend and context are
    // undone here before the error goes on.
    try {
        sceneView_ = std::make_unique<SceneView>();
    } catch (...) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
        throw;
    }
}

FrameView::~FrameView() {
    // Reset by hand because members are destroyed only after this body, which would be after the
    // ImGui shutdown.
    sceneView_.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

ScreenTargets FrameView::draw(Engine& engine, const ServiceOverlay& overlay, ViewPointer pointer, int width, int height,
                              double seconds) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    ImGui_ImplOpenGL3_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // The player's pointer, for the widgets' highlights; clicks are the input's business.
    io.DisplaySize = {static_cast<float>(width_), static_cast<float>(height_)};
    io.DisplayFramebufferScale = {1, 1};
    // ImGui needs a positive time step, so a `seconds` of zero or less gives way to the engine's
    // frame duration.
    io.DeltaTime = static_cast<float>(seconds > 0 ? seconds : engine.frameDuration());
    io.MousePos = pointer.at ? ImVec2{pointer.at->x, pointer.at->y} : ImVec2{-FLT_MAX, -FLT_MAX};
    for (bool& down : io.MouseDown) down = false;
    io.MouseDown[0] = pointer.pressed;
    ImGui::NewFrame();

    ScreenTargets targets;
    // A card of the overlay covers the game: the HUD is neither drawn nor pressed under it.
    if (!overlay.modal()) {
        hud_.build(engine, width_, height_);
        targets.joysticks = hud_.joysticks();
        targets.clicks = hud_.clickTargets();
    }
    // Built after the HUD and handed the same click list, which is still empty when a modal card
    // kept the HUD out.
    overlay_.build(overlay, width_, height_, targets.clicks);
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

    // ImGui::Render only finished the draw data; it reaches the framebuffer on the next line, over
    // the scene.
    sceneView_->draw(engine, width_, height_);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    return targets;
}

std::vector<unsigned char> FrameView::pixels() const {
    std::vector<unsigned char> bottomUp(static_cast<std::size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // OpenGL returns the bottom row first: at a height of 3, output row 0 comes from row 2.
    for (int y = 0; y < height_; ++y)
        std::copy_n(bottomUp.begin() + static_cast<long>((height_ - 1 - y) * row), row,
                    topDown.begin() + static_cast<long>(y * row));
    // The picture is opaque whatever the interface's blending left in the alpha channel.
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

Color FrameView::pixel(int x, int y) const {
    // Outside the frame alpha is 0 and inside it is 1, so a caller can tell a miss from black.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    unsigned char rgba[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, 1};
}

bool FrameView::savePng(const std::string& path) const {
    const std::vector<unsigned char> picture = pixels();
    // stb's flip setting is global, and pixels() already puts the top row first.
    stbi_flip_vertically_on_write(0);
    return stbi_write_png(path.c_str(), width_, height_, 4, picture.data(), width_ * 4) != 0;
}

}  // namespace velquora
