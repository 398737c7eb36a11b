/*
 * Plays a hold-and-spin machine whose chips stay from spin to spin, separately for each bet. The
 * kept cells live in bet records at the front of the extension, behind a count word. ShapeWindow
 * lays them on the new window and saves the resulting chips; AfterSpin opens a re-spin series when
 * there are enough and clears that bet's record. Before feature_ opens or plays a series the kept
 * words are taken off, and they are put back afterwards, so that it sees the extension without
 * them. Special chips pay what they absorb from the other chips, added when a series ends.
 */
#include "tools/gameserver/maths/cell_respin/MachineRules_Rurozidu.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "slotdef/cell_respin/Rules_Rurozidu.h"
#include "tools/gameserver/maths/engine/BetRecords.h"
#include "tools/gameserver/maths/engine/IdText.h"

namespace slotmaths {

namespace {

using Shared = slotdef::Rules_Rurozidu;
using Words = std::vector<std::int64_t>;

// Built on first use and shared afterwards; the language initialises a local static once even when
// several threads arrive together.
const BetRecords& Records() {
    static const BetRecords records(MachineRules_Rurozidu::RecordSize, MachineRules_Rurozidu::MaxBetRecords);
    return records;
}

// The kept chips' words at the front of the extension (their count first); none when the front does not read.
std::size_t KeptLength(const Words& extension) {
    if (extension.empty() || extension.front() < 0) return 0;
    const auto length = static_cast<std::size_t>(extension.front());
    // Strictly less, because the count word takes a place too: in an extension of four words a
    // count of 3 reads and a count of 4 does not.
    return length < extension.size() ? length : 0;
}

Words TakeKept(SeriesState& state) {
    auto& e = state.Extension;
    if (e.empty()) return {};
    const std::size_t length = KeptLength(e);
    Words kept(e.begin() + 1, e.begin() + 1 + static_cast<std::ptrdiff_t>(length));
    e.erase(e.begin(), e.begin() + 1 + static_cast<std::ptrdiff_t>(length));
    return kept;
}

// Writes a count even when nothing is kept: no words in front of {7, 8} gives {0, 7, 8}. Without
// the 0, the next TakeKept would take 7 for the count.
void PutKept(SeriesState& state, const Words& kept) {
    Words front;
    front.reserve(1 + kept.size() + state.Extension.size());
    front.push_back(static_cast<std::int64_t>(kept.size()));
    front.insert(front.end(), kept.begin(), kept.end());
    front.insert(front.end(), state.Extension.begin(), state.Extension.end());
    state.Extension = std::move(front);
}

Words KeptWords(const SeriesState& state) {
    const std::size_t length = KeptLength(state.Extension);
    if (length == 0) return {};
    return Words(state.Extension.begin() + 1, state.Extension.begin() + 1 + static_cast<std::ptrdiff_t>(length));
}

std::vector<std::int32_t> CellsOf(const Words& kept, std::int64_t bet) {
    std::vector<std::int32_t> cells;
    const auto at = Records().Find(kept, bet);
    if (!at) return cells;
    for (std::int32_t cell = 0; cell < Shared::Cells; ++cell) {
        // The cell flags start one word after the record's own position, so cell 4 is at *at + 5.
        if (kept[*at + 1 + static_cast<std::size_t>(cell)] != 0) cells.push_back(cell);
    }
    return cells;
}

std::shared_ptr<ProtoMessage::RuroziduInfoMsg> Record(std::int64_t bet, const std::vector<std::int32_t>& cells) {
    auto record = std::make_shared<ProtoMessage::RuroziduInfoMsg>();
    record->bet = static_cast<std::int32_t>(bet);
    record->reelSticky = cells;
    return record;
}

// The cell strip's ids as a cell reel holds them (read from the last id).
std::vector<std::int32_t> CellStripIds() {
    // Text that does not split gives an empty strip; ids 1, 2, 3 come out as 3, 2, 1.
    auto ids = IdText::Split(Shared::CellStrip).value_or(std::vector<std::int32_t>{});
    std::reverse(ids.begin(), ids.end());
    return ids;
}

// Re-spin replies list the re-spins left; the free spins' total counts their own wins.
PlayParts StepParts() {
    PlayParts parts;
    parts.RepliesReSpinsLeft = true;
    parts.TotalOpensWithTrigger = false;
    return parts;
}

}  // namespace

MachineRules_Rurozidu::MachineRules_Rurozidu(std::string_view definitionText)
    : MachineRules(StepParts()),
      feature_(
          [] {
              HoldAndSpin::Settings s;
              s.ChipSymbol = Shared::ChipSymbol;
              s.TriggerChips = Shared::TriggerChips;
              s.ReSpins = Shared::ReSpins;
              s.CellStrip = CellStripIds();
              return s;
          }(),
          HoldAndSpin::ReadChips(definitionText, Shared::FirstChip, Shared::SpecialChip,
                                 HoldAndSpin::Weights::First, Shared::Code)) {}

std::vector<std::int32_t> MachineRules_Rurozidu::KeptChips(const SeriesState& state, std::int64_t bet) {
    return CellsOf(KeptWords(state), bet);
}

// Replaces the bet's record instead of adding to it: the flags are zeroed before the given cells
// are set, so an empty list forgets the chips kept at that bet.
void MachineRules_Rurozidu::Keep(SeriesState& state, std::int64_t bet, const std::vector<std::int32_t>& cells) {
    Words kept = TakeKept(state);
    const std::size_t at = Records().Make(kept, bet);
    std::fill(kept.begin() + static_cast<std::ptrdiff_t>(at + 1),
              kept.begin() + static_cast<std::ptrdiff_t>(at + RecordSize), 0);
    for (const std::int32_t cell : cells) {
        // A cell outside the grid is skipped, as its flag would fall outside this record.
        if (Shared::InGrid(cell)) kept[at + 1 + static_cast<std::size_t>(cell)] = 1;
    }
    PutKept(state, kept);
}

std::int64_t MachineRules_Rurozidu::SpecialValue(const std::vector<std::int32_t>& cells, std::int64_t bet) const {
    std::vector<std::int64_t> coins;
    for (const std::int32_t id : cells) {
        // The special chip's worth is made from the other chips, so it is left out of the coins
        // handed to Absorbed.
        if (id == Shared::SpecialChip || !Shared::ValueChip(id)) continue;
        if (const auto* chip = feature_.Chips().Of(id)) coins.push_back(slotdef::ChipTable::Coins(chip->MultiplierD, bet));
    }
    return Shared::Absorbed(coins);
}

// Each special chip absorbs the full value: two of them with a SpecialValue of 500 give 1000, and
// without one nothing is added.
std::int64_t MachineRules_Rurozidu::Absorption(const std::vector<std::int32_t>& cells, std::int64_t bet) const {
    const auto specials = std::count(cells.begin(), cells.end(), Shared::SpecialChip);
    return specials == 0 ? 0 : static_cast<std::int64_t>(specials) * SpecialValue(cells, bet);
}

void MachineRules_Rurozidu::ShapeWindow(const MachineDefinition&, Grid& window, SeriesState& state, bool) const {
    if (window.Reels != Shared::Reels || window.Rows != Shared::Rows) return;
    // Kept chips are laid before the scan below, so the saved list holds them together with the
    // newly drawn ones, and a cell where both fall is listed once.
    for (const std::int32_t cell : Shared::Risen(KeptChips(state, state.Bet)))
        window.Cells[static_cast<std::size_t>(cell)] = Shared::ChipSymbol;
    std::vector<std::int32_t> chips;
    for (std::int32_t cell = 0; cell < Shared::Cells; ++cell) {
        if (window.Cells[static_cast<std::size_t>(cell)] == Shared::ChipSymbol) chips.push_back(cell);
    }
    Keep(state, state.Bet, chips);
}

bool MachineRules_Rurozidu::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                       ChipJackpots& pools, SpinOutcome& out) const {
    const Words kept = TakeKept(state);
    const bool played = feature_.PlayReSpin(machine, state, random, pools, out);
    if (played) {
        // The absorbed coins are added when no re-spins are left, to the spin's win and the
        // state's re-spin win alike, so that the two stay in step.
        if (state.ReSpinLeft <= 0) {
            const std::int64_t absorbed = Absorption(out.Window.Cells, out.Bet);
            out.Win += absorbed;
            state.AddReSpinWin(absorbed);
        }
    }
    // Needed even when no re-spin was played, since TakeKept has already removed the words.
    PutKept(state, kept);
    return played;
}

void MachineRules_Rurozidu::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom& random,
                                      ChipJackpots& pools, SpinOutcome& out) const {
    const Grid shown = out.Window;
    // With too few chips the method leaves here and the record saved by ShapeWindow stays for
    // later spins at the bet.
    if (shown.CellCount() != Shared::Cells ||
        std::count(shown.Cells.begin(), shown.Cells.end(), Shared::ChipSymbol) < Shared::TriggerChips)
        return;
    // Values are drawn on a copy, so the drawing itself leaves out.Window with its plain chips.
    Grid drawn = shown;
    HoldAndSpin::DrawChips(feature_.Chips(), HoldAndSpin::Weights::First, Shared::ChipSymbol, drawn, random);
    const Words kept = TakeKept(state);
    const auto step = feature_.Open(drawn, out.Bet, state, pools);
    if (step) {
        HoldAndSpin::Apply(*step, state, out);
        // A series that ends as it opens has no re-spin left to add the absorbed coins, so they
        // are added here.
        if (step->Ended) {
            const std::int64_t absorbed = Absorption(step->Window.Cells, out.Bet);
            out.Win += absorbed;
            state.AddReSpinWin(absorbed);
        }
        // The window shows each chip's value chip, and the sticky list names them.
        out.StickyListed.assign(static_cast<std::size_t>(Shared::Cells), 0);
        // Cells without a value chip stay 0, which keeps the list indexed by cell: a chip in cell
        // 2 is entry 2.
        for (std::size_t c = 0; c < out.StickyListed.size(); ++c) {
            if (Shared::ValueChip(step->Window.Cells[c])) out.StickyListed[c] = step->Window.Cells[c];
        }
    }
    // Must come before the Keep below, which takes the kept words off again; with them still
    // missing, it would read the series' own words as the count and records.
    PutKept(state, kept);
    // The chips the series took (or the full grid paid) are no longer kept at the bet.
    if (step) Keep(state, out.Bet, {});
}

void MachineRules_Rurozidu::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    reply.ruroziduInfoMsg = Record(after.Bet, KeptChips(after, after.Bet));
    // The list that is searched for the special chip is also the one its value is worked out from.
    const auto& cells = reply.sticky_list.empty() ? reply.element : reply.sticky_list;
    if (std::find(cells.begin(), cells.end(), Shared::SpecialChip) != cells.end())
        reply.bonus = SpecialValue(cells, after.Bet);
}

void MachineRules_Rurozidu::WriteRoom(const SeriesState& stored, ProtoMessage::JoinRoomResp& reply) const {
    reply.ruroziduInfoMsg.clear();
    const Words kept = KeptWords(stored);
    for (const std::int64_t bet : Records().Bets(kept)) reply.ruroziduInfoMsg.push_back(Record(bet, CellsOf(kept, bet)));
    // The kept words must come off before feature_ writes the series, and the stored state is
    // const, so this is done on a copy.
    SeriesState series = stored;
    TakeKept(series);
    if (series.ReSpinLeft <= 0) return;
    feature_.WriteSeries(series, Shared::Cells, reply);
    const auto& cells = reply.sticky_list;
    if (std::find(cells.begin(), cells.end(), Shared::SpecialChip) != cells.end())
        reply.bonus = static_cast<std::int32_t>(SpecialValue(cells, series.Bet));
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Rurozidu() {
    return {
        .Code = slotdef::Rules_Rurozidu::Code,
        .Rules = Made<MachineRules_Rurozidu>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        // A win that shows the special chip names its coins (params[7]), which the reply carries as its bonus.
        .Broadcast = [](const ProtoMessage::SpinResp& reply, std::int32_t, ProtoMessage::BroadcastMessage& message) {
            // The same choice of list as in WriteSpinState, so the parameter is set under the test
            // that fills reply.bonus.
            const auto& cells = reply.sticky_list.empty() ? reply.element : reply.sticky_list;
            if (std::find(cells.begin(), cells.end(), slotdef::Rules_Rurozidu::SpecialChip) == cells.end()) return;
            MachineEntry::SetParam(message, 7, std::to_string(reply.bonus));
        }};
}
}  // namespace slotmaths
