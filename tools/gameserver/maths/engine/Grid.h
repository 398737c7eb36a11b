#pragma once
// The visible window of one spin as the server plays it (slotdef::Window, sized by the definition's grid), with
// the strip position each reel shows in its top row.

#include <cstdint>
#include <vector>

#include "slotdef/Window.h"

namespace slotmaths {

class Grid : public slotdef::Window {
public:
    // Per reel: the strip position shown in the top row.
    std::vector<std::int32_t> Stops;
    // The stops were given (a forced spin), not drawn: rules that draw more of the window keep to them.
    bool StopsGiven = false;

    void Resize(int reels, int rows) {
        Window::Resize(reels, rows);
        if (Stops.size() != static_cast<std::size_t>(reels)) Stops.resize(static_cast<std::size_t>(reels), 0);
    }
};

}  // namespace slotmaths
