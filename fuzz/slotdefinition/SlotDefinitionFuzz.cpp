// Fuzzes the server's machine definition reader: any text is either refused with DefinitionError or gives a
// machine that plays. A few spins of an accepted machine (paid, free and re-spins as they come) must show only
// its own symbols, pay nothing negative, keep the series counts at zero or more, and write a spin reply with one
// entry per cell and a stop per reel at least.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "tools/gameserver/maths/engine/MachineDefinition.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<slotmaths::SlotMachine> machine;
    try {
        machine.emplace(slotmaths::MachineDefinition::Parse(text));
    } catch (const slotmaths::DefinitionError&) {
        return 0;
    }
    const auto& d = machine->Definition();
    slotmaths::SpinRandom random(size);
    slotmaths::SeriesState state;
    slotmaths::SpinOutcome outcome;
    for (int spin = 0; spin < 8; ++spin) {
        machine->Play(state, slotmaths::SlotMachine::MaxBet, random, outcome);
        if (outcome.Win < 0 || state.FreeLeft < 0 || state.ReSpinLeft < 0) std::abort();
        for (int cell = 0; cell < outcome.Window.CellCount(); ++cell) {
            const auto id = outcome.Window.Cells[static_cast<std::size_t>(cell)];
            if (id != slotmaths::Grid::NoSymbol && !d.SymbolOf(id)) std::abort();
        }
        ProtoMessage::SpinResp reply;
        slotmaths::SpinReply::Write(*machine, outcome, reply);
        // A stop per reel, or more where the machine's rules stop a reel's cells apart: as many as the window has.
        if (reply.element.size() != static_cast<std::size_t>(outcome.Window.CellCount()) ||
            reply.strip_start_indexes.size() != outcome.Window.Stops.size() ||
            reply.strip_start_indexes.size() < d.Reels.size()) {
            std::abort();
        }
    }
    ProtoMessage::JoinRoomResp room;
    slotmaths::SpinReply::WriteRoom(*machine, state, room);
    return 0;
}
