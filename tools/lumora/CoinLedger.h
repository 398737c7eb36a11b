#pragma once
// The session's coins as the server moves them: every coin update the game-server client stores is booked here
// under the term its cause belongs to (spins, bonuses, purchases, jackpots, a machine's feature wins), from the
// balance at the first login. It keeps the balance the transcript last wrote, so that a coins line names the
// changes since the one before ("coins 2,000,000 -> 2,030,000 (daily bonus +30,000)"), and the totals the
// summary adds up. While it lives it is the game-server client's coin listener (ServiceSlot<IChipsListener>).
//
// A login whose balance is not the one the updates led to (coins moved while the client was away) books the
// difference as unaccounted, so that the totals still meet the balance and the gap shows.
//
// A spin's coin update can come in before the transcript has seen its spin start (the reply and the update can
// land in the frame that sends the request, however loaded the machine is). While HoldsUpdates says so, updates
// wait, and Release books them: the line written at the spin's start then holds the spins before it, whenever the
// network brought the new one.
//
// Totals and a line's causes add up saturating: hostile amounts stop at the 64-bit limits instead of wrapping.
//
// A spin's own coins go unnamed on the line. A machine may name them when they are not a spin's win (a prize it
// plays as a spin: SpinCoinsCause), and a part of them that the machine pays as jackpots is moved to the jackpots
// once it is known (SpinJackpots). A jackpot's update that also pays a feature's win books that win apart
// (FeatureWinInJackpot).
//
// The coins of a panel's gift (the gift code's, the social-login bonus's, the bankrupt bonus's) reach the screen's
// coin display only when the player collects the panel, which hands the display the update then: they wait for it
// (Displayed) and their line comes with that moment. The updates around them are booked as they come, as if the
// waiting coins were not yet in the balance; a session that ends with a panel not collected books its coins at the
// end (SettlePanels).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/services/IChipsListener.h"

class CoinLedger : public IChipsListener {
public:
    enum class Term { Spins, Bonuses, Purchases, Jackpots, Features, Unaccounted };

    CoinLedger();
    ~CoinLedger() override;
    CoinLedger(const CoinLedger&) = delete;
    CoinLedger& operator=(const CoinLedger&) = delete;

    // The command of the updates a machine sends its coin display alone: the bet taken at a spin's send, and the
    // bet handed back (a credit) for a spin that got no result. The server's coins did not move: neither is booked,
    // a bet handed back is counted (NoteBetHandedBack).
    static constexpr std::string_view BetHandedBack = "Bet";

    void ChipsUpdated(const std::string& command, std::int64_t changeChips, std::int64_t finalChips) override;
    // A bet handed back to the display; the count so far: one per paid spin that failed.
    void NoteBetHandedBack() { ++betsHandedBack_; }
    int BetsHandedBack() const { return betsHandedBack_; }
    // Whether coin updates wait for Release now; none: they are booked as they come.
    std::function<bool()> HoldsUpdates;
    // Books the updates that waited, in the order they came.
    void Release();
    // Release, unless HoldsUpdates still holds.
    void ReleaseUnlessHeld();
    // The balance a login (zone join) reports.
    void LoggedIn(std::int64_t coins);
    // What a spin's coins that come now are called when the machine names them (a prize it plays as a spin),
    // asked as the update comes: the line names them so, and they stay in the spins' total; none, or empty, for a
    // spin's own coins, which the line leaves unnamed.
    std::function<std::string()> SpinCoinsCause;
    // The part of a jackpot's coins that come now that is a feature's win the machine pays with the jackpot (a
    // wheel's win so far, paid with the jackpot that ends it), asked as the update comes: booked as a feature win,
    // the rest as the jackpot; none, or 0, for a jackpot's update that pays the jackpot alone.
    std::function<std::int64_t()> FeatureWinInJackpot;
    // Coins the spins' updates paid as jackpots with a spin's win (a collection's pools): taken from the spins'
    // total into the jackpots', and named on the next line.
    void SpinJackpots(std::int64_t coins);
    // Coins a login booked as unaccounted that a spin now explains (a failed spin that the login's balance shows the
    // server played): taken from the unaccounted total, and from the next line's unaccounted change when it is not
    // written yet, into the spins' total, which the line leaves unnamed.
    void ExplainedBySpin(std::int64_t coins);

    // Whether the cause's coins wait for the player to collect the panel that gives them.
    static bool PaidOnPanel(const std::string& command);
    // The screen's coin display was handed an update of this cause (a panel collected): the first of its coins
    // waiting is booked now.
    void Displayed(const std::string& command);
    // Books every panel's coins still waiting (the session is over); whether there were any.
    bool SettlePanels();

    // The term and the name a cause is written with ("hourlyBonus": a bonus, "hourly bonus").
    static Term TermOf(const std::string& command);
    static std::string NameOf(const std::string& command);

    bool Started() const { return start_.has_value(); }
    std::int64_t Start() const { return start_.value_or(0); }
    std::int64_t Balance() const { return balance_; }
    std::int64_t Total(Term term) const { return totals_[static_cast<std::size_t>(term)]; }

    // The balance the last line ended at, and the changes since it that the next line names (all but the spins'
    // own coins), in the order they came.
    std::int64_t Written() const { return written_; }
    std::vector<std::pair<std::string, std::int64_t>> Named() const {
        std::vector<std::pair<std::string, std::int64_t>> named;
        for (const Change& change : unwritten_) named.emplace_back(change.name, change.coins);
        return named;
    }
    // Coins moved since the last line.
    bool Pending() const { return balance_ != written_ || !unwritten_.empty(); }
    // "coins A -> B", with the causes other than the spins' in brackets, for the changes since the last line;
    // the next line starts from B.
    std::string TakeLine();

private:
    struct Change {
        std::string name;
        std::int64_t coins = 0;
    };
    struct Update {
        std::string command;
        std::int64_t change = 0;
        std::int64_t final = 0;
        std::string name;  // a spin's, what the machine called its coins (SpinCoinsCause)
        std::int64_t featureWin = 0;  // a jackpot's, the feature win it pays with the jackpot (FeatureWinInJackpot)
        bool displayed = false;       // a panel's, collected before it was booked
    };
    // Adds coins to the term and, unless `name` is empty, to the next line under that name.
    void Book(Term term, const std::string& name, std::int64_t coins);
    void Apply(const Update& update);
    // Books a panel's coins at their collect.
    void Collect(const Update& update);
    // The coins of the panels not yet collected, which the server's balances already hold.
    std::int64_t OnPanels() const;

    std::optional<std::int64_t> start_;
    std::int64_t balance_ = 0;
    std::int64_t written_ = 0;
    std::int64_t totals_[6] = {};
    // The changes since the last line other than the spins', one entry per cause in the order they came.
    std::vector<Change> unwritten_;
    std::vector<Update> held_;
    // The panels' updates booked by the server and not yet collected, in the order they came.
    std::vector<Update> onPanels_;
    int betsHandedBack_ = 0;
};
