#include "platform/engine/core/Base64.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> DecodeTable() {
    std::array<int, 256> table{};
    for (int& value : table) value = kNotInAlphabet;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<int, 256> kValues = DecodeTable();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    const auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])); };
    char* at = out.data();
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t group = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        at[0] = kAlphabet[group >> 18];
        at[1] = kAlphabet[(group >> 12) & 63];
        at[2] = kAlphabet[(group >> 6) & 63];
        at[3] = kAlphabet[group & 63];
        at += 4;
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The group's last one or two characters stay '='.
        const std::uint32_t group = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
        at[0] = kAlphabet[group >> 18];
        at[1] = kAlphabet[(group >> 12) & 63];
        if (rest == 2) at[2] = kAlphabet[(group >> 6) & 63];
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text, Spaces spaces) {
    std::string compact;
    if (spaces == Spaces::Skipped) {
        compact.reserve(text.size());
        for (const char c : text) {
            if (!IsSpace(c)) compact += c;
        }
        text = compact;
    }
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    const std::size_t digits = text.size() - padding;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int value = kValues[static_cast<unsigned char>(text[i])];
        if (value == kNotInAlphabet) return std::nullopt;
        buffer = (buffer << 6 | static_cast<std::uint32_t>(value)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

}  // namespace engine
