#pragma once
// Machine 40, Divididari, as both sides know it: its four theme symbols (the ids a theme map names and the free
// spins' theme is drawn from), its scatter and its wild.

#include <cstdint>

namespace slotdef {

class Rules_Divididari {
public:
    static constexpr int Code = 40;
    static constexpr std::int32_t FirstTheme = 1;
    static constexpr std::int32_t LastTheme = 4;
    static constexpr std::int32_t Themes = LastTheme - FirstTheme + 1;
    static constexpr std::int32_t Scatter = 10;
    static constexpr std::int32_t Wild = 11;

    static constexpr bool IsTheme(std::int32_t symbol) { return symbol >= FirstTheme && symbol <= LastTheme; }
};

}  // namespace slotdef
