/*
 * Adds a box pick and wild prizes to the free spins. When a spin wins free spins, AfterSpin draws
 * all the pick's counts at once and stores them in the series' extension, so the player's choice
 * decides only which box shows a count, not the total. Feature passes each pick to Open, which
 * appends the box to the extension and clears it after the last one. PickOf is the one reader of
 * that layout, and Open and WriteRoom both go through it.
 */
#include "tools/gameserver/maths/freespin/MachineRules_Dozoduza.h"

#include <algorithm>

#include "protocol/ProtoLoader.h"
#include "slotdef/freespin/Rules_Dozoduza.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

// Walks the table, taking each weight off the draw until it falls inside one. In BoxWeights, whose
// weights sum to 100, a draw of 60 becomes 35, then 5, which is under 20 and gives the value 4.
template <std::size_t N>
std::int32_t Draw(const std::array<MachineRules_Dozoduza::Weighted, N>& table, SpinRandom& random) {
    std::uint32_t sum = 0;
    for (const auto& entry : table) sum += entry.Weight;
    std::uint32_t r = random.Below(sum);
    for (const auto& entry : table) {
        if (r < entry.Weight) return entry.Value;
        r -= entry.Weight;
    }
    return table.back().Value;
}

}  // namespace

std::int32_t MachineRules_Dozoduza::Pick::Total() const {
    std::int32_t total = 0;
    for (const auto count : Drawn) total += count;
    return total;
}

ProtoMessage::DozoduzaMiniGameResp MachineRules_Dozoduza::Pick::Reply() const {
    ProtoMessage::DozoduzaMiniGameResp reply;
    reply.boxes.assign(Shared::Boxes, 0);
    // The k-th box opened shows the k-th count drawn: counts starting 3, 5 with boxes 2 and 0
    // opened put 3 in box 2 and 5 in box 0. Opened must never be longer than Drawn.
    for (std::size_t k = 0; k < Opened.size(); ++k) reply.boxes[static_cast<std::size_t>(Opened[k])] = Drawn[k];
    reply.selected = Opened;
    return reply;
}

std::optional<MachineRules_Dozoduza::Pick> MachineRules_Dozoduza::PickOf(const SeriesState& state) {
    const auto& n = state.Extension;
    constexpr auto picks = static_cast<std::size_t>(Shared::Picks);
    // A full set of opened boxes is not an open pick, since Open clears the extension at that
    // point.
    if (n.size() < picks || n.size() >= 2 * picks) return std::nullopt;
    Pick pick;
    for (std::size_t k = 0; k < n.size(); ++k) {
        const auto value = n[k];
        if (k < picks) {
            // The upper bound is the table's last value, so BoxWeights must keep its largest value
            // last.
            if (value < 1 || value > BoxWeights.back().Value) return std::nullopt;
            pick.Drawn.push_back(static_cast<std::int32_t>(value));
            continue;
        }
        const auto box = static_cast<std::int32_t>(value);
        // Reply uses these numbers as indexes, so a box out of range or listed twice makes the
        // whole extension unreadable as a pick.
        if (value < 0 || value >= Shared::Boxes ||
            std::find(pick.Opened.begin(), pick.Opened.end(), box) != pick.Opened.end())
            return std::nullopt;
        pick.Opened.push_back(box);
    }
    return pick;
}

ProtoMessage::DozoduzaMiniGameResp MachineRules_Dozoduza::Open(std::int32_t box, SeriesState& state) {
    auto pick = PickOf(state);
    if (!pick) throw FeatureRefused("no box pick waits");
    if (box < 0 || box >= Shared::Boxes) throw FeatureRefused("no such box: " + std::to_string(box));
    // A box opened before keeps its count: the answer repeats the pick as it stands.
    if (std::find(pick->Opened.begin(), pick->Opened.end(), box) != pick->Opened.end()) return pick->Reply();
    pick->Opened.push_back(box);
    // Taken after the box is added, so the answer shows its count, and before the extension is
    // cleared for a finished pick.
    const auto reply = pick->Reply();
    if (pick->Opened.size() == pick->Drawn.size()) {
        state.Extension.clear();
    } else {
        // The drawn counts are already stored in front; only the new box is added.
        state.Extension.push_back(box);
    }
    return reply;
}

void MachineRules_Dozoduza::Multiply(const MachineDefinition&, const Grid&, const SeriesState&, bool inFree,
                                     const Evaluation&, std::int64_t& units, std::int64_t&) const {
    // Only the units are scaled; the scatter pay stays as it was.
    if (inFree) units *= Shared::FreeSpinWinFactor;
}

void MachineRules_Dozoduza::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                      ChipJackpots&, SpinOutcome& out) const {
    // A pick still open when the next spin is played is passed over: its spins are in the series already.
    state.Extension.clear();
    if (out.Played == SpinOutcome::Kind::Free) {
        const Grid& window = out.Window;
        for (int cell = 0; cell < window.CellCount(); ++cell) {
            const auto id = window.Cells[static_cast<std::size_t>(cell)];
            // The draw is made for wilds only, so how many random numbers a spin uses depends on
            // its window. Reordering these conditions would change every later draw.
            if (id < 0 || definition.TypeOf(id) != Wild || random.Below(MultiplierOdds) != 0) continue;
            ProtoMessage::WildMultiplier mark;
            mark.multiplier = Draw(MultiplierWeights, random);
            mark.index = cell;
            out.CellMarks.push_back(mark);
            // The prize comes from the bet and the multiplier and is added to the win; it does not
            // scale the way wins.
            out.Win += Shared::WildPrize(out.Bet, mark.multiplier);
        }
    }
    if (out.Pays.FreeSpins <= 0) return;
    // The pick's counts replace the scatter rows' free spins.
    std::int32_t total = 0;
    // The extension was emptied above, so it ends with exactly Picks counts, the form PickOf reads
    // as a pick with no box opened.
    for (std::int32_t k = 0; k < Shared::Picks; ++k) {
        const auto count = Draw(BoxWeights, random);
        state.Extension.push_back(count);
        total += count;
    }
    out.Pays.FreeSpins = total;
}

void MachineRules_Dozoduza::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    const auto pick = PickOf(state);
    if (!pick) return;
    // With 12 free spins left and a pick worth 9, the reply says 3.
    reply.dozoduza_mini_game_resp = std::make_shared<ProtoMessage::DozoduzaMiniGameResp>(pick->Reply());
    // The pick's spins are counted when the pick ends, on the client as here: the spins left beside it.
    reply.left_free_spin_number = std::max(0, state.FreeLeft - pick->Total());
}

MachineRules::FeatureAnswer MachineRules_Dozoduza::Feature(const FeatureCall& call, const MachineDefinition&,
                                                           SeriesState& state) const {
    // A refusal here or in Open comes before the state is changed.
    if (call.Command != PickCommand) throw FeatureRefused("not a feature of this machine: " + call.Command);
    const auto request = ProtoLoader::DeserializeObject<ProtoMessage::DozoduzaMiniGameReq>(call.Request);
    FeatureAnswer answer;
    answer.Reply = std::make_shared<ProtoMessage::DozoduzaMiniGameResp>(Open(request->select, state));
    answer.NotStored = "box pick not stored";
    return answer;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Dozoduza() {
    return {.Code = slotdef::Rules_Dozoduza::Code,
            .Rules = Made<MachineRules_Dozoduza>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths
