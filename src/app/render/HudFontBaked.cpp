// The HUD's faces as one file: "VQHUDFONT1", then little-endian fields — the atlas's width and
// height (u32), the ascent (f32), the icon and built-in flags (u8 each), the glyph count (u32),
// each glyph (face u8, code point u32, atlas x, y, width, height i32, x and y offsets, texel size,
// advance f32), and the atlas's texels, one byte each, row by row.
#include "app/render/HudFont.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace velquora {

namespace {

// Turns a loaded font into one flat byte buffer and back, so that the atlas need not be rasterised
// again. `baked` appends the fields through `Writer`; `fromBaked` pulls them through `Reader` in
// the same order, so a change to one must be mirrored in the other. `Reader` checks nothing as it
// reads, so `fromBaked` proves the length of each block first. It fills a local font and returns
// it only once the last check has passed.
constexpr char Magic[] = "VQHUDFONT1";
// Drops the terminating zero, leaving 10 bytes on disk.
constexpr std::size_t MagicSize = sizeof(Magic) - 1;
// At this limit the texel count is at most 8192 * 8192 = 67,108,864, which fits a 32-bit size, and
// both sides fit an int.
constexpr std::uint32_t MaxAtlasSide = 8192;
// 37 bytes, which must equal what the glyph loops in `baked` and `fromBaked` write and read.
constexpr std::size_t GlyphBytes = 1 + 4 + 4 * 4 + 4 * 4;

class Writer {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* at = static_cast<const unsigned char*>(data);
        out_.insert(out_.end(), at, at + size);
    }
    void u8(std::uint8_t value) { out_.push_back(value); }
    void u32(std::uint32_t value) {
        // Shifting puts the low byte first whatever the host's byte order: 0x01020304 becomes 04
        // 03 02 01.
        for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<unsigned char>(value >> shift));
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void f32(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);  // the browser's standard library has no bit_cast
        u32(bits);
    }
    std::vector<unsigned char> take() { return std::move(out_); }

private:
    std::vector<unsigned char> out_;
};

// Keeps a reference, so the data must outlive it. Callers must ask `has` or `left` before reading
// or skipping; a position past the end would also make the subtraction in those two wrap to a huge
// size.
class Reader {
public:
    explicit Reader(const std::vector<unsigned char>& data) : data_(data) {}
    bool has(std::size_t size) const { return data_.size() - at_ >= size; }
    std::size_t left() const { return data_.size() - at_; }
    std::uint8_t u8() { return data_[at_++]; }
    std::uint32_t u32() {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) value |= static_cast<std::uint32_t>(data_[at_++]) << shift;
        return value;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32() {
        const std::uint32_t bits = u32();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    const unsigned char* here() const { return data_.data() + at_; }
    void skip(std::size_t size) { at_ += size; }

private:
    const std::vector<unsigned char>& data_;
    std::size_t at_ = 0;
};

// NaN and infinities fail whatever the limit, and the limit applies to both signs.
bool finite(float value, float limit) { return std::isfinite(value) && std::abs(value) <= limit; }

}  // namespace

std::vector<unsigned char> HudFont::baked() const {
    Writer out;
    out.bytes(Magic, MagicSize);
    out.u32(static_cast<std::uint32_t>(atlasWidth_));
    out.u32(static_cast<std::uint32_t>(atlasHeight_));
    out.f32(ascent_);
    out.u8(hasIcons_ ? 1 : 0);
    out.u8(builtInText_ ? 1 : 0);
    out.u32(static_cast<std::uint32_t>(glyphs_.size()));
    // The map iterates in key order, by face and then code point, so equal fonts bake to equal
    // bytes.
    for (const auto& [key, glyph] : glyphs_) {
        out.u8(key.first == HudFace::Icon ? 1 : 0);
        out.u32(static_cast<std::uint32_t>(key.second));
        out.i32(glyph.atlasX);
        out.i32(glyph.atlasY);
        out.i32(glyph.width);
        out.i32(glyph.height);
        out.f32(glyph.xOffset);
        out.f32(glyph.yOffset);
        out.f32(glyph.texelSize);
        out.f32(glyph.advance);
    }
    out.bytes(atlas_.data(), atlas_.size());
    return out.take();
}

// `problem` is written only on failure.
std::optional<HudFont> HudFont::fromBaked(const std::vector<unsigned char>& data, std::string& problem) {
    Reader in(data);
    if (!in.has(MagicSize) || std::memcmp(in.here(), Magic, MagicSize) != 0) {
        problem = "it is not a baked font";
        return std::nullopt;
    }
    in.skip(MagicSize);
    // The 18 bytes of fixed fields after the magic, covering the reads down to `count`.
    if (!in.has(4 + 4 + 4 + 1 + 1 + 4)) {
        problem = "it ends early";
        return std::nullopt;
    }
    HudFont font;
    const std::uint32_t width = in.u32(), height = in.u32();
    font.ascent_ = in.f32();
    font.hasIcons_ = in.u8() != 0;
    font.builtInText_ = in.u8() != 0;
    const std::uint32_t count = in.u32();
    if (width > MaxAtlasSide || height > MaxAtlasSide || !finite(font.ascent_, 2)) {
        problem = "its sizes are out of range";
        return std::nullopt;
    }
    // Dividing avoids the overflow that `count * GlyphBytes` could meet. With 100 bytes left, 100
    // / 37 = 2, so a count of 3 is refused. Passing this covers every read in the loop below.
    if (count > in.left() / GlyphBytes) {
        problem = "it ends early";
        return std::nullopt;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t face = in.u8();
        const char32_t codepoint = in.u32();
        // Braced initialisers run left to right, so these reads follow the file's order.
        HudGlyph glyph{.atlasX = in.i32(), .atlasY = in.i32(), .width = in.i32(), .height = in.i32()};
        glyph.xOffset = in.f32();
        glyph.yOffset = in.f32();
        glyph.texelSize = in.f32();
        glyph.advance = in.f32();
        // The sums are 64-bit because an x near the int maximum plus a width would overflow an
        // int. A glyph may touch the atlas's edge, and an empty one passes.
        const bool inside = glyph.atlasX >= 0 && glyph.atlasY >= 0 && glyph.width >= 0 && glyph.height >= 0 &&
                            static_cast<std::int64_t>(glyph.atlasX) + glyph.width <= width &&
                            static_cast<std::int64_t>(glyph.atlasY) + glyph.height <= height;
        const bool sane = finite(glyph.xOffset, 1e4f) && finite(glyph.yOffset, 1e4f) && finite(glyph.texelSize, 1e3f) &&
                          glyph.texelSize > 0 && finite(glyph.advance, 1e4f);
        if (face > 1 || codepoint > 0x10FFFF || !inside || !sane) {
            problem = "glyph " + std::to_string(i) + " is out of range";
            return std::nullopt;
        }
        // A repeated face and code point overwrites the earlier glyph.
        font.glyphs_[{face ? HudFace::Icon : HudFace::Text, codepoint}] = glyph;
    }
    // Whatever follows the glyphs must be exactly the texels, so trailing bytes are refused as
    // well as a short atlas.
    if (in.left() != static_cast<std::size_t>(width) * height) {
        problem = "its atlas is not " + std::to_string(width) + " x " + std::to_string(height) + " texels";
        return std::nullopt;
    }
    font.atlasWidth_ = static_cast<int>(width);
    font.atlasHeight_ = static_cast<int>(height);
    font.atlas_.assign(in.here(), in.here() + in.left());
    return font;
}

}  // namespace velquora
