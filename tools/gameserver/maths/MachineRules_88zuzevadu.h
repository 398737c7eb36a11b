#pragma once
// Machine 17, 88zuzevadu, on the server: a ways machine whose wild also counts as a scatter (its definition), with
// strips of its own for each of its five bet levels (the room's first five bet steps; the steps above play the
// fifth's), and the jackpot pick game (PickMachineRules) played with "bowlJackpotSelect" and paid from the
// "bowlJackpot" pools. Each tier has a minimum bet, which the room reply's jackpot record tells: a pick won below
// a tier's minimum never pays that tier.
//
// The strips of bet level k are the definition's, each reel's turned on by k x (reel + 3) places (level 0 plays the
// definition as it is), so every level pays the same; in free spins a level plays its own turn of the free-spin
// strips, or of the normal ones when the definition has none. The room reply lists the ten sets, level by level, the
// normal set before the free-spin one, which is the client's strip table.

#include <array>
#include <cstdint>
#include <vector>

#include "tools/gameserver/maths/PickMachineRules.h"

namespace slotmaths {

class MachineRules_88zuzevadu final : public PickMachineRules {
public:
    static constexpr std::uint32_t PickOdds = 800;
    static constexpr const char* PickCommand = "bowlJackpotSelect";
    static constexpr const char* PoolCommand = "bowlJackpot";
    static constexpr std::int32_t BetLevels = 5;
    // The tiers' minimum bets, mini, minor, major, grand.
    static constexpr std::array<std::int64_t, Tiers> MinBets = {{100, 500, 2000, 5000}};

    static PickGame::Settings Settings();
    // The bet level of a bet step.
    static std::int32_t LevelOf(std::int32_t betIndex);
    // A reel's strip at bet level `level`.
    static std::vector<std::int32_t> LevelStrip(const std::vector<std::int32_t>& strip, std::int32_t level,
                                                std::int32_t reel);

    MachineRules_88zuzevadu();

    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
};

}  // namespace slotmaths
