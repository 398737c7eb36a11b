/*
 * Runs free spins on a window whose height depends on two counters kept in the series' extension.
 * A winning base spin sets the counters and each free spin lowers them in AfterSpin, so a change
 * shows from the next spin on. StageOf turns them into a stage, from which RowsShown takes the
 * height and SpinStrips decides whether to use the third strip set. Both must follow the same
 * stage, or the window and its strips would not match.
 */
#include "tools/gameserver/maths/freespin/MachineRules_Aztec.h"

#include <algorithm>

#include "slotdef/freespin/Rules_Aztec.h"
#include "tools/gameserver/maths/features/FreeSpinSets.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

using slotdef::Rules_Aztec;

MachineRules_Aztec::MachineRules_Aztec(std::string_view definitionText)
    : extraStrips_(FreeSpinSets::ReadExtra(definitionText, slotdef::Rules_Aztec::Code, "its five-row free spins")) {}

std::int32_t MachineRules_Aztec::StageOf(const SeriesState& state) {
    // Anything but exactly two numbers counts as no counters and gives stage 0.
    if (state.Extension.size() != 2) return 0;
    return Rules_Aztec::Stage(static_cast<std::int32_t>(state.Extension[0]),
                              static_cast<std::int32_t>(state.Extension[1]));
}

int MachineRules_Aztec::RowsShown(const SeriesState& state, bool inFree) const {
    // The counters are not cleared when a series ends, so this check keeps base spins from using
    // old ones.
    if (!inFree) return 0;
    switch (StageOf(state)) {
        case 1: return Rules_Aztec::FourRows;
        case 2: return Rules_Aztec::FiveRows;
        default: return 0;
    }
}

// Lists the heights RowsShown can return besides 0; a height added there belongs here too.
std::vector<int> MachineRules_Aztec::GrownRows() const { return {Rules_Aztec::FourRows, Rules_Aztec::FiveRows}; }

bool MachineRules_Aztec::SpinStrips(const MachineDefinition&, const SeriesState& state, bool inFree, bool,
                                    Strips& strips) const {
    // Stage 1 shows four rows but brings no strips of its own; only stage 2 replaces them.
    if (!inFree || StageOf(state) != 2) return false;
    strips = extraStrips_;
    return true;
}

void MachineRules_Aztec::AfterSpin(const MachineDefinition&, SeriesState& state, ChipJackpots&,
                                   SpinOutcome& out) const {
    if (out.Played == SpinOutcome::Kind::Free && state.Extension.size() == 2) {
        // The stored extension holds numbers of at least 0: a counter that ran out is kept as 0.
        for (auto& counter : state.Extension) {
            // Both counters fall by the same spin's scatter count, each from its own value. A
            // result of -1 is stored as 0. The winning base spin does not come through here, so
            // its own scatters are not taken off the fresh counters.
            counter = std::max(0, Rules_Aztec::Fall(static_cast<std::int32_t>(counter), out.Pays.ScatterCount));
        }
    }
    // A new run starts both counters afresh; a retrigger during the free spins leaves them.
    if (out.Played == SpinOutcome::Kind::Base && out.Pays.FreeSpins > 0)
        state.Extension = {Rules_Aztec::FourthRowStart, Rules_Aztec::FifthRowStart};
}

void MachineRules_Aztec::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    // The third set follows the normal and the free-spin strips.
    if (reply.strip_info.size() == 2) {
        // The set is added only when exactly two are present, so it lands at index 2.
        auto strips = std::make_shared<ProtoMessage::StripInfo>();
        for (const auto& strip : extraStrips_) strips->strip.push_back(IdText::Join(strip));
        reply.strip_info.push_back(strips);
    }
    if (state.Extension.size() == 2) {
        reply.aztec_scatter = {static_cast<std::int32_t>(state.Extension[0]),
                               static_cast<std::int32_t>(state.Extension[1])};
    }
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Aztec() {
    return {
        .Code = slotdef::Rules_Aztec::Code, .Rules = Made<MachineRules_Aztec>, .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths
