#include "tools/roundcheck/RoundComparison.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <numeric>
#include <optional>
#include <sstream>
#include <string_view>
#include <tuple>

#include "protocol/DecodeError.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "slots/scene/tips/FreeSpinLayer_Add.h"
#include "slots/scene/tips/FreeSpinLayer_End.h"
#include "slots/scene/tips/FreeSpinLayer_Start.h"
#include "slots/scene/tips/LineRewardTip.h"
#include "slots/scene/tips/TipBigWin.h"
#include "slots/scene/tips/TipFreeSpinEndStart.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"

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

std::string SeriesText(const slotmaths::SeriesState& s) {
    std::ostringstream out;
    out << "free " << s.FreeLeft << " left " << s.FreeDone << " done " << s.FreeWon << " won, re-spins "
        << s.ReSpinLeft << " left " << s.ReSpinDone << " done " << s.ReSpinWon << " won";
    if (s.FeatureMode != 0) out << ", type " << s.FeatureMode;
    if (s.QueuedFeatures != 0) out << ", queued " << s.QueuedFeatures;
    return out.str();
}

// The round's name, with the kind of spin it was and the series around it, which tell a difference's path.
std::string RoundName(const gameserver::RoundRecord& played) {
    static constexpr const char* kinds[] = {"base", "free", "re-spin"};
    const char* kind = played.Played >= 0 && played.Played <= 2 ? kinds[played.Played] : "?";
    return "round " + std::to_string(played.Id) + " (player " + played.PlayerId + ", machine " +
           std::to_string(played.MachineId) + ", a " + kind + " spin; before: " + SeriesText(played.Before) +
           "; after: " + SeriesText(played.After) + "):";
}

// The whole numbers of a text in the order they stand, a digit group's commas taken out ("1,200" is 1200); a
// number too long for 64 bits is left out.
std::vector<std::int64_t> Numbers(std::string_view text) {
    constexpr std::size_t kMaxDigits = 18;
    std::vector<std::int64_t> numbers;
    for (std::size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::string digits;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (std::isdigit(static_cast<unsigned char>(c))) {
                digits += c;
            } else if (!(c == ',' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
                break;
            }
        }
        if (digits.size() <= kMaxDigits) numbers.push_back(std::stoll(digits));
    }
    return numbers;
}

// The text after `head` when it opens with it.
std::optional<std::string_view> After(std::string_view text, std::string_view head) {
    if (text.substr(0, head.size()) != head) return std::nullopt;
    return text.substr(head.size());
}

// A win tip's amounts: the pay it opens with, the total it comes to (after "=", else the pay itself) and the pay
// lines it names (1-based, "(line 5,29)"), none on a machine that shows no lines or counts ways.
struct TipAmounts {
    std::int64_t Pay = 0;
    std::int64_t Total = 0;
    std::vector<std::int64_t> Lines;
    // The tip names only its first lines ("(line 5,29,31,40...)"): more of them pay the same.
    bool LinesCut = false;
};
std::optional<TipAmounts> TipAmountsOf(std::string_view text) {
    const std::string label = std::string(LineRewardTip::WinsLabel) + " ";
    const auto at = text.find(label);
    if (at == std::string_view::npos) return std::nullopt;
    const auto amount = text.substr(at + label.size());
    const auto pay = Numbers(amount);
    if (pay.empty()) return std::nullopt;
    const auto equals = amount.find("= ");
    const auto total = equals == std::string_view::npos ? pay : Numbers(amount.substr(equals + 2));
    if (total.empty()) return std::nullopt;
    TipAmounts tip{pay.front(), total.front(), {}};
    // The line numbers stand apart by commas: each is read on its own.
    if (const auto lines = amount.find("(line "); lines != std::string_view::npos) {
        auto list = amount.substr(lines + 6);
        list = list.substr(0, list.find(')'));
        tip.LinesCut = list.size() >= 3 && list.substr(list.size() - 3) == "...";
        for (std::size_t from = 0; from <= list.size();) {
            const auto to = std::min(list.find(',', from), list.size());
            for (const auto n : Numbers(list.substr(from, to - from))) tip.Lines.push_back(n);
            from = to + 1;
        }
    }
    return tip;
}

// "N free spins" and "N free spins added": N.
std::optional<std::int64_t> AwardOf(std::string_view text, std::string_view tail) {
    if (text.size() <= tail.size() || text.substr(text.size() - tail.size()) != tail) return std::nullopt;
    const auto head = text.substr(0, text.size() - tail.size());
    if (!std::all_of(head.begin(), head.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    const auto n = Numbers(head);
    return n.size() == 1 ? std::optional(n.front()) : std::nullopt;
}

// Whether the way `index` of the round's grid (one digit per reel, the first reel lowest, each digit a row from
// the top) holds one of `wildIds` on any reel.
bool WayHoldsWild(const gameserver::RoundRecord& played, std::int64_t index, const std::vector<std::int32_t>& wildIds) {
    if (played.Reels <= 0 || played.Rows <= 0) return false;
    for (std::int32_t reel = 0; reel < played.Reels; ++reel) {
        const auto row = static_cast<std::int32_t>(index % played.Rows);
        index /= played.Rows;
        const auto cell = static_cast<std::size_t>(reel + played.Reels * row);
        if (cell < played.Grid.size() && std::find(wildIds.begin(), wildIds.end(), played.Grid[cell]) != wildIds.end())
            return true;
    }
    return false;
}

// Each grid of a spin of several grids as the stored reply lists it (pepper_results, by grid index): its window
// and its pays in coins; none for a spin of one grid or a reply that does not read.
struct GridPlayed {
    std::vector<std::int32_t> Grid;
    std::vector<gameserver::RoundRecord::Pay> Pays;
};
std::vector<GridPlayed> GridsPlayed(const gameserver::RoundRecord& played);

// The coins a win tip that names no lines may show for the round: each pay, the pays of one symbol together (of
// one run, and of any), any number of the equal pays of one symbol (a machine that groups a symbol's ways by the
// wilds on them), on a ways machine with `waysWildIds` the pays of one symbol and run on ways with a wild or
// without, all of them, the scatter win and the bonus.
std::vector<std::int64_t> TipAmountsPaid(const gameserver::RoundRecord& played,
                                         const std::vector<std::int32_t>& waysWildIds) {
    std::vector<std::int64_t> paid;
    std::map<std::int32_t, std::int64_t> bySymbol;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int64_t> byRun;
    std::map<std::pair<std::int32_t, std::int64_t>, std::int64_t> equalPays;
    std::int64_t all = 0;
    for (const auto& p : played.Pays) {
        paid.push_back(p.Amount);
        bySymbol[p.Symbol] += p.Amount;
        byRun[{p.Symbol, p.Count}] += p.Amount;
        ++equalPays[{p.Symbol, p.Amount}];
        all += p.Amount;
    }
    for (const auto& [symbol, sum] : bySymbol) paid.push_back(sum);
    for (const auto& [pay, count] : equalPays)
        for (std::int64_t k = 2; k <= count; ++k) paid.push_back(k * pay.second);
    for (const auto& [run, sum] : byRun) paid.push_back(sum);
    if (!waysWildIds.empty()) {
        std::map<std::tuple<std::int32_t, std::int32_t, bool>, std::int64_t> byWild;
        for (const auto& p : played.Pays)
            byWild[{p.Symbol, p.Count, WayHoldsWild(played, p.Index, waysWildIds)}] += p.Amount;
        for (const auto& [group, sum] : byWild) paid.push_back(sum);
    }
    paid.push_back(all);
    if (played.ScatterWin > 0) paid.push_back(played.ScatterWin);
    if (played.Bonus > 0) paid.push_back(played.Bonus);
    // A tip of one grid of a spin of several: its pays, one symbol's together, its equal pays, all of them.
    for (const auto& grid : GridsPlayed(played)) {
        std::map<std::int32_t, std::int64_t> gridSymbols;
        std::map<std::pair<std::int32_t, std::int64_t>, std::int64_t> gridEqual;
        std::int64_t gridAll = 0;
        for (const auto& p : grid.Pays) {
            paid.push_back(p.Amount);
            gridSymbols[p.Symbol] += p.Amount;
            ++gridEqual[{p.Symbol, p.Amount}];
            gridAll += p.Amount;
        }
        for (const auto& [symbol, sum] : gridSymbols) paid.push_back(sum);
        for (const auto& [pay, count] : gridEqual)
            for (std::int64_t k = 2; k <= count; ++k) paid.push_back(k * pay.second);
        if (gridAll > 0) paid.push_back(gridAll);
    }
    // The jackpots the stored reply lists (a pool a line machine's tip shows as its amount).
    try {
        ProtoMessage::SpinResp reply;
        ProtoLoader::DeserializeInto(reply, played.Reply);
        for (const auto& won : reply.jackpot_result) {
            if (won && won->value > 0) paid.push_back(won->value);
        }
    } catch (const ProtoMessage::DecodeError&) {
        // A stored reply that does not read lists no jackpot.
    }
    return paid;
}

std::vector<GridPlayed> GridsPlayed(const gameserver::RoundRecord& played) {
    std::vector<GridPlayed> grids;
    try {
        ProtoMessage::SpinResp reply;
        ProtoLoader::DeserializeInto(reply, played.Reply);
        for (const auto& share : reply.pepper_results) {
            GridPlayed& grid = grids.emplace_back();
            if (!share) continue;
            grid.Grid = share->element;
            for (const auto& pay : share->line_pay) {
                if (pay) grid.Pays.push_back({pay->type, 0, pay->value, pay->index, pay->value * played.Multiplier});
            }
        }
    } catch (const ProtoMessage::DecodeError&) {
        grids.clear();
    }
    return grids;
}

// A grid's win lines without the runs (the stored reply does not list them): pay line, symbol, units, coins.
std::string PaysText(const std::vector<PresentedSpin::Line>& lines) {
    if (lines.empty()) return "none";
    std::ostringstream out;
    for (const auto& l : lines) out << "[" << l.Index << ": symbol " << l.Symbol << " " << l.Units << " units " << l.Amount << " coins]";
    return out.str();
}

// The coins the server paid on these pay lines (1-based) together; none when one of them paid nothing.
// A tip names the lines of one grid: on a spin of several grids, the grid whose pays come to `shown` on them (or
// to a whole part of it), else the first grid's (the round's own), else another's.
std::optional<std::int64_t> PaidOnLines(const gameserver::RoundRecord& played, const std::vector<std::int64_t>& lines,
                                        std::int64_t shown) {
    const auto paidOn = [&lines](const std::vector<gameserver::RoundRecord::Pay>& pays) -> std::optional<std::int64_t> {
        std::int64_t coins = 0;
        for (const auto line : lines) {
            const auto pay = std::find_if(pays.begin(), pays.end(), [line](const auto& p) { return p.Index + 1 == line; });
            if (pay == pays.end()) return std::nullopt;
            coins += pay->Amount;
        }
        return coins;
    };
    const auto own = paidOn(played.Pays);
    if (lines.empty()) return own;
    std::optional<std::int64_t> other;
    for (const auto& grid : GridsPlayed(played)) {
        const auto coins = paidOn(grid.Pays);
        if (coins && *coins > 0 && shown % *coins == 0) return coins;
        if (!other) other = coins;
    }
    return own ? own : other;
}

std::string PaidText(const gameserver::RoundRecord& played) {
    std::ostringstream out;
    out << "pays";
    for (const auto& p : played.Pays) out << " " << p.Amount << " (line " << p.Index + 1 << ")";
    if (played.Pays.empty()) out << " none";
    out << ", scatter win " << played.ScatterWin << ", bonus " << played.Bonus << ", win " << played.Win;
    return out.str();
}

// Collects the differing items of one round under its name.
class Differences {
public:
    template <class Client, class Server>
    void Item(std::string_view what, const Client& client, const Server& server) {
        if (client == server) return;
        Add(what, client, server);
    }
    template <class Client, class Server>
    void Add(std::string_view what, const Client& client, const Server& server) {
        same_ = false;
        out_ << "\n  " << what << ": client " << client << "\n  " << std::string(what.size(), ' ') << "  server "
             << server;
    }
    std::string Text(const gameserver::RoundRecord& played) const {
        return same_ ? std::string() : RoundName(played) + out_.str();
    }

private:
    std::ostringstream out_;
    bool same_ = true;
};

// The round was played inside a running free-spin series: a free spin, or a re-spin of a series that a free spin
// opened (free spins won together with re-spins, or during them, start once the re-spins are over: none is done).
bool InsideFreeSpins(const gameserver::RoundRecord& played) {
    return played.Played == gameserver::RoundRecord::Free ||
           (played.Played == gameserver::RoundRecord::ReSpin && played.Before.FreeDone > 0);
}

}  // namespace

std::string RoundComparison::Compare(const PresentedSpin& shown, const gameserver::RoundRecord& played, Rules rules) {
    std::vector<PresentedSpin::Line> server;
    for (const auto& p : played.Pays) server.push_back({p.Index, p.Symbol, p.Count, p.Units, p.Amount});

    Differences differences;
    const auto item = [&](std::string_view what, const auto& client, const auto& ours) {
        differences.Item(what, client, ours);
    };
    item("grid", GridText(shown.Grid, shown.Reels), GridText(played.Grid, played.Reels));
    item("win lines", LinesText(shown.Lines), LinesText(server));
    // A spin of several grids: every grid's window and wins, the first's held above with their runs.
    const auto grids = GridsPlayed(played);
    for (std::size_t g = 1; g < grids.size(); ++g) {
        const PresentedSpin::GridShown none;
        const auto& own = g < shown.Grids.size() ? shown.Grids[g] : none;
        std::vector<PresentedSpin::Line> paid;
        for (const auto& p : grids[g].Pays) paid.push_back({p.Index, p.Symbol, 0, p.Units, p.Amount});
        const std::string name = "grid " + std::to_string(g + 1);
        item(name, GridText(own.Grid, shown.Reels), GridText(grids[g].Grid, played.Reels));
        item(name + " win lines", PaysText(own.Lines), PaysText(paid));
    }
    item("win", shown.Win, played.Win);
    item("free spins won", shown.FreeSpinsWon, played.FreeSpins);
    const bool free = played.Played == gameserver::RoundRecord::Free;
    const bool reSpin = played.Played == gameserver::RoundRecord::ReSpin;
    // Re-spins left after a re-spin: those added besides the one it took.
    const std::int32_t added =
        rules.ReSpinsLeft ? std::max(0, played.ReSpins - (reSpin ? played.Before.ReSpinLeft - 1 : 0)) : played.ReSpins;
    item("re-spins won", shown.ReSpinsWon, added);
    if (rules.SeriesModes) {
        item("free-spin mode", shown.InFreeSpins, InsideFreeSpins(played));
        // A machine counting re-spins left runs its series from the spin that opens it on.
        const bool opens = !reSpin && played.ReSpins > 0;
        if (rules.ReSpinsLeft) {
            item("re-spin mode", shown.ReSpinRunning, reSpin || opens);
        } else {
            item("re-spin mode", shown.InReSpins, reSpin);
        }
    }
    if (shown.InFreeSpins && free) {
        item("free spins left", shown.FreeSpinsLeft, played.Before.FreeLeft - 1);
        item("free spins awarded", shown.FreeSpinsAwarded, played.Before.FreeLeft + played.Before.FreeDone);
        item("free-spin total", shown.FreeSpinsTotal, played.Before.FreeWon + played.Win);
    }
    if ((rules.ReSpinsLeft ? shown.ReSpinRunning : shown.InReSpins) && reSpin) {
        // A re-spin that ends its series before its count runs out (a full grid) leaves none, also where a full
        // grid opens the series' next level (a machine that counts re-spins left pays a re-spin only when it
        // collects).
        const bool ended =
            played.After.ReSpinLeft == 0 || (rules.ReSpinsLeft && !rules.ReSpinsPayAlong && played.Win > 0);
        // A re-spin that awards re-spins (a machine that replies the re-spins won) adds them to both counts.
        const std::int32_t won = rules.ReSpinsLeft ? 0 : std::max(0, played.ReSpins);
        item("re-spins left", shown.ReSpinsLeft, ended ? 0 : played.Before.ReSpinLeft - 1 + won);
        item("re-spins awarded", shown.ReSpinsAwarded, played.Before.ReSpinLeft + played.Before.ReSpinDone + won);
        const bool own = rules.ReSpinTotalEach && !shown.InFreeSpins;
        item("re-spin total", shown.ReSpinsTotal,
             own ? played.Win : rules.ReSpinOpeningWin + played.Before.ReSpinWon + played.Win);
    }
    if (!shown.CoinsHeld) item("coins shown", shown.Balance, played.BalanceAfter);
    return differences.Text(played);
}

std::string RoundComparison::CompareShown(const PresentedSpin& shown, const gameserver::RoundRecord& played,
                                          Rules rules) {
    Differences differences;
    const bool free = played.Played == gameserver::RoundRecord::Free;
    const bool reSpin = played.Played == gameserver::RoundRecord::ReSpin;
    // The free spins end with this round: their last free spin, or the last re-spin of a series it opened.
    const bool seriesEnds = (free || (reSpin && InsideFreeSpins(played))) && played.After.FreeLeft == 0 &&
                            played.After.ReSpinLeft == 0 && played.FreeSpins == 0;
    auto paid = TipAmountsPaid(played, rules.WaysWildIds);
    // A grid's scatter tip shows that grid's scatter win.
    for (const auto win : rules.GridScatterWins) {
        if (win > 0) paid.push_back(win);
    }
    std::int64_t pays = 0;
    for (const auto& p : played.Pays) pays += p.Amount;
    // The machine paid more than its pays and scatter win: its own multipliers.
    const bool multiplied = played.Win - played.ScatterWin > pays;
    // A text repeated (the presentation cycles through its win groups) is held to the round once.
    std::vector<PresentedSpin::Text> texts;
    for (const auto& text : shown.Texts) {
        if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
    }
    // What the lines collected beyond their pays is what the server paid beyond the pays and the scatter win.
    if (!shown.LineCollected.empty()) {
        std::int64_t collected = 0;
        for (const auto& [line, coins] : shown.LineCollected) collected += coins;
        differences.Item("coins the lines collected", collected, played.Win - played.ScatterWin - pays);
    }
    // The scatter kinds' tips of a machine that shows them apart: each kind's pay, a part of the scatter win.
    std::vector<std::int64_t> scatterParts;
    std::string scatterTips;
    for (const auto& [where, text] : texts) {
        const std::string quoted = "\"" + text + "\"";
        if (where == LineRewardTip::ShownAt) {
            const auto tip = TipAmountsOf(text);
            if (!tip) continue;
            if (rules.ScatterPaysApart && tip->Lines.empty() && tip->Total > 0 && tip->Total < played.ScatterWin &&
                std::find(paid.begin(), paid.end(), tip->Total) == paid.end()) {
                scatterParts.push_back(tip->Total);
                scatterTips += (scatterTips.empty() ? "" : ", ") + quoted;
                continue;
            }
            // A tip that names its lines shows what the server paid on them together; another, one of the pays.
            auto linesPaid = PaidOnLines(played, tip->Lines, tip->Total);
            if (linesPaid) {
                for (const auto line : tip->Lines) {
                    const auto found = shown.LineCollected.find(line);
                    if (found != shown.LineCollected.end()) *linesPaid += found->second;
                }
            }
            // A tip that names only its first lines shows them paid alike, and comes to a whole number of more
            // such lines, no more than the round paid that much.
            if (linesPaid && tip->LinesCut && !tip->Lines.empty()) {
                const auto named = static_cast<std::int64_t>(tip->Lines.size());
                const std::int64_t each = *linesPaid / named;
                std::int64_t alike = 0;
                const auto count = [&](const std::vector<gameserver::RoundRecord::Pay>& pays) {
                    for (const auto& pay : pays) alike += pay.Amount == each ? 1 : 0;
                };
                count(played.Pays);
                for (const auto& grid : GridsPlayed(played)) count(grid.Pays);
                if (each > 0 && *linesPaid == each * named && tip->Total % each == 0 && tip->Total / each > named &&
                    tip->Total / each <= alike)
                    linesPaid = tip->Total;
            }
            const auto isPaid = [&](std::int64_t coins) {
                if (!tip->Lines.empty()) return linesPaid && *linesPaid == coins;
                return std::find(paid.begin(), paid.end(), coins) != paid.end();
            };
            // A machine that multiplies a round's pays records each pay as it stood before: its tip comes to a
            // whole multiple of them.
            const auto before = !tip->Lines.empty() ? linesPaid
                                : isPaid(tip->Pay)  ? std::optional(tip->Pay)
                                                    : std::nullopt;
            const bool multipliedTip = multiplied && before && *before > 0 && tip->Total % *before == 0;
            if (!(isPaid(tip->Total) || multipliedTip) || tip->Total > played.Win)
                differences.Add("win tip " + quoted, tip->Total, PaidText(played));
        } else if (where == TipBigWin::ShownAt) {
            const auto amount = Numbers(text);
            differences.Item("big win " + quoted, amount.empty() ? -1 : amount.back(), played.Win);
        } else if (where == FreeSpinLayer_Start::ShownAt || where == TipFreeSpinStartStart::ShownAt) {
            // A won series whose type the player is still to choose may show no spins yet: its choice gives them
            // (a trigger's, or a feature the series' last free spin queued).
            const bool typeToChoose =
                played.FreeSpins > 0 &&
                ((played.After.FreeLeft > 0 && played.After.FreeDone == 0 && played.After.FeatureMode == 0) ||
                 played.After.FeatureWaits());
            // Free spins won during re-spins open when the last re-spin's presentation ends, with all their spins.
            const bool afterReSpins =
                reSpin && played.After.ReSpinLeft == 0 && played.After.FreeLeft > 0 && played.After.FreeDone == 0;
            if (const auto count = AwardOf(text, " free spins"))
                differences.Item("free spins awarded " + quoted, *count,
                                 typeToChoose && *count == 0 ? 0
                                 : afterReSpins              ? played.After.FreeLeft - rules.FreeSpinsShownApart
                                                             : played.FreeSpins - rules.FreeSpinsShownApart);
        } else if (where == FreeSpinLayer_Add::ShownAt) {
            if (const auto count = AwardOf(text, " free spins added"))
                differences.Item("free spins added " + quoted, *count, played.FreeSpins);
        } else if (where == FreeSpinLayer_End::ShownAt || where == TipFreeSpinEndStart::ShownAt) {
            const auto rest = After(text, "won ");
            const auto numbers = rest ? Numbers(*rest) : std::vector<std::int64_t>{};
            if (numbers.size() != 2) continue;
            if (!seriesEnds) {
                differences.Add("free-spin end " + quoted, "shown", "the series goes on");
                continue;
            }
            differences.Item("free-spin end total " + quoted, numbers[0],
                             played.Before.FreeWon + played.Win + rules.SeriesEndCredit + rules.CreditedAfter);
            differences.Item("free-spin end count " + quoted, numbers[1], played.Before.FreeDone + (free ? 1 : 0));
        }
    }
    if (!scatterParts.empty()) {
        // The kinds' tips may not all have shown yet (one follows the other), and kinds of equal pays show one
        // text: together they come to no more than the scatter win.
        const std::int64_t together = std::accumulate(scatterParts.begin(), scatterParts.end(), std::int64_t{0});
        if (together > played.ScatterWin) differences.Add("scatter win tips " + scatterTips, together, PaidText(played));
    }
    // The bottom bar counts a series' coins so far, else the spin's win. Re-spins inside free spins add to the
    // free spins' coins, which hold the opening spin's win and the re-spins' coins so far already.
    std::int64_t counted = played.Win;
    if (reSpin && rules.ReSpinTotalEach && !shown.InFreeSpins) {
        counted = played.Win;
    } else if (reSpin) {
        counted = InsideFreeSpins(played)
                      ? played.Before.FreeWon + played.Win + (seriesEnds ? rules.SeriesEndCredit : 0)
                      : rules.ReSpinOpeningWin + played.Before.ReSpinWon + played.Win;
    } else if (free) {
        counted = played.Before.FreeWon + played.Win + (seriesEnds ? rules.SeriesEndCredit : 0);
    }
    counted += rules.CreditedAfter;
    if (shown.CountedWin) {
        differences.Item("bottom bar win", *shown.CountedWin, counted);
    } else if (counted > 0) {
        differences.Add("bottom bar win", "hidden", counted);
    }
    return differences.Text(played);
}

std::string RoundComparison::CompareSeriesEnd(std::int64_t shownBalance, const gameserver::RoundRecord& last,
                                              std::int64_t storedBalance) {
    Differences differences;
    differences.Item("coins shown at the series' end", shownBalance, storedBalance);
    return differences.Text(last);
}
