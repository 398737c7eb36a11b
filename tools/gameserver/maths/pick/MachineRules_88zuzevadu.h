#pragma once
// Machine 17, 88zuzevadu: see slotdef/pick/Rules_88zuzevadu.h; on the server: the levels' strip sets read from the
// definition (BetLevelStripTable), spun by bet step and listed in the room reply, and the jackpot pick game
// (PickMachineRules), won one spin in PickOdds, played with "bowlJackpotSelect" and paid from the "bowlJackpot" pools
// at the tiers' MinBets.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "slotdef/pick/Rules_88zuzevadu.h"
#include "tools/gameserver/maths/features/BetLevelStripTable.h"
#include "tools/gameserver/maths/features/PickMachineRules.h"

namespace slotmaths {

class MachineRules_88zuzevadu final : public PickMachineRules {
public:
    static constexpr std::uint32_t PickOdds = 800;
    static constexpr const char* PickCommand = slotdef::Rules_88zuzevadu::JackpotSelect.Command;
    static constexpr const char* PoolCommand = slotdef::Rules_88zuzevadu::JackpotPools.Command;
    static constexpr std::int32_t BetLevels = 5;
    // The tiers' minimum bets, mini, minor, major, grand.
    static constexpr std::array<std::int64_t, Tiers> MinBets = {{100, 500, 2000, 5000}};

    static PickGame::Settings Settings();
    // The bet level of a bet step.
    static std::int32_t LevelOf(std::int32_t betIndex);
    // Reads the levels' strip sets from the definition's text; throws DefinitionError when a level lacks one.
    explicit MachineRules_88zuzevadu(std::string_view definitionText);

    // The strips a bet step spins on, normal or free-spin.
    const Strips& LevelStrips(std::int32_t betIndex, bool free) const;

    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

private:
    BetLevelStripTable levels_;
};

}  // namespace slotmaths
