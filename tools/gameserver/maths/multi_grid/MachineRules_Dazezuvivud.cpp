/*
 * Plays a slot machine whose chips run a composed hold-and-spin feature, with gold reels and
 * free-spin multipliers of its own on top. Both share the series' extension: the gold reels sit as
 * one negative number in front of the feature's own numbers. Gold is drawn at the end of one spin,
 * announced in the replies, and taken off again when the next spin's window is shaped. Code here
 * that hands the state to the feature's AfterSpin, PlayReSpin or reply writers must therefore take
 * the gold off first. A separate request, or a simulated choice, settles the type of won free
 * spins, which later picks the multiplier weights.
 */
#include "tools/gameserver/maths/multi_grid/MachineRules_Dazezuvivud.h"

#include <array>
#include <memory>
#include <string>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/ChipJackpotTypes.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Shared = slotdef::Rules_Dazezuvivud;

// The announced gold reels stand in front of the feature's numbers as one negative number, -1 less their bits (the
// feature's own first number is its cell count).
std::vector<std::int32_t> ReelsOf(std::int64_t bits) {
    // The reels come out in ascending order: bits 5 gives reels 0 and 2. Bits at or above
    // Shared::Reels are ignored.
    std::vector<std::int32_t> reels;
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel)
        if ((bits >> reel) & 1) reels.push_back(reel);
    return reels;
}

// No gold gives a null record rather than one with an empty reel list.
std::shared_ptr<ProtoMessage::RudevIntusionResultResp> Announced(std::int64_t bits) {
    if (bits == 0) return nullptr;
    auto announced = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
    announced->first_theme = Shared::IntrusionSymbol;
    announced->first_theme_reels = ReelsOf(bits);
    return announced;
}

// The rules hold whole per mille while the room reply carries fractions: 25 becomes 0.025.
std::vector<double> Fractions(const std::array<std::uint32_t, Shared::Reels>& perMille) {
    std::vector<double> fractions;
    for (const auto chance : perMille) fractions.push_back(static_cast<double>(chance) / 1000.0);
    return fractions;
}

PlayParts StepParts() {
    PlayParts parts;
    parts.RepliesReSpinsLeft = true;
    // The spin that wins the free spins stays out of their total, which counts only what they win
    // themselves.
    parts.TotalOpensWithTrigger = false;
    return parts;
}

}  // namespace

// This is static because the constructor calls it to build hold_, before any member exists.
HoldAndSpinRules::Parameters MachineRules_Dazezuvivud::HoldParameters() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = Shared::ChipFace;
    // Three chips carry a jackpot. The grand has no chip in this list; it is set below as the
    // jackpot of a full grid.
    s.JackpotChips = {{Shared::MiniChip, 0}, {Shared::MinorChip, 1}, {Shared::MajorChip, 2}};
    s.TriggerChips = Shared::TriggerChips;
    s.ReSpins = Shared::ReSpins;
    s.FullGridJackpot = slotdef::ChipJackpotTypes::GrandTier;
    // Only the major and the grand pool get a minimum bet; the designated initializer leaves every
    // other member at its default.
    s.MinBets = {.Major = MajorMinBet, .Grand = GrandMinBet};
    // This belongs with SpinStrips: the chip board turns the free-spin strips, so free spins
    // themselves are moved to the normal ones there. Changing one without the other would put the
    // board or the free spins on the wrong strips.
    s.ReSpinsOnFreeStrips = true;
    // The replies list the grand as type 0 and the mini as 3.
    s.ListedType = slotdef::ChipJackpotTypes::TypeOfTier;
    return HoldAndSpinRules::Parameters::Of(Shared::Code, Shared::Cells, Shared::FirstChip, Shared::LastChip,
                                            std::move(s), slotdef::ChipJackpotTypes::Tiers, Shared::PoolCommand);
}

MachineRules_Dazezuvivud::MachineRules_Dazezuvivud(std::string_view definitionText)
    : MachineRules(StepParts()), hold_(HoldParameters(), definitionText) {}

bool MachineRules_Dazezuvivud::SpinStrips(const MachineDefinition& definition, const SeriesState&, bool inFree, bool,
                                          Strips& strips) const {
    // The free-spin strips are the chip board's: free spins turn the normal ones.
    if (!inFree) return false;
    // The strips are overwritten reel by reel, so nothing from an earlier use of the buffer
    // remains. Outside free spins the buffer is left untouched and the result is false.
    strips.resize(definition.Reels.size());
    for (std::size_t reel = 0; reel < definition.Reels.size(); ++reel) strips[reel] = definition.Reels[reel].Strip;
    return true;
}

// What the strips show is resolved by the feature alone, in both overloads; the gold reels are
// applied separately in ShapeWindow.
void MachineRules_Dazezuvivud::ResolveWindow(const MachineDefinition& definition, Grid& window,
                                             SpinRandom& random) const {
    hold_.ResolveWindow(definition, window, random);
}

void MachineRules_Dazezuvivud::ResolveWindow(const MachineDefinition& definition, Grid& window, bool inFree,
                                             SpinRandom& random) const {
    hold_.ResolveWindow(definition, window, inFree, random);
}

// The sign tells a gold mark from the feature's own first number, a cell count, which is not
// negative. Reels 0 and 2 are bits 5, stored as -6, and read back as 6 - 1 = 5.
std::int64_t MachineRules_Dazezuvivud::TakeGold(SeriesState& state) {
    auto& numbers = state.Extension;
    // An empty extension or a front number of 0 or more means that no gold is kept, and the state
    // stays as it is.
    if (numbers.empty() || numbers.front() >= 0) return 0;
    const std::int64_t bits = -numbers.front() - 1;
    // With the mark erased the feature's numbers start at the front again, where hold_ looks for
    // them.
    numbers.erase(numbers.begin());
    return bits;
}

// An empty set stores nothing, so a missing mark and no gold are the same. The mark is inserted
// without looking for an older one, so TakeGold has to run first or two marks would stand in
// front.
void MachineRules_Dazezuvivud::PutGold(SeriesState& state, std::int64_t reels) {
    if (reels != 0) state.Extension.insert(state.Extension.begin(), -1 - reels);
}

// Each reel is drawn on its own, so any number of reels may turn gold. Below(1000) gives 0 to 999:
// a chance of 25 wins on 0 to 24, a chance of 0 never wins and 1000 always does.
std::int64_t MachineRules_Dazezuvivud::DrawGold(bool inFree, SpinRandom& random) {
    const auto& chances = inFree ? Shared::FreeGoldPerMille : Shared::GoldPerMille;
    std::int64_t bits = 0;
    for (std::size_t reel = 0; reel < chances.size(); ++reel)
        if (random.Below(1000) < chances[reel]) bits |= std::int64_t{1} << reel;
    return bits;
}

// Taking the gold here uses it up: the reels announced by the spin before act on this window and
// no later one.
void MachineRules_Dazezuvivud::ShapeWindow(const MachineDefinition&, Grid& window, SeriesState& state, bool) const {
    const std::int64_t gold = TakeGold(state);
    for (const std::int32_t reel : ReelsOf(gold)) {
        // The bits may name any of Shared::Reels, so a narrower window skips the reels it does not
        // have.
        if (reel >= window.Reels) continue;
        for (int row = 0; row < window.Rows; ++row) {
            auto& cell = window.At(reel, row);
            if (cell != Grid::NoSymbol) cell = Shared::Intruded(cell);
        }
    }
}

bool MachineRules_Dazezuvivud::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                          ChipJackpots& pools, SpinOutcome& out) const {
    // A re-spin drops the gold reels announced before it.
    TakeGold(state);
    // The feature gets the state with its own numbers in front, and its result is passed on
    // unchanged.
    return hold_.PlayReSpin(machine, state, random, pools, out);
}

std::vector<std::int32_t> MachineRules_Dazezuvivud::DrawMultipliers(const Grid& window, std::int32_t type,
                                                                    SpinRandom& random) {
    // The weight rows are ordered by type from 1, so type 2 reads row 1. A chosen type below 1
    // falls back to the first row instead of indexing before the table.
    const std::int32_t chosen = Shared::ChosenType(type);
    const auto& weights = Shared::MultiplierWeights[static_cast<std::size_t>(chosen >= 1 ? chosen - 1 : 0)];
    std::uint32_t sum = 0;
    for (const auto w : weights) sum += w;
    std::vector<std::int32_t> multipliers(static_cast<std::size_t>(window.Reels), 0);
    bool any = false;
    for (int reel = 0; reel < window.Reels; ++reel) {
        bool wild = false;
        for (int row = 0; row < window.Rows; ++row) wild = wild || window.At(reel, row) == Shared::Wild;
        // Only reels that show a wild use a random number; the others keep their 0.
        if (!wild) continue;
        any = true;
        // The draw walks down the weights. With weights 5, 3, 2 a draw of 6 passes the first,
        // leaves 1, and stops at the second. The bound on the index keeps the walk inside the
        // table.
        std::uint32_t draw = random.Below(sum);
        std::size_t at = 0;
        while (at + 1 < weights.size() && draw >= weights[at]) draw -= weights[at++];
        multipliers[static_cast<std::size_t>(reel)] = Shared::Multipliers[at];
    }
    // A window without wilds gives an empty list, not a row of zeros, so AfterSpin writes no marks
    // for it.
    if (!any) multipliers.clear();
    return multipliers;
}

// The multipliers come before the feature's AfterSpin, so anything that call may add to the win is
// not multiplied. The gold comes last, because it depends on whether the feature has opened
// re-spins and must stand in front of the numbers the feature leaves.
void MachineRules_Dazezuvivud::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                         ChipJackpots& pools, SpinOutcome& out) const {
    if (out.Played == SpinOutcome::Kind::Free) {
        const auto multipliers = DrawMultipliers(out.Window, state.FeatureMode, random);
        for (std::size_t reel = 0; reel < multipliers.size(); ++reel) {
            ProtoMessage::WildMultiplier mark;
            mark.index = static_cast<std::int32_t>(reel);
            mark.multiplier = multipliers[reel];
            out.CellMarks.push_back(mark);
        }
        // Every way pays times the product; the scatter win stays as it is.
        const std::int64_t product = Shared::Product(multipliers);
        // With a win of 500, of which 200 is scatter, and a product of 6, the ways are 300. Adding
        // 5 times 300 makes 2000, which is 200 plus 6 times 300.
        const std::int64_t ways = out.Win - out.ScatterWin;
        if (product > 1 && ways > 0) out.Win += (product - 1) * ways;
    }
    // Any mark still in front goes before the feature reads the extension, and before PutGold can
    // set a new one.
    TakeGold(state);
    hold_.AfterSpin(definition, state, random, pools, out);
    // A spin that opens re-spins turns no reel gold: the board plays next.
    if (state.ReSpinLeft == 0) PutGold(state, DrawGold(out.Played == SpinOutcome::Kind::Free, random));
}

void MachineRules_Dazezuvivud::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    // TakeGold changes the state it reads, so it works on a copy: the stored series keeps its gold
    // for the next spin while the feature still sees its own numbers first.
    SeriesState feature = after;
    const std::int64_t gold = TakeGold(feature);
    hold_.WriteSpinState(feature, reply);
    reply.gold_positions = ReelsOf(gold);
    reply.rudev_intrusion_result = Announced(gold);
}

void MachineRules_Dazezuvivud::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    // A copy again, for the same reason: entering the room must not use up the announced reels.
    SeriesState feature = state;
    const std::int64_t gold = TakeGold(feature);
    hold_.WriteRoom(feature, reply);
    reply.rudev_intrusion_result = Announced(gold);
    auto chances = std::make_shared<ProtoMessage::DozivuvTurnGoldInfo>();
    chances->turn_gold_list = Fractions(Shared::GoldPerMille);
    chances->fs_turn_gold_list = Fractions(Shared::FreeGoldPerMille);
    reply.dozivuv_turn_gold_info = chances;
}

std::vector<std::string> MachineRules_Dazezuvivud::FeatureCommands() const { return {Shared::FeatureCommand}; }

// Both tests come before the first write, so a refused choice leaves the series untouched. A type
// is valid when the rules give it more than zero free spins. The count is set, not added, so it
// replaces the award that was waiting.
bool MachineRules_Dazezuvivud::Choose(std::int32_t type, SeriesState& state) {
    if (!AwaitsType(state) || Shared::FreeSpinsOf(type) <= 0) return false;
    state.FeatureMode = type;
    state.FreeLeft = Shared::FreeSpinsOf(type);
    return true;
}

MachineRules::FeatureAnswer MachineRules_Dazezuvivud::Feature(const FeatureCall& call, const MachineDefinition&,
                                                              SeriesState& state) const {
    // A command of another machine throws, whereas a bad choice under the right command gets an
    // ordinary answer.
    if (call.Command != Shared::FeatureCommand) throw FeatureRefused("not a feature of this machine: " + call.Command);
    const auto request = ProtoLoader::DeserializeObject<ProtoMessage::DozivuvFeatureReq>(call.Request);
    FeatureAnswer answer;
    // A choice refused is answered "error", so that the player chooses again.
    if (!AwaitsType(state)) {
        // The waiting test is made here as well as in Choose so that the warning can tell the two
        // refusals apart.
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
    // Below(Types) starts at 0 and the types at 1, hence the added one. Every type is equally
    // likely, and the choice passes through the same checks as a player's.
    Choose(1 + static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(Shared::Types))), state);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Dazezuvivud() {
    // The code is the same constant HoldParameters gives the feature, so the entry and the feature
    // name one machine.
    return {.Code = slotdef::Rules_Dazezuvivud::Code,
            .Rules = Made<MachineRules_Dazezuvivud>,
            // Its top bet steps, where the grand tier and its full board open, spread by about ten bets a spin.
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_Dazezuvivud::JackpotPools,
                                     PoolReplies::Plain<ProtoMessage::DozivuvJackpot>),
            .Pays = MachineEntry::ListedPays::BaseSpins};
}
}  // namespace slotmaths
