#pragma once
// Machine 69, Vozirudove: see slotdef/pick/Rules_Vozirudove.h; on the server: the window is drawn from the definition's
// strips, the ones the room reply sends; a mystery cell 13 shows the face the previous reply named (kept here, drawn
// anew after every spin and listed as rand_element). A base spin lays a wild column on one or two of the middle reels
// by chance (gold_positions). The energy symbols 12 of a base spin outside wild columns fill the bar
// (rudev_first_theme, the bets it gathered in bonus); a full bar wins the jackpot pick game (PickMachineRules' game,
// played with "evilJackpotSelect" and paid from the "evilJackpot" pools; the replies carry it as jackpot_select_result)
// and empties.
//
// Free spins: a trigger or a retrigger awards the wheel's count, drawn with the spin (the reply's free_spin_num and the
// round's award) and kept until "evilFeature" shows it (a CommonInteger); a trigger's series keeps its type open
// (feature mode 0) until then, and a retrigger's count also goes to the feature count, the spins that keep the pick in
// force. "evilPick" draws the pick of the next free spin (EvilPickResp: a multiplier of its wins, or wild reels laid
// before it is evaluated) and keeps it; asked again before that spin, it answers the kept pick. A free spin without a
// pick plays as it is drawn; a series whose wheel is never spun plays the count it was awarded, and a retrigger's count
// keeps the pick in force also when the next free spin comes before its wheel. The room reply names the pick in force
// and, with to_pick, a retrigger's wheel still owed (its spins left then leave out its count, which the wheel adds).
//
// Extension: the mystery face, the energy, the bets it gathered, the pick (0 none, 1 to 4 the multipliers, 5 wild
// reels), the wild reels (bits), the feature count, the count a trigger or a retrigger awarded while its wheel is owed
// (0 none) and the wild columns of the last base spin (bits); then the pick game's numbers.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "slotdef/pick/Rules_Vozirudove.h"
#include "tools/gameserver/maths/features/PickMachineRules.h"

namespace slotmaths {

class MachineRules_Vozirudove final : public PickMachineRules {
public:
    using Shared = slotdef::Rules_Vozirudove;
    // The energy of a full bar (the room's whales_gold_probability).
    static constexpr std::int64_t FullEnergy = 140;
    // The tiers' minimum bets, grand first.
    static constexpr std::array<std::int64_t, Tiers> MinBets = {{0, 0, 0, 0}};
    // The mystery faces and their weights.
    static constexpr std::array<std::int32_t, 9> MysteryFaces = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
    static constexpr std::array<std::uint32_t, 9> MysteryWeights = {{4, 6, 8, 10, 12, 15, 15, 15, 15}};
    // Per mille of base spins that lay wild columns; one column or two by weight.
    static constexpr std::uint32_t ColumnOdds = 30;
    static constexpr std::array<std::uint32_t, 2> ColumnCounts = {{3, 1}};
    // The pick's results by result index (x2, x3, x5, x10, wild reels) with their weights, and how many reels a
    // wild-reels pick lays (one or two of the middle reels) by weight.
    static constexpr std::array<std::uint32_t, 5> PickWeights = {{40, 25, 14, 6, 15}};
    static constexpr std::array<std::uint32_t, 2> WildReelCounts = {{3, 2}};
    // The wheel's counts, drawn by these weights per segment (Shared::WheelCounts' order).
    static constexpr std::array<std::uint32_t, 16> WheelWeights = {{1, 16, 6, 12, 2, 6, 20, 4, 1, 2, 6, 18, 2, 3, 14, 6}};

    // The extension's own numbers.
    enum Field : std::size_t { Face, Energy, Gathered, PickKept, PickReels, FeatureCount, OwedAdded, Columns, Fields };

    static PickGame::Settings Settings();
    MachineRules_Vozirudove();

    // The extension's number `field` (0 when the extension is shorter).
    static std::int64_t Kept(const SeriesState& state, Field field);
    static void Keep(SeriesState& state, Field field, std::int64_t value);
    // The mystery face a spin of `state` shows.
    static std::int32_t FaceOf(const SeriesState& state);
    // The pick in force as the replies send it; none without one and without a wheel owed.
    static std::shared_ptr<ProtoMessage::EvilPickResp> PickOf(const SeriesState& state);
    // The reels of a bit set, ascending.
    static std::vector<std::int32_t> ReelsOf(std::int64_t bits);
    // True when the series in `state` owes a wheel (a trigger's type open, or a retrigger's count).
    static bool OwesWheel(const SeriesState& state);
    // True when a retrigger's wheel is owed (not a trigger's).
    static bool OwesRetriggerWheel(const SeriesState& state);
    // A count of the wheel, drawn by its weights.
    static std::int32_t DrawWheel(SpinRandom& random);

    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    void ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state, bool inFree) const override;
    void Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state, bool inFree,
                  const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const override;
    using PickMachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    std::int32_t AwardedFeatureMode() const override { return 0; }
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override;
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;

    // The count the owed wheel shows, moved out of `state`'s keeping; 0 when no wheel is owed.
    static std::int32_t SpinWheel(SeriesState& state, SpinRandom& random);
    // The pick of the next free spin drawn into `state`, or the one kept; false outside free spins.
    static bool DrawPick(SeriesState& state, SpinRandom& random);
};

}  // namespace slotmaths
