#pragma once
// What a machine's spin did beyond the symbols its reels landed on and its line wins, written by the machine (its
// controller, or the kit part that does the work) at the moment each value changes: when it decodes the reply, when
// a pop-up opens or closes, when a coin update it waits for arrives. The tools that look at a spin (the round check's
// capture, lumora play's transcript and player) read it instead of asking the machine. Each controller holds its
// own (a machine at another seat has one of its own; the tools read the player's machine's). A field at its default
// says the machine has nothing of the kind; the base clears what belongs to one spin when the spin starts
// (NewSpin).

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"

struct RoundRecord {
    // A win the machine keeps apart from its line wins, with the cells it counted and its pay in bet-multiplier
    // units.
    struct ApartWin {
        std::int32_t Index = 0;
        std::int32_t Symbol = 0;
        std::int32_t Count = 0;
        std::int32_t Units = 0;
    };
    // Free spins a spin won that the machine keeps apart from its spin record's award (won with re-spins, they wait
    // for the re-spins' end), and how they count with the award the record shows.
    struct KeptFreeSpins {
        enum class Counted {
            Alone,        // the spin's award is the kept spins alone
            UnlessShown,  // the award the record shows, else the kept spins
            WithShown,    // the kept spins and the award the record shows
        };
        std::int32_t Spins = 0;
        Counted How = Counted::Alone;

        // The free spins the spin won, with the award its record (`spin`, none for no spin) shows.
        std::int32_t Won(const SpinEventData* spin) const {
            const bool shown = spin != nullptr && spin->IsFreeSpinData;
            const std::int32_t award = spin != nullptr ? spin->FreeSpinCountAdd : 0;
            switch (How) {
            case Counted::UnlessShown: return shown ? award : Spins;
            case Counted::WithShown: return Spins + (shown ? award : 0);
            case Counted::Alone: break;
            }
            return Spins;
        }
    };

    // The reels the machine covers with its wild on the stop, one character a reel from the second reel ('1' for
    // a wild reel); empty for none.
    std::string WildReels;
    // For a machine whose reply names a chip by a symbol of its own that its reels show as the chip it carries (a
    // lucky chip): the symbol the reply names, by the cell (the server's index) that shows the chip. A cell not
    // listed is read as the symbol shown.
    std::map<std::size_t, std::int32_t> ReplyCells;
    // The wins the machine keeps apart from its line wins, in the order it shows them.
    std::vector<ApartWin> ApartWins;
    // For a machine whose spin record carries a series' award on past the spin that won it: the free spins the
    // spin itself won, as the machine keeps them; none reads the spin record's award.
    std::optional<KeptFreeSpins> FreeSpinsWon;
    // For a machine whose spin record carries a re-spin award on past the spin that won it: the re-spins the spin
    // itself won; none reads the spin record's.
    std::optional<std::int32_t> ReSpinsWon;
    // For a machine whose spin record counts a series' free spins in more than one field (an ordinary count and a
    // last spin apart): the free spins the series has won in all so far; none reads the spin record's count.
    std::optional<std::int32_t> FreeSpinsAwarded;
    // For a machine whose re-spins may award re-spins: whether the spin was played as a re-spin; none reads a
    // re-spin that awards none as one.
    std::optional<bool> PlayedAsReSpin;
    // What the machine calls the coins of the spin it has out when they are a prize it plays as a spin rather than a
    // spin's win (a prize taken in place of free spins), the cause lumora play's coins line names them by; empty
    // for a spin's own coins.
    std::string SpinCoinsCause;
    // For a machine that pays a feature a spin left after the spin's own round (a game bought, credited by a
    // command of its own) and adds it to the win it shows: the coins credited since the spin shown started.
    std::int64_t CreditedAfterSpin = 0;
    // For a machine whose retriggers queue runs of their own, played after the running one (the server counts
    // their spins among the series' spins left): the free spins of the runs still queued.
    std::int32_t FreeSpinsQueued = 0;
    // For a machine whose jackpot's coin update also pays a feature's win (a wheel's win so far, paid with the
    // jackpot that ends it): that win, which lumora play books as a feature win when a jackpot's update comes.
    std::int64_t FeatureWinInJackpot = 0;
    // For a machine whose series' end pays a feature of the series after its last round (a collect the server
    // credits by a command of its own): the coins that command's coin update carried, from its arrival until the
    // next series' end starts; 0 for none.
    std::int64_t SeriesEndCredit = 0;
    // The coins of the spin that the machine shows later than the spin (a jackpot whose pop-up has not yet closed,
    // the win of a spin whose end the machine holds), written as the hold begins, changes and ends; 0 for a
    // machine that shows all of a spin's coins with it.
    std::int64_t CoinsShownLater = 0;
    // For a machine whose held spin's end (SlotMachineController::HoldsSpinEnd) holds the spin's coins: set at its
    // build, the base then writes the win into CoinsShownLater as it holds the end and clears it as it ends it.
    bool HeldEndHoldsCoins = false;
    // The coins each win line collects beyond its pay, by its line number counted from 1 (the values on its
    // cells); empty for lines that pay their pays alone.
    std::map<std::int64_t, std::int64_t> LineCollected;
    // The part of the spin's win that is a jackpot, which lumora play counts under jackpots and not as won: a pool
    // won that a coin update of its own pays (sent under the pool command), or, for a machine whose record says
    // PaidApartInSpinCoins, jackpots the spin's own coin update pays with the rest of its win. The machine
    // writes it as it decodes the reply and as its jackpot results are taken (an award closed, a collection's
    // claims); it is cleared at the spin's start, when the spin's jackpot results go with it; 0 for none.
    std::int64_t WinPaidApart = 0;
    // True for a machine whose spin's own coin update pays WinPaidApart (a collection's pools, which the server adds
    // to the spin's win): lumora play books that part of the spin's coins as a jackpot. False when a coin update of
    // its own pays it. Set once, as the machine is made.
    bool PaidApartInSpinCoins = false;

    // The spin's end is held with `coins` its reply pays with the end (none in a series, which holds them), or
    // ended (0): the coins shown later of a machine whose held end holds them.
    void SpinEndHeld(std::int64_t coins) {
        if (HeldEndHoldsCoins) CoinsShownLater = coins;
    }

    // A spin starts: what one spin wrote is cleared (the coins shown later, the wild reels, the wins kept apart, the
    // lines' collections, the coins credited after it, the win paid apart).
    void NewSpin() {
        CoinsShownLater = 0;
        WinPaidApart = 0;
        WildReels.clear();
        ApartWins.clear();
        LineCollected.clear();
        CreditedAfterSpin = 0;
    }
};
