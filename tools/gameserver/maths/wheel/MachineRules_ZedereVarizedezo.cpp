/*
 * Turns whole reels wild from per-bet meters and feeds those meters with the keys that land.
 * ShapeWindow does the work of a spin: it loads the meters of the played bet, lets the shared
 * rules say which reels are wild, repaints those, counts keys on the others and stores the result.
 * OpenFreeSpins adjusts the same meters when a super series is won, and SpinStrips then supplies
 * that series' strips. The state between spins lives in the series' extension, which the two Write
 * methods read back for the client.
 */
#include "tools/gameserver/maths/wheel/MachineRules_ZedereVarizedezo.h"

#include <algorithm>

#include "tools/gameserver/maths/engine/BetRecords.h"
#include "tools/gameserver/maths/features/FreeSpinSets.h"
#include "tools/gameserver/maths/engine/IdText.h"

namespace slotmaths {

namespace {

using Shared = slotdef::Rules_ZedereVarizedezo;
using Rules = MachineRules_ZedereVarizedezo;

// The third argument keeps the front of the extension for the super free spin count; the records
// start behind it, so that neither overwrites the other.
const BetRecords& Records() {
    static const BetRecords records(Rules::RecordSize, Rules::MaxBetRecords, SuperFreeSpins::SlotCount);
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

// The super strips are read once here, so that SpinStrips plays and WriteRoom lists the same set.
MachineRules_ZedereVarizedezo::MachineRules_ZedereVarizedezo(std::string_view definitionText)
    : superStrips_(
          FreeSpinSets::Read(definitionText, Shared::SuperFreeSpins, Shared::SuperFreeSpins, Shared::Code).front()) {}

const SuperFreeSpins& MachineRules_ZedereVarizedezo::Super() {
    static const SuperFreeSpins super(
        {.Triggers = Shared::Hearts, .PlainMode = Shared::PlainFreeSpins, .SuperMode = Shared::SuperFreeSpins});
    return super;
}

// A super series runs at an average bet that need not match a bet the player has chosen. Keying by
// the earlier bet keeps the meters in the record where their keys were collected.
std::int64_t MachineRules_ZedereVarizedezo::MeterKey(const SeriesState& state) { return Super().BetBefore(state); }

std::int32_t MachineRules_ZedereVarizedezo::OpenFreeSpins(const MachineDefinition& definition, const Grid&,
                                                          SeriesState& state) const {
    const std::int32_t mode = Super().Award(state, definition.BetUnit());
    if (mode == Shared::SuperFreeSpins) {
        // The key is taken after Award, from the state the award leaves. The fitted meters must be
        // stored at once, as the next ShapeWindow loads them from the extension.
        const std::int64_t key = MeterKey(state);
        auto meters = MetersOf(state, key);
        Shared::FitSuper(meters);
        StoreMeters(state, key, meters);
    }
    return mode;
}

bool MachineRules_ZedereVarizedezo::SpinStrips(const MachineDefinition& definition, const SeriesState& state,
                                               bool inFree, bool, Strips& strips) const {
    // False leaves `strips` untouched. A super set whose reel count differs from the definition's
    // is declined too.
    if (!inFree || !Super().InSuper(state) || superStrips_.size() != definition.Reels.size()) return false;
    strips = superStrips_;
    return true;
}

// `at` is the index of the record's bet. With five reels, say, the keys would be at + 1 to at + 5
// and the wild spins at + 6 to at + 10; StoreMeters must keep the same offsets.
Shared::Meters MachineRules_ZedereVarizedezo::MetersOf(const SeriesState& state, std::int64_t bet) {
    Shared::Meters meters;
    const auto at = Records().Find(state.Extension, bet);
    if (!at) return meters;
    for (std::size_t r = 0; r < static_cast<std::size_t>(Shared::Reels); ++r) {
        // Stored numbers are brought into range on reading, as StoreMeters writes them unchecked:
        // a stored -3 reads as 0, and one above the reel's meter size as that size.
        meters.Keys[r] =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(state.Extension[*at + 1 + r], 0, Shared::MeterSize[r]));
        meters.WildLeft[r] = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(state.Extension[*at + 1 + Shared::Reels + r], 0, Shared::WildSpins));
    }
    return meters;
}

void MachineRules_ZedereVarizedezo::StoreMeters(SeriesState& state, std::int64_t bet, const Shared::Meters& meters) {
    auto& extension = state.Extension;
    // Make returns the place of the bet's record; the loop fills only the numbers after the bet.
    const std::size_t at = Records().Make(extension, bet);
    for (std::size_t r = 0; r < static_cast<std::size_t>(Shared::Reels); ++r) {
        extension[at + 1 + r] = meters.Keys[r];
        extension[at + 1 + Shared::Reels + r] = meters.WildLeft[r];
    }
}

void MachineRules_ZedereVarizedezo::ShapeWindow(const MachineDefinition& definition, Grid& window, SeriesState& state,
                                                bool inFree) const {
    // The meters and the arrays below have one entry per reel of the shared rules, so a window of
    // another width is left alone and its spin changes no meter.
    if (window.Reels != Shared::Reels) return;
    // A base spin settles the super series' state first, because InSuper and MeterKey below both
    // read it.
    if (!inFree) Super().Settle(state);
    const bool superFree = inFree && Super().InSuper(state);
    const std::int64_t key = MeterKey(state);
    auto meters = MetersOf(state, key);
    // The wild reels are fixed before any key is counted, so keys landing in this spin can turn a
    // reel wild only from a later one.
    const auto wild = Shared::StartSpin(meters);
    std::array<std::int32_t, Shared::Reels> landed{};
    for (int reel = 0; reel < Shared::Reels; ++reel) {
        const auto r = static_cast<std::size_t>(reel);
        // A reel may have fewer rows than the window: with 4 window rows and a reel of 3, only
        // rows 0 to 2 are painted or counted.
        const int rows = std::min(window.Rows, definition.Reels[r].Rows);
        for (int row = 0; row < rows; ++row) {
            // Symbols covered by a wild reel are not looked at, so its landed count stays 0.
            if (wild[r])
                window.At(reel, row) = Shared::WildSymbol;
            else
                landed[r] += Shared::KeysOf(window.At(reel, row));
        }
    }
    Shared::AddKeys(meters, wild, landed, superFree);
    StoreMeters(state, key, meters);
}

void MachineRules_ZedereVarizedezo::WriteSpinState(const SeriesState& state, ProtoMessage::SpinResp& reply) const {
    // In a super series the record sent names the earlier bet, not the average bet being played.
    const std::int64_t key = MeterKey(state);
    reply.pawSitivelyInfoMsg = Record(key, MetersOf(state, key));
    // free_spin_num must already be filled in when this runs; it and JustWon together confine the
    // average bet to the winning spin.
    if (reply.free_spin_num > 0 && Super().JustWon(state))
        reply.average_bet = static_cast<std::int32_t>(Super().AverageBet(state));
}

void MachineRules_ZedereVarizedezo::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.pawSitivelyInfoMsg.clear();
    for (const std::int64_t bet : Records().Bets(state.Extension)) {
        reply.pawSitivelyInfoMsg.push_back(Record(bet, MetersOf(state, bet)));
    }
    // Six sets: normal, normal wild, free, free wild (the normal ones for a definition without free strips),
    // super, super wild.
    if (!reply.strip_info.empty() && reply.strip_info.size() <= 2) {
        // Both sets are copied out before the list is replaced. Two sets N, F become N, N, F, F;
        // with a single set front and back are the same, giving N four times.
        const auto normal = reply.strip_info.front();
        const auto free = reply.strip_info.back();
        reply.strip_info = {normal, normal, free, free};
    }
    if (reply.strip_info.size() == 4) {
        auto super = std::make_shared<ProtoMessage::StripInfo>();
        for (const auto& strip : superStrips_) super->strip.push_back(IdText::Join(strip));
        // Both entries point to one object, so a change made through one shows in the other.
        reply.strip_info.push_back(super);
        reply.strip_info.push_back(super);
    }
    reply.bonus = Super().Shown(state);
    reply.pepper_count = Super().InSuper(state) ? static_cast<std::int32_t>(MeterKey(state)) : 0;
    reply.average_bet = static_cast<std::int32_t>(Super().AverageBet(state));
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_ZedereVarizedezo() {
    return {
        .Code = slotdef::Rules_ZedereVarizedezo::Code,
        .Rules = Made<MachineRules_ZedereVarizedezo>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        // The picture's wild reels: those the spin played wild, every row of theirs the wild.
        .Broadcast = [](const ProtoMessage::SpinResp& reply, std::int32_t, ProtoMessage::BroadcastMessage& message) {
            // The cells are listed row by row, so a reel's cells lie Reels apart: with five reels,
            // row 2 of reel 3 would be element 13. A reply with another cell count adds no wild
            // reels.
            if (reply.element.size() != static_cast<std::size_t>(Shared::Cells)) return;
            for (int reel = 0; reel < Shared::Reels; ++reel) {
                bool wild = true;
                for (int row = 0; row < Shared::Rows; ++row)
                    wild &= reply.element[static_cast<std::size_t>(row * Shared::Reels + reel)] == Shared::WildSymbol;
                if (wild) message.dozivuv_wild_reels.push_back(reel);
            }
        }};
}
}  // namespace slotmaths
