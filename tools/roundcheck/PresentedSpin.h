#pragma once
// One spin as the client presented it once the reels had stopped: the symbols on the reels (in the server's cell
// numbering: cell n = reel + Reels * row from the top, 0 where a reel has no such row), each win it decoded with
// its amount, the free spins and re-spins it counted with each series' total, and the coins it showed; and, once
// its presentation is over, the texts the screen wrote for it and the win the bottom bar counted to. A plain
// record, made by PresentedSpinCapture (the texts by ScreenTexts) and held to the server's round by
// RoundComparison.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class PresentedSpin {
public:
    struct Line {
        std::int32_t Index = 0;   // the pay line (0-based) or way number the win was read from
        std::int32_t Symbol = 0;  // the paying symbol
        std::int32_t Count = 0;   // reels of its run, as the client counted them on its reels
        std::int32_t Units = 0;   // the pay in bet-multiplier units
        std::int64_t Amount = 0;  // coins: Units times the client's bet multiplier
        bool operator==(const Line&) const = default;
    };
    // A text the screen showed, at its place (the reporter's ShownAt name: "LineRewardTip", "TipBigWin", ...).
    struct Text {
        std::string Where;
        std::string Shown;
        bool operator==(const Text&) const = default;
    };

    std::int32_t Reels = 0;
    std::int32_t Rows = 0;
    std::vector<std::int32_t> Grid;
    std::vector<Line> Lines;  // in the order the client recorded them
    // A spin of several grids (a multi-grid host): Grid and Lines are the first grid's, and this holds every grid
    // that played, by grid index (a grid that did not play is empty), each its symbols and win lines as above.
    struct GridShown {
        std::vector<std::int32_t> Grid;
        std::vector<Line> Lines;
        bool operator==(const GridShown&) const = default;
    };
    std::vector<GridShown> Grids;
    std::int64_t Win = 0;     // the spin's win the client took
    std::int32_t FreeSpinsWon = 0;
    std::int32_t FreeSpinsLeft = 0;
    std::int32_t FreeSpinsAwarded = 0;  // the series' free spins so far, before this spin's award is added
    std::int64_t FreeSpinsTotal = 0;    // the series' coins so far, the triggering spin's win and this spin's included
    std::int32_t ReSpinsWon = 0;
    std::int32_t ReSpinsLeft = 0;
    std::int32_t ReSpinsAwarded = 0;
    std::int64_t ReSpinsTotal = 0;  // the re-spin series' coins so far, the opening spin's win and this spin's included
    std::int64_t Balance = 0;       // the coins shown after the spin
    // The client played the spin in free-spin or re-spin mode.
    bool InFreeSpins = false;
    bool InReSpins = false;
    // The client's re-spin series runs, whatever the reply brought (for a machine whose replies count re-spins
    // left, RoundComparison::Rules::ReSpinsLeft).
    bool ReSpinRunning = false;
    // The client holds the spin's coin update for its series' end instead of showing it at the spin's end.
    bool CoinsHeld = false;
    // For a machine whose lines collect coins beyond their pays (values on their cells), the coins each collects,
    // by its line number counted from 1; a win tip of those lines comes to their pays and these together.
    std::map<std::int64_t, std::int64_t> LineCollected;

    // Filled once the spin's presentation is over (the next spin starts, or the run ends):
    // every text the screen showed from this spin's start on, oldest first;
    std::vector<Text> Texts;
    // the win the bottom bar's counter counted to, none while the counter was hidden.
    std::optional<std::int64_t> CountedWin;
};
