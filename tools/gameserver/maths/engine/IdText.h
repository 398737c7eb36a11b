#pragma once
// Lists of whole numbers as the texts machines keep them in: "."-joined decimal numbers ("3.1.4"), the form of
// strips, of the store's sticky cells and of the round records' lists (in 64 bits where they hold coins).

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace slotmaths {

class IdText {
public:
    // Appends the number in decimal, as std::to_string writes it, without a string of its own.
    template <class Int>
    static void Append(std::string& text, Int id) {
        char digits[24];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, id).ptr);
    }

    template <class Int = std::int32_t>
    static std::string Join(const std::vector<Int>& ids) {
        std::string text;
        for (const auto id : ids) {
            if (!text.empty()) text += '.';
            Append(text, id);
        }
        return text;
    }

    // None when a part is not a whole number of at least 0 (of any sign with `signedParts`); "" is the empty list.
    template <class Int = std::int32_t>
    static std::optional<std::vector<Int>> Split(std::string_view text, bool signedParts = false) {
        std::vector<Int> ids;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t stop = text.find('.', start);
            if (stop == std::string_view::npos) stop = text.size();
            Int id = 0;
            const auto [end, ec] = std::from_chars(text.data() + start, text.data() + stop, id);
            if (ec != std::errc() || end != text.data() + stop || (id < 0 && !signedParts)) return std::nullopt;
            ids.push_back(id);
            start = stop + 1;
        }
        return ids;
    }
};

}  // namespace slotmaths
