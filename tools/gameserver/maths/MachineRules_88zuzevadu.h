#pragma once
// Machine 17, 88zuzevadu, on the server: a ways machine whose wild also counts as a scatter (its definition), with
// strips of its own for each of its five bet levels (the room's first five bet steps; the steps above play the
// fifth's), and the jackpot pick game (PickMachineRules) played with "bowlJackpotSelect" and paid from the
// "bowlJackpot" pools. Each tier has a minimum bet, which the room reply's jackpot record tells: a pick won below
// a tier's minimum never pays that tier.
//
// Bet level 0 plays the definition's reels, levels 1 to 4 its bet strip sets (<BetStripSet Type="k">); in free
// spins a level plays its free-spin strips, or its normal ones where it has none. The room reply lists the ten sets,
// level by level, the normal set before the free-spin one, which is the client's strip table.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "slotdef/Rules_88zuzevadu.h"
#include "tools/gameserver/maths/BetLevelStripTable.h"
#include "tools/gameserver/maths/PickMachineRules.h"

namespace slotmaths {

class MachineRules_88zuzevadu final : public PickMachineRules {
public:
    static constexpr std::uint32_t PickOdds = 800;
    static constexpr const char* PickCommand = "bowlJackpotSelect";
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
