#pragma once
// Machine 58, Rurozevuzura: see slotdef/pick/Rules_Rurozevuzura.h; on the server: base-game strips of their own for
// each of five bet levels (BetLevelStripTable's normal sets) and free-spin strips for each type a level allows (the
// definition's FreeSpinSet Mode 10 x level + type). A won series opens without a type and waits for "treeFeature"
// (TreeFeatureReq feature_mode 1 to 5), answered "ok" when the type is within the series' bet step's allowance (its
// count of free spins then replaces the award), answered "error" otherwise or when no series waits. Retriggers add the
// award and keep the type. The jackpot pick game (PickMachineRules) is won by chance with any spin and played with
// "treeJackpotSelect"; the pick deals the bonus reveal (Shared::BonusReveal) up to three times, and three double the
// prize. The reply lists with a base-game way through an 18 one multiplier per wild cell of its run in reel order (3
// for an 18, 1 for a 17).

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "slotdef/pick/Rules_Rurozevuzura.h"
#include "tools/gameserver/maths/features/BetLevelStripTable.h"
#include "tools/gameserver/maths/features/PickMachineRules.h"

namespace slotmaths {

class MachineRules_Rurozevuzura final : public PickMachineRules {
public:
    using Shared = slotdef::Rules_Rurozevuzura;
    static constexpr std::uint32_t PickOdds = 1000;
    // The tiers' minimum bets, mini, minor, major, grand.
    static constexpr std::array<std::int64_t, Tiers> MinBets = {{100, 500, 2000, 5000}};
    // The weights of dealing the pick's bonus reveal 0, 1, 2 or 3 times.
    static constexpr std::array<std::uint32_t, 4> BonusWeights = {{60, 25, 10, 5}};

    static PickGame::Settings Settings();
    explicit MachineRules_Rurozevuzura(std::string_view definitionText);

    // The strips of a bet step's spin type (0 the base game; a type the level does not allow plays the base game).
    const Strips& StripsOf(std::int32_t betIndex, std::int32_t spinType) const;

    std::int32_t AwardedFeatureMode() const override { return 0; }
    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override;
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;
    void Multiply(const MachineDefinition& definition, const Grid& window, const SeriesState& state, bool inFree,
                  const Evaluation& pays, std::int64_t& units, std::int64_t& scatterPay) const override;

    // The multiple a base-game way on `rows` (one row from the top per reel of a run of `count`) pays: the triple
    // factor for each wild 18 on it.
    static std::int64_t WayMultiple(const Grid& window, int count, const int* rows);
    // The multipliers the reply lists with one way of a ways win (PlayParts::WayMultipliers).
    static std::vector<std::int32_t> ListedWayMultipliers(const MachineDefinition& definition,
                                                          const SpinOutcome& outcome, const Evaluation::WayWin& win,
                                                          const int* rows);

    // Sets the series' type; false (nothing changed) when no series waits or the type is not allowed.
    static bool Choose(std::int32_t type, SeriesState& state);

private:
    BetLevelStripTable levels_;
    // Level -> type - 1 -> the type's free-spin strips.
    std::vector<std::vector<Strips>> free_;
};

}  // namespace slotmaths
