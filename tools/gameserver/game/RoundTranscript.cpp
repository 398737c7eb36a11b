/*
 * Turns a stored round into plain text lines without touching anything else. Write builds the text
 * from the top down: heading, window, pays, wins, awards and balances, with parts that have
 * nothing to tell left out. The caller makes the id-to-name map once with SymbolNames and passes
 * it to Write, which sends every coin amount through Coins.
 */
#include "tools/gameserver/game/RoundTranscript.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "slotdef/SymbolWords.h"

namespace gameserver {

std::map<std::int32_t, std::string> RoundTranscript::SymbolNames(const slotdef::Definition& definition) {
    std::map<std::int32_t, std::string> names;
    // When two symbols share an id, emplace keeps the first name.
    for (const auto& symbol : definition.Symbols())
        if (!symbol.Name.empty()) names.emplace(symbol.Id, symbol.Name);
    return names;
}

std::string RoundTranscript::Coins(std::int64_t value) {
    const bool negative = value < 0;
    // The magnitude as unsigned: the lowest value has no positive counterpart.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    // Commas go in from the right, so an insertion never shifts a position still to come. For
    // 2000036 the seven digits give positions 4 and 1: "2000,036", then "2,000,036". Three digits
    // or fewer start at 0 or below and get none.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return negative ? "-" + digits : digits;
}

std::string RoundTranscript::Write(const RoundRecord& round, const std::string& machineName, bool ways,
                                   const std::map<std::int32_t, std::string>& names) {
    // A symbol in the player's words: `words` is SymbolWords::Of for a pay, SymbolWords::Cell for a window's cell.
    const auto name = [&names](std::int32_t id, std::string (*words)(std::string_view)) {
        const auto found = names.find(id);
        // An id missing from the map falls back to its number, so a round stays readable without
        // its definition.
        return found != names.end() ? words(found->second) : std::to_string(id);
    };
    std::string machine = "machine " + std::to_string(round.MachineId);
    if (!machineName.empty()) machine += " (" + machineName + ")";
    const std::string kind = round.Played == RoundRecord::Free     ? "a free spin"
                             : round.Played == RoundRecord::ReSpin ? "a re-spin"
                                                                   : "a paid spin";
    // A free spin or re-spin is headed with the bet noted in the state before it, not with the
    // round's own Bet.
    const std::int64_t bet = round.Played == RoundRecord::Base ? round.Bet : round.Before.Bet;
    std::string text = "round " + std::to_string(round.Id) + ": player " + round.PlayerId + " at " + machine + ", " +
                       kind + " at bet " + Coins(bet) + "\n";

    // The window: cell n is reel n % Reels of row n / Reels from the top; 0 where a short reel has no row.
    const auto reels = static_cast<std::size_t>(std::max(0, round.Reels));
    std::vector<std::vector<std::string>> rows;
    // With no reels the loop is skipped, which also keeps the remainder below from dividing by
    // zero. With 5 reels, cell 7 is the third cell of the second row.
    for (std::size_t at = 0; reels > 0 && at < round.Grid.size(); ++at) {
        if (at % reels == 0) rows.emplace_back();
        rows.back().push_back(round.Grid[at] == 0 ? std::string() : name(round.Grid[at], slotdef::SymbolWords::Cell));
    }
    // One width, that of the longest cell, serves the whole window, so the reels line up across
    // rows.
    std::size_t width = 0;
    for (const auto& row : rows)
        for (const auto& cell : row) width = std::max(width, cell.size());
    for (const auto& row : rows) {
        std::string line;
        for (const auto& cell : row) line += " " + cell + std::string(width - cell.size(), ' ');
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += "  |" + line + "\n";
    }
    // Line, way and pool numbers are stored from 0 and written from 1.
    for (const auto& pay : round.Pays) {
        text += std::string(ways ? "  way " : "  line ") + std::to_string(pay.Index + 1) + ": " +
                std::to_string(pay.Count) + " " + name(pay.Symbol, slotdef::SymbolWords::Of) + " " + Coins(pay.Amount) +
                "\n";
    }
    if (round.ScatterWin != 0) text += "  scatter win " + Coins(round.ScatterWin) + "\n";
    if (round.Bonus != 0) text += "  bonus " + Coins(round.Bonus) + "\n";
    for (const auto& jackpot : round.PoolPays) {
        text += "  jackpot of pool " + std::to_string(jackpot.Type + 1) + ": " + Coins(jackpot.Value) + "\n";
    }
    text += round.Win != 0 ? "  win " + Coins(round.Win) + "\n" : "  no win\n";
    if (round.FreeSpins > 0) text += "  free spins +" + std::to_string(round.FreeSpins) + "\n";
    if (round.ReSpins > 0) text += "  re-spins +" + std::to_string(round.ReSpins) + "\n";
    text += "  coins " + Coins(round.BalanceBefore) + " -> " + Coins(round.BalanceAfter) + "\n";
    return text;
}

}  // namespace gameserver
