/*
 * Keeps lucky-chip meters by bet and reel in one flat vector of numbers, and turns them into extra
 * pay when a series is collected. The caller takes the vector off the state, runs Landed after a
 * spin and Collected at a series' end on it, and puts it back. Those two reach a bet's record
 * through Made, which creates it on first use; MeterOf and the reply writers just look records up.
 */
#include "tools/gameserver/maths/features/HoldAndSpinReelMeters.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <memory>
#include <string>

#include "platform/engine/core/Log.h"
#include "tools/gameserver/maths/engine/BetRecords.h"

namespace slotmaths {

namespace {

using Rules = slotdef::Rules_Vazivirodizuv;

// A record: the bet, then per reel the multiplier, then per reel the count, then per cell the chip.
constexpr std::size_t kMultipliers = 1;
// These offsets and RecordSize in the header describe one layout and have to change together. With
// 5 reels the counts would start at 6 and the chips at 11.
constexpr std::size_t kCounts = kMultipliers + Rules::Reels;
constexpr std::size_t kChips = kCounts + Rules::Reels;

// The records read alike whatever their bound; only Make takes it.
BetRecords Records(std::size_t maxBets = 1) { return BetRecords(HoldAndSpinReelMeters::RecordSize, maxBets, 1); }

// Returns the index in `meters` at which the bet's record starts. The lookup has to come before
// Make, since afterwards a new record can't be told from a kept one, and a kept one must not lose
// its multipliers. A new one starts them at 1, the value Collected also resets to.
std::size_t Made(HoldAndSpinReelMeters::Numbers& meters, std::int64_t bet, std::size_t maxBets) {
    const bool fresh = !Records().Find(meters, bet).has_value();
    const std::size_t at = Records(maxBets).Make(meters, bet);
    if (fresh) {
        for (int reel = 0; reel < Rules::Reels; ++reel) meters[at + kMultipliers + static_cast<std::size_t>(reel)] = 1;
    }
    return at;
}

// A bet that is cut to 32 bits would label the record with another bet, so it is refused here,
// while the other numbers of a record are merely clamped in Message.
bool Fits(std::int64_t bet) {
    if (bet >= std::numeric_limits<std::int32_t>::min() && bet <= std::numeric_limits<std::int32_t>::max()) return true;
    engine::Debug::LogError("Reel meters: the bet " + std::to_string(bet) +
                            " does not fit the record's bet field; its meters are not sent");
    return false;
}

std::shared_ptr<ProtoMessage::VaziviroDizuvInfoMsg> Message(const HoldAndSpinReelMeters::Numbers& meters,
                                                            std::size_t at) {
    auto record = std::make_shared<ProtoMessage::VaziviroDizuvInfoMsg>();
    record->bet = static_cast<std::int32_t>(meters[at]);
    const auto number = [&](std::size_t index) {
        const std::int64_t value = meters[at + index];
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    };
    for (std::size_t reel = 0; reel < Rules::Reels; ++reel) {
        record->multipilier.push_back(number(kMultipliers + reel));
        record->count.push_back(number(kCounts + reel));
    }
    for (std::size_t cell = 0; cell < Rules::Cells; ++cell) record->chip.push_back(number(kChips + cell));
    return record;
}

}  // namespace

HoldAndSpinReelMeters::Numbers HoldAndSpinReelMeters::Take(SeriesState& state) {
    auto& e = state.Extension;
    // The front number is a length and has to leave that many numbers behind it. {3, a, b, c, x}
    // gives a, b, c and leaves x; a front of 5 in the same five numbers is rejected, as only four
    // follow. The test for less than 1 comes before the cast, which would turn a negative length
    // into a huge one. A rejected extension stays as it is.
    if (e.empty() || e.front() < 1 || static_cast<std::size_t>(e.front()) >= e.size()) return {};
    const auto length = static_cast<std::size_t>(e.front());
    Numbers meters(e.begin() + 1, e.begin() + 1 + static_cast<std::ptrdiff_t>(length));
    e.erase(e.begin(), e.begin() + 1 + static_cast<std::ptrdiff_t>(length));
    return meters;
}

void HoldAndSpinReelMeters::Put(SeriesState& state, const Numbers& meters) {
    Numbers front;
    front.reserve(1 + meters.size() + state.Extension.size());
    front.push_back(static_cast<std::int64_t>(meters.size()));
    front.insert(front.end(), meters.begin(), meters.end());
    front.insert(front.end(), state.Extension.begin(), state.Extension.end());
    state.Extension = std::move(front);
}

HoldAndSpinReelMeters::Meter HoldAndSpinReelMeters::MeterOf(const Numbers& meters, std::int64_t bet, int reel) {
    if (reel < 0 || reel >= Rules::Reels) return {};
    const auto at = Records().Find(meters, bet);
    if (!at) return {};
    // Meter takes the count first and then the multiplier, the reverse of their order in the
    // record.
    return {static_cast<std::int32_t>(meters[*at + kCounts + static_cast<std::size_t>(reel)]),
            static_cast<std::int32_t>(meters[*at + kMultipliers + static_cast<std::size_t>(reel)])};
}

std::vector<int> HoldAndSpinReelMeters::Landed(Numbers& meters, const slotdef::ChipTable& chips, SpinRandom& random,
                                               const SpinOutcome& out) const {
    std::vector<int> lucky;
    const auto& cells = out.Window.Cells;
    // A window of another shape would index past the record's reels or cells, so it leaves the
    // meters untouched.
    if (out.Window.Reels != Rules::Reels || cells.size() != static_cast<std::size_t>(Rules::Cells)) return lucky;
    // Slot 0 holds the bet played last and has to exist before a record is made behind it.
    if (meters.empty()) meters.push_back(0);
    meters[0] = out.Bet;
    const std::size_t at = Made(meters, out.Bet, settings_.MaxBets);
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        const std::int32_t id = cells[cell];
        const bool chip = Rules::IsValueChip(id) && chips.Of(id) != nullptr;
        // Every cell is rewritten, with 0 where no value chip lies, so nothing of the bet's
        // previous spin stays. The id is kept here because ShowLucky later overwrites it in the
        // window.
        meters[at + kChips + cell] = chip ? id : 0;
        // The tests run in this order so that a random number is drawn just for value chips, and
        // none when LuckyOneIn is 0.
        if (!chip || settings_.LuckyOneIn == 0 || random.Below(settings_.LuckyOneIn) != 0) continue;
        lucky.push_back(static_cast<int>(cell));
        const auto reel = static_cast<std::size_t>(Rules::ReelOf(static_cast<int>(cell)));
        // The meter is read anew for each lucky chip, so two on one reel step it twice, the second
        // from the first one's result.
        const Meter stepped = Rules::MeterStepped({static_cast<std::int32_t>(meters[at + kCounts + reel]),
                                                   static_cast<std::int32_t>(meters[at + kMultipliers + reel])});
        meters[at + kCounts + reel] = stepped.Count;
        meters[at + kMultipliers + reel] = stepped.Multiplier;
    }
    return lucky;
}

void HoldAndSpinReelMeters::ShowLucky(const std::vector<int>& cells, SpinOutcome& out) {
    for (const int cell : cells) {
        if (cell >= 0 && static_cast<std::size_t>(cell) < out.Window.Cells.size())
            out.Window.Cells[static_cast<std::size_t>(cell)] = Rules::LuckyChip;
    }
}

void HoldAndSpinReelMeters::Collected(Numbers& meters, const slotdef::ChipTable& chips, std::int64_t bet,
                                      SeriesState& state, SpinOutcome& out) const {
    const auto& cells = out.Window.Cells;
    if (out.Window.Reels != Rules::Reels || cells.size() != static_cast<std::size_t>(Rules::Cells)) return;
    if (meters.empty()) meters.push_back(bet);
    const std::size_t at = Made(meters, bet, settings_.MaxBets);
    std::int64_t extra = 0;
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        // Cells without a value chip known to the table are left out, so they neither pay nor
        // count towards the reel's chips.
        std::vector<const slotdef::ChipTable::Chip*> held;
        for (int row = 0; row < Rules::Rows; ++row) {
            const std::int32_t id = out.Window.At(reel, row);
            if (const auto* chip = Rules::IsValueChip(id) ? chips.Of(id) : nullptr) held.push_back(chip);
        }
        const auto r = static_cast<std::size_t>(reel);
        const auto multiplier = static_cast<std::int32_t>(meters[at + kMultipliers + r]);
        // The table's pay is already in the win, so just the difference is added: a chip worth 100
        // coins that collects 300 at multiplier 3 adds 200. Both amounts are taken chip by chip,
        // which keeps the rounding per chip.
        if (Rules::ReelMultiplies(static_cast<int>(held.size()), multiplier)) {
            for (const auto* chip : held)
                extra += Rules::CollectedCoins(chip->MultiplierD, bet, multiplier) -
                         slotdef::ChipTable::Coins(chip->MultiplierD, bet);
        } else if (static_cast<int>(held.size()) < Rules::MultipliedChips) {
            // Just a reel with fewer than MultipliedChips chips is reset. One that has paid keeps
            // its count and multiplier for the next series at this bet.
            meters[at + kCounts + r] = 0;
            meters[at + kMultipliers + r] = 1;
        }
    }
    // The same extra goes into the spin's win and the series' total, so that the two stay in step.
    out.Win += extra;
    state.AddReSpinWin(extra);
}

void HoldAndSpinReelMeters::WriteSpinState(const Numbers& meters, ProtoMessage::SpinResp& reply) {
    if (meters.empty() || !Fits(meters[0])) return;
    if (const auto at = Records().Find(meters, meters[0])) reply.vaziviroDizuvInfoMsg.push_back(Message(meters, *at));
}

void HoldAndSpinReelMeters::WriteRoom(const Numbers& meters, ProtoMessage::JoinRoomResp& reply) {
    const BetRecords records = Records();
    for (const std::int64_t bet : records.Bets(meters)) {
        if (!Fits(bet)) continue;
        if (const auto at = records.Find(meters, bet)) reply.vaziviroDizuvInfoMsg.push_back(Message(meters, *at));
    }
}

}  // namespace slotmaths
