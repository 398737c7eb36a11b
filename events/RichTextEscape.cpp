/*
 * Works byte by byte, which suits UTF-8 because the byte for "<" never occurs inside a multi-byte
 * character.
 */
#include "events/RichTextEscape.h"

std::string RichTextEscape::Escape(const std::string& text) {
    static const std::string zeroWidthSpace = "\xE2\x80\x8B";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        escaped.push_back(c);
        if (c == '<') escaped += zeroWidthSpace;
    }
    return escaped;
}
