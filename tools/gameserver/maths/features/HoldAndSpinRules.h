#pragma once
// The rules of every hold-and-spin machine on the server: one class composed of the feature engines a machine's
// parameters name, so that a machine of the family is a parameters struct in its own file (MachineRules_<Name>)
// and no class of its own. The engines:
// - the chips that hold (HoldAndSpin, always): the chip table read from the definition's text, the re-spin series,
//   its collection and the pools it pays;
// - a window step before the chips are drawn (HoldAndSpinWindow): a giant reel in free spins, a column that covers
//   its reel;
// - the box pick in place of the free spins (HoldAndSpinBoxPick) with a strip set for each free-spin mode it gives
//   (FreeSpinSets);
// - charged re-spins with a count pick (ChargedReSpins), which keep words of their own after the held chips;
// - chip blocks (HoldAndSpinBlocks): the held chips pay by blocks, each at the multiplier drawn for its anchor;
// - start wheels (HoldAndSpinWheels): the unknown chip's reveal and a full grid's collection multiplier;
// and a machine's own part plugged into the rules' steps (HoldAndSpinOwnPart), which its own file holds.
// A spin reply lists the re-spins left (re_spin_num) in place of the re-spins won. Immutable; any thread with the
// caller's random source, state and pools.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/gameserver/maths/features/ChargedReSpins.h"
#include "tools/gameserver/maths/features/HoldAndSpinBlocks.h"
#include "tools/gameserver/maths/features/HoldAndSpin.h"
#include "tools/gameserver/maths/features/HoldAndSpinBoxPick.h"
#include "tools/gameserver/maths/features/HoldAndSpinOwnPart.h"
#include "tools/gameserver/maths/features/HoldAndSpinReelMeters.h"
#include "tools/gameserver/maths/features/HoldAndSpinWheels.h"
#include "tools/gameserver/maths/features/HoldAndSpinWindow.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class HoldAndSpinRules final : public MachineRules {
public:
    // The box pick that waits in place of won free spins, its command, and the free-spin modes it gives, each
    // turning the reels on its own strip set (the definition's <FreeSpinSets>, sent in the room reply after the
    // normal strips).
    struct BoxPickFreeSpins {
        HoldAndSpinBoxPick::Settings Pick;
        std::string Command;
        std::int32_t FirstMode = 0;
        std::int32_t LastMode = 0;
    };

    // What one machine of the family plays.
    struct Parameters {
        // The machine code (its errors and logs name it) and its window's cells.
        int Code = 0;
        int Cells = 15;
        // The chip table: the definition's ids FirstChip to LastChip, read with their weights up to TableWeights.
        std::int32_t FirstChip = 0;
        std::int32_t LastChip = 0;
        HoldAndSpin::Weights TableWeights = HoldAndSpin::Weights::First;
        HoldAndSpin::Settings Hold;
        // The pools of the pool command its jackpot chips pay from; none (0 tiers) for a machine without jackpots,
        // whose room reply lists no pool record either.
        int Tiers = 0;
        std::string PoolCommand;
        // True when a free spin's chips open a series too; false for a machine whose paid spins alone open one.
        bool OpensInFree = true;
        // True when the room reply lists the pools' record (zoredi_jackpot_info); false for a machine whose client
        // multiplies its pools by the bet over the room's first bet step, as the pools pay (ChipJackpots::Shown).
        bool ListsPoolRecord = true;
        // True when the replies name the level the series plays at (feature_mode): the spin reply after a re-spin,
        // the room reply of a stored series.
        bool ShowsLevel = false;
        // The free-spin type a won series opens with (MachineRules::AwardedFeatureMode), and whether the series'
        // total opens with the triggering spin's win (PlayParts::TotalOpensWithTrigger).
        std::int32_t AwardedMode = 1;
        bool TotalOpensWithTrigger = false;
        // With TotalOpensWithTrigger: a spin that opens a series with its free spins opens their total at 0, the
        // series having shown the spin's win as its own.
        bool TotalOpensAtZeroAfterReSpins = false;
        // The engines a machine adds.
        HoldAndSpinWindow::Settings Window;
        std::optional<BoxPickFreeSpins> BoxPick;
        std::optional<ChargedReSpins::Settings> Charged;
        // The collection pays the held chips by blocks (their own values, 0 on such a machine, pay besides).
        std::optional<HoldAndSpinBlocks::Settings> Blocks;
        // Reel meters kept per bet: lucky chips step them, and a collection pays a reel's chips times its
        // multiplier (their numbers stand in front of the feature's own in the extension).
        std::optional<HoldAndSpinReelMeters::Settings> Meters;
        // Start wheels, whose words stand after the feature's own in the extension.
        std::optional<HoldAndSpinWheels::Settings> Wheels;
        // A paid spin shows its normal strips as drawn, its chips where they show the chip symbol or a chip, and
        // opens a series when it shows Settings::TriggerChips of them, and nothing else opens re-spins; its strips
        // never show a full grid (which a series collects at once, leaving no re-spin): the rules reckon the chance
        // of an opening (PlayParts::OpeningChance).
        bool OpensOnStripChips = false;
        // The machine's own part, whose numbers stand in front of all others in the extension.
        std::shared_ptr<const HoldAndSpinOwnPart> Own;

        // A machine's chips and pools, every other parameter as above.
        static Parameters Of(int code, int cells, std::int32_t firstChip, std::int32_t lastChip,
                             HoldAndSpin::Settings hold, int tiers = 0, std::string poolCommand = {});
    };

    // Reads the chip table (and a box pick's strip sets) from the definition's text; a text that names none of the
    // chips, or lacks a mode's strip for a reel, throws DefinitionError naming the machine.
    HoldAndSpinRules(Parameters parameters, std::string_view definitionText);

    const Parameters& Machine() const { return parameters_; }
    const HoldAndSpin& HoldFeature() const { return feature_; }
    // The box pick; only for a machine that has one (Parameters::BoxPick).
    const HoldAndSpinBoxPick& BoxPick() const { return *pick_; }
    // The strips of a box pick's free-spin mode, one per reel; none outside its modes.
    const Strips* ModeStrips(std::int32_t mode) const;

    bool SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree, bool freeStrips,
                    Strips& strips) const override;
    void ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const override;
    void ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state, Grid& window, bool inFree,
                             SpinRandom& random) const override;
    void ResolveWindow(const MachineDefinition& definition, Grid& window, bool inFree,
                       SpinRandom& random) const override;
    void ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state, bool inFree) const override;
    bool PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                    SpinOutcome& out) const override;
    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override { return parameters_.Tiers; }
    std::string JackpotCommand() const override { return parameters_.PoolCommand; }
    std::int32_t PoolOfJackpot(const ProtoMessage::JackpotResult& listed) const override {
        return feature_.PoolOfListed(listed.type, parameters_.Tiers);
    }
    bool StartFreeSpins(const MachineDefinition& definition, std::int32_t requested, SeriesState& state,
                        SpinRandom& random) const override;
    std::int32_t AwardedFeatureMode() const override { return parameters_.AwardedMode; }
    std::int32_t OpenFreeSpins(const MachineDefinition& definition, const Grid& window,
                               SeriesState& state) const override;
    void WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const override;
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override;
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    void SimulateChoice(const MachineDefinition& definition, SeriesState& state, SpinRandom& random) const override;
    std::int64_t SimulateFeatureGame(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                     ChipJackpots& pools) const override;

private:
    static PlayParts StepParts(const Parameters& parameters);
    // PlayReSpin and AfterSpin on a state whose extension holds the feature's numbers alone.
    bool PlayHeldReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                        SpinOutcome& out) const;
    void AfterHeldSpin(SeriesState& state, SpinRandom& random, ChipJackpots& pools, SpinOutcome& out) const;
    void LogUnread(std::string_view what) const;
    // The steps with the start wheels' words taken off the state and put back after.
    bool PlayReSpinWithWheels(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                              ChipJackpots& pools, SpinOutcome& out) const;

    Parameters parameters_;
    HoldAndSpin feature_;
    HoldAndSpinWindow window_;
    std::optional<HoldAndSpinBoxPick> pick_;
    std::vector<Strips> modeStrips_;
    std::optional<ChargedReSpins> charged_;
    std::optional<HoldAndSpinBlocks> blocks_;
    std::optional<HoldAndSpinReelMeters> meters_;
    std::optional<HoldAndSpinWheels> wheels_;
};

// The rules of a hold-and-spin machine from its parameters (HoldAndSpin_<Name>::Parameters) and its
// definition's text: the MakeRules of its entry.
template <class Machine>
std::shared_ptr<const MachineRules> MadeHoldAndSpin(std::string_view definitionText) {
    return std::make_shared<HoldAndSpinRules>(Machine::Parameters(), definitionText);
}

}  // namespace slotmaths
