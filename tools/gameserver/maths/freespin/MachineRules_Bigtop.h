#pragma once
// Machine 29, Bigtop: see slotdef/freespin/Rules_Bigtop.h; on the server a landed wild's multiplier is drawn (listed in
// the reply's wild_multipliers by cell number, row by row from the top left). Wins of the ticket, which the wild stands
// in for, are listed as wins of the wild, as the client shows them; a way through wilds alone (the free spins can
// turn cells of the first reel wild) pays for its best symbol only, as the client shows one win a way.
//
// The series' collected total and the strip positions of the tickets its windows covered are kept in the series'
// extension. The room reply of a player in free spins carries the total (pepper_count); a base spin starts the next
// series from none.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "slotdef/freespin/Rules_Bigtop.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Bigtop final : public MachineRules {
public:
    static constexpr std::int32_t WildSymbol = slotdef::Rules_Bigtop::WildSymbol;
    static constexpr std::int32_t CollectedSymbol = slotdef::Rules_Bigtop::CollectedSymbol;
    // A landed wild carries a multiplier in MultiplierChance of 100 spins, at most MostMultiplied wilds a spin,
    // each drawn by weight.
    static constexpr std::uint32_t MultiplierChance = 10;
    static constexpr std::size_t MostMultiplied = 2;
    struct Weighted {
        std::int32_t Multiplier = 1;
        std::uint32_t Weight = 0;
    };
    static constexpr std::array<Weighted, 3> Multipliers = {{{2, 80}, {3, 18}, {5, 2}}};

    // The upgrade levels are the definition's (its first four ScaterSpecialData entries).
    explicit MachineRules_Bigtop(std::string_view definitionText);
    const std::vector<slotdef::Rules_Bigtop::Level>& Levels() const { return levels_; }

    // The series' extension: the collected total, then one entry per strip position turned wild.
    static std::int32_t Collected(const SeriesState& state);
    static std::int64_t PositionCode(std::size_t reel, std::size_t position) {
        return static_cast<std::int64_t>(reel) * PositionsPerReel + static_cast<std::int64_t>(position);
    }

    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;

private:
    static constexpr std::int64_t PositionsPerReel = DefinitionLimits::MaxStripLength;
    std::vector<slotdef::Rules_Bigtop::Level> levels_;
};

}  // namespace slotmaths
