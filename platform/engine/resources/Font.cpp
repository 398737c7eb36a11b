/*
 * Loads TrueType faces through FreeType and answers how far a character advances at a pixel size
 * and style. Load opens the faces, Advance measures a glyph once and remembers the result, and
 * RequestCharactersInTexture and GetCharacterInfo both go through Advance. A character must be
 * requested before GetCharacterInfo reports it.
 */
#include "platform/engine/resources/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <mutex>

#include "platform/engine/core/Log.h"

namespace engine {

struct Font::Faces {
    FT_Library library = nullptr;
    FT_Face regular = nullptr;
    FT_Face bold = nullptr;
    // Keyed by character, size and whether the bold face is used. An empty value records that the
    // glyph could not be measured, so that failure is not tried again.
    std::map<std::tuple<char32_t, int, bool>, std::optional<int>> advances;

    ~Faces() {
        // Faces go before the library, because FT_Done_FreeType also destroys the faces still open
        // in it. The null checks let a half-finished Load clean up through here.
        if (bold) FT_Done_Face(bold);
        if (regular) FT_Done_Face(regular);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

constexpr const char* kDefaultRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool IsBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }

// Code points of UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
template <class F>
void ForEachCodePoint(std::string_view text, F&& visit) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            visit(U'\uFFFD');
            ++i;
            continue;
        }
        // Strips the length bits of the lead byte. For C3 A9 the mask is 0x7F >> 2 = 0x1F, which
        // leaves 3, and the next byte makes it (3 << 6) | 0x29 = 0xE9.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            visit(U'\uFFFD');
            // Steps over the lead byte alone, so C3 followed by 'A' gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        visit(cp);
        i += static_cast<std::size_t>(length);
    }
}

}  // namespace

std::u32string Font::CodePoints(std::string_view text) {
    std::u32string out;
    ForEachCodePoint(text, [&](char32_t character) { out.push_back(character); });
    return out;
}

std::shared_ptr<Font> Font::Default() {
    static std::once_flag once;
    static std::shared_ptr<Font> font;
    // Runs once: after a failed load, later calls return null without trying again.
    std::call_once(once, [] {
        font = Load(kDefaultRegular, kDefaultBold);
        if (font) font->name_ = "DejaVu Sans";
    });
    return font;
}

std::shared_ptr<Font> Font::Load(const std::string& path, const std::string& boldPath) {
    auto faces = std::make_unique<Faces>();
    if (FT_Init_FreeType(&faces->library) != 0) {
        Debug::LogError("Font: FreeType did not start");
        return nullptr;
    }
    if (FT_New_Face(faces->library, path.c_str(), 0, &faces->regular) != 0) {
        Debug::LogError("Font: cannot read " + path);
        return nullptr;
    }
    if (!boldPath.empty() && FT_New_Face(faces->library, boldPath.c_str(), 0, &faces->bold) != 0) {
        Debug::LogWarning("Font: cannot read the bold face " + boldPath + "; bold uses the regular face");
        faces->bold = nullptr;
    }
    std::string name = faces->regular->family_name != nullptr ? faces->regular->family_name : path;
    return std::shared_ptr<Font>(new Font(std::move(name), std::move(faces)));
}

Font::Font(std::string name, std::unique_ptr<Faces> faces) : name_(std::move(name)), faces_(std::move(faces)) {}

// Defined here because unique_ptr needs the complete Faces to delete it.
Font::~Font() = default;

bool Font::HasCharacter(char32_t character) const { return FT_Get_Char_Index(faces_->regular, character) != 0; }

std::optional<int> Font::Advance(char32_t character, int size, FontStyle style) {
    const bool bold = IsBold(style) && faces_->bold != nullptr;
    // Uses the face, not the style, so Italic shares the entry of Normal, and so does Bold when
    // there is no bold face.
    const auto key = std::make_tuple(character, size, bold);
    if (const auto found = faces_->advances.find(key); found != faces_->advances.end()) return found->second;
    std::optional<int> advance;
    FT_Face face = bold ? faces_->bold : faces_->regular;
    // Glyph index 0 is FreeType's missing glyph.
    const FT_UInt glyph = size > 0 ? FT_Get_Char_Index(face, character) : 0;
    if (glyph != 0 && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) == 0 &&
        FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0) {
        // FreeType gives advances in 1/64 pixel; adding 32 rounds to nearest: 608 (9.5 pixels)
        // gives 640 >> 6 = 10.
        advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    }
    faces_->advances.emplace(key, advance);
    return advance;
}

void Font::RequestCharactersInTexture(std::string_view text, int size, FontStyle style) {
    ForEachCodePoint(text, [&](char32_t character) {
        if (Advance(character, size, style)) held_.emplace(character, size, style);
    });
}

bool Font::GetCharacterInfo(char32_t character, CharacterInfo& info, int size, FontStyle style) {
    // Held by the exact style: a glyph requested as Normal is not found as Italic, although both
    // have the same advance.
    if (held_.find(std::make_tuple(character, size, style)) == held_.end()) return false;
    const std::optional<int> advance = Advance(character, size, style);
    if (!advance) return false;
    info.index = character;
    info.size = size;
    info.style = style;
    info.advance = *advance;
    return true;
}

}  // namespace engine
