#pragma once
// What the client and the server of machine 59 (ZavOzAvidova) both know: the clover wild the server lays over a
// grid's cells, and how many grids a spin may play.

#include <cstdint>

namespace slotdef {

struct Rules_ZavOzAvidova {
    static constexpr int Code = 59;
    // The clover wild: on no strip; a cell the server turns into it shows it flying in over the strip's symbol.
    static constexpr std::int32_t CloverWild = 13;
    // A spin plays one to MaxGrids grids.
    static constexpr std::int32_t MaxGrids = 4;
};

}  // namespace slotdef
