#pragma once
// Machine 9, Christmas (shown as Vareredor): the machine of Dozoziz (slotdef/classic/Rules_Dozoziz.h) on a definition
// of its own: five reels of three rows, 25 pay lines, a wild that stays on its cell through the free spins (sticky),
// and scatters on the first three reels, three of which start 10 free spins. Both sides play the definition as it is.

namespace slotdef {

class Rules_Christmas {
public:
    static constexpr int Code = 9;
};

}  // namespace slotdef
