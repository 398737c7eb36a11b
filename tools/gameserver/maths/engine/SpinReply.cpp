#include "tools/gameserver/maths/engine/SpinReply.h"

#include <algorithm>

#include "tools/gameserver/maths/engine/IdText.h"

namespace slotmaths {

namespace {

std::shared_ptr<ProtoMessage::LinePay> Pay(std::int32_t symbol, std::int32_t value, std::int32_t index) {
    auto pay = std::make_shared<ProtoMessage::LinePay>();
    pay->type = symbol;
    pay->value = value;
    pay->index = index;
    return pay;
}

// Every way of a ways win: one row per reel of its run (reels after the run take row 0), with the multipliers
// the machine's rules give it.
void WriteWays(const SlotMachine& machine, const SpinOutcome& outcome, const Evaluation::WayWin& win,
               std::int64_t& budget, std::vector<std::shared_ptr<ProtoMessage::LinePay>>& out) {
    const auto& d = machine.Definition();
    const auto* rules = machine.Rules();
    SpinReply::ForEachWay(d, outcome.RowsShown, win, [&](std::int64_t index, const int* rows) {
        if (budget <= 0) return false;
        out.push_back(Pay(win.Symbol, win.Pay, static_cast<std::int32_t>(index)));
        if (rules) out.back()->multipliers = rules->WayMultipliers(d, outcome, win, rows);
        --budget;
        return budget > 0;
    });
}

// One window's wins in the order the client reads them: its lines (with the multipliers `lineMultipliers` gives
// them), its ways, then its anywhere pays beyond the pay lines.
void WritePays(const SlotMachine& machine, const SpinOutcome& outcome, const Evaluation& pays,
               const std::vector<std::vector<std::int32_t>>& lineMultipliers,
               std::vector<std::shared_ptr<ProtoMessage::LinePay>>& out) {
    for (std::size_t line = 0; line < pays.Lines.size(); ++line) {
        const auto& win = pays.Lines[line];
        out.push_back(Pay(win.Symbol, win.Pay, win.Line));
        if (line < lineMultipliers.size()) out.back()->multipliers = lineMultipliers[line];
    }
    std::int64_t budget = SpinReply::MaxWayRecords;
    for (const auto& win : pays.Ways) WriteWays(machine, outcome, win, budget, out);
    const auto lines = static_cast<std::int32_t>(machine.Definition().Lines.size());
    for (const auto& win : pays.Anywhere) out.push_back(Pay(win.Symbol, win.Pay, lines));
}

const std::vector<std::vector<std::int32_t>> kNoMultipliers;

void WriteWindow(const Grid& window, std::vector<std::int32_t>& element, std::vector<std::int32_t>& stops) {
    for (int cell = 0; cell < window.CellCount(); ++cell) {
        const auto id = window.Cells[static_cast<std::size_t>(cell)];
        element.push_back(id < 0 ? 0 : id);
    }
    stops.assign(window.Stops.begin(), window.Stops.end());
}

}  // namespace

void SpinReply::ForEachWay(const MachineDefinition& d, int grownRows, const Evaluation::WayWin& win,
                           const WayVisit& way) {
    int row[DefinitionLimits::MaxReels] = {};
    for (int reel = 0; reel < win.Count; ++reel) {
        while (((win.Rows[reel] >> row[reel]) & 1u) == 0) ++row[reel];
    }
    for (;;) {
        std::int64_t index = 0;
        std::int64_t radix = 1;
        for (int reel = 0; reel < win.Count; ++reel) {
            index += row[reel] * radix;
            radix *= grownRows > 0 ? grownRows : d.Reels[static_cast<std::size_t>(reel)].Rows;
        }
        if (!way(index, row)) return;
        // The next combination: the first reel's row moves fastest.
        int reel = 0;
        for (; reel < win.Count; ++reel) {
            int next = row[reel] + 1;
            while (next < DefinitionLimits::MaxRowsPerReel && ((win.Rows[reel] >> next) & 1u) == 0) ++next;
            if (next < DefinitionLimits::MaxRowsPerReel) {
                row[reel] = next;
                break;
            }
            row[reel] = 0;
            while (((win.Rows[reel] >> row[reel]) & 1u) == 0) ++row[reel];
        }
        if (reel == win.Count) return;
    }
}

void SpinReply::Write(const SlotMachine& machine, const SpinOutcome& outcome, ProtoMessage::SpinResp& reply) {
    // One place per reel, or the places of rules that stop their reels' cells apart (more than one per reel).
    WriteWindow(outcome.Window, reply.element, reply.strip_start_indexes);
    // An anywhere pay is listed beyond the pay lines, where the client reads it apart from the line wins. A spin
    // of several grids lists grid 0's wins here and each grid's own with its window; the totals are the spin's.
    const Evaluation& shown = outcome.Grids.empty() ? outcome.Pays : outcome.Grids.front().Pays;
    WritePays(machine, outcome, shown, outcome.LineMultipliers, reply.line_pay);
    for (const auto& grid : outcome.Grids) {
        auto share = std::make_shared<ProtoMessage::PepperResult>();
        WriteWindow(grid.Window, share->element, share->strip_start_indexes);
        const bool first = &grid == &outcome.Grids.front();
        WritePays(machine, outcome, grid.Pays, first ? outcome.LineMultipliers : kNoMultipliers, share->line_pay);
        reply.pepper_results.push_back(std::move(share));
    }
    // Jackpots that the machine counts in the spin's Win but not in its reply are not part of its class either.
    std::int64_t pushed = 0;
    if (const auto* rules = machine.Rules();
        rules && rules->PaysJackpots().Count == JackpotPayout::Counted::OutOfWinSum) {
        for (const auto& jackpot : outcome.Jackpots) pushed += jackpot.value;
    }
    reply.win_sum = outcome.Win - pushed;
    reply.scatter_win = outcome.ScatterWin;
    reply.bonus = outcome.Pays.GiftPay * outcome.Multiplier;
    reply.free_spin_num = outcome.Pays.FreeSpins;
    reply.re_spin_num = outcome.ReSpinsLeft.value_or(outcome.Pays.ReSpins);
    for (const auto& jackpot : outcome.Jackpots)
        reply.jackpot_result.push_back(std::make_shared<ProtoMessage::JackpotResult>(jackpot));
    reply.feature_mode = outcome.ShownMode.value_or(outcome.FeatureMode);
    reply.africa_insert_result = outcome.StripInserts;
    reply.deduzeze_jackpot_result = outcome.PickGame;
    for (const auto& mark : outcome.CellMarks)
        reply.wild_multipliers.push_back(std::make_shared<ProtoMessage::WildMultiplier>(mark));
    reply.sticky_list = outcome.StickyListed;
    for (const auto& chip : outcome.RisingChips)
        reply.rising_chips.push_back(std::make_shared<ProtoMessage::RisingChip>(chip));
    reply.chip_mutiplier = outcome.CellValues;
    for (const auto& text : outcome.CellTexts)
        reply.zeduza_multiplier.push_back(std::make_shared<ProtoMessage::ZeduzaMultiplier>(text));
    reply.extra_row = outcome.MarkedCells;
    reply.rand_element = outcome.WheelStops;
    reply.jackpot_line = outcome.JackpotLine;
    reply.big_win = pushed > 0 ? SlotMachine::BigWinClass(reply.win_sum, outcome.Bet) : outcome.BigWin;
    if (const auto* rules = machine.Rules(); rules && reply.free_spin_num > 0)
        rules->WriteSpin(reply.feature_mode, reply);
}

void SpinReply::WriteRoom(const SlotMachine& machine, const SeriesState& state, ProtoMessage::JoinRoomResp& reply) {
    const auto& d = machine.Definition();
    auto normal = std::make_shared<ProtoMessage::StripInfo>();
    for (const auto& reel : d.Reels) normal->strip.push_back(IdText::Join(reel.Strip));
    reply.strip_info.push_back(normal);
    if (d.HasFreeStrips()) {
        auto free = std::make_shared<ProtoMessage::StripInfo>();
        for (const auto& reel : d.Reels) free->strip.push_back(IdText::Join(reel.FreeStrip));
        reply.strip_info.push_back(free);
    }
    reply.bet_index = state.BetIndex;
    reply.line = state.Line;
    reply.left_free_spin_number = state.FreeLeft;
    reply.already_free_spin_number = state.FreeDone;
    reply.feature_mode = state.FeatureMode;
    reply.respin_left_count = state.ReSpinLeft;
    reply.already_respin_count = state.ReSpinDone;
    reply.win_sum = state.FreeLeft > 0 || state.FeatureWaits() ? state.FreeWon : state.ReSpinWon;
    reply.sticky_list = state.Sticky;
    const auto* rules = machine.Rules();
    if (rules && rules->QueuesRetriggers()) {
        // One entry per feature not yet started; a feature whose type waits for the choice is listed first and
        // shows no spins, so that the client asks for it afresh.
        std::size_t queued = static_cast<std::size_t>(std::max(0, state.QueuedFeatures));
        const bool fresh = state.FeatureMode == 0 && state.FreeLeft > 0 && state.FreeDone == 0;
        if (fresh) {
            reply.left_free_spin_number = 0;
            ++queued;
        }
        reply.forest_free_game_types.assign(queued, 0);
    }
    // The machine's own fields last: rules that keep more of their queue than its count list it themselves.
    if (rules) rules->WriteRoom(state, reply);
}

}  // namespace slotmaths
