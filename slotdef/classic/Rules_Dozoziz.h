#pragma once
// Machine 7, Dozoziz: five reels of three rows, 25 pay lines, a wild (1) that stays on its cell through the free spins
// (sticky), and scatters (2), which the strips hold only on the first three reels: three of them start 10 free spins.
// Both sides play the definition as it is (the server's entry holds no rules of its own).

namespace slotdef {

class Rules_Dozoziz {
public:
    static constexpr int Code = 7;
};

}  // namespace slotdef
