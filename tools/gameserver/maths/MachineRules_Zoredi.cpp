#include "tools/gameserver/maths/MachineRules_Zoredi.h"

#include "platform/engine/core/Log.h"

namespace slotmaths {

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
    : feature_(Settings(), HoldAndSpin::ReadChips(definitionText, FirstChip, LastChip, HoldAndSpin::Weights::First, 33)) {}

void MachineRules_Zoredi::ResolveWindow(const MachineDefinition&, Grid& window, SpinRandom& random) const {
    feature_.DrawChips(window, random);
}

bool MachineRules_Zoredi::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                     ChipJackpots& pools, SpinOutcome& out) const {
    if (feature_.PlayReSpin(machine, state, random, pools, out)) return true;
    engine::Debug::LogError("Machine 33: the stored re-spins hold no chips that read; they play as plain re-spins");
    return false;
}

void MachineRules_Zoredi::AfterSpin(const MachineDefinition&, SeriesState& state, ChipJackpots& pools,
                                    SpinOutcome& out) const {
    feature_.AfterSpin(state, pools, out);
}

void MachineRules_Zoredi::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    feature_.WriteRoom(state, Cells, reply);
}

}  // namespace slotmaths
