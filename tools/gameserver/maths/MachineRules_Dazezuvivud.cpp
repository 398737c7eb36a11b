/*
 * Joins a hold-and-spin feature to free spins whose type the player chooses. Window drawing,
 * re-spins and the room reply go to hold_, while this class adds the choice and the wild
 * multipliers. Choose stores the type in FeatureMode together with its number of spins, and
 * AfterSpin later uses that type to pick the multiplier weights. Each free spin's ways win is
 * multiplied before the hold feature sees the outcome.
 */
#include "tools/gameserver/maths/MachineRules_Dazezuvivud.h"

#include <memory>
#include <string>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/ChipJackpotTypes.h"
#include "tools/gameserver/maths/SlotMachine.h"

namespace slotmaths {

namespace {

using Shared = slotdef::Rules_Dazezuvivud;

PlayParts StepParts() {
    PlayParts parts;
    parts.RepliesReSpinsLeft = true;
    parts.TotalOpensWithTrigger = false;
    return parts;
}

}  // namespace

// Uses constants alone, so it can run in the constructor's initializer list before hold_ exists.
HoldAndSpinRules::Parameters MachineRules_Dazezuvivud::HoldParameters() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = Shared::ChipFace;
    // Chips cover the three lower tiers. The grand has no chip here and is set as the jackpot of a
    // full grid.
    s.JackpotChips = {{Shared::MiniChip, 0}, {Shared::MinorChip, 1}, {Shared::MajorChip, 2}};
    s.TriggerChips = Shared::TriggerChips;
    s.ReSpins = Shared::ReSpins;
    s.FullGridJackpot = slotdef::ChipJackpotTypes::GrandTier;
    s.MinBets = {.Major = MajorMinBet, .Grand = GrandMinBet};
    // Belongs with SpinStrips, which keeps free spins off these strips; changing one without the
    // other would mix up the two sets.
    s.ReSpinsOnFreeStrips = true;
    // The replies list the grand as type 0 and the mini as 3.
    s.ListedType = slotdef::ChipJackpotTypes::TypeOfTier;
    return HoldAndSpinRules::Parameters::Of(Shared::Code, Shared::Cells, Shared::FirstChip, Shared::LastChip,
                                            std::move(s), slotdef::ChipJackpotTypes::Tiers, Shared::PoolCommand);
}

MachineRules_Dazezuvivud::MachineRules_Dazezuvivud(std::string_view definitionText)
    : MachineRules(StepParts()), hold_(HoldParameters(), definitionText) {}

// False leaves the strips untouched and the choice with the caller; true means that they have been
// filled here, one normal strip per reel.
bool MachineRules_Dazezuvivud::SpinStrips(const MachineDefinition& definition, const SeriesState&, bool inFree, bool,
                                          Strips& strips) const {
    // The free-spin strips are the chip board's: free spins turn the normal ones.
    if (!inFree) return false;
    strips.resize(definition.Reels.size());
    for (std::size_t reel = 0; reel < definition.Reels.size(); ++reel) strips[reel] = definition.Reels[reel].Strip;
    return true;
}

void MachineRules_Dazezuvivud::ResolveWindow(const MachineDefinition& definition, Grid& window,
                                             SpinRandom& random) const {
    hold_.ResolveWindow(definition, window, random);
}

void MachineRules_Dazezuvivud::ResolveWindow(const MachineDefinition& definition, Grid& window, bool inFree,
                                             SpinRandom& random) const {
    hold_.ResolveWindow(definition, window, inFree, random);
}

bool MachineRules_Dazezuvivud::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                          ChipJackpots& pools, SpinOutcome& out) const {
    return hold_.PlayReSpin(machine, state, random, pools, out);
}

// Gives one number per reel, 0 where no wild shows, and draws once per reel however many wilds it
// holds. A window without wilds gives an empty list and uses no random number.
std::vector<std::int32_t> MachineRules_Dazezuvivud::DrawMultipliers(const Grid& window, std::int32_t type,
                                                                    SpinRandom& random) {
    const std::int32_t chosen = Shared::ChosenType(type);
    // Row 0 holds the weights of type 1; a chosen type below 1 uses that row too.
    const auto& weights = Shared::MultiplierWeights[static_cast<std::size_t>(chosen >= 1 ? chosen - 1 : 0)];
    std::uint32_t sum = 0;
    for (const auto w : weights) sum += w;
    std::vector<std::int32_t> multipliers(static_cast<std::size_t>(window.Reels), 0);
    bool any = false;
    for (int reel = 0; reel < window.Reels; ++reel) {
        bool wild = false;
        for (int row = 0; row < window.Rows; ++row) wild = wild || window.At(reel, row) == Shared::Wild;
        if (!wild) continue;
        any = true;
        std::uint32_t draw = random.Below(sum);
        // Each weight passed is taken off the draw. With weights 50, 30 and 20, a draw of 70
        // leaves 20 at the second, which is below 30, so the second multiplier applies. The bound
        // on the index keeps it on the last entry at most.
        std::size_t at = 0;
        while (at + 1 < weights.size() && draw >= weights[at]) draw -= weights[at++];
        multipliers[static_cast<std::size_t>(reel)] = Shared::Multipliers[at];
    }
    // An empty list, unlike a list of zeros, makes AfterSpin write no marks.
    if (!any) multipliers.clear();
    return multipliers;
}

void MachineRules_Dazezuvivud::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                         ChipJackpots& pools, SpinOutcome& out) const {
    if (out.Played == SpinOutcome::Kind::Free) {
        const auto multipliers = DrawMultipliers(out.Window, state.FeatureMode, random);
        for (std::size_t reel = 0; reel < multipliers.size(); ++reel) {
            ProtoMessage::WildMultiplier mark;
            // The index is the reel's number, not a cell's, and reels without a wild are listed
            // with 0.
            mark.index = static_cast<std::int32_t>(reel);
            mark.multiplier = multipliers[reel];
            out.CellMarks.push_back(mark);
        }
        // Every way pays times the product; the scatter win stays as it is.
        const std::int64_t product = Shared::Product(multipliers);
        // With a win of 500, of which 100 from scatters, and a product of 6, the ways are 400 and
        // 5 x 400 is added: 2500, which is 6 x 400 plus the 100.
        const std::int64_t ways = out.Win - out.ScatterWin;
        if (product > 1 && ways > 0) out.Win += (product - 1) * ways;
    }
    // Runs after the multiplication, so coins that the feature adds to the win are not multiplied.
    hold_.AfterSpin(definition, state, random, pools, out);
}

void MachineRules_Dazezuvivud::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    hold_.WriteSpinState(after, reply);
}

void MachineRules_Dazezuvivud::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    hold_.WriteRoom(state, reply);
}

std::vector<std::string> MachineRules_Dazezuvivud::FeatureCommands() const { return {Shared::FeatureCommand}; }

// Checks first and writes afterwards, so a refused choice changes nothing. An accepted one
// replaces the spins left with the number that belongs to the type.
bool MachineRules_Dazezuvivud::Choose(std::int32_t type, SeriesState& state) {
    if (!AwaitsType(state) || Shared::FreeSpinsOf(type) <= 0) return false;
    state.FeatureMode = type;
    state.FreeLeft = Shared::FreeSpinsOf(type);
    return true;
}

MachineRules::FeatureAnswer MachineRules_Dazezuvivud::Feature(const FeatureCall& call, const MachineDefinition&,
                                                              SeriesState& state) const {
    // A foreign command throws, whereas a choice that cannot be taken gets a normal answer with a
    // warning. The waiting test is made here as well as in Choose, so that the two causes get
    // different warnings.
    if (call.Command != Shared::FeatureCommand) throw FeatureRefused("not a feature of this machine: " + call.Command);
    const auto request = ProtoLoader::DeserializeObject<ProtoMessage::DozivuvFeatureReq>(call.Request);
    FeatureAnswer answer;
    // A choice refused is answered "error", so that the player chooses again.
    if (!AwaitsType(state)) {
        answer.Text = "error";
        answer.Warning = "no free spins wait for their type";
    } else if (!Choose(request->feature_mode, state)) {
        answer.Text = "error";
        answer.Warning = "free-spin type " + std::to_string(request->feature_mode) + " is not one of 1 to 3";
    } else {
        answer.Text = "ok";
    }
    return answer;
}

void MachineRules_Dazezuvivud::SimulateChoice(const MachineDefinition&, SeriesState& state, SpinRandom& random) const {
    if (!AwaitsType(state)) return;
    // The draw starts at 0, so 1 is added: with three types, 0 to 2 become 1 to 3.
    Choose(1 + static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(Shared::Types))), state);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {
// Four pools are registered although three have chips, because the grand is paid for a full grid.
MachineEntry MachineEntry_Dazezuvivud() {
    return {.Code = slotdef::Rules_Dazezuvivud::Code,
            .Rules = Made<MachineRules_Dazezuvivud>,
            .Band = {.Spins = RtpBand::Spread},
            .Pools = {slotdef::Rules_Dazezuvivud::PoolCommand, 4, PoolReplies::Plain<ProtoMessage::DozivuvJackpot>},
            .RoomAnswers = {RoomAnswer::Ok(slotdef::Rules_Dazezuvivud::FeatureCommand)},
            .Pays = MachineEntry::ListedPays::BaseSpins};
}
}  // namespace slotmaths
