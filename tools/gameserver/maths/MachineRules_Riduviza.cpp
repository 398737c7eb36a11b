#include "tools/gameserver/maths/MachineRules_Riduviza.h"

#include "platform/engine/core/Log.h"

namespace slotmaths {

namespace {

constexpr int kCode = 68;

}  // namespace

HoldAndSpin::Settings MachineRules_Riduviza::Settings() {
    HoldAndSpin::Settings s;
    s.ChipSymbol = GiftChip;
    s.TriggerChips = 6;
    s.ReSpins = 3;
    s.FullGridLevels = {2, 3, 5};
    return s;
}

MachineRules_Riduviza::MachineRules_Riduviza(std::string_view definitionText)
    : feature_(Settings(),
               HoldAndSpin::ReadChips(definitionText, FirstChip, LastChip, HoldAndSpin::Weights::First, kCode)) {}

void MachineRules_Riduviza::ResolveWindow(const MachineDefinition&, Grid& window, SpinRandom& random) const {
    feature_.DrawChips(window, random);
}

bool MachineRules_Riduviza::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                       ChipJackpots& pools, SpinOutcome& out) const {
    if (!feature_.PlayReSpin(machine, state, random, pools, out)) {
        engine::Debug::LogError("Machine 68: the stored re-spins hold no chips that read; they play as plain re-spins");
        return false;
    }
    out.ShownMode = state.ReSpinLeft > 0 ? feature_.Level(state, Cells) : 0;
    return true;
}

void MachineRules_Riduviza::AfterSpin(const MachineDefinition&, SeriesState& state, ChipJackpots& pools,
                                      SpinOutcome& out) const {
    feature_.AfterSpin(state, pools, out);
}

void MachineRules_Riduviza::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    if (state.ReSpinLeft <= 0) return;
    if (const auto held = feature_.Held(state, Cells)) reply.sticky_list = *held;
    reply.feature_mode = feature_.Level(state, Cells);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Riduviza() {
    return {.Code = 68, .Rules = Made<MachineRules_Riduviza>, .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths
