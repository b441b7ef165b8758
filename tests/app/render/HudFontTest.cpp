/*
 * Exercises the HUD font from each place its glyphs can come from: the shipped face files, files
 * that cannot be used, the built-in face and a baked copy. Several of the bad inputs are good
 * bytes altered at a known place, so that a case fails for its own reason and not an earlier one.
 * A failed file load still gives a usable font, and shows in builtInText(), hasIcons() and one
 * warning line; a refused bake gives no font and a reason. The two tests that write files each use
 * a temporary folder of their own and remove it at the end.
 */
#include "app/render/HudFont.h"
#include "app/render/HudIcons.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

namespace velquora {
namespace {

namespace fs = std::filesystem;

std::string shipped(const char* file) { return std::string(VELQUORA_FONT_DIR) + "/" + file; }

// A file that cannot be opened gives an empty vector, not an error, so a caller that indexes the
// result needs to know the file was there.
std::vector<unsigned char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Counts newline characters, so a warning counts as a line only once it is ended by one.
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
    // The process id keeps test processes running at the same time out of each other's files.
    const fs::path folder = fs::temp_directory_path() / ("velquora-fonts-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::vector<unsigned char> good = bytesOf(shipped(HudTextFontFile));
    // Also guards the arithmetic below: past 1000 bytes, the 64 bytes from the middle and the
    // first third both lie within the file.
    ASSERT_GT(good.size(), 1000u);
    std::vector<unsigned char> corrupt = good;
    // XOR with a non-zero value changes every byte it touches, while the file's size and its table
    // directory at the front stay as they were, so the checksum is what fails.
    for (std::size_t i = good.size() / 2; i < good.size() / 2 + 64; ++i) corrupt[i] ^= 0x5A;
    // The directory at the front survives the cut, but it still describes tables that lay in the
    // missing two thirds.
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
        // Two cases are made by what is at the path, not by bytes: a folder bearing a font's name,
        // and a path where nothing is written.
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
        // The same bad path now stands in the icon face's place beside a good text face, so the
        // single warning can come only from the icons.
        const HudFont noIcons = HudFont::load(shipped(HudTextFontFile), path.string(), iconWarnings);
        EXPECT_FALSE(noIcons.hasIcons()) << name;
        EXPECT_EQ(lines(iconWarnings.str()), 1u) << iconWarnings.str();
    }
    fs::remove_all(folder);
}

// TrueType numbers are stored high byte first. The casts come before the shifts because a byte of
// 0x80 or more shifted by 24 would not fit in an int. Nothing checks the range: at + 3 must be
// inside d.
std::uint32_t word32(const std::vector<unsigned char>& d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) << 24 | static_cast<std::uint32_t>(d[at + 1]) << 16 |
           static_cast<std::uint32_t>(d[at + 2]) << 8 | d[at + 3];
}
// Unsigned as read; a field that is signed in the format has to be cast by the caller, as the
// contour count is below.
unsigned word16(const std::vector<unsigned char>& d, std::size_t at) { return static_cast<unsigned>(d[at] << 8 | d[at + 1]); }

// The shipped text face with every composite glyph's first part placed by matching points, not
// by an offset (a form the format allows and stb_truetype asserts on), its checksum made good.
std::vector<unsigned char> faceWithPartsPlacedByPoints() {
    std::vector<unsigned char> d = bytesOf(shipped(HudTextFontFile));
    std::map<std::uint32_t, std::size_t> record;  // tag: its directory record
    // The file starts with a 12-byte header, its table count at byte 4, then 16-byte records: tag,
    // checksum, offset and length, four bytes each. The third record (t = 2) is thus at 12 + 32 =
    // 44.
    for (std::size_t t = 0; t < word16(d, 4); ++t) record[word32(d, 12 + 16 * t)] = 12 + 16 * t;
    // Gives a table's offset in the file. The tag's four letters go through word32 so that they
    // form the same key as the map's; at() throws if the face lacks the table.
    const auto table = [&](const char* tag) {
        return word32(d, record.at(word32(std::vector<unsigned char>(tag, tag + 4), 0)) + 8);
    };
    // The key is "glyf" in ASCII. Its record is kept as well as its offset, since the length and
    // checksum there are needed at the end.
    const std::size_t loca = table("loca"), glyf = table("glyf"), glyfRecord = record.at(0x676C7966);
    const bool longOffsets = word16(d, table("head") + 50) != 0;
    const unsigned glyphs = word16(d, table("maxp") + 4);
    int changed = 0;
    for (unsigned g = 0; g < glyphs; ++g) {
        // Short loca entries hold half the byte offset, so a stored 150 means byte 300; long ones
        // hold it whole.
        const std::size_t begin = longOffsets ? word32(d, loca + 4 * g) : 2 * word16(d, loca + 2 * g);
        // loca has one entry more than there are glyphs, so reading the next entry is in range for
        // the last glyph too.
        const std::size_t end = longOffsets ? word32(d, loca + 4 * g + 4) : 2 * word16(d, loca + 2 * g + 2);
        // Equal offsets mean a glyph without data, which has no header to read. A negative contour
        // count marks a composite.
        if (end > begin && static_cast<std::int16_t>(word16(d, glyf + begin)) < 0) {
            // The glyph's header takes 10 bytes and the first part's flags the next two, so the
            // low flag byte is at 11. Clearing one bit in place moves no data, and loca stays
            // valid.
            d[glyf + begin + 11] &= static_cast<unsigned char>(~0x2);  // the first part's ARGS_ARE_XY_VALUES
            ++changed;
        }
    }
    EXPECT_GT(changed, 0) << "the shipped face has composite glyphs";
    // A table's checksum is the sum of its big-endian 32-bit words, wrapping at 32 bits, with the
    // last word filled up with zeros: in a 6-byte table the second word is bytes 4 and 5, then two
    // zeros.
    std::uint32_t sum = 0;
    const std::size_t length = word32(d, glyfRecord + 12);
    for (std::size_t at = 0; at < length; at += 4)
        for (std::size_t b = 0; b < 4; ++b) sum += static_cast<std::uint32_t>(at + b < length ? d[glyf + at + b] : 0) << (24 - 8 * b);
    // Without the new sum the face would be turned away for its checksum, like corrupt.ttf above,
    // and the composite check would not be reached.
    for (std::size_t b = 0; b < 4; ++b) d[glyfRecord + 4 + b] = static_cast<unsigned char>(sum >> (24 - 8 * b));
    return d;
}

// Faces the rasteriser cannot be trusted with, and files that are no face to read whole: each
// falls back to the built-in face with one line, and none hangs or aborts the game.
TEST(HudFont, AFaceTheRasteriserWouldAbortOnOrAFileNotToReadFallsBackToTheBuiltInOne) {
    const fs::path folder = fs::temp_directory_path() / ("velquora-font-traps-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    write(folder / "parts-by-points.ttf", faceWithPartsPlacedByPoints());
    // Opening a pipe for reading normally blocks until something writes to it, and nothing here
    // does: a loader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((folder / "pipe.ttf").c_str(), 0600), 0);
    // Sparse: its size is past the limit, without the disk it would take.
    { std::ofstream(folder / "huge.ttf"); }
    fs::resize_file(folder / "huge.ttf", std::uintmax_t{33} << 20);
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"parts-by-points.ttf", "a composite glyph places a part by matching points (U+"},
        {"pipe.ttf", "it is not a regular file"},
        {"huge.ttf", "it is larger than 32 MB"},
        {"/dev/zero", "it is not a regular file"},
    };
    for (const auto& [name, reason] : cases) {
        // An absolute name is used as it stands, which lets /dev/zero, a device that never reaches
        // an end, sit among the files of the folder.
        const std::string path = name[0] == '/' ? std::string(name) : (folder / name).string();
        std::ostringstream warnings;
        const HudFont font = HudFont::load(path, shipped(HudIconFontFile), warnings);
        EXPECT_TRUE(font.builtInText()) << name;
        EXPECT_EQ(lines(warnings.str()), 1u) << warnings.str();
        EXPECT_NE(warnings.str().find(reason), std::string::npos) << warnings.str();
        EXPECT_GT(font.width(HudFace::Text, "Play", 30), 0);
    }
    fs::remove_all(folder);
}

TEST(HudFont, TheBuiltInFaceHasEveryPrintableCharacterAsADistanceField) {
    const HudFont font = HudFont::builtIn();
    // From '!' to '~'. The space is left out because it has no strokes, and the inside check would
    // fail on it.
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
        // The top left texel alone is sampled for the border.
        EXPECT_LT(font.atlas()[static_cast<std::size_t>(glyph->atlasY * font.atlasWidth() + glyph->atlasX)],
                  HudFont::EdgeValue);
    }
}

TEST(HudFont, MalformedUtf8ReadsAsReplacementCharactersOneByteAtATime) {
    // A sequence that fails gives up only its first byte: E2 80 lacks its third byte, so E2 is
    // replaced, then 80 is read afresh and replaced as a stray. For the same reason the "(" after
    // C3 survives. The FF literal is split because "a" would otherwise be read as another hex
    // digit of the escape.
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
        // nextCodepoint itself moves `at` on; the loop ends only because even a malformed byte
        // advances it.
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

    // Expects the refusal and hands back its reason, so that each case below can tell which check
    // stopped it.
    const auto damaged = [&](std::vector<unsigned char> bytes) {
        std::string why;
        EXPECT_FALSE(HudFont::fromBaked(bytes, why));
        return why;
    };
    EXPECT_EQ(damaged({}), "it is not a baked font");
    // Twelve bytes keep the 10 before the atlas's width but only two of the width's four.
    EXPECT_EQ(damaged({bake.begin(), bake.begin() + 12}), "it ends early");
    // A byte too few and a byte too many meet the same refusal: the atlas has to fill exactly what
    // is left of the bake.
    EXPECT_NE(damaged({bake.begin(), bake.end() - 1}).find("its atlas is not"), std::string::npos);
    std::vector<unsigned char> padded = bake;
    padded.push_back(0);
    EXPECT_NE(damaged(padded).find("its atlas is not"), std::string::npos);
    std::vector<unsigned char> huge = bake;
    // The fields are stored low byte first, so offset 3 is the width's top byte and the width
    // becomes at least 0x7f000000, over two thousand million.
    huge[10 + 3] = 0x7f;  // the atlas's width
    EXPECT_EQ(damaged(huge), "its sizes are out of range");
    std::vector<unsigned char> outside = bake;
    // The sum steps over the fields ahead of the glyphs and comes to 28. The atlas x starts 5
    // bytes into the glyph, at 33, and its top byte is at 36.
    const std::size_t firstGlyph = 10 + 4 + 4 + 4 + 1 + 1 + 4;
    outside[firstGlyph + 5 + 3] = 0x40;  // its atlas x, far past the atlas
    EXPECT_EQ(damaged(outside), "glyph 0 is out of range");
}

}  // namespace
}  // namespace velquora
