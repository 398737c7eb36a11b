#pragma once
// Machine 27, Dozoduza: see slotdef/freespin/Rules_Dozoduza.h; on the server a spin that wins free spins draws the
// counts its pick's boxes reveal, one per pick in the order the player opens them, each by BoxWeights; their total
// replaces the scatter rows' count, so the reply's free_spin_num and the series' free spins are the pick's total (added
// to the running spins on a trigger during free spins). The pick command, "dozoduzaMiniGame" with the box the player
// opened, reveals the next drawn count in that box; a box opened before is answered as it stands and counted once;
// the pick ends with its last box. Until then it is kept in the series' extension (the drawn counts, then the boxes
// opened) and the room reply carries it (dozoduza_mini_game_resp, with the free spins left not counting the pick's),
// so a player who re-enters picks on; a spin played while a pick is open passes it over (its spins are in the series
// already).
//
// Free spins pay each way twice (Multiply), and each wild of a free spin carries a multiplier in one of
// MultiplierOdds, drawn by MultiplierWeights: the reply lists it in wild_multipliers (cell numbered from the top
// left, row by row). The simulation of the return needs no choice: the counts are drawn with the spin.

#include <array>
#include <optional>
#include <vector>

#include "slotdef/freespin/Rules_Dozoduza.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Dozoduza final : public MachineRules {
public:
    using Shared = slotdef::Rules_Dozoduza;
    static constexpr const char* PickCommand = slotdef::Rules_Dozoduza::MiniGame.Command;
    struct Weighted {
        std::int32_t Value = 0;
        std::uint32_t Weight = 0;
    };
    static constexpr std::array<Weighted, 6> BoxWeights = {{{2, 25}, {3, 30}, {4, 20}, {5, 12}, {6, 8}, {8, 5}}};
    static constexpr std::uint32_t MultiplierOdds = 2;
    static constexpr std::array<Weighted, 4> MultiplierWeights = {{{2, 40}, {3, 30}, {5, 20}, {10, 10}}};

    // A pick under way: the counts drawn for it and the boxes opened so far, in order.
    struct Pick {
        std::vector<std::int32_t> Drawn;
        std::vector<std::int32_t> Opened;
        std::int32_t Total() const;
        // The answer the player is sent: every box's count (0 for a box not opened) and the boxes opened.
        ProtoMessage::DozoduzaMiniGameResp Reply() const;
    };
    // The pick `state` keeps; none when no pick is open or the extension does not read as one.
    static std::optional<Pick> PickOf(const SeriesState& state);
    // Opens box `box` of the pick in `state`, moving the state on; the answer. Throws FeatureRefused when no pick
    // is open or the box is not one of the pop-up's.
    static ProtoMessage::DozoduzaMiniGameResp Open(std::int32_t box, SeriesState& state);

    void Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state, bool inFree,
                  const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override { return {PickCommand}; }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
};

}  // namespace slotmaths
