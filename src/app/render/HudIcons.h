#pragma once
// The icons the HUD knows by name: each one's code point in the icon face, and the word drawn in
// its place when the icon face could not be loaded.

#include <string_view>

namespace velquora {

struct HudIcon {
    std::string_view name;
    char32_t codepoint;
    std::string_view fallback;
};

inline constexpr HudIcon HudIcons[] = {
    {"lock", 0xF023, "Locked"},
    {"sound-on", 0xF028, "Sound on"},
    {"sound-off", 0xF026, "Sound off"},
    {"star", 0xF005, "*"},
    {"star-empty", 0xF006, "o"},
    {"pause", 0xF04C, "Pause"},
    {"run", 0xF0E7, "Run"},
    {"info", 0xF05A, "Info"},
    {"phone", 0xF095, "Phone"},
    {"home", 0xF015, "Home"},
    {"restart", 0xF01E, "Restart"},
    {"next", 0xF054, ">"},
    {"back", 0xF053, "<"},
    {"share", 0xF1E0, "Share"},
    {"menu", 0xF0F5, "Menu"},
    {"order", 0xF0CA, "Order"},
    {"tray", 0xF0F4, "Tray"},
    {"clock", 0xF017, ""},
    {"close", 0xF00D, "X"},
    {"check", 0xF00C, "OK"},
    {"trophy", 0xF091, ""},
    {"video", 0xF03D, "Video"},
    {"quit", 0xF08B, "Quit"},
    {"trash", 0xF1F8, "Reset"},
    {"mail", 0xF0E0, "Mail"},
    {"thumbs-up", 0xF164, "Rate"},
    {"cart", 0xF07A, "Shop"},
    {"play", 0xF04B, "Play"},
    {"skip", 0xF050, "Skip"},
    {"belt", 0xF0C1, "Belt"},
    {"hand", 0xF256, "Pick up"},
    {"score", 0xF005, ""},
    {"warning", 0xF071, "!"},
    {"plane", 0xF072, ""},
    {"user", 0xF007, ""},
    {"question", 0xF059, "?"},
};

// The icon named `name`, or null.
constexpr const HudIcon* findHudIcon(std::string_view name) {
    for (const HudIcon& icon : HudIcons)
        if (icon.name == name) return &icon;
    return nullptr;
}

}  // namespace velquora
