/*
 * Finds an image's size from its header bytes without decoding any pixels. LoadImage tries PNG,
 * then JPEG, and changes the texture only after one of them succeeds.
 */
#include "platform/engine/resources/Texture2D.h"

namespace engine {
namespace {

std::uint32_t BigEndian(const std::vector<std::uint8_t>& d, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | d[at + static_cast<std::size_t>(i)];
    return v;
}

bool PngSize(const std::vector<std::uint8_t>& d, int& width, int& height) {
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature takes 8 bytes, the chunk length 4, its type 4, and width and height 4 each: 24
    // in all.
    if (d.size() < 24) return false;
    for (std::size_t i = 0; i < sizeof signature; ++i) {
        if (d[i] != signature[i]) return false;
    }
    if (d[12] != 'I' || d[13] != 'H' || d[14] != 'D' || d[15] != 'R') return false;
    const std::uint32_t w = BigEndian(d, 16, 4), h = BigEndian(d, 20, 4);
    // The upper bound keeps the casts to int in range.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool JpegSize(const std::vector<std::uint8_t>& d, int& width, int& height) {
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    std::size_t at = 2;
    while (at + 4 <= d.size()) {
        if (d[at] != 0xFF) return false;
        const std::uint8_t marker = d[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone, with no length after them.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // end of image or scan before a frame header
        const std::size_t length = BigEndian(d, at + 2, 2);
        if (length < 2) return false;
        // C0 to CF are frame headers except C4, C8 and CC, which have other uses.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // After the marker come length (2), precision (1), height (2) and width (2), so height
            // sits at +5 and width at +7.
            if (at + 9 > d.size()) return false;
            const std::uint32_t h = BigEndian(d, at + 5, 2), w = BigEndian(d, at + 7, 2);
            if (w == 0 || h == 0) return false;
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            return true;
        }
        // The length counts its own two bytes but not the marker's: a length of 16 moves 18 bytes
        // on.
        at += 2 + length;
    }
    return false;
}

}  // namespace

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& data) {
    int width = 0, height = 0;
    if (!PngSize(data, width, height) && !JpegSize(data, width, height)) return false;
    width_ = width;
    height_ = height;
    encoded_ = data;
    return true;
}

}  // namespace engine
