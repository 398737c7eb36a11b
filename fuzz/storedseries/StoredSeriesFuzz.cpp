// Fuzzes the stored series and the machines' readers of its extension. A text either reads or is refused; one that
// reads writes back to a text that reads as the same state. A state that reads plays two spins of the machine the
// first byte picks (its own rules read the extension, the counts and the coins) and writes its room reply: the
// sanitizers stop on any overflow or bad read, and a spin must leave its counts at zero or more and pay nothing
// negative.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinReply.h"
#include "tools/gameserver/maths/features/StoredSeries.h"

namespace {

const std::vector<std::shared_ptr<const slotmaths::SlotMachine>>& Machines() {
    static const auto loaded =
        slotmaths::MachineFiles::Load(std::filesystem::path(LUMORA_SOURCE_DIR) / "assets" / "SlotMachines");
    if (loaded.Machines.empty()) std::abort();
    return loaded.Machines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& machines = Machines();
    const auto& machine = *machines[data[0] % machines.size()];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto state = slotmaths::StoredSeries::Read(text);
    if (!state) return 0;
    const auto again = slotmaths::StoredSeries::Read(slotmaths::StoredSeries::Write(*state));
    if (!again || !(*again == *state)) std::abort();

    ProtoMessage::JoinRoomResp room;
    slotmaths::SpinReply::WriteRoom(machine, *state, room);
    const std::int64_t bet = state->Bet > 0 && state->Bet <= slotmaths::SlotMachine::MaxBet ? state->Bet : 100;
    slotmaths::SpinRandom random(size);
    slotmaths::SpinOutcome outcome;
    for (int spin = 0; spin < 2; ++spin) {
        try {
            machine.Play(*state, bet, random, outcome);
        } catch (const std::exception&) {
            // Rules may refuse a state they cannot play; refused is fine, overflowed is not.
            return 0;
        }
        if (outcome.Win < 0 || state->FreeLeft < 0 || state->ReSpinLeft < 0) std::abort();
        ProtoMessage::SpinResp reply;
        slotmaths::SpinReply::Write(machine, outcome, reply);
    }
    slotmaths::SpinReply::WriteRoom(machine, *state, room);
    return 0;
}
