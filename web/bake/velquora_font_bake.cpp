// Bakes the HUD's faces into the atlas file the page ships, so that the game's start in a browser
// reads the atlas instead of rasterising every glyph.
//   velquora-font-bake TEXT.ttf ICON.ttf OUT   (a face that cannot be used is an error here)
#include "app/render/HudFont.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc != 4 || first == "-h" || first == "--help") {
        const bool help = first == "-h" || first == "--help";
        std::fprintf(help ? stdout : stderr, "Usage: velquora-font-bake TEXT.ttf ICON.ttf OUT\n"
                                             "Bakes the HUD's text and icon faces into the atlas file OUT.\n");
        return help ? 0 : 2;
    }
    std::ostringstream warnings;
    const velquora::HudFont font = velquora::HudFont::load(argv[1], argv[2], warnings);
    if (!warnings.str().empty()) {
        std::fprintf(stderr, "velquora-font-bake: %s", warnings.str().c_str());
        return 1;
    }
    const std::vector<unsigned char> bake = font.baked();
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bake.data()), static_cast<std::streamsize>(bake.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "velquora-font-bake: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
