#pragma once
// The "."-separated number lists of a machine definition: reel strips ("3.5.7") and pay lines ("1.2.3.2.1").
// Every part must be a decimal 32-bit number (blanks around it allowed); an empty text is an empty list, and an
// empty part ("3..5", "3.5.") makes the whole text unreadable.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class DotList {
public:
    enum class Result { Ok, NotANumber, TooLong };

    // Reads `text` into `out` (emptied first); at most `maxCount` parts.
    static Result ReadInts(std::string_view text, std::size_t maxCount, std::vector<std::int32_t>& out);
};
