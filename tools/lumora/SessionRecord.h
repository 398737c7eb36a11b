#pragma once
// What a session showed, as a person would tell it afterwards: each spin with its machine, its bet, each grid it
// played with its symbols row by row, the paid cells and the chips' values, its win, and what followed it in the order
// it came (the texts the screen showed with the names of their places, the dialogs with what they showed and the
// player's answers, the coins lines with their causes); what came before the first spin; the session's summary.
//
// SessionRecorder collects it while the session runs, called where the transcript and the player write their own
// lines (Transcript, Player, FeaturePlayer); the grid, its paid cells and its chips are read from the spin's result
// as the machine decoded it, never from a line's text. SessionPage draws it. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class CoinLedger;
class ReelGrid;
class ReelGridOwner;
class SlotMachineController;
class SpinEventData;

struct SessionRecord {
    struct Cell {
        // The symbol in the player's words as one token ("BIG-LANTERN": SymbolWords::Cell); empty where the reel has
        // no cell in this row.
        std::string Symbol;
        // The cell is part of a win the spin paid.
        bool Paid = false;
        // What the chip on the cell is worth ("1,200", "MINI"); empty for a cell without a chip.
        std::string Chip;
        // The chip's text is the symbol's own name (a jackpot tier's, in any case): the cell tells it once.
        bool ChipIsItsName() const;
    };
    // A text the screen showed, after the name of its place ("win line tip", "5 WINS 964 (line 4)").
    struct Shown {
        std::string Place;
        std::string Text;
    };
    // What the player did (outside a dialog: in the spin's list of its own).
    struct Action {
        std::string Text;
    };
    // A pop-up that waited for the player: its name, and in order the texts shown while it was open and what the
    // player did.
    struct Dialog {
        std::string Title;
        std::vector<std::variant<Shown, Action>> Lines;
    };
    // A coins line: the balance before and after, and each cause with its coins ("spin" for a spin's own coins).
    struct Cause {
        std::string Name;
        std::int64_t Coins = 0;
    };
    struct Coins {
        std::int64_t Before = 0;
        std::int64_t After = 0;
        std::vector<Cause> Causes;
    };
    using Happening = std::variant<Shown, Dialog, Coins, Action>;
    // One grid a spin played, as it landed.
    struct Grid {
        // Its number among a multi-grid machine's grids (0 the first); -1 for the one grid of a machine of one.
        std::int32_t Index = -1;
        // The top row first, a cell per reel.
        std::vector<std::vector<Cell>> Rows;
        // How the grid is named above its cells ("grid 2"); empty for the one grid of a machine of one.
        std::string Label() const { return Index < 0 ? std::string() : "grid " + std::to_string(Index + 1); }
    };

    enum class SpinKind { Paid, Free, ReSpin };
    struct Spin {
        int Machine = 0;
        std::string MachineName;
        SpinKind Kind = SpinKind::Paid;
        // The paid spin's number; a free spin or a re-spin carries the number of the paid spin it follows.
        int Number = 0;
        // A free spin's or re-spin's spins left after it; an auto-spin's spins left.
        int Left = 0;
        bool Auto = false;
        std::int64_t Bet = 0;
        // The spin started (a tap of Spin the machine refused starts none).
        bool Started = false;
        // The spin's result is known: the win and the awards below.
        bool Landed = false;
        // The grids that played, in the order they stopped, as the reels landed (the transcript writes the same).
        std::vector<Grid> Grids;
        std::int64_t Win = 0;
        // The part of the win that is a jackpot (a collection's pools paid with the spin's win).
        std::int64_t JackpotInWin = 0;
        // The jackpot coins the lines after the spin named (a pick's pool paid apart from the win included).
        std::int64_t Jackpots = 0;
        // The jackpot coins paid apart from the win (a pick's pool the pool command pays).
        std::int64_t JackpotApart() const { return Jackpots > JackpotInWin ? Jackpots - JackpotInWin : 0; }
        int FreeSpinsWon = 0;
        // What sets the free spins won, when they wait for the free-spin start pop-up (the player's choice, a
        // wheel; FreeSpinsWon is then 0); empty otherwise.
        std::string FreeSpinsSetBy;
        int ReSpinsWon = 0;
        // The big-win class the server announced ("big win"); empty for none.
        std::string BigWin;
        // Why no result came, and what the next login's balance told of the spin, in the player's words; empty
        // for a spin that had its result.
        std::vector<std::string> Failed;
        std::vector<Happening> Then;
    };

    // How a result names free spins that `setBy` sets ("the player's choice"), on the page as in the transcript.
    static std::string ChosenAward(std::string_view setBy) {
        return "free spins won: " + std::string(setBy) + " sets them";
    }

    std::vector<Happening> Before;
    std::vector<Spin> Spins;
    std::string Summary;
};

class SessionRecorder {
public:
    // `machineName` names a machine code as the player knows it.
    explicit SessionRecorder(std::function<std::string(int)> machineName);

    // The player's points: a spin started (`paidSpins` the paid spins so far, this one included; `left` a series'
    // spins left after it, or an auto-spin's), a spin's reels landed (`grids` as Grids read them at the landing), its
    // result known (`freeSpinsWon` as the player counts them, or `freeSpinsSetBy`: what sets them, the player's choice;
    // `jackpotInWin` the part of its win paid as a jackpot), the
    // player did something (in words: "the player opens box 2"), which belongs to the dialog the screen reports as
    // `dialog` when it is open, else to the dialog open last, if any.
    // The player taps Spin for a paid spin: what the screen shows from now on belongs to it.
    void SpinTapped();
    void SpinStarted(const SpinEventData& spin, int paidSpins, int left);
    void SpinLanded(std::vector<SessionRecord::Grid> grids);
    void SpinEnded(const SpinEventData& spin, int freeSpinsWon, std::string_view freeSpinsSetBy,
                   std::int64_t jackpotInWin = 0);
    // The last spin got no result, or the next login told what the server did with it (`text` in words).
    void SpinFailed(std::string text);
    void Answered(std::string text, const std::string& dialog = {});
    // The transcript's points: a text shown at a place the transcript names (`place` its name), a pop-up that
    // waits for the player opened or closed (by the name the screen reports it with, and its title), a coins line
    // about to be written from the ledger (the causes it names, and the rest as the spin's).
    void Shown(std::string place, std::string text);
    void DialogOpened(std::string name, std::string title);
    void DialogClosed(const std::string& name);
    void CoinsWritten(const CoinLedger& coins);
    void Summary(std::string text) { record_.Summary = std::move(text); }

    const SessionRecord& Record() const { return record_; }

    // The cells of a last result on `shown` (the reels of `owner`: a machine, or a grid of a multi-grid host), top
    // row first, with its paid cells and chips.
    static std::vector<std::vector<SessionRecord::Cell>> Cells(const ReelGridOwner& owner, const ReelGrid& shown,
                                                               const SpinEventData& spin);
    // The grids of a machine's last spin, each's cells as Cells gives them: the machine's own (index -1), or for a
    // multi-grid host each grid that played, by its grid index, in the order they stopped.
    static std::vector<SessionRecord::Grid> Grids(const SlotMachineController& machine, const SpinEventData& spin);

private:
    // Where what happens now goes: the last spin's list, or the list before the first spin.
    std::vector<SessionRecord::Happening>& Now();
    SessionRecord::Dialog* OpenDialog();

    std::function<std::string(int)> machineName_;
    SessionRecord record_;
    // The open dialogs, oldest first: the name the screen reports, the spin they opened in (-1: before the first),
    // and their place in that spin's list.
    struct Open {
        std::string Name;
        int Spin = -1;
        std::size_t At = 0;
    };
    std::vector<Open> open_;
    // The last spin is one tapped that has not started yet.
    bool tapped_ = false;
};
