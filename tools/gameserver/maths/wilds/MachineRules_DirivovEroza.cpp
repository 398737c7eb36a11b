/*
 * Makes a reel fully wild when a wild lands on it or when its counter still holds it from earlier
 * spins. ShapeWindow reads the counters of the current bet, repaints the window and stores the
 * counters the shared rules derive from it. The spin and room replies read those stored records
 * back, so they show the counters as the latest spin left them.
 */
#include "tools/gameserver/maths/wilds/MachineRules_DirivovEroza.h"

#include <algorithm>

#include "tools/gameserver/maths/engine/BetRecords.h"

namespace slotmaths {

namespace {

using Shared = slotdef::Rules_DirivovEroza;

const BetRecords& Records() {
    static const BetRecords records(MachineRules_DirivovEroza::RecordSize, MachineRules_DirivovEroza::MaxBetRecords);
    return records;
}

std::shared_ptr<ProtoMessage::ZindraInfoMsg> Record(std::int64_t bet, const Shared::Counters& counters) {
    auto record = std::make_shared<ProtoMessage::ZindraInfoMsg>();
    record->bet = static_cast<std::int32_t>(bet);
    record->reelStickyWild.assign(counters.begin(), counters.end());
    return record;
}

}  // namespace

// The counters follow the bet in reel order, the layout StoreCounters writes. Each is limited to 0
// to StickySpins, so an out-of-range stored number cannot hold a reel longer than the rules allow.
Shared::Counters MachineRules_DirivovEroza::CountersOf(const SeriesState& state, std::int64_t bet) {
    Shared::Counters counters{};
    const auto at = Records().Find(state.Extension, bet);
    if (!at) return counters;
    for (int reel = 0; reel < Shared::Reels; ++reel) {
        const auto stored = state.Extension[*at + 1 + static_cast<std::size_t>(reel)];
        counters[static_cast<std::size_t>(reel)] =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(stored, 0, Shared::StickySpins));
    }
    return counters;
}

void MachineRules_DirivovEroza::StoreCounters(SeriesState& state, std::int64_t bet, const Shared::Counters& counters) {
    auto& extension = state.Extension;
    // An existing record is overwritten in place; the bet at its head is left to Make.
    const std::size_t at = Records().Make(extension, bet);
    for (int reel = 0; reel < Shared::Reels; ++reel)
        extension[at + 1 + static_cast<std::size_t>(reel)] = counters[static_cast<std::size_t>(reel)];
}

void MachineRules_DirivovEroza::ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state,
                                            bool) const {
    // The counters have a fixed number of reels, so a window of another width passes unchanged and
    // uses up no sticky spin.
    if (window.Reels != Shared::Reels) return;
    const auto before = CountersOf(state, state.Bet);
    std::array<bool, Shared::Reels> showsWild{};
    for (int reel = 0; reel < Shared::Reels; ++reel) {
        const int rows = std::min(window.Rows, definition.Reels[static_cast<std::size_t>(reel)].Rows);
        // A held reel is wild whatever it drew, so its rows need no search; on the others the
        // first wild found ends it. One wild in the middle of three rows turns all three wild.
        bool wild = Shared::Held(before, reel);
        for (int row = 0; row < rows && !wild; ++row) wild = window.At(reel, row) == Shared::WildSymbol;
        showsWild[static_cast<std::size_t>(reel)] = wild;
        if (!wild) continue;
        for (int row = 0; row < rows; ++row) window.At(reel, row) = Shared::WildSymbol;
    }
    // After needs the counters from before the spin as well as the reels shown wild, so `before`
    // stays unchanged while the window is painted. Free spins and base spins update the counters
    // alike.
    StoreCounters(state, state.Bet, Shared::After(before, showsWild));
}

void MachineRules_DirivovEroza::WriteSpinState(const SeriesState& state, ProtoMessage::SpinResp& reply) const {
    reply.zindraInfoMsg = Record(state.Bet, CountersOf(state, state.Bet));
}

void MachineRules_DirivovEroza::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.zindraInfoMsg.clear();
    // Only bets with a record are listed, so a player without records gets an empty list.
    for (const std::int64_t bet : Records().Bets(state.Extension)) {
        reply.zindraInfoMsg.push_back(Record(bet, CountersOf(state, bet)));
    }
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_DirivovEroza() {
    return {.Code = slotdef::Rules_DirivovEroza::Code,
            .Rules = Made<MachineRules_DirivovEroza>,
            .Band = {.Spins = RtpBand::Spread}};
}
}  // namespace slotmaths
