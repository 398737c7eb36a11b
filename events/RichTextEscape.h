#pragma once
// Text that comes from other players (names) shown in a rich-text label: a "<" that could open a markup tag gets
// a zero-width space after it, so the text shows as written and never sets colours, sizes or links.

#include <string>

class RichTextEscape {
public:
    static std::string Escape(const std::string& text);
};
