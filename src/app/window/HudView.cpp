/*
 * Rebuilds the heads-up display each frame from the shown objects under the root canvases, and
 * remembers where the widgets landed. build sorts each canvas's direct children by kind, then
 * opens ImGui windows for them; buildWidgets walks a child's subtree and buildWidget draws one
 * object. Drawn rectangles go into boxes_ by path, and usable buttons also become click targets.
 * build must run inside an open ImGui frame, and its results stay readable until the next build.
 */
#include "app/window/HudView.h"

#include <imgui.h>

#include <algorithm>
#include <functional>

namespace velquora {

namespace {

// The extra alpha multiplies the colour's own: 0.5 with 0.5 packs as 0.25.
ImU32 packed(Color color, float alpha) {
    return ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a * alpha});
}

// Searches the whole subtree but stops at hidden objects, so a button under a hidden parent does
// not count. A disabled button still does.
bool holdsButton(SceneObject& object) {
    if (!object.shown()) return false;
    if (object.component<Button>()) return true;
    return std::any_of(object.children().begin(), object.children().end(),
                       [](const auto& child) { return holdsButton(*child); });
}

bool hasShownChild(const SceneObject& object) {
    return std::any_of(object.children().begin(), object.children().end(),
                       [](const auto& child) { return child->shown(); });
}

float groupAlpha(SceneObject& object, float alpha) {
    if (const CanvasGroup* group = object.component<CanvasGroup>()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    return alpha;
}

bool canvasDisabled(SceneObject& object) {
    const Canvas* canvas = object.component<Canvas>();
    return canvas && !canvas->enabled;
}

// The authored place of the object's widgets, if any: the button's, else the image's, else the
// text's.
const ScreenRect* placedRect(SceneObject& object) {
    if (const Button* button = object.component<Button>(); button && button->rect.placed()) return &button->rect;
    if (const Image* image = object.component<Image>(); image && image->rect.placed()) return &image->rect;
    if (const Text* text = object.component<Text>(); text && text->rect.placed()) return &text->rect;
    return nullptr;
}

constexpr ImGuiWindowFlags StripFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                        ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove;

}  // namespace

void HudView::build(Engine& engine, int width, int height) {
    boxes_.clear();
    joysticks_.clear();
    clickTargets_.clear();
    const auto w = static_cast<float>(width), h = static_cast<float>(height);

    // What stands on the canvases, sorted by where it goes.
    std::vector<std::pair<SceneObject*, float>> texts, controls, cards, placed;
    for (const auto& scene : engine.scenes())
        for (const auto& root : scene->roots()) {
            // Only a root that itself carries an enabled Canvas contributes; other roots are
            // skipped with everything below them.
            if (!root->shown() || !root->component<Canvas>() || canvasDisabled(*root)) continue;
            const float rootAlpha = groupAlpha(*root, 1);
            for (const auto& child : root->children()) {
                SceneObject& item = *child;
                if (!item.shown() || canvasDisabled(item)) continue;
                const float alpha = groupAlpha(item, rootAlpha);
                const Image* image = item.component<Image>();
                // The order of these tests decides where an item goes: an authored place wins over
                // everything else, so even a joystick or a fade with a placed rect is handled as a
                // placed widget.
                if (placedRect(item)) {
                    placed.emplace_back(&item, alpha);
                } else if (const VirtualJoystick* stick = item.component<VirtualJoystick>()) {
                    // Joystick positions count up from the bottom while the screen counts down
                    // from the top, so y is flipped: 100 in a window 720 high becomes 620.
                    joysticks_.push_back({stick->name,
                                          {stick->position.x, h - stick->position.y},
                                          stick->zoneRadius,
                                          stick->touchSize,
                                          stick->deadZone,
                                          stick->axes,
                                          stick->held});
                } else if (image && image->enabled && item.component<CanvasGroup>() && !hasShownChild(item)) {
                    // A screen fade.
                    ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, {w, h}, packed(image->color, alpha));
                    // The fade is drawn straight to the draw list and is no ImGui item, so its box
                    // is written here instead of by noteBox.
                    boxes_[item.path()] = {0, 0, w, h};
                } else if (holdsButton(item)) {
                    (hasShownChild(item) ? cards : controls).emplace_back(&item, alpha);
                } else {
                    texts.emplace_back(&item, alpha);
                }
            }
        }

    // placeOf reads these, so they must be set before the first placed widget.
    width_ = w;
    height_ = h;
    // Each placed widget in a window of its own at its place, what it holds laid out inside.
    for (const auto& [item, alpha] : placed) {
        const ScreenBox box = placeOf(*placedRect(*item));
        ImGui::SetNextWindowPos({box.x, box.y});
        ImGui::SetNextWindowSize({box.width, box.height});
        // Begin takes the window's padding from the style, so zero padding makes the content area
        // match the authored box. It is popped right after Begin so that it affects this window
        // only.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
        // The serial gives each widget a distinct window name; with equal names ImGui would append
        // to one window. Auto-resize is removed so that the size set above holds.
        ImGui::Begin(("##placed" + std::to_string(item->serial())).c_str(), nullptr,
                     (StripFlags & ~ImGuiWindowFlags_AlwaysAutoResize) | ImGuiWindowFlags_NoBackground);
        ImGui::PopStyleVar();
        wrapTexts_ = true;
        buildWidgets(*item, alpha, true);
        ImGui::End();
    }

    const ImGuiStyle& style = ImGui::GetStyle();
    const float margin = style.WindowPadding.x;
    // The pivot says which point of the window sits at `place`: {1, 0} pins the top right corner,
    // so the controls strip grows leftwards from the margin. An empty strip opens no window.
    const auto strip = [&](const char* id, ImVec2 place, ImVec2 pivot, const auto& items, float maxWidth) {
        if (items.empty()) return;
        ImGui::SetNextWindowPos(place, ImGuiCond_Always, pivot);
        ImGui::SetNextWindowSizeConstraints({0, 0}, {maxWidth, h - 2 * margin});
        ImGui::SetNextWindowBgAlpha(0.35f);
        ImGui::Begin(id, nullptr, StripFlags);
        wrapTexts_ = false;
        for (const auto& [item, alpha] : items) buildWidgets(*item, alpha, true);
        ImGui::End();
    };
    strip("##texts", {margin, margin}, {0, 0}, texts, w * 0.45f);
    strip("##controls", {w - margin, margin}, {1, 0}, controls, w * 0.4f);
    if (!cards.empty()) {
        ImGui::SetNextWindowPos({w / 2, h / 2}, ImGuiCond_Always, {0.5f, 0.5f});
        // The least width is the smaller of 60% of the window and 24 font sizes: at 1280 wide with
        // a 13 pixel font, 312 rather than 768. The card may grow to 90% of the window each way.
        ImGui::SetNextWindowSizeConstraints({std::min(w * 0.6f, 24 * ImGui::GetFontSize()), 0}, {w * 0.9f, h * 0.9f});
        ImGui::Begin("##cards", nullptr, StripFlags & ~ImGuiWindowFlags_NoFocusOnAppearing);
        wrapTexts_ = true;
        bool first = true;
        for (const auto& [item, alpha] : cards) {
            if (!first) ImGui::Separator();
            first = false;
            buildWidgets(*item, alpha, true);
        }
        ImGui::End();
    }

    // The background list lies behind every ImGui window, and the joysticks are added after any
    // fade, so they show on top of it.
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    for (const JoystickPlace& stick : joysticks_) {
        const ImVec2 center{stick.center.x, stick.center.y};
        draw->AddCircleFilled(center, stick.zoneRadius, IM_COL32(255, 255, 255, 40), 48);
        draw->AddCircle(center, stick.zoneRadius, IM_COL32(255, 255, 255, 140), 48, 2);
        // The axes point up for positive y, hence the minus: with radius 100, axes of (0, 0.5) put
        // the knob 50 pixels above the centre.
        const ImVec2 knob{center.x + stick.axes.x * stick.zoneRadius, center.y - stick.axes.y * stick.zoneRadius};
        draw->AddCircleFilled(knob, std::max(8.0f, stick.touchSize / 2),
                              IM_COL32(255, 255, 255, stick.held ? 200 : 120), 32);
    }
}

void HudView::buildWidgets(SceneObject& object, float alpha, bool recurse) {
    // Checked here for each object, since the recursion passes children on unfiltered; returning
    // skips the whole subtree.
    if (!object.shown() || canvasDisabled(object)) return;
    alpha = groupAlpha(object, alpha);
    buildWidget(object, alpha);
    if (!recurse) return;
    // A nested panel is indented under its parent's widgets.
    for (const auto& child : object.children()) {
        const bool nested = hasShownChild(*child);
        if (nested) ImGui::Indent();
        buildWidgets(*child, alpha, true);
        if (nested) ImGui::Unindent();
    }
}

// The rect gives its centre as a fraction of the window plus an offset, measured from the bottom
// left; the box is measured from the top left. In 1280 × 720, anchor (0.5, 1), offset (0, -50) and
// size (200, 40) give centre (640, 50), so the box starts at (540, 30).
ScreenBox HudView::placeOf(const ScreenRect& rect) const {
    const float centerX = rect.anchor.x * width_ + rect.offset.x;
    const float centerY = height_ - (rect.anchor.y * height_ + rect.offset.y);
    return {centerX - rect.size.x / 2, centerY - rect.size.y / 2, rect.size.x, rect.size.y};
}

void HudView::buildWidget(SceneObject& object, float alpha) {
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, alpha);
    // ImGui tells widgets apart by label within the ID stack; the serial keeps two buttons with
    // the same text distinct.
    ImGui::PushID(static_cast<int>(object.serial()));
    // A placed widget fills its place; others take the size of what they show.
    ImVec2 size{0, 0};
    if (const ScreenRect* rect = placedRect(object)) {
        const ScreenBox box = placeOf(*rect);
        ImGui::SetCursorScreenPos({box.x, box.y});
        size = {box.width, box.height};
    }
    const Text* text = object.component<Text>();
    if (const Button* button = object.component<Button>()) {
        // A button shows its object's text as its label, or the object's name when there is no
        // text.
        const std::string label = text && !text->content.empty() ? text->content : object.name();
        const bool usable = button->enabled && button->interactable;
        ImGui::BeginDisabled(!usable);
        ImGui::Button(label.c_str(), size);
        ImGui::EndDisabled();
        noteBox(object);
        // noteBox has just stored this box, so it must run first. Unusable buttons are drawn and
        // have a box, but take no clicks.
        if (usable) clickTargets_.push_back({boxes_[object.path()], ObjectRef(object)});
    } else if (text && !text->content.empty()) {
        // Example with best fit and 200 pixels available: a text 250 wide is scaled to 0.8, while
        // one 500 wide would need 0.4, is held at 0.5 and runs past its space on one line.
        const float available = size.x > 0 ? size.x : ImGui::GetContentRegionAvail().x;
        const float wanted = ImGui::CalcTextSize(text->content.c_str()).x;
        // Best fit shrinks a long text to its line, down to half size, rather than wrapping it.
        const float fit =
            text->bestFit && wanted > available && available > 0 ? std::max(0.5f, available / wanted) : 1.0f;
        ImGui::SetWindowFontScale(fit);
        // Texts wrap on cards, which have a width; strips fit their texts.
        if (fit < 1 || !wrapTexts_)
            ImGui::TextUnformatted(text->content.c_str());
        else
            ImGui::TextWrapped("%s", text->content.c_str());
        // The scale belongs to the window, so it is reset or the widgets after this one would
        // shrink too.
        ImGui::SetWindowFontScale(1);
        noteBox(object);
    }
    if (const Image* image = object.component<Image>(); image && image->enabled && !object.component<Button>()) {
        // An image is a bar filled to its fill amount, in its colour.
        const float lineHeight = ImGui::GetTextLineHeight();
        // Without an authored size the bar is one line high and takes the remaining width, but at
        // least eight line heights.
        if (size.x <= 0) size = {std::max(ImGui::GetContentRegionAvail().x, 8 * lineHeight), lineHeight};
        const ImVec2 min = ImGui::GetCursorScreenPos();
        // Dummy reserves the space in the layout and is the item whose rectangle noteBox reads;
        // the draw list calls below create no item.
        ImGui::Dummy(size);
        ImDrawList* draw = ImGui::GetWindowDrawList();
        draw->AddRect(min, {min.x + size.x, min.y + size.y}, packed({1, 1, 1, 1}, alpha * 0.5f));
        // The fill grows from the left: an amount of 0.25 on a bar 200 wide paints 50 pixels.
        draw->AddRectFilled(min, {min.x + size.x * std::clamp(image->fillAmount, 0.0f, 1.0f), min.y + size.y},
                            packed(image->color, alpha));
        noteBox(object);
    }
    ImGui::PopID();
    ImGui::PopStyleVar();
}

// Reads the rectangle of the last ImGui item, so call it right after the widget. A second call for
// the same path replaces the first: an object with both text and image keeps the image's box.
void HudView::noteBox(const SceneObject& object) {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    boxes_[object.path()] = {min.x, min.y, max.x - min.x, max.y - min.y};
}

std::optional<ScreenBox> HudView::boxOf(const std::string& name) const {
    // The slash makes a name match whole path parts: "Play" finds "Menu/Play" but not
    // "Menu/Replay". With several matches, the first in path order wins.
    for (const auto& [path, box] : boxes_)
        if (path == name || (path.size() > name.size() && path.ends_with("/" + name))) return box;
    return std::nullopt;
}

}  // namespace velquora
