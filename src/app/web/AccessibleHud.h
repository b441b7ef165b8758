#pragma once
// The HUD's draw list read as a page's accessible elements: each button the player can press now
// (the topmost target at its middle, so a card keeps the menu behind it out of reach) named by
// the captions drawn on it, and each text not drawn over, in reading order (top to bottom, left
// to right). The web shell writes it as JSON for the page's layer over the canvas.

#include "app/render/HudDrawList.h"

#include <string>
#include <vector>

namespace velquora {

struct AccessibleItem {
    enum class Kind { Button, Text };
    Kind kind = Kind::Text;
    std::string key;   // the same item from frame to frame: its widget's path, or its place in the list
    std::string name;  // a button's captions, or the text
    ScreenBox box{};   // in framebuffer pixels
};

std::vector<AccessibleItem> accessibleItems(const HudFrame& frame);

// The items as a JSON array, boxes in CSS pixels (`ratio` framebuffer pixels each).
std::string accessibleJson(const std::vector<AccessibleItem>& items, double ratio);

}  // namespace velquora
