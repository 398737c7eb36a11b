#pragma once
// Holds a spin as the client presented it (PresentedSpin) to the round the server played (RoundRecord), each
// item at the moment the client's presentation settles it:
// - on every spin: the symbols on the reels, each win line with its symbol, run and amount, the spin's win, and
//   the free spins and re-spins it won;
// - the mode: the client plays a free spin or a re-spin exactly when the server did (Rules::SeriesModes);
// - inside a series the client plays: the spins left, as it counts them once it has taken this spin's one (the
//   award of this spin is added by the series' own step after the stop), the spins awarded and the series' total
//   (a re-spin series' total opens with the win of the spin that started it, which the caller names, since the
//   round record of a re-spin holds only what the re-spins won);
// - the coins shown, on every spin whose coin update the client shows at its end (a series holds its coins for
//   the series' end, where the next shown balance holds them to the server's).
// Any difference is reported with the round and both sides.

#include <cstdint>
#include <string>

#include "tools/gameserver/RoundRecord.h"
#include "tools/roundcheck/PresentedSpin.h"

class RoundComparison {
public:
    struct Rules {
        bool SeriesModes = true;
        // The win of the spin that opened the running re-spin series.
        std::int64_t ReSpinOpeningWin = 0;
    };

    // "" when the client showed the round; else "round N (player P, machine M):" and one line per differing
    // item, with "client" and "server" sides.
    static std::string Compare(const PresentedSpin& shown, const gameserver::RoundRecord& played, Rules rules);
    static std::string Compare(const PresentedSpin& shown, const gameserver::RoundRecord& played) {
        return Compare(shown, played, Rules{});
    }
    // The coins shown once a series has ended against the balance after its last round; "" or as Compare.
    static std::string CompareSeriesEnd(std::int64_t shownBalance, const gameserver::RoundRecord& last);
};
