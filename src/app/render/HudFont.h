#pragma once
// The HUD's lettering: a display face for text and an icon face, rasterised once into one atlas
// of signed distance fields, so that one atlas draws crisp letters at every size. A face file
// that is missing, empty, corrupt or unreadable gives way to a built-in face (text only), with
// one line on the warnings stream; the HUD then writes icons' fallback words instead.

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velquora {

enum class HudFace { Text, Icon };

// One glyph at the atlas's bake size: its texels in the atlas, its quad's corner from the pen on
// the baseline (pixels, y down), the pixels a texel covers, and how far it moves the pen.
struct HudGlyph {
    int atlasX = 0, atlasY = 0, width = 0, height = 0;
    float xOffset = 0, yOffset = 0;
    float texelSize = 1;
    float advance = 0;
};

class HudFont {
public:
    // The pixel height glyphs are rasterised at, and the distance a field spans either side of
    // a glyph's edge, in atlas texels.
    static constexpr float BakeSize = 44;
    static constexpr int FieldSpread = 6;
    // The value of a texel on a glyph's edge, of 255.
    static constexpr int EdgeValue = 128;

    // The faces from their files, each replaced by the built-in one (text) or by none (icons)
    // when its file cannot be used; `warnings` receives one line for each replaced.
    static HudFont load(const std::string& textFile, const std::string& iconFile, std::ostream& warnings);
    // The built-in face alone.
    static HudFont builtIn();
    // The faces as baked (HudFontBaked.cpp): a build bakes the atlas once, and a player's start
    // reads it instead of rasterising every glyph. `fromBaked` gives nothing, with `problem`
    // set, for data that is not a whole, consistent bake.
    std::vector<unsigned char> baked() const;
    static std::optional<HudFont> fromBaked(const std::vector<unsigned char>& data, std::string& problem);

    // The glyph of `codepoint` in `face`, or null when the face lacks it.
    const HudGlyph* glyph(HudFace face, char32_t codepoint) const;
    // Whether the icon face loaded.
    bool hasIcons() const { return hasIcons_; }
    // Whether the display face is the built-in one.
    bool builtInText() const { return builtInText_; }

    // The width in pixels of `text` (UTF-8) set at `size` pixels; unknown characters are skipped.
    float width(HudFace face, std::string_view text, float size) const;
    // The baseline's depth below the top of a line of `size` pixels.
    float ascent(float size) const { return ascent_ * size; }

    // The atlas: one byte a texel, row by row from the top.
    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    const std::vector<unsigned char>& atlas() const { return atlas_; }

private:
    class Packer;
    void addBuiltInText(Packer& packer);

    std::map<std::pair<HudFace, char32_t>, HudGlyph> glyphs_;
    float ascent_ = 0.8f;  // of the line height
    bool hasIcons_ = false;
    bool builtInText_ = false;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    std::vector<unsigned char> atlas_;
};

// The faces the build ships in its fonts folder (the browser has no system fonts).
inline constexpr const char* HudTextFontFile = "Comfortaa-Bold.ttf";
inline constexpr const char* HudIconFontFile = "fontawesome-webfont.ttf";
// The faces baked by the build, which the shipped faces' loader reads first when present.
inline constexpr const char* HudBakedFontFile = "hud-font.atlas";
// The shipped faces: their bake when the fonts folder holds a usable one, else loaded as
// HudFont::load does (a bake that cannot be used is said on `warnings`).
HudFont loadShippedHudFont(std::ostream& warnings);

// The next code point of `text` from `at`, which it moves past it; malformed bytes read as
// U+FFFD one byte at a time.
char32_t nextCodepoint(std::string_view text, std::size_t& at);

// Whether `data` is a TrueType or OpenType font whose table directory lies inside it and whose
// tables match their checksums; `problem` says what is wrong when not.
bool checkFontData(const std::vector<unsigned char>& data, std::string& problem);

}  // namespace velquora
