#include "tools/roundcheck/RoundComparison.h"

#include <sstream>

namespace {

std::string GridText(const std::vector<std::int32_t>& grid, std::int32_t reels) {
    std::ostringstream out;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (i > 0) out << (reels > 0 && i % static_cast<std::size_t>(reels) == 0 ? " / " : " ");
        out << grid[i];
    }
    return out.str();
}

std::string LinesText(const std::vector<PresentedSpin::Line>& lines) {
    if (lines.empty()) return "none";
    std::ostringstream out;
    for (const auto& l : lines) {
        out << "[" << l.Index << ": symbol " << l.Symbol << " x" << l.Count << " " << l.Units << " units " << l.Amount
            << " coins]";
    }
    return out.str();
}

std::string RoundName(const gameserver::RoundRecord& played) {
    return "round " + std::to_string(played.Id) + " (player " + played.PlayerId + ", machine " +
           std::to_string(played.MachineId) + "):";
}

}  // namespace

std::string RoundComparison::Compare(const PresentedSpin& shown, const gameserver::RoundRecord& played, Rules rules) {
    std::vector<PresentedSpin::Line> server;
    for (const auto& p : played.Pays) server.push_back({p.Index, p.Symbol, p.Count, p.Units, p.Amount});

    std::ostringstream out;
    bool same = true;
    const auto item = [&](const char* what, const auto& client, const auto& ours) {
        if (client == ours) return;
        same = false;
        out << "\n  " << what << ": client " << client << "\n  "
            << std::string(std::char_traits<char>::length(what), ' ') << "  server " << ours;
    };
    item("grid", GridText(shown.Grid, shown.Reels), GridText(played.Grid, played.Reels));
    item("win lines", LinesText(shown.Lines), LinesText(server));
    item("win", shown.Win, played.Win);
    item("free spins won", shown.FreeSpinsWon, played.FreeSpins);
    item("re-spins won", shown.ReSpinsWon, played.ReSpins);
    const bool free = played.Played == gameserver::RoundRecord::Free;
    const bool reSpin = played.Played == gameserver::RoundRecord::ReSpin;
    if (rules.SeriesModes) {
        item("free-spin mode", shown.InFreeSpins, free);
        item("re-spin mode", shown.InReSpins, reSpin);
    }
    if (shown.InFreeSpins && free) {
        item("free spins left", shown.FreeSpinsLeft, played.Before.FreeLeft - 1);
        item("free spins awarded", shown.FreeSpinsAwarded, played.Before.FreeLeft + played.Before.FreeDone);
        item("free-spin total", shown.FreeSpinsTotal, played.Before.FreeWon + played.Win);
    }
    if (shown.InReSpins && reSpin) {
        item("re-spins left", shown.ReSpinsLeft, played.Before.ReSpinLeft - 1);
        item("re-spins awarded", shown.ReSpinsAwarded, played.Before.ReSpinLeft + played.Before.ReSpinDone);
        item("re-spin total", shown.ReSpinsTotal, rules.ReSpinOpeningWin + played.Before.ReSpinWon + played.Win);
    }
    if (!shown.CoinsHeld) item("coins shown", shown.Balance, played.BalanceAfter);
    if (same) return "";
    return RoundName(played) + out.str();
}

std::string RoundComparison::CompareSeriesEnd(std::int64_t shownBalance, const gameserver::RoundRecord& last) {
    if (shownBalance == last.BalanceAfter) return "";
    return RoundName(last) + "\n  coins shown at the series' end: client " + std::to_string(shownBalance) +
           "\n                                 server " + std::to_string(last.BalanceAfter);
}
