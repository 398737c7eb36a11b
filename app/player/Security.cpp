#include "app/player/Security.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Marks the encoding so that text written by another encoding reads as damaged rather than as garbage.
constexpr std::string_view kPrefix = "L1";

std::uint32_t Byte(std::string_view text, std::size_t index) { return static_cast<unsigned char>(text[index]); }

std::array<int, 256> DecodeTable() {
    std::array<int, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

}  // namespace

std::string Security::Encrypt(std::string_view text) {
    std::string out(kPrefix);
    out.reserve(kPrefix.size() + (text.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < text.size(); i += 3) {
        const std::uint32_t chunk = (Byte(text, i) << 16) | (Byte(text, i + 1) << 8) | Byte(text, i + 2);
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        out += kAlphabet[(chunk >> 6) & 63];
        out += kAlphabet[chunk & 63];
    }
    const std::size_t rest = text.size() - i;
    if (rest > 0) {
        std::uint32_t chunk = Byte(text, i) << 16;
        if (rest == 2) chunk |= Byte(text, i + 1) << 8;
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        out += rest == 2 ? kAlphabet[(chunk >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Security::Decrypt(std::string_view text) {
    static const std::array<int, 256> table = DecodeTable();
    if (text.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    text.remove_prefix(kPrefix.size());
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            if (c == '=' && last && k >= 2) {
                values[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return std::nullopt;
            values[k] = table[static_cast<unsigned char>(c)];
            if (values[k] < 0) return std::nullopt;
        }
        const std::uint32_t chunk =
            (static_cast<std::uint32_t>(values[0]) << 18) | (static_cast<std::uint32_t>(values[1]) << 12) |
            (static_cast<std::uint32_t>(values[2]) << 6) | static_cast<std::uint32_t>(values[3]);
        const unsigned char bytes[3] = {static_cast<unsigned char>(chunk >> 16), static_cast<unsigned char>(chunk >> 8),
                                        static_cast<unsigned char>(chunk)};
        for (int k = 0; k < 3 - padding; ++k) {
            out += static_cast<char>(bytes[k]);
        }
    }
    return out;
}
