#pragma once
// The pixels of a PNG picture as a browser's screenshot writes it: 8 bits a channel, RGB or RGBA, not interlaced.
// Enough to read back what a page drew; anything else is refused with why.

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct PngPixels {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> data;  // rows top first, unfiltered

    // 0xRRGGBB at (x, y).
    std::uint32_t At(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * channels;
        return (std::uint32_t{data[at]} << 16) | (std::uint32_t{data[at + 1]} << 8) | data[at + 2];
    }

    // Reads `file`; empty, with why, when it is no picture of that kind.
    static PngPixels Read(const std::string& file, std::string& why) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
        const auto word = [&](std::size_t at) {
            return (std::uint32_t{byte(at)} << 24) | (std::uint32_t{byte(at + 1)} << 16) |
                   (std::uint32_t{byte(at + 2)} << 8) | byte(at + 3);
        };
        PngPixels png;
        if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
            why = file + " is not a PNG picture";
            return {};
        }
        std::string packed;
        for (std::size_t at = 8; at + 12 <= bytes.size();) {
            const std::size_t length = word(at);
            const std::string type = bytes.substr(at + 4, 4);
            if (at + 12 + length > bytes.size()) break;
            if (type == "IHDR") {
                png.width = static_cast<int>(word(at + 8));
                png.height = static_cast<int>(word(at + 12));
                const int depth = byte(at + 16), colour = byte(at + 17), interlace = byte(at + 20);
                png.channels = colour == 2 ? 3 : colour == 6 ? 4 : 0;
                if (depth != 8 || png.channels == 0 || interlace != 0) {
                    why = file + ": not an 8-bit RGB or RGBA picture without interlace";
                    return {};
                }
            } else if (type == "IDAT") {
                packed += bytes.substr(at + 8, length);
            }
            at += 12 + length;
        }
        const std::size_t stride = static_cast<std::size_t>(png.width) * png.channels;
        std::vector<std::uint8_t> raw((stride + 1) * png.height);
        uLongf size = raw.size();
        if (png.channels == 0 ||
            uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK ||
            size != raw.size()) {
            why = file + ": its picture data cannot be read";
            return {};
        }
        // Each row starts with its filter; a filter predicts each byte from the one a pixel before (a), above (b)
        // and above that one (c).
        png.data.resize(stride * png.height);
        const int bpp = png.channels;
        for (int y = 0; y < png.height; ++y) {
            const std::uint8_t filter = raw[y * (stride + 1)];
            const std::uint8_t* in_row = &raw[y * (stride + 1) + 1];
            std::uint8_t* row = &png.data[y * stride];
            const std::uint8_t* up = y > 0 ? &png.data[(y - 1) * stride] : nullptr;
            for (std::size_t i = 0; i < stride; ++i) {
                const int a = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
                const int b = up ? up[i] : 0;
                const int c = up && i >= static_cast<std::size_t>(bpp) ? up[i - bpp] : 0;
                int predicted = 0;
                switch (filter) {
                case 0: break;
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) / 2; break;
                case 4: {
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                    break;
                }
                default: why = file + ": a row has an unknown filter"; return {};
                }
                row[i] = static_cast<std::uint8_t>(in_row[i] + predicted);
            }
        }
        return png;
    }
};
