#include "app/render/HudFont.h"
#include "app/render/HudIcons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace velquora {
namespace {

namespace fs = std::filesystem;

std::string shipped(const char* file) { return std::string(VELQUORA_FONT_DIR) + "/" + file; }

std::vector<unsigned char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::size_t lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(HudFont, TheShippedFacesGiveEveryCaptionCharacterAndEveryIcon) {
    std::ostringstream warnings;
    const HudFont font = loadShippedHudFont(warnings);
    EXPECT_EQ(warnings.str(), "");
    EXPECT_FALSE(font.builtInText());
    ASSERT_TRUE(font.hasIcons());
    for (const char32_t c : std::u32string(U"AZaz09!?,.'’…–"))
        EXPECT_TRUE(font.glyph(HudFace::Text, c)) << static_cast<unsigned>(c);
    for (const HudIcon& icon : HudIcons) EXPECT_TRUE(font.glyph(HudFace::Icon, icon.codepoint)) << icon.name;
    EXPECT_GT(font.width(HudFace::Text, "Play", 30), font.width(HudFace::Text, "Play", 15));
    EXPECT_EQ(font.atlas().size(),
              static_cast<std::size_t>(font.atlasWidth()) * static_cast<std::size_t>(font.atlasHeight()));
}

// A face file that cannot be used, for each way it can fail: the built-in face takes its place
// with one line on the warnings, and the HUD still measures every caption.
TEST(HudFont, AnEmptyCorruptCutOrUnreadableFaceFallsBackToTheBuiltInOneWithOneLine) {
    const fs::path folder = fs::temp_directory_path() / ("velquora-fonts-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::vector<unsigned char> good = bytesOf(shipped(HudTextFontFile));
    ASSERT_GT(good.size(), 1000u);
    std::vector<unsigned char> corrupt = good;
    for (std::size_t i = good.size() / 2; i < good.size() / 2 + 64; ++i) corrupt[i] ^= 0x5A;
    std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 3));
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* reason;
    } cases[] = {
        {"empty.ttf", {}, "empty"},
        {"corrupt.ttf", corrupt, "checksum"},
        {"cut.ttf", cut, "outside the file"},
        {"text.ttf", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "not a TrueType"},
        {"directory.ttf", {}, ""},
        {"missing.ttf", {}, "No such file"},
    };
    for (const auto& [name, bytes, reason] : cases) {
        const fs::path path = folder / name;
        if (std::string(name) == "directory.ttf")
            fs::create_directories(path);
        else if (std::string(name) != "missing.ttf")
            write(path, bytes);
        std::ostringstream warnings;
        const HudFont font = HudFont::load(path.string(), shipped(HudIconFontFile), warnings);
        EXPECT_TRUE(font.builtInText()) << name;
        EXPECT_EQ(lines(warnings.str()), 1u) << name << ": " << warnings.str();
        EXPECT_NE(warnings.str().find(path.string()), std::string::npos) << "the line names the file";
        EXPECT_NE(warnings.str().find(reason), std::string::npos) << warnings.str();
        EXPECT_TRUE(font.hasIcons());
        EXPECT_GT(font.width(HudFace::Text, "Play", 30), 0);
        // The icon face can fail the same way: icons are then written as words.
        std::ostringstream iconWarnings;
        const HudFont noIcons = HudFont::load(shipped(HudTextFontFile), path.string(), iconWarnings);
        EXPECT_FALSE(noIcons.hasIcons()) << name;
        EXPECT_EQ(lines(iconWarnings.str()), 1u) << iconWarnings.str();
    }
    fs::remove_all(folder);
}

TEST(HudFont, TheBuiltInFaceHasEveryPrintableCharacterAsADistanceField) {
    const HudFont font = HudFont::builtIn();
    for (char32_t c = 0x21; c < 0x7F; ++c) {
        const HudGlyph* glyph = font.glyph(HudFace::Text, c);
        ASSERT_TRUE(glyph) << static_cast<char>(c);
        EXPECT_GT(glyph->advance, 0);
        // Some texel of the glyph lies inside its strokes, and its border lies outside.
        bool inside = false;
        for (int y = 0; y < glyph->height; ++y)
            for (int x = 0; x < glyph->width; ++x)
                inside = inside || font.atlas()[static_cast<std::size_t>((glyph->atlasY + y) * font.atlasWidth() +
                                                                         glyph->atlasX + x)] > HudFont::EdgeValue;
        EXPECT_TRUE(inside) << static_cast<char>(c);
        EXPECT_LT(font.atlas()[static_cast<std::size_t>(glyph->atlasY * font.atlasWidth() + glyph->atlasX)],
                  HudFont::EdgeValue);
    }
}

TEST(HudFont, MalformedUtf8ReadsAsReplacementCharactersOneByteAtATime) {
    const struct {
        std::string text;
        std::u32string points;
    } cases[] = {
        {"Ab", U"Ab"},
        {"caf\xC3\xA9", U"café"},
        {"\xE2\x80\xA6", U"…"},
        {"\xC3", U"\uFFFD"},
        {"\xE2\x80", U"\uFFFD\uFFFD"},
        {"\xFF"
         "a",
         U"\uFFFDa"},
        {"\xC3(", U"\uFFFD("},
    };
    for (const auto& [text, points] : cases) {
        std::u32string read;
        for (std::size_t at = 0; at < text.size();) read += nextCodepoint(text, at);
        EXPECT_EQ(read, points) << text;
    }
}

// A bake reads back glyph for glyph and texel for texel; a cut, altered or padded one is refused
// with a reason rather than read.
TEST(HudFont, ABakeReadsBackAsTheFacesAndADamagedOneIsRefused) {
    std::ostringstream warnings;
    const HudFont font = loadShippedHudFont(warnings);
    const std::vector<unsigned char> bake = font.baked();
    std::string problem;
    const std::optional<HudFont> read = HudFont::fromBaked(bake, problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->atlas(), font.atlas());
    EXPECT_EQ(read->atlasWidth(), font.atlasWidth());
    EXPECT_EQ(read->hasIcons(), font.hasIcons());
    EXPECT_FLOAT_EQ(read->ascent(10), font.ascent(10));
    for (const char* text : {"Accept", "Rate in the store", "0123456789:…"})
        EXPECT_FLOAT_EQ(read->width(HudFace::Text, text, 30), font.width(HudFace::Text, text, 30)) << text;
    for (const HudIcon& icon : HudIcons) {
        const HudGlyph* glyph = read->glyph(HudFace::Icon, icon.codepoint);
        ASSERT_TRUE(glyph) << icon.name;
        EXPECT_EQ(glyph->atlasX, font.glyph(HudFace::Icon, icon.codepoint)->atlasX);
    }

    const auto damaged = [&](std::vector<unsigned char> bytes) {
        std::string why;
        EXPECT_FALSE(HudFont::fromBaked(bytes, why));
        return why;
    };
    EXPECT_EQ(damaged({}), "it is not a baked font");
    EXPECT_EQ(damaged({bake.begin(), bake.begin() + 12}), "it ends early");
    EXPECT_NE(damaged({bake.begin(), bake.end() - 1}).find("its atlas is not"), std::string::npos);
    std::vector<unsigned char> padded = bake;
    padded.push_back(0);
    EXPECT_NE(damaged(padded).find("its atlas is not"), std::string::npos);
    std::vector<unsigned char> huge = bake;
    huge[10 + 3] = 0x7f;  // the atlas's width
    EXPECT_EQ(damaged(huge), "its sizes are out of range");
    std::vector<unsigned char> outside = bake;
    const std::size_t firstGlyph = 10 + 4 + 4 + 4 + 1 + 1 + 4;
    outside[firstGlyph + 5 + 3] = 0x40;  // its atlas x, far past the atlas
    EXPECT_EQ(damaged(outside), "glyph 0 is out of range");
}

}  // namespace
}  // namespace velquora
