#include "tools/gameserver/maths/MachineRules_Zoredi.h"

#include "platform/engine/core/Log.h"
#include "tools/gameserver/maths/PoolRecord.h"

namespace slotmaths {

namespace {

slotdef::ChipTable ChipsOf(std::string_view text) {
    if (text.empty()) throw DefinitionError("machine 33 reads its chip table from its definition's text");
    auto chips = slotdef::ChipTable::Read(text, MachineRules_Zoredi::FirstChip, MachineRules_Zoredi::LastChip);
    if (chips.Chips().empty()) throw DefinitionError("machine 33: the definition names no chips 16 to 28");
    return chips;
}

}  // namespace

HoldAndSpin::Settings MachineRules_Zoredi::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = 12;
    s.JackpotChips = {{26, 0}, {27, 1}, {28, 2}};
    s.TriggerChips = 6;
    s.ReSpins = 3;
    s.FullGridJackpot = 3;
    return s;
}

MachineRules_Zoredi::MachineRules_Zoredi(std::string_view definitionText)
    : feature_(Settings(), ChipsOf(definitionText)) {}

void MachineRules_Zoredi::ResolveWindow(const MachineDefinition&, Grid& window, SpinRandom& random) const {
    feature_.DrawChips(window, random);
}

bool MachineRules_Zoredi::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                     ChipJackpots& pools, SpinOutcome& out) const {
    const auto step = feature_.ReSpin(machine, state, random, pools);
    if (!step) {
        engine::Debug::LogError("Machine 33: the stored re-spins hold no chips that read; they play as plain re-spins");
        return false;
    }
    // A re-spin pays its collection alone.
    out.Pays = Evaluation{};
    out.ScatterWin = 0;
    out.Win = 0;
    HoldAndSpin::Apply(*step, state, out);
    return true;
}

void MachineRules_Zoredi::AfterSpin(const MachineDefinition&, SeriesState& state, ChipJackpots& pools,
                                    SpinOutcome& out) const {
    if (const auto step = feature_.Open(out.Window, out.Bet, state, pools)) HoldAndSpin::Apply(*step, state, out);
}

void MachineRules_Zoredi::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    // The pools as the jackpots pay them at each of the room's bets (ChipJackpots::AtBet), so that the pools shown
    // are what a jackpot won now pays; every bet plays for every pool, so no tier has a minimum bet.
    reply.zoredi_jackpot_info.push_back(PoolRecord(reply));
    if (state.ReSpinLeft <= 0) return;
    if (const auto held = feature_.Held(state, Cells)) reply.sticky_list = *held;
}

}  // namespace slotmaths
