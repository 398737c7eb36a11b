#pragma once
// Holds a spin as the client presented it (PresentedSpin) to the round the server played (RoundRecord), each
// item at the moment the client's presentation settles it:
// - on every spin: the symbols on the reels, each win line with its symbol, run and amount, the spin's win, and
//   the free spins and re-spins it won; on a spin of several grids, every other grid's symbols and win lines
//   (from the stored reply's pepper_results), a win tip showing the pays of any one grid;
// - the mode: the client plays a free spin or a re-spin exactly when the server did (Rules::SeriesModes);
// - inside a series the client plays: the spins left, as it counts them once it has taken this spin's one (the
//   award of this spin is added by the series' own step after the stop), the spins awarded and the series' total
//   (a re-spin series' total opens with the win of the spin that started it, which the caller names, since the
//   round record of a re-spin holds only what the re-spins won);
// - the coins shown, on every spin whose coin update the client shows at its end (a series holds its coins for
//   the series' end, where the next shown balance holds them to the server's).
// Once the spin's presentation is over, every amount the screen wrote for it (CompareShown):
// - each win tip under the reels ("3 WINS 200", "100 (x2) = 200 (line 1)", a gift's "50 (x4) = 200") shows a
//   pay the server recorded for the round (a line's or way's coins, or a group of them, the scatter win or the
//   bonus), and no tip more than the round won;
// - the big-win pop-up's amount is the round's win;
// - a free-spin award's pop-up ("10 free spins", "3 free spins added") counts the free spins the round won;
// - the series' end pop-up ("won 1,200 in 10 free spins") shows the series' coins, the triggering spin's win
//   included, and the free spins played, on the series' last round;
// - the bottom bar's win counter counts to the spin's win, or inside a series to the series' total so far (the
//   coins of re-spins played inside free spins added once to the free spins' coins), with what a feature the
//   round left credited after it (a game bought).
// Any difference is reported with the round and both sides.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gameserver/store/RoundRecord.h"
#include "tools/roundcheck/PresentedSpin.h"

class RoundComparison {
public:
    struct Rules {
        bool SeriesModes = true;
        // The win of the spin that opened the running re-spin series.
        std::int64_t ReSpinOpeningWin = 0;
        // The machine's replies count the re-spins left after the spin (a hold-and-spin series, whose counter a
        // new chip sets back), from which the client reckons the re-spins a spin added.
        bool ReSpinsLeft = false;
        // A re-spin that pays may leave its series running (its chips paid as their rows clear): with ReSpinsLeft,
        // only a round that leaves no re-spin ends it.
        bool ReSpinsPayAlong = false;
        // On a ways machine, its wild and wild-scatter ids: a win tip may show the pays of one symbol and run on
        // the ways with a wild anywhere on them, or on those without, together.
        std::vector<std::int32_t> WaysWildIds = {};
        // Outside free spins the re-spin total and the bottom bar count each re-spin's own win.
        bool ReSpinTotalEach = false;
        // The free spins a machine's start pop-up leaves out of the count it shows (a last free spin it counts
        // apart).
        std::int32_t FreeSpinsShownApart = 0;
        // The coins a feature of the series credited after its last round (a collect of the machine's own), which
        // the end pop-up and the win counter add to the series' total on its last round.
        std::int64_t SeriesEndCredit = 0;
        // The coins a feature the round left credited after it (a game bought), which the win counter, and on the
        // series' last round the end pop-up, add to the round's win or the series' total.
        std::int64_t CreditedAfter = 0;
        // The machine shows each scatter kind's pay in a win tip of its own: such tips (no lines, no pay of the
        // round) together come to no more than the scatter win.
        bool ScatterPaysApart = false;
        // On a spin of several grids, each grid's own scatter win (grid 1 first): every grid shows its scatters'
        // pay in a tip of its own, while the round's scatter win is all the grids' together.
        std::vector<std::int64_t> GridScatterWins = {};
    };

    // "" when the client showed the round; else "round N (player P, machine M):" and one line per differing
    // item, with "client" and "server" sides.
    static std::string Compare(const PresentedSpin& shown, const gameserver::RoundRecord& played, Rules rules);
    static std::string Compare(const PresentedSpin& shown, const gameserver::RoundRecord& played) {
        return Compare(shown, played, Rules{});
    }
    // The texts and the counted win of a spin whose presentation is over (PresentedSpin::Texts, CountedWin)
    // against its round; "" or as Compare.
    static std::string CompareShown(const PresentedSpin& shown, const gameserver::RoundRecord& played, Rules rules);
    // The coins shown once a series has ended (the series' last round: `last`) against the coins the server had
    // stored before the round after it, which hold what a feature of the series credited after its last round
    // (its collect, a game played at its end); "" or as Compare.
    static std::string CompareSeriesEnd(std::int64_t shownBalance, const gameserver::RoundRecord& last,
                                        std::int64_t storedBalance);
};
