/*
 * Builds an atlas of glyphs as distance fields and measures text with it. loadShippedHudFont()
 * tries a baked font first and otherwise calls load(), which reads a text face and an icon face,
 * checks their tables and then their glyphs, and only then lets stb_truetype rasterise them. A
 * text face that fails is replaced by the strokes of stb_easy_font; an icon face that fails leaves
 * the font without icons. Both kinds of letters enter the atlas through the Packer, and their
 * metrics are kept for BakeSize, from which width() scales.
 */
#include "app/render/HudFont.h"

#include "app/render/HudIcons.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <stb_truetype.h>
#include <sys/stat.h>
#include <unistd.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <ostream>

namespace velquora {

namespace {

constexpr int AtlasWidth = 1024;
// An empty texel between neighbours, so that filtered sampling at the edge of one glyph does not
// pick up the next.
constexpr int GlyphGap = 1;

// Printable ASCII, Latin-1 and the typographic marks captions use.
std::vector<char32_t> textCodepoints() {
    // The ranges leave out the control characters, 0x7F and 0x80 to 0x9F. Together they make 95 +
    // 96 + 7 = 198 points.
    std::vector<char32_t> points;
    for (char32_t c = 0x20; c < 0x7F; ++c) points.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c) points.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026}) points.push_back(c);
    return points;
}

// The caller makes sure that four bytes lie at `at`. Each byte is widened before its shift, as a
// plain int would overflow when a high byte moves up by 24.
std::uint32_t bigEndian32(const std::vector<unsigned char>& data, std::size_t at) {
    return static_cast<std::uint32_t>(data[at]) << 24 | static_cast<std::uint32_t>(data[at + 1]) << 16 |
           static_cast<std::uint32_t>(data[at + 2]) << 8 | data[at + 3];
}

// A face file larger than this is no font the HUD ships: reading it whole would cost its size.
constexpr std::size_t MaxFontBytes = 32u << 20;

// The whole file, or a reason why not. Only a regular file is read (a named pipe would wait for
// a writer, a device never end), and only up to MaxFontBytes.
bool readFile(const std::string& path, std::vector<unsigned char>& data, std::string& problem) {
    // O_NONBLOCK makes the opening of a named pipe return at once, so that its type can be looked
    // at. The type is taken from the open descriptor and not from the path, so what was checked is
    // what gets read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem = std::strerror(errno);
        return false;
    }
    struct stat status = {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    // If fstat fails, the zeroed status matches no file type and the file is reported as not
    // regular.
    if (!regular || static_cast<std::size_t>(status.st_size) > MaxFontBytes) {
        problem = S_ISDIR(status.st_mode) ? "it is a folder"
                  : !regular              ? "it is not a regular file"
                                          : "it is larger than " + std::to_string(MaxFontBytes >> 20) + " MB";
        ::close(fd);
        return false;
    }
    data.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    // One read may deliver less than was asked for, so the loop goes on from where the last one
    // ended. A signal repeats the read, and a count of 0 means that the file ended early.
    while (filled < data.size()) {
        const ssize_t count = ::read(fd, data.data() + filled, data.size() - filled);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            problem = std::string("it cannot be read: ") + std::strerror(errno);
            ::close(fd);
            return false;
        }
        filled += static_cast<std::size_t>(count);
    }
    data.resize(filled);  // a file that shrank while it was read
    ::close(fd);
    return true;
}

std::uint16_t bigEndian16(const std::vector<unsigned char>& data, std::size_t at) {
    return static_cast<std::uint16_t>(data[at] << 8 | data[at + 1]);
}

// Where a table lies in a face whose directory checkFontData has found sound; none when absent.
std::optional<std::pair<std::size_t, std::size_t>> findTable(const std::vector<unsigned char>& data,
                                                              std::uint32_t tag) {
    // The directory's records start at byte 12 and take 16 bytes each: tag, checksum, offset,
    // length. The offset of the third table (t = 2) is therefore at 12 + 32 + 8 = 52.
    const std::size_t tables = bigEndian16(data, 4);
    for (std::size_t t = 0; t < tables; ++t)
        if (bigEndian32(data, 12 + 16 * t) == tag)
            return std::pair{static_cast<std::size_t>(bigEndian32(data, 12 + 16 * t + 8)),
                             static_cast<std::size_t>(bigEndian32(data, 12 + 16 * t + 12))};
    return std::nullopt;
}

// The glyph outlines of a TrueType face, read as stb_truetype reads them, to find what it would
// assert on or read past: stb_truetype checks neither.
struct GlyphTables {
    // Held by reference, so the bytes must outlive this struct.
    const std::vector<unsigned char>& data;
    std::size_t loca, locaLength, glyf, glyfLength;
    bool longOffsets;
    unsigned glyphCount;

    // Why glyph `index` cannot be drawn, or none when it can.
    std::optional<std::string> problem(unsigned index, int depth = 0) const {
        if (index >= glyphCount) return std::nullopt;  // stb_truetype draws nothing for it
        const std::size_t entry = longOffsets ? 4 : 2;
        // A glyph's end is the next glyph's start, so entry index + 1 must exist as well: glyph 5
        // with short entries needs (5 + 2) * 2 = 14 bytes.
        if ((index + 2) * entry > locaLength) return "its glyph index runs past its loca table";
        // A short entry holds half the byte offset, so a stored 100 means byte 200.
        const auto offset = [&](unsigned i) {
            return longOffsets ? bigEndian32(data, loca + 4 * i) : 2u * bigEndian16(data, loca + 2 * i);
        };
        const std::size_t begin = offset(index), end = offset(index + 1);
        // Equal offsets mark a glyph without an outline, such as the space.
        if (begin == end) return std::nullopt;
        // Ten bytes are the glyph's header, the contour count and the bounding box, which is read
        // next.
        if (end < begin || end > glyfLength || end - begin < 10) return "a glyph lies outside its glyf table";
        const std::size_t at = glyf + begin, length = end - begin;
        // The count is signed: a negative one marks a composite glyph, built from other glyphs.
        const auto contours = static_cast<std::int16_t>(bigEndian16(data, at));
        if (contours >= 0) return simpleProblem(at, length, static_cast<std::size_t>(contours));
        // A glyph can name itself as a part, directly or through others; without a limit the
        // recursion would not end.
        if (depth >= 8) return "a composite glyph nests its parts too deep";
        for (std::size_t part = 10;;) {
            if (part + 4 > length) return "a composite glyph is cut off";
            const std::uint16_t flags = bigEndian16(data, at + part);
            const std::uint16_t component = bigEndian16(data, at + part + 2);
            // stb_truetype asserts on a part placed by matching points instead of by an offset.
            if ((flags & 0x2) == 0) return "a composite glyph places a part by matching points";
            // The step depends on the flags: 4 bytes of flags and glyph index, 4 or 2 for the
            // offsets, then 2, 4 or 8 for a scale, a scale for each axis or a matrix. Flags 0x0B,
            // wide offsets and one scale, give 4 + 4 + 2 = 10.
            part += 4 + ((flags & 0x1) ? 4 : 2) + ((flags & 0x8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
            if (part > length) return "a composite glyph is cut off";
            if (std::optional<std::string> inner = problem(component, depth + 1)) return inner;
            // Flag 0x20 says that another part follows. Without it the parts end here, and all of
            // them have passed.
            if ((flags & 0x20) == 0) return std::nullopt;
        }
    }

    std::optional<std::string> simpleProblem(std::size_t at, std::size_t length, std::size_t contours) const {
        if (contours == 0) return std::nullopt;
        // The header, two bytes for each contour's last point, and two for the length of the
        // instructions: two contours put the instructions at byte 16.
        std::size_t next = 10 + 2 * contours + 2;
        if (next > length) return "a glyph is cut off";
        // Points are numbered across the contours, so the last contour's end point plus one is
        // their count.
        const std::size_t points = bigEndian16(data, at + 10 + 2 * (contours - 1)) + 1u;
        next += bigEndian16(data, at + 10 + 2 * contours);  // its instructions
        std::size_t coordinates = 0;
        for (std::size_t point = 0; point < points;) {
            if (next >= length) return "a glyph is cut off";
            const unsigned char flags = data[at + next++];
            std::size_t repeat = 1;
            // With flag 0x8 the next byte says how many further points share these flags, so a 3
            // there covers four points.
            if (flags & 0x8) {
                if (next >= length) return "a glyph is cut off";
                repeat += data[at + next++];
            }
            // A coordinate takes one byte when short, none when it equals the one before, else
            // two. Flags 0x12 make x short, with 0x10 giving its sign, and leave y at two bytes,
            // so such a point adds three.
            const std::size_t x = (flags & 0x2) ? 1 : (flags & 0x10) ? 0 : 2;
            const std::size_t y = (flags & 0x4) ? 1 : (flags & 0x20) ? 0 : 2;
            coordinates += (x + y) * repeat;
            point += repeat;
        }
        // The coordinates are stored after the flags, so their total size can be checked only once
        // the flags have been walked.
        return next + coordinates > length ? std::optional<std::string>("a glyph is cut off") : std::nullopt;
    }
};

// Why stb_truetype cannot be trusted with `points` of this face: outlines it does not read
// (CFF), a character map it asserts on, a glyph it asserts on or reads past. None when it can.
std::optional<std::string> undrawable(const std::vector<unsigned char>& data, const stbtt_fontinfo& info,
                                      const std::vector<char32_t>& points) {
    if (bigEndian32(data, 0) == 0x4F54544F) return "its outlines are CFF, which are not read";
    const auto loca = findTable(data, 0x6C6F6361), glyf = findTable(data, 0x676C7966), head = findTable(data, 0x68656164);
    // The format of the loca entries is read from bytes 50 and 51 of the head table, so a shorter
    // head table is refused.
    if (!loca || !glyf || !head || head->second < 54) return "it has no TrueType outlines";
    // stbtt_InitFont sets index_map, so it must have succeeded before this is called.
    const auto map = static_cast<std::size_t>(info.index_map);
    if (map + 2 > data.size()) return "its character map lies outside the file";
    const std::uint16_t format = bigEndian16(data, map);
    if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13)
        return "its character map has format " + std::to_string(format) + ", which is not read";
    const GlyphTables tables{data, loca->first, loca->second, glyf->first, glyf->second,
                             bigEndian16(data, head->first + 50) != 0, static_cast<unsigned>(info.numGlyphs)};
    // A character that the face lacks is passed over here, as addFace() skips it too. One bad
    // glyph among the points refuses the whole face.
    for (const char32_t point : points)
        if (const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(point)); index > 0)
            if (std::optional<std::string> problem = tables.problem(static_cast<unsigned>(index)))
                return fmt::format("{} (U+{:04X})", *problem, static_cast<std::uint32_t>(point));
    return std::nullopt;
}

}  // namespace

// Decodes the UTF-8 character at `at` and moves `at` past it. The caller keeps `at` below the
// text's size. A malformed or cut-off sequence gives U+FFFD and moves on by one byte, so decoding
// recovers at the next good lead byte and a loop over the text ends.
char32_t nextCodepoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    // The mask leaves the lead byte's own bits: for three bytes, 0x7F >> 3 keeps the low four. E2
    // 80 A6 then grows from 0x2 over 0x80 to 0x2026.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next >> 6) != 0x2) {
            ++at;
            return 0xFFFD;
        }
        point = point << 6 | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return point;
}

// Runs before stb_truetype sees the bytes, since that library follows the offsets in a file
// without checking them. On false, `problem` holds the reason that load() puts into its warning.
bool checkFontData(const std::vector<unsigned char>& data, std::string& problem) {
    if (data.empty()) {
        problem = "the file is empty";
        return false;
    }
    if (data.size() < 12) {
        problem = "too short for a font";
        return false;
    }
    const std::uint32_t version = bigEndian32(data, 0);
    if (version != 0x00010000 && version != 0x74727565 /* true */ && version != 0x4F54544F /* OTTO */) {
        problem = "not a TrueType or OpenType font";
        return false;
    }
    const std::size_t tables = static_cast<std::size_t>(data[4]) << 8 | data[5];
    // Twelve bytes of header and sixteen for each table: ten tables need at least 172 bytes.
    if (tables == 0 || 12 + 16 * tables > data.size()) {
        problem = "its table directory is cut off";
        return false;
    }
    bool hasCmap = false;
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t record = 12 + 16 * t;
        const std::uint32_t tag = bigEndian32(data, record);
        const std::uint32_t expected = bigEndian32(data, record + 4);
        const std::size_t offset = bigEndian32(data, record + 8), length = bigEndian32(data, record + 12);
        // Subtracting after the first test, instead of adding offset and length, cannot wrap
        // around even where size_t has 32 bits.
        if (offset > data.size() || length > data.size() - offset) {
            problem = "a table lies outside the file";
            return false;
        }
        // The sum of the table's big-endian words, zero-padded; the head table's sum leaves out
        // its whole-file adjustment (bytes 8 to 11).
        std::uint32_t sum = 0;
        const bool head = tag == 0x68656164;
        for (std::size_t at = 0; at < length; at += 4) {
            if (head && at == 8) continue;
            std::uint32_t word = 0;
            // Bytes past the table's end count as zero: a table of 5 bytes gives two words, the
            // second with one real byte. The sum wraps at 32 bits, as the format intends.
            for (std::size_t b = 0; b < 4; ++b) word = word << 8 | (at + b < length ? data[offset + at + b] : 0u);
            sum += word;
        }
        if (sum != expected) {
            problem = "a table does not match its checksum";
            return false;
        }
        hasCmap = hasCmap || tag == 0x636D6170;
    }
    if (!hasCmap) {
        problem = "it has no character map";
        return false;
    }
    return true;
}

// Places glyph fields in rows across the atlas, which grows downward as rows are added.
class HudFont::Packer {
public:
    // Writes straight into the font's atlas and glyphs, so the font must stay where it is while
    // the packer is in use.
    explicit Packer(HudFont& font) : font_(font) { font_.atlasWidth_ = AtlasWidth; }

    // Copies a `width` × `height` field into the atlas; returns where it went.
    std::pair<int, int> add(const unsigned char* field, int width, int height) {
        // A field that does not fit in the rest of the row starts a new one: at x 1000, a width of
        // 40 needs 1041 of 1024. The new row lies below the tallest field of the old one. A single
        // field must be at most 1023 wide.
        if (x_ + width + GlyphGap > AtlasWidth) {
            x_ = 0;
            y_ += rowHeight_ + GlyphGap;
            rowHeight_ = 0;
        }
        const int atX = x_, atY = y_;
        rowHeight_ = std::max(rowHeight_, height);
        const int rows = y_ + rowHeight_;
        if (rows > font_.atlasHeight_) {
            // The width is fixed, so adding rows at the end leaves the texels already placed where
            // they were. New ones are 0, which reads as far outside a glyph.
            font_.atlasHeight_ = rows;
            font_.atlas_.resize(static_cast<std::size_t>(AtlasWidth) * static_cast<std::size_t>(rows), 0);
        }
        for (int row = 0; row < height; ++row)
            std::copy_n(field + static_cast<std::ptrdiff_t>(row) * width, width,
                        font_.atlas_.begin() + static_cast<std::ptrdiff_t>(atY + row) * AtlasWidth + atX);
        x_ += width + GlyphGap;
        return {atX, atY};
    }

    // Rasterises `points` of a TrueType face as distance fields.
    void addFace(HudFace face, const stbtt_fontinfo& info, const std::vector<char32_t>& points, float lineShare) {
        // Makes the face's height from ascent to descent come to BakeSize times lineShare pixels.
        const float scale = stbtt_ScaleForPixelHeight(&info, HudFont::BakeSize * lineShare);
        for (const char32_t point : points) {
            const int codepoint = static_cast<int>(point);
            // A character missing from the face gets no entry, so glyph() gives null for it and
            // width() counts nothing, instead of a placeholder box being stored.
            if (stbtt_FindGlyphIndex(&info, codepoint) == 0) continue;
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info, codepoint, &advance, &bearing);
            HudGlyph glyph{.advance = static_cast<float>(advance) * scale};
            int width = 0, height = 0, xOffset = 0, yOffset = 0;
            // The field has a margin of FieldSpread texels around the outline and falls from
            // EdgeValue at the edge to 0 at that distance outside. A glyph without an outline
            // gives null and keeps just its advance.
            unsigned char* field =
                stbtt_GetCodepointSDF(&info, scale, codepoint, FieldSpread, static_cast<unsigned char>(EdgeValue),
                                      static_cast<float>(EdgeValue) / FieldSpread, &width, &height, &xOffset, &yOffset);
            if (field) {
                const auto [x, y] = add(field, width, height);
                // add() has copied the field by now, so it can be released.
                stbtt_FreeSDF(field, nullptr);
                glyph.atlasX = x;
                glyph.atlasY = y;
                glyph.width = width;
                glyph.height = height;
                glyph.xOffset = static_cast<float>(xOffset);
                glyph.yOffset = static_cast<float>(yOffset);
            }
            font_.glyphs_[{face, point}] = glyph;
        }
    }

private:
    HudFont& font_;
    int x_ = 0, y_ = 0, rowHeight_ = 0;
};

namespace {

// A loaded TrueType face: its bytes outlive the info that points into them.
struct FaceFile {
    // A copy of this struct would have an info that still points into the bytes of the first one,
    // so it is passed by reference.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

// Opens a face whose `points` stb_truetype can draw.
bool openFace(const std::string& path, const std::vector<char32_t>& points, FaceFile& face, std::string& problem) {
    // The order matters: checkFontData() has to pass before stb_truetype reads from the data.
    if (!readFile(path, face.data, problem) || !checkFontData(face.data, problem)) return false;
    const int offset = stbtt_GetFontOffsetForIndex(face.data.data(), 0);
    // The checks read the table directory at byte 0, so a face that starts elsewhere, as in a font
    // collection, is refused.
    if (offset != 0 || !stbtt_InitFont(&face.info, face.data.data(), offset)) {
        problem = "its tables cannot be read";
        return false;
    }
    if (std::optional<std::string> cannot = undrawable(face.data, face.info, points)) {
        problem = *cannot;
        return false;
    }
    return true;
}

// The built-in face's letters are stb_easy_font's strokes, drawn this many texels a unit.
constexpr int StrokeScale = 4;
constexpr int EasyLineUnits = 11;  // a line of stb_easy_font, ascent and descent

// A distance field of a coverage mask, by searching each texel's neighbourhood for the nearest
// texel on the other side of the edge.
std::vector<unsigned char> fieldOfMask(const std::vector<unsigned char>& mask, int width, int height) {
    std::vector<unsigned char> field(mask.size());
    const int spread = HudFont::FieldSpread;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inside = mask[static_cast<std::size_t>(y * width + x)] != 0;
            // Distances are cut off at the spread, as the search goes no further.
            float nearest = static_cast<float>(spread);
            for (int dy = -spread; dy <= spread; ++dy)
                for (int dx = -spread; dx <= spread; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    // Outside the mask counts as the same side as the texel, so the border of the
                    // mask makes no edge.
                    const bool other = sx < 0 || sy < 0 || sx >= width || sy >= height
                                           ? inside
                                           : (mask[static_cast<std::size_t>(sy * width + sx)] != 0) != inside;
                    if (other) nearest = std::min(nearest, std::hypot(static_cast<float>(dx), static_cast<float>(dy)));
                }
            // The edge runs halfway between two texels: an inside texel next to it has a nearest
            // distance of 1 and gets 0.5, its outside neighbour -0.5.
            const float signedDistance = (inside ? nearest : -nearest) - (inside ? 0.5f : -0.5f);
            // The edge gets EdgeValue and a full spread outside gets 0, the same slope that
            // addFace() asks of stb_truetype, so both kinds of glyph can be drawn alike.
            const float value = HudFont::EdgeValue + signedDistance * HudFont::EdgeValue / spread;
            field[static_cast<std::size_t>(y * width + x)] =
                static_cast<unsigned char>(std::clamp(value, 0.0f, 255.0f));
        }
    return field;
}

}  // namespace

void HudFont::addBuiltInText(Packer& packer) {
    builtInText_ = true;
    // A line of 11 units at 4 texels each is 44 texels high; the scale brings that to BakeSize
    // pixels. It is kept as texelSize, and the offsets and the advance are multiplied by it.
    const float scale = BakeSize / (EasyLineUnits * StrokeScale);
    ascent_ = 0.8f;
    // A quad is 16 floats, so there is room for 256 of them, for a single character at a time.
    std::vector<float> quads(4096);
    for (char32_t point = 0x20; point < 0x7F; ++point) {
        char text[2] = {static_cast<char>(point), 0};
        const int advance = stb_easy_font_width(text);
        // The margin on both sides lets the distance fall off fully before the field ends.
        const int width = advance * StrokeScale + 2 * FieldSpread;
        const int height = EasyLineUnits * StrokeScale + 2 * FieldSpread;
        std::vector<unsigned char> mask(static_cast<std::size_t>(width * height), 0);
        // Quads of four vertices, each x, y, z and a packed colour; y runs down from the top.
        const int count = stb_easy_font_print(0, 0, text, nullptr, quads.data(), static_cast<int>(quads.size() * 4));
        for (int q = 0; q < count; ++q) {
            // A vertex takes four floats, the packed colour filling the last, so v[0], v[1] is the
            // first corner and v[8], v[9] the one opposite it.
            const float* v = &quads[static_cast<std::size_t>(q) * 16];
            const int x0 = static_cast<int>(std::lround(v[0] * StrokeScale)) + FieldSpread;
            // The extra StrokeScale moves the strokes down by one unit; yOffset below takes the
            // same amount off again.
            const int y0 = static_cast<int>(std::lround(v[1] * StrokeScale)) + FieldSpread + StrokeScale;
            const int x1 = static_cast<int>(std::lround(v[8] * StrokeScale)) + FieldSpread;
            const int y1 = static_cast<int>(std::lround(v[9] * StrokeScale)) + FieldSpread + StrokeScale;
            for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
                for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
                    mask[static_cast<std::size_t>(y * width + x)] = 1;
        }
        const std::vector<unsigned char> field = fieldOfMask(mask, width, height);
        const auto [x, y] = packer.add(field.data(), width, height);
        // The strokes' top line lies FieldSpread + StrokeScale texels into the field.
        glyphs_[{HudFace::Text, point}] = {.atlasX = x,
                                           .atlasY = y,
                                           .width = width,
                                           .height = height,
                                           .xOffset = -FieldSpread * scale,
                                           .yOffset = -ascent_ * BakeSize - (FieldSpread + StrokeScale) * scale,
                                           .texelSize = scale,
                                           .advance = static_cast<float>(advance * StrokeScale) * scale};
    }
}

// Gives a usable font whatever the files hold: each face that fails costs one warning and has its
// own replacement. `problem` serves both faces, and openFace() sets it anew when it fails.
HudFont HudFont::load(const std::string& textFile, const std::string& iconFile, std::ostream& warnings) {
    HudFont font;
    Packer packer(font);
    FaceFile text;
    std::string problem;
    if (openFace(textFile, textCodepoints(), text, problem)) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&text.info, &ascent, &descent, &gap);
        // stb_truetype gives the descent as a negative number, so the difference is the full
        // height: 1900 and -500 give 1900 / 2400, about 0.79.
        font.ascent_ = static_cast<float>(ascent) / static_cast<float>(ascent - descent);
        packer.addFace(HudFace::Text, text.info, textCodepoints(), 1);
    } else {
        warnings << "velquora: the font " << textFile << " cannot be used (" << problem
                 << "); the built-in font is used instead\n";
        font.addBuiltInText(packer);
    }
    FaceFile icons;
    std::vector<char32_t> points;
    // Collects the code points of the whole icon table, so a damaged glyph for one of them makes
    // openFace() refuse the icon face.
    for (const HudIcon& icon : HudIcons) points.push_back(icon.codepoint);
    if (openFace(iconFile, points, icons, problem)) {
        packer.addFace(HudFace::Icon, icons.info, points, 1);
        font.hasIcons_ = true;
    } else {
        warnings << "velquora: the icon font " << iconFile << " cannot be used (" << problem
                 << "); icons are written as words\n";
    }
    return font;
}

// Reads no file and so gives no warning. The result has the printable ASCII characters and no
// icons.
HudFont HudFont::builtIn() {
    HudFont font;
    Packer packer(font);
    font.addBuiltInText(packer);
    return font;
}

HudFont loadShippedHudFont(std::ostream& warnings) {
    const std::string folder = VELQUORA_FONT_DIR;
    const std::string bakedFile = folder + "/" + HudBakedFontFile;
    std::error_code error;
    // The error code keeps a failed lookup from throwing. A missing baked file is passed over
    // silently, while one that is there but cannot be used is reported before the font files are
    // tried.
    if (std::filesystem::exists(bakedFile, error)) {
        std::vector<unsigned char> data;
        std::string problem;
        if (readFile(bakedFile, data, problem))
            if (std::optional<HudFont> font = HudFont::fromBaked(data, problem)) return std::move(*font);
        warnings << "velquora: the baked font " << bakedFile << " cannot be used (" << problem
                 << "); the font files are read instead\n";
    }
    return HudFont::load(folder + "/" + HudTextFontFile, folder + "/" + HudIconFontFile, warnings);
}

const HudGlyph* HudFont::glyph(HudFace face, char32_t codepoint) const {
    const auto found = glyphs_.find({face, codepoint});
    return found == glyphs_.end() ? nullptr : &found->second;
}

// Adds up the advances, kept for BakeSize, and scales the sum: at half of BakeSize the text is
// half as wide. A character without a glyph adds nothing, and pairs of letters are not kerned.
float HudFont::width(HudFace face, std::string_view text, float size) const {
    float pixels = 0;
    for (std::size_t at = 0; at < text.size();)
        if (const HudGlyph* g = glyph(face, nextCodepoint(text, at))) pixels += g->advance;
    return pixels * size / BakeSize;
}

}  // namespace velquora
