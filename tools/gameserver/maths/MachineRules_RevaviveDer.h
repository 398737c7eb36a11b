#pragma once
// Machine 48, RevaviveDer, on the server: a ways machine of five reels of three rows whose free spins raise scatter
// borders (slotdef::Rules_RevaviveDer). The spin that wins free spins gives each of its scatters a border of
// level 1; in free spins every scatter that lands raises its cell's border one level, up to 3, and a scatter on a
// level-3 border pays the bet times the definition's (0, "4") multiple with the spin. The borders and the bet
// they were won at are kept in the series' extension ({bet, level of cell 0 .. 14}; empty without borders) and
// listed in the room reply's sticky_list (12 + level per cell, row by row from the top), so that a client that
// comes back resumes the series and collects them.
//
// Once no free spin is left, "hatFeature" collects the borders: each bordered cell, in the reply's order, draws
// an entry of its level by weight; a coin entry pays its multiple of the bet, a jackpot entry draws its tier by
// weight and is paid from the "hatJackpot" pools. The reply lists the entries (result) and the jackpots
// (jackpot_result: type, coins, cell); the coins are credited once the cleared borders are stored. The simulation
// of the return collects the borders as soon as the series is over.

#include <cstdint>
#include <string_view>
#include <vector>

#include "slotdef/Rules_RevaviveDer.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_RevaviveDer final : public MachineRules {
public:
    using Shared = slotdef::Rules_RevaviveDer;
    static constexpr const char* FeatureCommand = "hatFeature";
    static constexpr const char* PoolCommand = "hatJackpot";

    // A prize entry of the definition: the bet multiple of its coins, or a jackpot (Multiple below 1).
    struct Prize {
        std::int32_t Index = 0;
        std::int32_t Multiple = 0;
        bool IsJackpot() const { return Multiple < 1; }
    };
    // What collecting a series' borders paid.
    struct Collect {
        ProtoMessage::HatFeatureResp Reply;
        std::int64_t Coins = 0;
    };

    // The prizes are the definition's; throws DefinitionError without its text, or when a level lacks one of its
    // weighted entries.
    explicit MachineRules_RevaviveDer(std::string_view definitionText);

    // The border level of each cell kept in `state` (all 0 without borders), and the bet they were won at.
    static std::vector<std::int32_t> Levels(const SeriesState& state);
    static bool HasBorders(const SeriesState& state) { return !state.Extension.empty(); }
    const Prize* PrizeOf(std::int32_t level, std::int32_t index) const;
    std::int64_t ValuedScatterMultiple() const { return valuedScatter_; }

    // Draws and pays every border of `state` and clears them. Throws FeatureRefused while free spins are left or
    // without borders.
    Collect CollectBorders(SeriesState& state, SpinRandom& random, ChipJackpots& pools) const;

    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override { return Shared::Tiers; }
    std::string JackpotCommand() const override { return PoolCommand; }
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override { return {FeatureCommand}; }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    std::int64_t SimulateFeatureGame(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                     ChipJackpots& pools) const override;

private:
    // Per level 1 to MaxLevel, its prize entries 1 to Entries.
    std::vector<std::vector<Prize>> prizes_;
    std::int64_t valuedScatter_ = 0;
};

}  // namespace slotmaths
