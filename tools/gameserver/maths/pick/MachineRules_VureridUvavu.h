#pragma once
// Machine 65, VureridUvavu: see slotdef/pick/Rules_VureridUvavu.h; on the server: the level strip table
// (BetLevelStripTable), the mystery ids per level (MysteryIds, listed as rand_element), and the chips 14 of a paid spin
// each listed with a kind and a value drawn here (rising_chips). From FixedFreeSpinChips chips on the server fixes the
// feature as the free spins (feature mode 2 in the spin reply, nothing to choose), else it waits for "risingFeature"
// (CommonInteger value 1 the re-spins, 2 the free spins; another value is taken as 2), answered with the cells of the
// chips that turn big (CommonIntegerList, empty for free spins); at any other time the command is refused.
//
// The re-spins (feature mode 1) hold the board: each empty cell lands a chip with LandOdds, at most one collector a
// re-spin (which gathers the values it collects), and a re-spin adds one more with AddOdds; the series ends when no
// re-spin is left or every cell holds a chip, and pays every chip's value times the bet over BaseBet. The free
// spins (feature mode 2) play the free-spin strips, whose chip wilds 15 are wilds that each also pay a chip's
// value. The jackpot pick game (PickMachineRules) is won by chance with any spin, played with
// "risingJackpotSelect" and paid from the "risingJackpot" pools, each tier only at or above its minimum bet; its
// replies carry it as jackpot_select_result.
//
// Extension: [per cell its chip's kind + 1 (0 none) and value, while the choice or the re-spins wait], then the
// pick game's numbers.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "slotdef/pick/Rules_VureridUvavu.h"
#include "tools/gameserver/maths/features/BetLevelStripTable.h"
#include "tools/gameserver/maths/features/PickMachineRules.h"

namespace slotmaths {

class MachineRules_VureridUvavu final : public PickMachineRules {
public:
    using Shared = slotdef::Rules_VureridUvavu;
    static constexpr std::uint32_t PickOdds = 1000;
    // The tiers' minimum bets, mini, minor, major, grand.
    static constexpr std::array<std::int64_t, Tiers> MinBets = {{100, 500, 2000, 5000}};
    static constexpr std::array<std::int32_t, Shared::BetLevels> MysteryIds = {{5, 4, 3, 2, 1}};
    // Chip values in units of the bet over BaseBet, with their weights; the kinds of a paid spin's chips.
    static constexpr std::array<std::int32_t, 7> Values = {{25, 50, 100, 150, 250, 500, 1250}};
    static constexpr std::array<std::uint32_t, 7> ValueWeights = {{30, 30, 20, 10, 6, 3, 1}};
    static constexpr std::array<std::uint32_t, 3> KindWeights = {{90, 7, 3}};
    // A re-spin's draws, per thousand: a chip on an empty cell, a new chip being a collector or a big collector,
    // a re-spin added; and at the choice of the re-spins, one chip turning big.
    static constexpr std::uint32_t LandOdds = 90;
    static constexpr std::uint32_t CollectorOdds = 100;
    static constexpr std::uint32_t BigCollectorOdds = 40;
    static constexpr std::uint32_t AddOdds = 60;
    static constexpr std::uint32_t TurnBigOdds = 300;
    static constexpr std::size_t BoardNumbers = 2 * Shared::Cells;
    // The chips of a trigger from which its feature is the free spins, without a choice.
    static constexpr int FixedFreeSpinChips = 7;

    static PickGame::Settings Settings();
    explicit MachineRules_VureridUvavu(std::string_view definitionText);

    // The chips the extension holds (none outside the choice and the re-spins).
    static Shared::ChipList Board(const SeriesState& state);
    static void SetBoard(SeriesState& state, const Shared::ChipList& board);

    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    using PickMachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    bool PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                    SpinOutcome& out) const override;
    std::int32_t AwardedFeatureMode() const override { return 0; }
    // 0 (the choice waits) or, from FixedFreeSpinChips chips on the trigger's board, the free spins.
    std::int32_t OpenFreeSpins(const MachineDefinition& definition, const Grid& window,
                               SeriesState& state) const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override;
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;

private:
    // Sets the choice in `state` and returns the cells that turned big.
    std::vector<std::int32_t> Choose(std::int32_t choice, SeriesState& state, SpinRandom& random) const;
    static std::int32_t DrawValue(SpinRandom& random);

    BetLevelStripTable levels_;
};

}  // namespace slotmaths
