/*
 * Turns coin updates into running totals per term and the entries of the next coins line. An
 * update enters through ChipsUpdated, waits in held_ or goes to Apply, and from there reaches Book
 * directly or first waits in onPanels_ until its panel is collected. Unless arithmetic hits a
 * 64-bit limit, the start plus all the totals equals balance_: whatever moves the balance books
 * the same amount, and the two corrections, SpinJackpots and ExplainedBySpin, only shift coins
 * between terms. Gaps are found by comparing balances, so updates have to be applied in the order
 * they came.
 */
#include "tools/lumora/CoinLedger.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "slots/engine/data/SaturatingSum.h"

namespace {

struct Cause {
    std::string_view command;
    CoinLedger::Term term;
    std::string_view name;
    bool panel = false;  // paid on a panel the player collects (PaidOnPanel)
};

using T = CoinLedger::Term;

// The causes the server names in its coin updates. The store's orders name their platform; every one is a
// purchase.
constexpr Cause kCauses[] = {
    {"spin", T::Spins, "spin"},
    {"dailyBonusCollect", T::Bonuses, "daily bonus"},
    {"hourlyBonus", T::Bonuses, "hourly bonus"},
    {"hourlyBonusSpin", T::Bonuses, "hourly bonus wheel"},
    {"claimVideoBonus", T::Bonuses, "video bonus"},
    {"claimBankruptBonus", T::Bonuses, "bankrupt bonus", true},
    {"facebookBindingBonus", T::Bonuses, "social-login bonus", true},
    {"freeCoins", T::Bonuses, "gift code", true},
    {"inboxMessageUpdate", T::Bonuses, "inbox gift"},
    {"levelUpBonus", T::Bonuses, "level-up bonus"},
    {"dailyBonusPromote", T::Bonuses, "wheel-sale wheel"},
    {"spinCollectReward", T::Bonuses, "spin-collect reward"},
    {"eggBreak", T::Bonuses, "lucky-eggs prize"},
    {"lumoraChallenge", T::Bonuses, "card challenge prize"},
    {"lumoraChallengeFinal", T::Bonuses, "card challenge final reward"},
    {"winnerChallengeReward", T::Bonuses, "winner challenge reward"},
    {"androidOrder", T::Purchases, "purchase"},
    {"amazonOrder", T::Purchases, "purchase"},
    {"huaWeiOrder", T::Purchases, "purchase"},
    {"huaWeiNewOrder", T::Purchases, "purchase"},
    {"huaWeiRestore", T::Purchases, "purchase"},
    {"iosOrder", T::Purchases, "purchase"},
    {"wsaOrder", T::Purchases, "purchase"},
    {"voduvOrder", T::Purchases, "purchase"},
    {"webglOrder", T::Purchases, "purchase"},
    {"jackpot", T::Jackpots, "jackpot"},
    {"wheelJackpot", T::Jackpots, "jackpot"},
};

// Matches the whole command, case included; null means the cause is not listed, and TermOf and
// NameOf then fall back on the command's text.
const Cause* Find(const std::string& command) {
    for (const Cause& cause : kCauses)
        if (cause.command == command) return &cause;
    return nullptr;
}

std::string Coins(std::int64_t value) { return NumberFormatter::Format(value, "N0"); }

std::string Signed(std::int64_t value) {
    // The lowest value has no positive twin: it is written by its digits.
    if (value == std::numeric_limits<std::int64_t>::min()) return Coins(value);
    return (value < 0 ? "-" : "+") + Coins(value < 0 ? -value : value);
}

// a - b, stopped at the 64-bit limits.
std::int64_t Difference(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    // Subtraction overflows upwards only when b is negative and downwards only when it is
    // positive, so b's sign alone picks the limit.
    if (!__builtin_sub_overflow(a, b, &result)) return result;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

CoinLedger::CoinLedger() { ServiceSlot<IChipsListener>::Install(this); }

CoinLedger::~CoinLedger() { ServiceSlot<IChipsListener>::Uninstall(this); }

CoinLedger::Term CoinLedger::TermOf(const std::string& command) {
    if (const Cause* cause = Find(command)) return cause->term;
    // A machine's jackpot picks name their pools ("bowlJackpotSelect"); its other credits are its features' wins.
    return command.find("Jackpot") != std::string::npos ? Term::Jackpots : Term::Features;
}

bool CoinLedger::PaidOnPanel(const std::string& command) {
    const Cause* cause = Find(command);
    return cause != nullptr && cause->panel;
}

std::string CoinLedger::NameOf(const std::string& command) {
    if (const Cause* cause = Find(command)) return std::string(cause->name);
    // An unlisted "bowlJackpotSelect" is written as "jackpot" and any other unlisted command as
    // "feature win", so different features share one entry on the line.
    return TermOf(command) == Term::Jackpots ? "jackpot" : "feature win";
}

// An empty name adds to the total only, which is how a spin's own coins stay off the line.
// Repeated names merge into their first entry: two hourly bonuses of 100 give one entry of +200.
void CoinLedger::Book(Term term, const std::string& name, std::int64_t coins) {
    std::int64_t& total = totals_[static_cast<std::size_t>(term)];
    total = SaturatingSum::Add(total, coins, "the session's coin total");
    if (name.empty()) return;
    for (Change& change : unwritten_) {
        if (change.name == name) {
            change.coins = SaturatingSum::Add(change.coins, coins, "a coins line's cause");
            return;
        }
    }
    unwritten_.push_back({name, coins});
}

void CoinLedger::ChipsUpdated(const std::string& command, std::int64_t changeChips, std::int64_t finalChips) {
    Update update{command, changeChips, finalChips, {}};
    if (TermOf(command) == Term::Spins && SpinCoinsCause) update.name = SpinCoinsCause();
    // The answer is limited to 0 up to the coins paid, so the jackpot's remainder cannot turn
    // negative: 700 reported on an update of 500 counts as 500. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    if (TermOf(command) == Term::Jackpots && FeatureWinInJackpot)
        update.featureWin = std::clamp<std::int64_t>(FeatureWinInJackpot(), 0, std::max<std::int64_t>(0, changeChips));
    if (HoldsUpdates && HoldsUpdates()) {
        held_.push_back(update);
        return;
    }
    // Earlier updates go first; applied after this one, they would not start from the balance it
    // left, and false unaccounted changes would be booked.
    Release();
    Apply(update);
}

void CoinLedger::Release() {
    if (held_.empty()) return;  // the frames between updates
    std::vector<Update> held;
    held.swap(held_);
    for (const Update& update : held) Apply(update);
}

void CoinLedger::ReleaseUnlessHeld() {
    if (!HoldsUpdates || !HoldsUpdates()) Release();
}

// Works back from the server's final balance to the one before the update and compares that with
// balance_. With 1,000 in the ledger and 300 waiting on a panel, a spin of -50 arrives with a
// final 1,250: before is 1,250 + 50 - 300 = 1,000, so there is no gap, and the balance becomes
// 950.
void CoinLedger::Apply(const Update& update) {
    const auto& [command, changeChips, finalChips, name, featureWin, displayed] = update;
    // The server's balances hold the coins of the panels not yet collected; the ledger's do not.
    const std::int64_t waiting = OnPanels();
    const std::int64_t before = Difference(Difference(finalChips, changeChips), waiting);
    if (!start_) {
        start_ = before;
        balance_ = written_ = before;
    }
    // An update that does not start from the balance the others led to: the gap is written as such.
    if (before != balance_) Book(Term::Unaccounted, "unaccounted", Difference(before, balance_));
    balance_ = before;
    // A parked update leaves balance_ without its coins; from the next update on, OnPanels
    // subtracts them. One already marked displayed is booked here at once.
    if (PaidOnPanel(command) && !displayed) {
        onPanels_.push_back(update);
        return;
    }
    const Term term = TermOf(command);
    // A spin's coins are named only by what the machine called them.
    const std::int64_t own = Difference(changeChips, featureWin);
    // A jackpot update of 500 with a feature win of 200 books 300 and 200. When the feature win
    // takes the whole amount no empty jackpot entry is made, while an update of zero coins still
    // gets its entry.
    if (own != 0 || featureWin == 0) Book(term, term == Term::Spins ? name : NameOf(command), own);
    if (featureWin > 0) Book(Term::Features, NameOf("feature"), featureWin);
    balance_ = Difference(finalChips, waiting);
}

// Adds the change to the present balance instead of taking the update's final one, which may be
// outdated by updates applied while the panel was open.
void CoinLedger::Collect(const Update& update) {
    Book(TermOf(update.command), NameOf(update.command), update.change);
    balance_ = SaturatingSum::Add(balance_, update.change, "the session's balance");
}

std::int64_t CoinLedger::OnPanels() const {
    std::int64_t waiting = 0;
    for (const Update& update : onPanels_) waiting = SaturatingSum::Add(waiting, update.change, "a panel's coins");
    return waiting;
}

void CoinLedger::Displayed(const std::string& command) {
    if (!PaidOnPanel(command)) return;
    const auto booked = std::find_if(onPanels_.begin(), onPanels_.end(),
                                     [&command](const Update& update) { return update.command == command; });
    if (booked != onPanels_.end()) {
        // Copied before the erase, which invalidates the iterator.
        const Update update = *booked;
        onPanels_.erase(booked);
        Collect(update);
        return;
    }
    // Collected while its update still waits for its spin's line: it is booked as it comes.
    for (Update& update : held_) {
        // Skipping updates already marked lets a second collect of the same cause reach the next
        // one waiting.
        if (update.command == command && !update.displayed) {
            update.displayed = true;
            return;
        }
    }
}

// Covers parked updates only; those still in held_ have to be released first to be included.
bool CoinLedger::SettlePanels() {
    if (onPanels_.empty()) return false;
    std::vector<Update> waiting;
    waiting.swap(onPanels_);
    for (const Update& update : waiting) Collect(update);
    return true;
}

// The balance stays as it is, since the spin's update already moved it. A spin booked at +500 with
// 200 of it jackpots ends as 300 in spins and 200 in jackpots.
void CoinLedger::SpinJackpots(std::int64_t coins) {
    if (coins == 0) return;
    std::int64_t& spins = totals_[static_cast<std::size_t>(Term::Spins)];
    spins = SaturatingSum::Add(spins, Difference(0, coins), "the session's coin total");
    Book(Term::Jackpots, NameOf("jackpot"), coins);
}

// A login that came 100 short booked -100 as unaccounted; called with -100, this brings that total
// back to 0 and puts -100 in the spins. An entry not yet written shrinks by the same amount and
// disappears at zero, whereas a line already taken keeps its text.
void CoinLedger::ExplainedBySpin(std::int64_t coins) {
    if (coins == 0) return;
    std::int64_t& unaccounted = totals_[static_cast<std::size_t>(Term::Unaccounted)];
    unaccounted = Difference(unaccounted, coins);
    std::int64_t& spins = totals_[static_cast<std::size_t>(Term::Spins)];
    spins = SaturatingSum::Add(spins, coins, "the session's coin total");
    const auto named = std::find_if(unwritten_.begin(), unwritten_.end(),
                                    [](const Change& change) { return change.name == "unaccounted"; });
    if (named == unwritten_.end()) return;
    named->coins = Difference(named->coins, coins);
    if (named->coins == 0) unwritten_.erase(named);
}

void CoinLedger::LoggedIn(std::int64_t login) {
    // Held updates are booked before the comparison, or their coins would be taken for an
    // unaccounted gap.
    Release();
    const std::int64_t coins = Difference(login, OnPanels());
    // The first balance known becomes the start and is not booked as a change. An update applied
    // before any login has set it already, and the login is then compared like a later one.
    if (!start_) {
        start_ = coins;
        balance_ = written_ = coins;
        return;
    }
    if (coins != balance_) Book(Term::Unaccounted, "unaccounted", Difference(coins, balance_));
    balance_ = coins;
}

std::string CoinLedger::TakeLine() {
    std::string line = "coins " + Coins(written_) + " -> " + Coins(balance_);
    // Opens the bracket before the first cause and turns into a comma after it, so a line without
    // causes has no brackets.
    const char* separator = " (";
    for (const Change& change : unwritten_) {
        line += separator + change.name + " " + Signed(change.coins);
        separator = ", ";
    }
    if (!unwritten_.empty()) line += ")";
    unwritten_.clear();
    written_ = balance_;
    return line;
}
