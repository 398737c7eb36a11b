/*
 * Runs a hold-and-spin game whose free spins are decided by a box pick. The chip work goes to
 * feature_ (drawing chips into the window, re-spins, the step after a spin, the held chips in the
 * room reply) and the pick to pick_, while progress lives in SeriesState and not in the rules
 * object. StartFreeSpins, Feature and SimulateChoice are three ways into the same Open call, and
 * the feature mode in the state then selects the strips in SpinStrips.
 */
#include "tools/gameserver/maths/MachineRules_Zoredi.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "tools/gameserver/maths/FreeSpinSets.h"

namespace slotmaths {

HoldAndSpinBoxPick::Settings MachineRules_Zoredi::PickSettings() {
    HoldAndSpinBoxPick::Settings s;
    s.ReSpinWeight = 8;
    s.FreeSpins = {{6, 2, 22}, {8, 3, 18}, {10, 2, 14}, {12, 4, 9}, {15, 3, 7}};
    return s;
}

HoldAndSpin::Settings MachineRules_Zoredi::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = 12;
    // Each pair is a chip id and its pool tier, counted from 0 for the mini; tier 3, the grand,
    // belongs to the full grid.
    s.JackpotChips = {{26, 0}, {27, 1}, {28, 2}};
    s.TriggerChips = 6;
    s.ReSpins = 3;
    s.FullGridJackpot = 3;
    return s;
}

MachineRules_Zoredi::MachineRules_Zoredi(std::string_view definitionText)
    : feature_(Settings(), HoldAndSpin::ReadChips(definitionText, FirstChip, LastChip, HoldAndSpin::Weights::First, 33)), pick_(PickSettings()), modeStrips_(FreeSpinSets::Read(definitionText, FirstMode, LastMode, 33)) {}

const MachineRules::Strips* MachineRules_Zoredi::ModeStrips(std::int32_t mode) const {
    // Mode 0, which a newly won series carries, has no strips of its own; mode 3 gives index 1.
    if (mode < FirstMode || mode > LastMode) return nullptr;
    return &modeStrips_[static_cast<std::size_t>(mode - FirstMode)];
}

bool MachineRules_Zoredi::SpinStrips(const MachineDefinition&, const SeriesState& state, bool inFree, bool,
                                     Strips& strips) const {
    const Strips* mode = inFree ? ModeStrips(state.FeatureMode) : nullptr;
    // False leaves `strips` untouched, for a base spin as for a mode without a set.
    if (mode == nullptr) return false;
    strips = *mode;
    return true;
}

bool MachineRules_Zoredi::StartFreeSpins(const MachineDefinition&, std::int32_t, SeriesState& state,
                                         SpinRandom& random) const {
    // The box was not opened before the spin: the server opens it, as it would have for the pick.
    return pick_.Open(state, random, feature_, Cells).has_value();
}

MachineRules::FeatureAnswer MachineRules_Zoredi::Feature(const FeatureCall& call, const MachineDefinition&,
                                                         SeriesState& state) const {
    auto answer = pick_.Open(state, call.Random, feature_, Cells);
    // Open gives nothing when no pick waits, so a command sent without one is refused rather than
    // answered.
    if (!answer) throw FeatureRefused("no box pick waits");
    FeatureAnswer out;
    out.Reply = std::make_shared<ProtoMessage::ZorediMiniGameResp>(*answer);
    return out;
}

void MachineRules_Zoredi::SimulateChoice(const MachineDefinition&, SeriesState& state, SpinRandom& random) const {
    // The result is dropped on purpose: the simulation needs only the change to the state.
    pick_.Open(state, random, feature_, Cells);
}

void MachineRules_Zoredi::ResolveWindow(const MachineDefinition&, Grid& window, SpinRandom& random) const {
    feature_.DrawChips(window, random);
}

bool MachineRules_Zoredi::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                     ChipJackpots& pools, SpinOutcome& out) const {
    if (feature_.PlayReSpin(machine, state, random, pools, out)) return true;
    // False hands the re-spin back to the caller; the log line marks stored chips that could not
    // be read.
    engine::Debug::LogError("Machine 33: the stored re-spins hold no chips that read; they play as plain re-spins");
    return false;
}

void MachineRules_Zoredi::AfterSpin(const MachineDefinition&, SeriesState& state, ChipJackpots& pools,
                                    SpinOutcome& out) const {
    feature_.AfterSpin(state, pools, out);
}

void MachineRules_Zoredi::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    feature_.WriteRoom(state, Cells, reply);
    // The modes' strip sets follow the normal strips (the definition has no free-spin strips of its own).
    FreeSpinSets::WriteRoom(modeStrips_, reply);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Zoredi() {
    // The code, the pool command and the count 4 repeat values of the rules class (33 in its
    // constructor, JackpotCommand() and Tiers), so they must change together.
    return {.Code = 33,
            .Rules = Made<MachineRules_Zoredi>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = {"zorediJackpot", 4, PoolReplies::Plain<ProtoMessage::ZorediJackpot>}};
}
}  // namespace slotmaths
