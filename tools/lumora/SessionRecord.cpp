/*
 * Gathers a session into record_ while it is played, and reads the landed reels into cells. What
 * happens goes to Before until there is a spin, then to the last spin's Then; texts and answers go
 * into the topmost open dialog if there is one. SpinLanded, SpinEnded and SpinFailed write to the
 * last spin, so the calls have to come in the order of play. Open dialogs are remembered by
 * position rather than by pointer, because the lists that hold them grow and move.
 */
#include "tools/lumora/SessionRecord.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/payloads/SpinEventData.h"
#include "machines/kit/grid/MultiGridHost.h"
#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/registry/SymbolWords.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/tips/TipBigWin.h"
#include "tools/lumora/CoinLedger.h"

namespace {

using Cell = SessionRecord::Cell;
using Rows = std::vector<std::vector<Cell>>;

// A cell of the grid by reel and row counted from the bottom, as the engine counts them; null outside it.
Cell* At(Rows& grid, std::size_t reel, std::int32_t bottomRow) {
    // With three rows, bottom row 0 is grid[2] and bottom row 2 is grid[0]. A row below 0 or past
    // the top gives null, so callers can pass on a row a win names without checking it first.
    if (bottomRow < 0 || static_cast<std::size_t>(bottomRow) >= grid.size()) return nullptr;
    auto& row = grid[grid.size() - 1 - static_cast<std::size_t>(bottomRow)];
    return reel < row.size() ? &row[reel] : nullptr;
}

bool IsScatter(const SymbolData& symbol) {
    return symbol.Type == SymbolData::kTypeScatter || symbol.Type == SymbolData::kTypeWildScatter;
}

}  // namespace

// The case of ASCII letters is ignored. Texts of different length are unequal, and an empty chip
// does not count as a name even where the symbol is empty too.
bool SessionRecord::Cell::ChipIsItsName() const {
    return !Chip.empty() && std::equal(Chip.begin(), Chip.end(), Symbol.begin(), Symbol.end(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
}

SessionRecorder::SessionRecorder(std::function<std::string(int)> machineName) : machineName_(std::move(machineName)) {}

// The reference holds only until the next spin is added, so it is used at once and not kept.
std::vector<SessionRecord::Happening>& SessionRecorder::Now() {
    return record_.Spins.empty() ? record_.Before : record_.Spins.back().Then;
}

// Spin -1 stands for the list before the first spin. The pointer is for immediate use: the next
// entry added to that list can move the dialog.
SessionRecord::Dialog* SessionRecorder::OpenDialog() {
    if (open_.empty()) return nullptr;
    const Open& last = open_.back();
    auto& list = last.Spin < 0 ? record_.Before : record_.Spins[static_cast<std::size_t>(last.Spin)].Then;
    return last.At < list.size() ? std::get_if<SessionRecord::Dialog>(&list[last.At]) : nullptr;
}

void SessionRecorder::SpinTapped() {
    if (tapped_) return;  // the tap before started no spin
    tapped_ = true;
    SessionRecord::Spin tapped;
    // The number is provisional, one past the last spin's: a tap after free spins that follow spin
    // 4 gets 5. SpinStarted replaces the entry, with the number its caller counts.
    tapped.Number = record_.Spins.empty() ? 1 : record_.Spins.back().Number + 1;
    record_.Spins.push_back(std::move(tapped));
}

void SessionRecorder::SpinStarted(const SpinEventData& spin, int paidSpins, int left) {
    SessionRecord::Spin started;
    started.Machine = GamePlayControllers::GameRommCode;
    started.MachineName = machineName_ ? machineName_(started.Machine) : std::string();
    // The re-spin flag is asked first, so a spin that carries both flags is recorded as a re-spin.
    started.Kind = spin.IsReSpin     ? SessionRecord::SpinKind::ReSpin
                   : spin.IsFreeSpin ? SessionRecord::SpinKind::Free
                                     : SessionRecord::SpinKind::Paid;
    started.Number = paidSpins;
    started.Left = left;
    started.Auto = spin.IsAutoSpin;
    started.Bet = spin.Bet;
    started.Started = true;
    // A paid spin the player tapped keeps what the screen showed since the tap.
    if (tapped_ && started.Kind == SessionRecord::SpinKind::Paid) {
        // The entry is replaced at the same index and its list keeps its order, so a dialog opened
        // since the tap is still found at the position stored in open_.
        started.Then = std::move(record_.Spins.back().Then);
        record_.Spins.back() = std::move(started);
    } else {
        // A free spin or re-spin that starts while a tap is pending gets an entry of its own, and
        // the tapped entry stays behind as one that started no spin.
        record_.Spins.push_back(std::move(started));
    }
    tapped_ = false;
}

void SessionRecorder::SpinLanded(std::vector<SessionRecord::Grid> grids) {
    if (!record_.Spins.empty()) record_.Spins.back().Grids = std::move(grids);
}

void SessionRecorder::SpinEnded(const SpinEventData& spin, int freeSpinsWon, std::string_view freeSpinsSetBy,
                                std::int64_t jackpotInWin) {
    if (record_.Spins.empty()) return;
    SessionRecord::Spin& ended = record_.Spins.back();
    ended.Landed = true;
    ended.Win = spin.SpinResultWin;
    ended.JackpotInWin = jackpotInWin;
    // A named award is kept by name and a plain one by count, never both. 10 free spins with a
    // name store the name and 0; 10 without a name store 10; with 0 won, a name is dropped.
    ended.FreeSpinsSetBy = freeSpinsWon > 0 ? std::string(freeSpinsSetBy) : std::string();
    ended.FreeSpinsWon = ended.FreeSpinsSetBy.empty() ? freeSpinsWon : 0;
    ended.ReSpinsWon = spin.ReSpinCountAdd;
    if (spin.IsBigWinData) ended.BigWin = std::string(TipBigWin::TierName(TipBigWin::TierOf(spin.BigWinType))) + " win";
}

void SessionRecorder::SpinFailed(std::string text) {
    if (record_.Spins.empty()) return;
    record_.Spins.back().Failed.push_back(std::move(text));
}

void SessionRecorder::Answered(std::string text, const std::string& dialog) {
    // The search runs from the top, so of two open dialogs with one name the later is taken.
    // Rotating moves it to the end and keeps the order of the rest: answering A in A, B, C gives
    // B, C, A, so the texts shown next go into A too. With no match, the topmost dialog takes the
    // answer.
    auto named = std::find_if(open_.rbegin(), open_.rend(), [&](const Open& open) { return open.Name == dialog; });
    if (!dialog.empty() && named != open_.rend()) {
        // The dialog answered may lie under another: it takes its answer all the same.
        std::rotate(named.base() - 1, named.base(), open_.end());
    }
    if (SessionRecord::Dialog* open = OpenDialog()) {
        open->Lines.push_back(SessionRecord::Action{std::move(text)});
        return;
    }
    Now().push_back(SessionRecord::Action{std::move(text)});
}

void SessionRecorder::Shown(std::string place, std::string text) {
    // The open dialog takes the text even when a newer spin has begun since it opened; it then
    // stands under the spin the dialog belongs to.
    if (SessionRecord::Dialog* open = OpenDialog()) {
        open->Lines.push_back(SessionRecord::Shown{std::move(place), std::move(text)});
        return;
    }
    Now().push_back(SessionRecord::Shown{std::move(place), std::move(text)});
}

void SessionRecorder::DialogOpened(std::string name, std::string title) {
    auto& list = Now();
    list.push_back(SessionRecord::Dialog{std::move(title), {}});
    // Before the first spin the size less one is -1, the mark OpenDialog reads as the list before
    // it. A dialog opened over another is an entry of its own, not a line of the one below.
    open_.push_back({std::move(name), static_cast<int>(record_.Spins.size()) - 1, list.size() - 1});
}

void SessionRecorder::DialogClosed(const std::string& name) {
    // This ends only the collecting of lines; the dialog stays in the record. All open entries of
    // that name go, also those under another dialog.
    std::erase_if(open_, [&](const Open& open) { return open.Name == name; });
}

void SessionRecorder::CoinsWritten(const CoinLedger& coins) {
    SessionRecord::Coins line{coins.Written(), coins.Balance(), {}};
    // The causes add up to the change in coins. From 1000 to 1600 with a named jackpot of 500, the
    // rest is 600 - 500 = 100, and the line reads spin +100, jackpot +500. A rest of 0 adds no
    // cause.
    std::int64_t rest = line.After - line.Before;
    const std::string jackpot = CoinLedger::NameOf("jackpot");
    for (auto& [name, moved] : coins.Named()) {
        rest -= moved;
        line.Causes.push_back({name, moved});
        // The amount is added, not set, as one spin can have several coins lines.
        if (name == jackpot && !record_.Spins.empty()) record_.Spins.back().Jackpots += moved;
    }
    // The coins the line leaves unnamed are a spin's own.
    if (rest != 0)
        line.Causes.insert(line.Causes.begin(), SessionRecord::Cause{record_.Spins.empty() ? "unnamed" : "spin", rest});
    // A coins line goes beside an open dialog, not into it; the page draws only texts and answers
    // inside a dialog.
    Now().push_back(std::move(line));
}

std::vector<SessionRecord::Grid> SessionRecorder::Grids(const SlotMachineController& machine,
                                                        const SpinEventData& spin) {
    std::vector<SessionRecord::Grid> grids;
    if (const auto* host = dynamic_cast<const MultiGridHost*>(&machine)) {
        // Only the grids in play are read, each with its own symbols and rewards, and each keeps
        // the machine's index for its label.
        for (const MultiGridGrid* grid : host->PlayingGridList())
            grids.push_back({grid->GridIndex, Cells(*grid, grid->Grid(), spin)});
        return grids;
    }
    // Index -1 marks the only grid of a machine that does not number its grids.
    grids.push_back({-1, Cells(machine, machine.Grid(), spin)});
    return grids;
}

std::vector<std::vector<SessionRecord::Cell>> SessionRecorder::Cells(const ReelGridOwner& owner, const ReelGrid& shown,
                                                                     const SpinEventData& spin) {
    const auto& reels = shown.CurReelSymbolResultDataListDic;
    std::size_t rows = 0;
    // The tallest reel sets the height. Rows count from the bottom, so beside a reel of four
    // symbols a reel of three leaves its top cell empty.
    for (const auto& [index, symbols] : reels) rows = std::max(rows, symbols.size());
    Rows grid(rows, std::vector<Cell>(reels.size()));
    // The symbol of each cell, by reel in the machine's order, and the machine's reel index of each.
    std::vector<std::vector<const SymbolData*>> symbolsOf;
    std::vector<std::int32_t> reelIndexOf;
    for (const auto& [index, symbols] : reels) {
        const std::size_t reel = symbolsOf.size();
        symbolsOf.emplace_back();
        // A reel has two numbers: its position here, which picks the column, and the machine's own
        // index, which the machine's callbacks below are given. They need not be equal.
        reelIndexOf.push_back(index);
        for (std::size_t row = 0; row < symbols.size(); ++row) {
            // A missing symbol is stored as null rather than skipped, so that the row numbers
            // above it stay right.
            symbolsOf.back().push_back(symbols[row].get());
            if (symbols[row])
                At(grid, reel, static_cast<std::int32_t>(row))->Symbol = SymbolWords::Cell(symbols[row]->Name);
        }
    }
    // A win's cells: on each of its reels from the first, the row it names.
    for (const auto& entry : shown.CurLineRewardDataDic) {
        const LineRewardData* win = entry.Win.get();
        if (win == nullptr || !win->IndexList) continue;
        // The count is held between 0 and the length of the list: a list of five rows with a count
        // of 3 marks the first three reels, and a negative count marks none.
        const std::size_t count =
            std::min(win->IndexList->size(), static_cast<std::size_t>(std::max(0, win->RewardSymbolCount)));
        for (std::size_t reel = 0; reel < count; ++reel)
            if (Cell* cell = At(grid, reel, (*win->IndexList)[reel])) cell->Paid = true;
    }
    // A scatter pay: every scatter on the reels, or of more than its highest row counts, the ones that row pays, from
    // the first reel on and each reel's from its top row (as the machine lights them).
    const bool scatterPays = shown.ScaterSymbolData &&
                             SlotData::SymbolRewardDataGet_Count(shown.ScaterSymbolData, shown.RewardScaterDataCount);
    // A positive number is used up cell by cell and stops the marking at 0; a negative one is
    // never counted down, so every scatter is marked.
    std::int32_t scattersToMark = SlotData::ScatterCellsPaid(shown.ScaterSymbolData.get(), shown.RewardScaterDataCount);
    for (std::size_t reel = 0; scatterPays && reel < symbolsOf.size(); ++reel) {
        for (auto row = static_cast<std::int32_t>(symbolsOf[reel].size()) - 1; row >= 0 && scattersToMark != 0; --row) {
            const SymbolData* symbol = symbolsOf[reel][static_cast<std::size_t>(row)];
            Cell* cell = At(grid, reel, row);
            if (symbol == nullptr || cell == nullptr || !IsScatter(*symbol)) continue;
            cell->Paid = true;
            if (scattersToMark > 0) --scattersToMark;
        }
    }
    // What a cell carries as the machine's entry says (a chip's value, "1,200"); for a hold-and-spin machine, a spin
    // that ends in the collection of its chips pays them all.
    const auto* entry = MachineRegistry::Find(GamePlayControllers::GameRommCode);
    // Both callbacks are optional: a machine without an entry, or whose entry leaves one unset,
    // keeps the plain symbol names or has no chips.
    const MachineRegistry::CellText* carried = entry && entry->Transcript.Cell ? &entry->Transcript.Cell : nullptr;
    const MachineRegistry::CellName* named = entry && entry->Transcript.Name ? &entry->Transcript.Name : nullptr;
    const auto* hold = dynamic_cast<const HoldAndSpinMachine*>(&owner);
    const bool chipsPay = hold != nullptr && hold->IsReSpinEndingCollectData;
    for (std::size_t reel = 0; reel < symbolsOf.size(); ++reel) {
        for (std::size_t row = 0; row < symbolsOf[reel].size(); ++row) {
            const SymbolData* symbol = symbolsOf[reel][row];
            Cell* cell = At(grid, reel, static_cast<std::int32_t>(row));
            if (symbol == nullptr || cell == nullptr) continue;
            if (named != nullptr) {
                // The machine's own name for the cell replaces the symbol's word set above; an
                // empty answer leaves that word standing.
                if (std::string shown = (*named)(owner, reelIndexOf[reel], static_cast<std::int32_t>(row), *symbol);
                    !shown.empty())
                    cell->Symbol = SymbolWords::Cell(shown);
            }
            if (carried == nullptr) continue;
            cell->Chip = (*carried)(owner, reelIndexOf[reel], *symbol);
            // A chip can only add the mark: a cell already paid by a line or as a scatter stays
            // paid, and a cell without a chip is not marked by the collection.
            if (!cell->Chip.empty()) cell->Paid = cell->Paid || chipsPay;
        }
    }
    return grid;
}
