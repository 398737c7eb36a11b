#pragma once
// Machine 66, ReziVizura, on the server: a ways machine with hold-and-spin chips (HoldAndSpin). The strips' chip
// blank 13 shows a chip drawn by weight from the table of ids 15 to 30: 15 to 26 worth their multiplier x the bet,
// 27 to 30 the mini, minor, major and grand pools of the pool command "chargeJackpot" (jackpot results typed by
// their pool, 0 the mini). Six chips or more open three re-spins of a kind
// drawn at even odds (the reply's feature_mode while the series runs): kind 2 plays the chips as they are, kind 3
// raises the extra multipliers of the held value chips from re-spin to re-spin (each held value chip grows by 1
// to 3 with chance 1 in 4), which the collection pays on top of the table multiplier; every reply of the series
// lists them by cell (chip_mutiplier). A re-spin uses one up whether it lands a chip or not. A trigger may also win
// a count pick (chance 1 in 3, the reply's bonus 1 while it is due): when the re-spins run out the series waits,
// uncollected, for the pick's command "chargeReSpin", which adds 1, 2 or 3 re-spins (stored at once, so that a
// restart resumes the pick). A grid full of chips ends the series at once and collects every chip twice, also on
// an ordinary spin.
//
// The series lives in the stored state: the hold-and-spin cells (HoldAndSpin), then the kind, the pick still due
// and the fifteen extra multipliers; the room reply lists the held chips (sticky_list), the kind (feature_mode),
// the pick due (pepper_count) and the extra multipliers (chip_mutiplier). Scatters win free spins of one type, whose
// total counts their own wins.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/gameserver/maths/HoldAndSpin.h"
#include "tools/gameserver/maths/MachineRules.h"

namespace slotmaths {

class MachineRules_ReziVizura final : public MachineRules {
public:
    static constexpr std::int32_t ChipBlank = 13;
    static constexpr std::int32_t FirstChip = 15;
    static constexpr std::int32_t LastChip = 30;
    static constexpr int Tiers = 4;
    static constexpr int Cells = 15;
    static constexpr const char* PickCommand = "chargeReSpin";
    // The two kinds of a series.
    static constexpr std::int32_t PlainKind = 2;
    static constexpr std::int32_t ChargedKind = 3;

    // The machine's own words after the hold-and-spin cells.
    struct Tail {
        std::int32_t Kind = 0;
        bool PickDue = false;
        std::vector<std::int64_t> Extras = std::vector<std::int64_t>(Cells, 0);
    };

    static HoldAndSpin::Settings Settings();

    explicit MachineRules_ReziVizura(std::string_view definitionText);

    const HoldAndSpin& HoldFeature() const { return feature_; }
    // The machine's words of a stored series; none when `state` holds none.
    static std::optional<Tail> TailOf(const SeriesState& state);
    // The series waits for its count pick: no re-spin left, the pick due.
    static bool PickWaits(const SeriesState& state);
    // The parts of its spins' steps: the re-spins wait for the count pick.
    static PlayParts StepParts();

    std::int32_t AwardedFeatureMode() const override { return 1; }
    // The free spins' total counts their own wins alone, as the client's hold-and-spin family shows it.
    bool TotalOpensWithTrigger() const override { return false; }
    using MachineRules::ResolveWindow;
    void ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const override;
    bool PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                    SpinOutcome& out) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    bool RepliesReSpinsLeft() const override { return true; }
    int JackpotTiers() const override { return Tiers; }
    std::string JackpotCommand() const override { return "chargeJackpot"; }
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override { return {PickCommand}; }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    std::int64_t SimulateFeatureGame(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                     ChipJackpots& pools) const override;

private:
    // Splits the machine's words off `state` (left holding the hold-and-spin cells alone) and puts them back.
    static std::optional<Tail> TakeTail(SeriesState& state);
    static void PutTail(const Tail& tail, SeriesState& state);
    // Adds the pick's re-spins to a waiting series; the count added.
    static std::int32_t Pick(SeriesState& state, SpinRandom& random);

    HoldAndSpin feature_;
};

}  // namespace slotmaths
