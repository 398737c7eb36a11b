#pragma once
// Machine 12, zirid888: five reels of three rows paying 243 ways. The player picks the free-spin type (1 to Types) when
// free spins start, and the first free spin asks for it; the series then plays that type with the count of the
// definition's last scatter entry of that Type (entries of a Count no window reaches, 64, only name these counts). A
// type without an entry keeps the count the trigger awarded. The trigger itself names no type.

#include <cstdint>

namespace slotdef {

class Rules_zirid888 {
public:
    static constexpr int Code = 12;
    static constexpr std::int32_t Types = 5;
};

}  // namespace slotdef
