#pragma once
// The player's pick among the type buttons of a free-spin start pop-up (TipFreeSpinStartStart's TypeSelectBtns),
// for the machines whose pop-up offers a choice of free-spin types or forms: once the pop-up lets the player pick,
// one of the offered types after a look, told in the words the machine gives. Main thread only.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"

class TipFreeSpinStartStart;

class StartPopupChoice {
public:
    // The type buttons of the pop-up that take a tap now, by index.
    static std::vector<std::size_t> Offered(const TipFreeSpinStartStart& start);
    // Picks one of the offered types once the pop-up lets the player (IsEnableSelect; the look starts again while
    // it does not), telling it by `line` of the type's index; true, for the pop-up needs no other answer.
    static bool Pick(TipFreeSpinStartStart& start, MachineRegistry::Player& player,
                     const std::function<std::string(std::size_t)>& line);
};
