/*
 * Collects the keys that land on the reels and turns reels wild from them, with separate progress
 * for each bet. ShapeWindow reads the bet's meters from the series' extension, starts the spin,
 * changes the window, adds the keys and stores the meters again. The reply writers only read that
 * state, so a spin reply shows the new meters only when written after ShapeWindow.
 */
#include "tools/gameserver/maths/MachineRules_ZedereVarizedezo.h"

#include <algorithm>

#include "tools/gameserver/maths/BetRecords.h"

namespace slotmaths {

namespace {

using Shared = slotdef::Rules_ZedereVarizedezo;
using Rules = MachineRules_ZedereVarizedezo;

const BetRecords& Records() {
    static const BetRecords records(Rules::RecordSize, Rules::MaxBetRecords);
    return records;
}

std::shared_ptr<ProtoMessage::PawSitivelyInfoMsg> Record(std::int64_t bet, const Shared::Meters& meters) {
    auto record = std::make_shared<ProtoMessage::PawSitivelyInfoMsg>();
    record->bet = static_cast<std::int32_t>(bet);
    record->goldNumList.assign(meters.Keys.begin(), meters.Keys.end());
    record->wildNumList.assign(meters.WildLeft.begin(), meters.WildLeft.end());
    return record;
}

}  // namespace

Shared::Meters MachineRules_ZedereVarizedezo::MetersOf(const SeriesState& state, std::int64_t bet) {
    Shared::Meters meters;
    // This is an offset into the extension: the bet sits at *at, reel 0's keys at *at + 1 and its
    // wild spins at *at + 1 + Reels.
    const auto at = Records().Find(state.Extension, bet);
    if (!at) return meters;
    for (std::size_t r = 0; r < static_cast<std::size_t>(Shared::Reels); ++r) {
        // Stored numbers outside the meter's range read as the nearest bound, so a stray value
        // does not reach the shared rules.
        meters.Keys[r] = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(state.Extension[*at + 1 + r], 0, Shared::MeterSize[r]));
        meters.WildLeft[r] = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(state.Extension[*at + 1 + Shared::Reels + r], 0, Shared::WildSpins));
    }
    return meters;
}

void MachineRules_ZedereVarizedezo::StoreMeters(SeriesState& state, std::int64_t bet, const Shared::Meters& meters) {
    auto& extension = state.Extension;
    const std::size_t at = Records().Make(extension, bet);
    for (std::size_t r = 0; r < static_cast<std::size_t>(Shared::Reels); ++r) {
        extension[at + 1 + r] = meters.Keys[r];
        extension[at + 1 + Shared::Reels + r] = meters.WildLeft[r];
    }
}

void MachineRules_ZedereVarizedezo::ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state,
                                                bool) const {
    if (window.Reels != Shared::Reels) return;
    auto meters = MetersOf(state, state.Bet);
    // Wild reels are settled before this spin's keys are added, so a meter filled now cannot turn
    // a reel wild until a later spin.
    const auto wild = Shared::StartSpin(meters);
    std::array<std::int32_t, Shared::Reels> landed{};
    for (int reel = 0; reel < Shared::Reels; ++reel) {
        const auto r = static_cast<std::size_t>(reel);
        // A reel can be shorter than the window; cells past its own rows are neither made wild nor
        // counted.
        const int rows = std::min(window.Rows, definition.Reels[r].Rows);
        for (int row = 0; row < rows; ++row) {
            // A wild reel covers its drawn symbols, so their keys are not collected and its landed
            // count stays 0.
            if (wild[r])
                window.At(reel, row) = Shared::WildSymbol;
            else
                landed[r] += Shared::KeysOf(window.At(reel, row));
        }
    }
    Shared::AddKeys(meters, wild, landed);
    StoreMeters(state, state.Bet, meters);
}

void MachineRules_ZedereVarizedezo::WriteSpinState(const SeriesState& state, ProtoMessage::SpinResp& reply) const {
    reply.pawSitivelyInfoMsg = Record(state.Bet, MetersOf(state, state.Bet));
}

void MachineRules_ZedereVarizedezo::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.pawSitivelyInfoMsg.clear();
    for (const std::int64_t bet : Records().Bets(state.Extension)) {
        reply.pawSitivelyInfoMsg.push_back(Record(bet, MetersOf(state, bet)));
    }
}

}  // namespace slotmaths
