#pragma once
// The person at the machine in a `lumora play` session. Once the machine screen is ready, the player works
// through its actions (PlayerScript) as a person would, by the names of the buttons: taps Spin when the spin
// button is enabled and the machine is idle, taps the bet steps, holds Spin for the auto-spin choices and picks
// one, looks at the screen for a while, leaves. Between actions it pauses as a person does, and it answers every
// pop-up the screen reports (the big-win pop-up's collect button, a machine's feature dialog as FeaturePlayer plays
// it, or the first button a pop-up offers) after a look at it, and collects the guide's bankrupt bonus. A purchase
// opens the coin store from the machine, taps a row's buy button, writes the purchase and, once the store has
// flown the coins to the display and updated them, the new balance, then closes the store with the back key. While the special-offer scene is open (a refused spin's bankrupt offer) the player
// leaves it to OfferPlayer and does nothing. Free spins and re-spins run by themselves and belong to the spin
// that started them.
//
// It writes each spin to the transcript: the bet, the reels as symbol names in rows (the top row first), the
// win, free spins and re-spins added and left, and the coins line once the presentation is over (a series' spins
// when the coins moved, and its end); the tips, the big-win pop-up and the bottom bar are written by the
// transcript as the screen reports them. The coins wait for its line while a spin or a purchase is under way.
//
// A player who opens in the lobby (a returning player) looks at it and plays there the actions that come before
// the first one that needs a machine (spin, bet up, bet down, auto, buy): taps on the lobby's buttons and pages
// (LobbyPagesPlayer writes what they show) and waits. A tap of a tile (`TileN`) enters machine N; an action that
// needs a machine enters the machine entered last (at first the session's). Entering taps the tile, waits for its
// download when the machine is not on the device yet (a failed download ends the session) and taps the tile
// again. Leaving a machine (the "leave" action) taps the top bar's home button: back in the lobby the player goes
// on with the actions left there, and the session ends there when none are. A plan with no action at all enters
// the machine and ends there.
//
// A tap of Spin is done once the machine has started a paid spin. A tap that started none (the machine refused it:
// a feature of its own under way, which its button does not show) is tapped again at the next pause, unless the
// coins cannot pay the bet (the bankrupt offer has had its turn); a machine that refuses every tap for
// RefusedTapsFrames ends the session.
//
// The session is over (Done) when the actions are done, `spins` paid spins are played, or the player is back in
// the lobby, each after the presentation in progress ends. Observe runs once a frame on the main thread, after the
// engine's step.
//
// A lost connection that closes the machine screen (the lost-connection dialog showed, and its reconnect logged in
// again) does not end the plan: the player waits in the lobby for the new login, taps the machine's tile again and
// goes on with the actions and the spins where they were (a tap of Spin that started no spin is tapped again), up
// to RejoinsMax times. A machine screen that closes otherwise stops the session unfinished (Unfinished says why);
// a server that never comes back leaves the session waiting, which the session's stall limit ends.
//
// A spin whose result never came (its bet handed back to the display, or the connection lost while it ran) is the
// one written failed, at once. Its bet is booked as the server stored it, which the next login's balance tells:
// coins moved since the spin started, apart from the named bonuses, purchases and jackpots, mean the server played
// it (its bet taken, its win the difference and the bet); none mean it did not (no bet taken). A failed spin with
// no login after it keeps its bet out.
//
// A watcher may follow the spins as the player meets them (OnSpinShown, OnSpinPressed), and a pace other than a
// person's (FullSpeed) plays the machine as fast as its screen lets a player through.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lumora/FeaturePlayer.h"
#include "tools/lumora/TimeLimitBuyer.h"
#include "tools/lumora/LobbyPagesPlayer.h"
#include "tools/lumora/PlayerScript.h"
#include "tools/lumora/SessionSummary.h"

class Transcript;
class SlotMachineController;
class SpinEventData;
class SlotMachineItem;
class SlotMachineItemManager;

class Player {
public:
    // A person's pause before the next action, and the look at a pop-up before answering it (45 frames a second).
    static constexpr int PauseFrames = 23;
    static constexpr int PopupLookFrames = 68;
    // Frames the spin button is held past the bar's hold time before giving up on the auto-spin choices.
    static constexpr int HoldSpareFrames = 90;
    // How long the machine may refuse the player's taps of Spin (no spin starts) before the player stops: two
    // minutes of frames.
    static constexpr int RefusedTapsFrames = 45 * 120;

    // The player's pause before an action and look at a pop-up, in frames (each at least 1), and whether the
    // player taps Spin again to stop the reels as soon as the spin's result is in (a hurried player's stop).
    struct Pace {
        int pauseFrames = PauseFrames;
        int popupLookFrames = PopupLookFrames;
        bool stopsReels = false;
        // The player may take a prize a machine offers in place of its free spins (a series then plays no spin).
        bool takesPrizes = true;
    };
    // No pause beyond the frames the screen needs to settle (the coin update a series' end raises is delivered
    // before the next tap), and every spin stopped as soon as it can be.
    static Pace FullSpeed() { return Pace{2, 1, true, true}; }

    // `spins` caps the paid spins (taps of Spin and the spins of auto-spin); a negative value sets no cap.
    // With a seed, the client's random source starts again from it when the player sits at the machine, so that
    // the draws of the start-up, whose number follows the network's speed, do not reach the game.
    Player(Transcript& transcript, std::vector<PlayerAction> actions, int spins,
           std::optional<std::uint64_t> seed = std::nullopt, int machine = 1);
    Player(Transcript& transcript, std::vector<PlayerAction> actions, int spins, std::optional<std::uint64_t> seed,
           int machine, Pace pace);
    // While it lives the player tells the transcript's ledger when a coin update belongs to a spin it has not yet
    // seen start.
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Called once for every spin (paid, free or re-spin) on the frame after its stop has finished (the reels have
    // landed and the machine's end of the stop is done), once that frame has delivered the spin's end and its
    // coin update: what the player sees of the spin's result.
    void OnSpinShown(std::function<void(SlotMachineController&)> watcher) { spinShown_ = std::move(watcher); }
    // Called just before the player taps Spin for a paid spin: the machine is idle, any series is over.
    void OnSpinPressed(std::function<void()> watcher) { spinPressed_ = std::move(watcher); }
    // What the "clock" action does with the time the player is away: the session's server moves its clock ahead
    // and closes the connection. Without it the action is written as not taken.
    void OnAway(std::function<void(std::chrono::seconds)> away) { timeAway_ = std::move(away); }

    void Observe();
    bool Done() const { return done_; }
    // The session is to end (Ctrl-C): the player takes no further action and stops with the line `why` once the
    // machine is idle (the spin or series under way has shown its coins), as at its plan's end; at once outside the
    // machine.
    void Interrupt(const std::string& why);
    // A page over the lobby that the script plays is open (the profile page, the favourites editor): the player
    // goes on though the lobby is busy with it.
    bool OnLobbyPage() const { return !seated_ && !done_ && LobbyPagesPlayer::OwnPageOpen(); }
    // A spin of the machine is waiting for the server's result.
    static bool AwaitingResult();
    // The game waits on the server: a spin's result, or a login after the connection was lost (the dialog up, or
    // the player away from the machine until it is back).
    bool WaitsOnServer() const { return away_ || lostSeen_ || LostConnectionShown() || AwaitingResult(); }

    // The session's figures, for the summary.
    int PaidSpins() const { return paidSpins_; }
    int AllSpins() const { return allSpins_; }
    std::int64_t Won() const { return won_; }
    std::int64_t Staked() const { return staked_; }
    std::int64_t FirstCoins() const { return firstCoins_; }
    std::int64_t LastCoins() const { return lastCoins_; }
    bool Played() const { return ready_; }
    int Machine() const { return machine_; }
    // The summary line: the spins, and the coins from the session's start to its end with every term that moved
    // them (the wins as the screen showed them, with the machine's feature wins, the bets, the bonuses, the
    // purchases, the jackpots; whatever those leave unexplained as unaccounted).
    std::string Summary() const;
    // The same figures, for the summary line and the summary file (SessionSummary).
    SessionSummary Figures() const;
    // The line the player stopped with; empty while the player goes on.
    const std::string& FinishedWhy() const { return finishedWhy_; }

    // Why the player stopped before the plan was played; none when it was played or is still under way.
    const std::optional<std::string>& Unfinished() const { return unfinished_; }
    // The player stopped because the server's store keeps nothing (a spin or a feature's move refused as not
    // stored); FinishedWhy says which.
    bool StoreFull() const { return storeFull_; }
    static constexpr std::string_view StoreFullWhy =
        "the server's store is full: it kept nothing of the spin, and the session ends";
    static constexpr std::string_view FeatureStoreFullWhy =
        "the server's store is full: it kept nothing of the feature's move, and the session ends";
    // The times the player goes back to the machine after a lost connection before giving up.
    static constexpr int RejoinsMax = 20;

    // The longest look for a purchase's confirmation before the player gives up and closes the store.
    static constexpr int PurchaseWaitFrames = 45 * 30;

private:
    enum class Step { Idle, Holding, AutoRunning, Waiting, Buying };
    // A purchase in the coin store: the store opening and listing its rows, the purchase on its way, the coins
    // flying, the look at the new balance, the store closing.
    enum class BuyPhase { Opening, Paying, Flying, Looking, Closing };

    // The spin record's changes since the last frame: a spin started, a spin's reels stopped.
    void FollowSpins(SlotMachineController& machine, const SpinEventData& spin);
    // At a pace that stops the reels: taps Spin once the running spin's result is in.
    void StopReels(const SpinEventData& spin);
    void SpinStarted(const SpinEventData& spin);
    // The running spin got no result: its failed line, its bet out until a login says the server took it.
    void SpinFailed(const std::string& why);
    // Back at the machine after a login: a failed spin's bet and win as the login's balance shows them.
    void BookFailedSpin();
    // The coins the spins moved, and the ledger's unexplained gaps: its balance less its named terms.
    std::int64_t SpinCoins() const;
    // The spin's result line: its win, the free spins and re-spins it added, or that it failed.
    void WriteResult(const SpinEventData& spin);
    void WriteGrid();
    void WriteCoins();
    // Answers the pop-ups open long enough; true while any is open.
    bool AnswerPopups();
    // The guide's bankrupt bonus over the machine, collected after a look; false when it does not show.
    bool AnswerBankrupt();
    // The guide's social-login invitation a level-up opens over the machine, closed after a look as the lobby's
    // pop-ups are; false when it does not show.
    bool AnswerInvitation();
    // True when a person could press Spin now: nothing spinning, no big win still to open, no series or auto-spin,
    // the button enabled.
    bool MachineIdle(const SpinEventData& spin) const;
    void Act(const SpinEventData& spin);
    void Finish(const std::string& why);
    // Finish, with the plan unplayed.
    void Stop(const std::string& why);
    // The machine screen closed with a lost connection: back to the lobby, the plan kept.
    void MachineLost();
    static bool LostConnectionShown();
    // The machine's bar says the server refused a spin because its store kept nothing.
    static bool StoreRefusalShown();
    void StartBuying(int row);
    void StepBuying();
    void CloseStore(const std::string& why);
    // In the lobby: the script's lobby actions, or the machine's entry.
    void InLobby();
    // Enters machine_ by its tile: finds it, downloads it, taps it.
    void EnterMachine();
    // Plays a lobby action; false when it needs a machine.
    bool ActInLobby(const PlayerAction& action);
    // Back in the lobby after leaving a machine: the session ends there, or the actions left go on there.
    void BackInLobby();
    // A tap of the script's by name, wherever the player is, and the start of a wait.
    void Tap(const std::string& name);
    void StartWait(double seconds);
    void Away(double seconds);
    static SlotMachineItem* ShownTile(int code);
    // The lobby's tiles, once: each machine by its code and name, marked when it needs a download.
    void ListTiles(const SlotMachineItemManager& strip);

    Transcript& transcript_;
    std::vector<PlayerAction> actions_;
    // Why the player is to stop at its next idle moment (Interrupt); none while the plan goes on.
    std::optional<std::string> interrupt_;
    std::size_t next_ = 0;
    int spinCap_;
    std::optional<std::uint64_t> seed_;
    int machine_ = 1;
    Pace pace_;
    std::function<void(SlotMachineController&)> spinShown_;
    std::function<void()> spinPressed_;
    std::function<void(std::chrono::seconds)> timeAway_;
    // A stopped spin waits for the end of its stop, then for one more frame, before it is shown.
    bool stopPending_ = false;
    bool shownPending_ = false;
    bool stopTapped_ = false;  // the reels of the running spin have been stopped by a tap
    int lobbyFrames_ = 0;      // frames spent in the lobby before the machine
    bool downloadTapped_ = false;
    bool tilesListed_ = false;
    bool entryTapped_ = false;
    bool entering_ = false;    // the player is on the way into machine_
    bool leaving_ = false;
    bool seated_ = false;      // the player sits at the machine now
    bool ready_ = false;
    bool done_ = false;
    bool away_ = false;      // the machine screen closed with a lost connection; the player goes back to it
    bool lostSeen_ = false;  // the lost-connection dialog showed while the player sat at the machine
    int rejoins_ = 0;
    std::optional<std::string> unfinished_;
    bool storeFull_ = false;
    Step step_ = Step::Idle;
    int frames_ = 0;      // frames spent in the current step or pause
    int idleFrames_ = 0;  // frames the machine has been idle
    int waitFrames_ = 0;  // a wait action's length
    int autoChoice_ = 0;
    int buyRow_ = 0;
    // A purchase in the time-limited store that runs, instead of the coin store.
    TimeLimitBuyer limited_;
    bool limitedBuying_ = false;
    BuyPhase buyPhase_ = BuyPhase::Opening;
    bool wasSpinning_ = false;
    bool resultPending_ = false;  // the landed spin's result line waits for the end of its spin
    int betsHandedBack_ = 0;      // the ledger's count of bets handed back, as last seen
    int failedSpins_ = 0;
    // Free spins and re-spins the server refused as not stored: not played, so not counted with the series' spins.
    int refusedSeriesSpins_ = 0;
    // The spin under way: whether it is paid, its bet, and SpinCoins at its start.
    struct RunningSpin {
        bool paid = false;
        std::int64_t bet = 0;
        std::int64_t coinsBefore = 0;
        // The ledger's unaccounted coins when it started: a login's gap after it is the spin's to explain.
        std::int64_t unaccountedBefore = 0;
    };
    std::optional<RunningSpin> running_;
    std::optional<RunningSpin> failed_;  // the spin that failed last, till a login books it or the next spin starts
    std::string finishedWhy_;  // the line the player stopped with
    bool coinsPending_ = false;  // a spin's coins line is due
    bool capStopTapped_ = false;
    bool spinTapped_ = false;  // a tap of Spin waits for its paid spin to start
    int refusedFrames_ = -1;   // frames since the first of the taps refused in a row (-1: none refused)
    std::int64_t lastCoins_ = 0;
    std::int64_t firstCoins_ = 0;
    int paidSpins_ = 0;
    int allSpins_ = 0;
    std::int64_t won_ = 0;
    std::int64_t staked_ = 0;
    std::vector<std::pair<std::string, int>> popupFrames_;  // open pop-ups and the frames they have shown
    int bankruptFrames_ = 0;                                // the frames the bankrupt bonus has shown
    int invitationFrames_ = 0;                              // the frames the social-login invitation has shown
    FeaturePlayer features_;
    LobbyPagesPlayer pages_;
};
