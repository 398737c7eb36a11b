#pragma once
// Machine 15, Cats: see slotdef/classic/Rules_Cats.h; on the server a win's cells are counted as the client counts them
// (CountedCells), from the traits of machine `Code`.

#include <memory>

#include "slotdef/MachineTraits.h"
#include "slotdef/classic/Rules_Cats.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Cats final : public MachineRules {
public:
    // The machine whose traits (its pay groups) count a win's cells.
    static constexpr std::int32_t Code = slotdef::Rules_Cats::Code;
    static constexpr std::int32_t Wild = slotdef::Rules_Cats::Wild;

    int CountedCells(const MachineDefinition& definition, const Grid& window, std::int32_t symbol,
                     const std::int32_t* rows) const override;

private:
    std::shared_ptr<const slotdef::MachineTraits> traits_ = slotdef::MachineTraits::Of(Code);
};

}  // namespace slotmaths
