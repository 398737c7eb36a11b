#include "tools/gameserver/maths/wilds/MachineRules_Ridaduv.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

using slotdef::Rules_Ridaduv;

namespace {

bool Full(const MachineRules_Ridaduv::Held& held) {
    return std::all_of(held.begin(), held.end(), [](std::int32_t id) { return id != 0; });
}

// The held cells, then the win of the spin that opened the series.
void Store(const MachineRules_Ridaduv::Held& held, std::int64_t openingWin, SeriesState& state) {
    state.Extension.assign(held.begin(), held.end());
    state.Extension.push_back(openingWin);
}

}  // namespace

std::optional<std::int32_t> MachineRules_Ridaduv::HoldsAs(const MachineDefinition& definition, std::int32_t id) {
    if (id == Rules_Ridaduv::HeldSymbol) return id;
    if (id < 0) return std::nullopt;
    const auto type = definition.TypeOf(id);
    if (type == Wild || type == WildScatter) return Rules_Ridaduv::WildSymbol;
    return std::nullopt;
}

std::optional<MachineRules_Ridaduv::Held> MachineRules_Ridaduv::HeldCells(const SeriesState& state) {
    const auto& e = state.Extension;
    // A series stored before its opening win was kept has the cells alone.
    if (e.size() != static_cast<std::size_t>(Rules_Ridaduv::Cells) &&
        e.size() != static_cast<std::size_t>(Rules_Ridaduv::Cells) + 1)
        return std::nullopt;
    Held held{};
    for (std::size_t cell = 0; cell < held.size(); ++cell) {
        if (e[cell] == 0) continue;
        const auto id = Rules_Ridaduv::HeldOf(e[cell]);
        if (!id) return std::nullopt;
        held[cell] = *id;
    }
    return held;
}

std::int64_t MachineRules_Ridaduv::OpeningWin(const SeriesState& state) {
    const auto at = static_cast<std::size_t>(Rules_Ridaduv::Cells);
    return HeldCells(state) && state.Extension.size() > at ? std::max<std::int64_t>(0, state.Extension[at]) : 0;
}

void MachineRules_Ridaduv::AfterSpin(const MachineDefinition& definition, SeriesState& state, ChipJackpots&,
                                     SpinOutcome& out) const {
    // Re-spins open from base spins only; a window of another size is not this machine's.
    if (state.FreeLeft > 0 || out.Window.CellCount() != Rules_Ridaduv::Cells) return;
    Held held{};
    int count = 0;
    for (std::size_t cell = 0; cell < held.size(); ++cell) {
        if (const auto as = HoldsAs(definition, out.Window.Cells[cell])) {
            held[cell] = *as;
            ++count;
        }
    }
    if (count < Rules_Ridaduv::TriggerCells) return;
    // The reply names the re-spins won; a full grid has none left to play.
    out.ReSpinsLeft = Rules_Ridaduv::ReSpins;
    state.ReSpinLeft = Full(held) ? 0 : Rules_Ridaduv::ReSpins;
    state.ReSpinDone = 0;
    state.ReSpinWon = 0;
    if (state.ReSpinLeft > 0) Store(held, out.Win, state);
}

bool MachineRules_Ridaduv::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                      ChipJackpots&, SpinOutcome& out) const {
    auto held = HeldCells(state);
    if (!held) {
        engine::Debug::LogError("Machine " + std::to_string(slotdef::Rules_Ridaduv::Code) +
                                ": the stored re-spins hold no cells that read; they play as plain re-spins");
        return false;
    }
    const std::int64_t openingWin = OpeningWin(state);
    const MachineDefinition& definition = machine.Definition();
    machine.Draw(false, random, out.Window);
    if (out.Window.CellCount() != Rules_Ridaduv::Cells) return false;
    for (std::size_t cell = 0; cell < held->size(); ++cell) {
        if ((*held)[cell] != 0) out.Window.Cells[cell] = (*held)[cell];
    }
    machine.Evaluator().Evaluate(out.Window, false, out.Pays);
    out.ScatterWin = out.Pays.ScatterPay * out.Bet;
    out.Win = out.Pays.Total * out.Multiplier + out.ScatterWin;
    out.RowsShown = 0;
    for (std::size_t cell = 0; cell < held->size(); ++cell) {
        if ((*held)[cell] == 0) {
            if (const auto as = HoldsAs(definition, out.Window.Cells[cell])) (*held)[cell] = *as;
        }
    }
    --state.ReSpinLeft;
    ++state.ReSpinDone;
    state.ReSpinWon += out.Win;
    if (Full(*held)) state.ReSpinLeft = 0;
    if (state.ReSpinLeft > 0) {
        Store(*held, openingWin, state);
    } else {
        state.Extension.clear();
    }
    // Free spins waiting for the series' end (won with the opening spin or a re-spin) open their total with the
    // series' coins: the opening spin's win and every re-spin's, as the player has seen them counted.
    const bool waiting = state.FreeLeft > 0;
    if (out.Pays.FreeSpins > 0) {
        // Scatters in a re-spin win free spins that wait for the re-spins' end.
        if (!waiting) {
            state.FreeDone = 0;
            state.FreeWon = openingWin + state.ReSpinWon;
            state.FeatureMode = SlotMachine::FreeSpinMode;
            state.Sticky.clear();
        }
        state.FreeLeft += out.Pays.FreeSpins;
        out.FeatureMode = state.FeatureMode;
    }
    if (waiting && state.FreeDone == 0) state.FreeWon += out.Win;
    return true;
}

void MachineRules_Ridaduv::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    if (state.ReSpinLeft <= 0) return;
    if (const auto held = HeldCells(state)) reply.sticky_list.assign(held->begin(), held->end());
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Ridaduv() {
    return {.Code = slotdef::Rules_Ridaduv::Code,
            .Rules = Made<MachineRules_Ridaduv>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths
