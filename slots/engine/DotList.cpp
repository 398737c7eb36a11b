/*
 * Splits the text at its dots in one pass, stopping at the first part that fails.
 */
#include "slots/engine/DotList.h"

#include "app/player/XmlValue.h"

DotList::Result DotList::ReadInts(std::string_view text, std::size_t maxCount, std::vector<std::int32_t>& out) {
    out.clear();
    if (text.empty()) return Result::Ok;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        // Checked before parsing: "3.5.7" with maxCount 2 gives TooLong, and out still holds 3 and
        // 5.
        if (out.size() == maxCount) return Result::TooLong;
        std::int32_t value = 0;
        if (!XmlText::ToInt32(part, value)) return Result::NotANumber;
        out.push_back(value);
        if (dot == std::string_view::npos) return Result::Ok;
        start = dot + 1;
    }
}
