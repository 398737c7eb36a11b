#pragma once
// What the player of a `lumora play` session does, read from a small plain-text script: one action a line,
//
//   tap NAME        press the button on the active object found by NAME (a name or a path)
//   catch NAME      press that button as soon as it shows, while the reels still run too (a win passing on the
//                   machine's ticker); shown nowhere once the machine is at rest, it is reported as a tap is
//   spin            tap the spin button once it is enabled
//   bet up          tap the bottom bar's "+" (bet down: its "-")
//   wait SECONDS    look at the screen for SECONDS of game time (0 to MaxWaitSeconds)
//   auto N          hold the spin button until the auto-spin choices open and choose N (one of the choices)
//   buy ROW         open the store the top bar's buy opens (the coin store, or the time-limited store while one
//                   runs), tap the buy button of row ROW (1 is the top row), watch the coins arrive (through the
//                   wheel store's multiplier wheel for a pack with a spin) and close the store
//   leave           leave the machine; the session goes on in the lobby with the actions left, or ends there
//   clock +DURATION the player is away that long (DURATION as 72h, 90m, 23h59m30s): the embedded server's clock
//                   moves ahead by it and the server closes the idle connection, so that the client logs in again
//                   as after any lost connection
//
// The actions before the first that needs a machine (spin, bet, auto, buy) are played in the lobby when the
// session opens there (Player); a tap of a tile there enters its machine.
//
// A '#' starts a comment to the end of its line (no button's name holds one), and blank lines are skipped; words
// are separated by spaces or tabs. Parse stops at the first line it does not understand and names its number and
// what was expected there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PlayerAction {
    enum class Kind { Tap, Catch, Spin, BetUp, BetDown, Wait, Auto, Buy, Leave, Clock };
    Kind kind = Kind::Spin;
    std::string name;      // Tap, Catch: the button
    double seconds = 0.0;  // Wait; Clock: the seconds the server's clock moves ahead
    int count = 0;         // Auto: the auto-spin choice; Buy: the store row, from 1
    int line = 0;          // where the action stands in the script (0: made by the program)
};

class PlayerScript {
public:
    // A longer look is a typing slip, not a session.
    static constexpr double MaxWaitSeconds = 3600.0;
    // A script longer than this is not written by hand.
    static constexpr std::size_t MaxLines = 100000;
    // More rows than any coin store lists.
    static constexpr int MaxStoreRow = 100;
    // The longest a player is away in one step: a year, past every timer of the game.
    static constexpr long long MaxAwaySeconds = 366LL * 24 * 3600;

    // The actions of `text`; the error ("line N: expected ...") when a line is not understood.
    static std::optional<std::string> Parse(std::string_view text, std::vector<PlayerAction>& out);
    // The session played without a script: `spins` taps of the spin button.
    static std::vector<PlayerAction> Spins(int spins);
};
