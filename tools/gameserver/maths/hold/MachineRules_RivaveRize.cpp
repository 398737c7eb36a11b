#include "tools/gameserver/maths/hold/MachineRules_RivaveRize.h"

#include <vector>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/hold/Rules_RivaveRize.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Shared = slotdef::Rules_RivaveRize;

// Extension places.
constexpr std::size_t kHeldReels = 0;
constexpr std::size_t kBet = 1;
constexpr std::size_t kAnswered = 2;
constexpr std::size_t kCells = 3;
constexpr std::size_t kFirstCell = 4;
// Each gift cell's numbers: its place on the window (flat, rows from the top), the id it shows, and the chip a
// collector wild buys (0 for a chip).
constexpr std::size_t kPlace = 0;
constexpr std::size_t kShown = 1;
constexpr std::size_t kBought = 2;
constexpr std::size_t kPerCell = 3;

// Draws of a chance are whole numbers below this.
constexpr std::uint32_t kChanceScale = 1'000'000;

using Weights = slotdef::ChipTable::Weights;

// A chip drawn by weight; the jackpot chips a second collector wild buys draw by their second weights.
const slotdef::ChipTable::Chip* Draw(const slotdef::ChipTable& table, SpinRandom& random,
                                     Weights weights = Weights::First) {
    const std::int64_t sum = table.Sum(weights);
    return table.Pick(sum > 0 ? random.Below(static_cast<std::uint32_t>(sum)) : 0, weights);
}

std::int64_t HeldReels(const SeriesState& state) {
    return state.Extension.empty() ? 0 : state.Extension[kHeldReels];
}

void SetHeldReels(SeriesState& state, std::int64_t reels) {
    if (state.Extension.empty()) state.Extension.push_back(0);
    state.Extension[kHeldReels] = reels;
}

void FillReel(Grid& window, int reel, std::int32_t id) {
    for (int row = 0; row < window.Rows; ++row) window.At(reel, row) = id;
}

}  // namespace

MachineRules_RivaveRize::MachineRules_RivaveRize(std::string_view definitionText)
    : drawn_(slotdef::ChipTable::Read(definitionText, Shared::FirstChip, Shared::LastDrawnChip)),
      jackpotChips_(slotdef::ChipTable::Read(definitionText, Shared::FirstJackpotChip, Shared::LastChip,
                                                 Weights::Second)) {}

namespace {

// A game stored by an earlier build: one number a cell, the chip's id, or for a collector wild the chip it buys
// negated (no place, no shown id). A game is bought at a bet above 0: a stored one at none (a damaged store) is no
// game, whose chips would pay their multiples of it negated.
bool EarlierForm(const std::vector<std::int64_t>& n) {
    return n.size() > kFirstCell && n[kBet] > 0 && n[kCells] > 0 &&
           n.size() == kFirstCell + static_cast<std::size_t>(n[kCells]);
}

}  // namespace

bool MachineRules_RivaveRize::GameBought(const SeriesState& state) {
    const auto& n = state.Extension;
    if (EarlierForm(n)) return true;
    return n.size() >= kFirstCell && n[kBet] > 0 && n[kCells] >= 0 &&
           n.size() == kFirstCell + kPerCell * static_cast<std::size_t>(n[kCells]);
}

void MachineRules_RivaveRize::TakeEarlierGame(SeriesState& state) {
    auto& n = state.Extension;
    if (!EarlierForm(n)) return;
    // Kept and paid as stored; its place is unknown, so a room shows it nowhere.
    std::vector<std::int64_t> cells;
    for (std::size_t at = kFirstCell; at < n.size(); ++at) {
        if (n[at] < 0) cells.insert(cells.end(), {-1, Shared::CollectorWild, -n[at]});
        else cells.insert(cells.end(), {-1, n[at], 0});
    }
    n.resize(kFirstCell);
    n.insert(n.end(), cells.begin(), cells.end());
}

bool MachineRules_RivaveRize::SpinStrips(const MachineDefinition& definition, const SeriesState& state, bool inFree,
                                         bool, Strips& strips) const {
    if (Shared::ModeOf(inFree, state.FeatureMode) != Shared::WildReelsType || !definition.HasExtraStrips()) return false;
    strips.resize(definition.Reels.size());
    for (std::size_t reel = 0; reel < definition.Reels.size(); ++reel) strips[reel] = definition.Reels[reel].ExtraStrip;
    return true;
}

void MachineRules_RivaveRize::ResolveSeriesWindow(const MachineDefinition&, const SeriesState& state, Grid& window,
                                                  bool inFree, SpinRandom& random) const {
    const int mode = Shared::ModeOf(inFree, state.FeatureMode);
    const auto chance = static_cast<std::uint32_t>(Shared::SecondWildChance[static_cast<std::size_t>(mode)] *
                                                   kChanceScale);
    for (auto& cell : window.Cells) {
        if (cell == Shared::ChipFace) {
            if (const auto* chip = Draw(drawn_, random)) cell = chip->Id;
        } else if (cell == Shared::CollectorWild && random.Below(kChanceScale) < chance) {
            cell = Shared::SecondCollectorWild;
        }
    }
}

void MachineRules_RivaveRize::ShapeWindow(const MachineDefinition&, Grid& window, SeriesState& state,
                                          bool inFree) const {
    const int mode = Shared::ModeOf(inFree, state.FeatureMode);
    if (mode == Shared::TwinReelsType) {
        for (int reel = 0; reel < window.Reels; ++reel) {
            const int twin = Shared::TwinOf(reel);
            if (twin < 0 || twin >= window.Reels) continue;
            for (int row = 0; row < window.Rows; ++row) window.At(twin, row) = window.At(reel, row);
        }
        return;
    }
    if (mode != Shared::WildReelsType) return;
    std::int64_t held = HeldReels(state);
    for (int reel = Shared::FirstHeldWildReel; reel <= Shared::LastHeldWildReel; ++reel) {
        if ((held >> reel) & 1) FillReel(window, reel, Shared::CollectorWild);
    }
    if (Shared::WildReel < window.Reels) FillReel(window, Shared::WildReel, Shared::CollectorWild);
    // A reel that lands full of wilds stays wild for the rest of the series.
    for (int reel = Shared::FirstHeldWildReel; reel <= Shared::LastHeldWildReel && reel < window.Reels; ++reel) {
        bool full = true;
        for (int row = 0; row < window.Rows && full; ++row) full = Shared::IsCollectorWild(window.At(reel, row));
        if (full) held |= std::int64_t{1} << reel;
    }
    SetHeldReels(state, held);
}

void MachineRules_RivaveRize::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom& random,
                                        ChipJackpots& pools, SpinOutcome& out) const {
    // A game left unpaid is paid with this spin rather than lost.
    TakeEarlierGame(state);
    if (GameBought(state)) out.Win += PayGame(state, pools, nullptr);
    const Grid& window = out.Window;
    std::vector<std::int64_t> cells;
    bool wild = false;
    bool chip = false;
    int scatters = 0;
    for (int reel = 0; reel < window.Reels; ++reel) {
        for (int row = 0; row < window.Rows; ++row) {
            const std::int32_t id = window.At(reel, row);
            const std::int64_t place = static_cast<std::int64_t>(row) * window.Reels + reel;
            scatters += id == Shared::Scatter;
            if (Shared::IsChip(id)) {
                chip = true;
                cells.insert(cells.end(), {place, id, 0});
            } else if (Shared::IsCollectorWild(id)) {
                wild = true;
                const auto* bought = id == Shared::SecondCollectorWild ? Draw(jackpotChips_, random, Weights::Second)
                                                                        : Draw(drawn_, random);
                cells.insert(cells.end(), {place, id, bought ? bought->Id : Shared::FirstChip});
            }
        }
    }
    if (!wild || !chip) {
        // One scatter short of free spins: the window spins again.
        if (scatters == Shared::ReSpinScatters && out.Pays.FreeSpins == 0) out.Pays.ReSpins = Shared::ReSpinsWon;
        return;
    }
    const std::int64_t held = HeldReels(state);
    state.Extension = {held, out.Bet, 0, static_cast<std::int64_t>(cells.size() / kPerCell)};
    state.Extension.insert(state.Extension.end(), cells.begin(), cells.end());
}

void MachineRules_RivaveRize::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    reply.bought_game = GameBought(after);
}

void MachineRules_RivaveRize::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    if (!GameBought(state) || EarlierForm(state.Extension)) return;
    // The window of the game left unpaid: its chips, its collector wilds, and the chips the wilds answered
    // already bought in their places.
    const auto& n = state.Extension;
    reply.chip_mutiplier.assign(static_cast<std::size_t>(Shared::Reels * Shared::Rows), 0);
    std::int64_t wild = 0;
    for (std::size_t at = kFirstCell; at + kPerCell <= n.size(); at += kPerCell) {
        const auto place = n[at + kPlace];
        if (place < 0 || place >= static_cast<std::int64_t>(reply.chip_mutiplier.size())) continue;
        std::int64_t shown = n[at + kShown];
        if (n[at + kBought] != 0 && wild++ < n[kAnswered]) shown = n[at + kBought];
        reply.chip_mutiplier[static_cast<std::size_t>(place)] = static_cast<std::int32_t>(shown);
    }
}

std::int64_t MachineRules_RivaveRize::PayGame(SeriesState& state, ChipJackpots& pools,
                                              std::vector<std::int64_t>* jackpots) const {
    const auto& n = state.Extension;
    const std::int64_t bet = n[kBet];
    std::int64_t total = 0;
    for (std::size_t at = kFirstCell; at + kPerCell <= n.size(); at += kPerCell) {
        const auto id = static_cast<std::int32_t>(n[at + kBought] != 0 ? n[at + kBought] : n[at + kShown]);
        if (Shared::IsJackpotChip(id)) {
            const std::int64_t coins = pools.Pay(Shared::TierOfChip(id), bet);
            if (jackpots) jackpots->push_back(coins);
            total += coins;
        } else if (const auto* chip = drawn_.Of(id)) {
            total += chip->Multiplier * bet;
        }
    }
    state.Extension.resize(1);
    return total;
}

MachineRules::FeatureAnswer MachineRules_RivaveRize::Feature(const FeatureCall& call, const MachineDefinition&,
                                                             SeriesState& state) const {
    FeatureAnswer answer;
    if (call.Command == FeatureCommand) {
        const auto request = ProtoLoader::DeserializeObject<ProtoMessage::StarFeatureReq>(call.Request);
        if (!AwaitsType(state)) throw FeatureRefused("no free-spin type to choose");
        state.FeatureMode = Shared::ChosenType(request->feature_mode);
        state.FreeLeft = Shared::SpinsOfType(state.FeatureMode);
        SetHeldReels(state, 0);
        answer.Text = "ok";
        return answer;
    }
    TakeEarlierGame(state);
    if (!GameBought(state)) throw FeatureRefused("no bought game");
    auto& n = state.Extension;
    // The next collector wild in visiting order.
    std::int64_t seen = 0;
    std::int64_t wilds = 0;
    std::int32_t chip = 0;
    for (std::size_t at = kFirstCell; at + kPerCell <= n.size(); at += kPerCell) {
        if (n[at + kBought] == 0) continue;
        ++wilds;
        if (seen++ == n[kAnswered]) chip = static_cast<std::int32_t>(n[at + kBought]);
    }
    auto reply = std::make_shared<ProtoMessage::StarBoughtGameResp>();
    reply->index = static_cast<std::int32_t>(n[kAnswered]);
    reply->chip = chip;
    ++n[kAnswered];
    if (n[kAnswered] >= wilds) {
        if (call.Pools == nullptr) throw FeatureRefused("no pools");
        answer.Credit = PayGame(state, *call.Pools, &reply->jackpot_value);
        // Bought during free spins, the game is part of the series' total, as the client counts it.
        if (state.FreeLeft > 0) state.FreeWon += *answer.Credit;
    }
    answer.Reply = reply;
    return answer;
}

void MachineRules_RivaveRize::SimulateChoice(const MachineDefinition&, SeriesState& state, SpinRandom& random) const {
    if (!AwaitsType(state)) return;
    state.FeatureMode = random.Below(2) == 0 ? Shared::TwinReelsType : Shared::WildReelsType;
    state.FreeLeft = Shared::SpinsOfType(state.FeatureMode);
    SetHeldReels(state, 0);
}

std::int64_t MachineRules_RivaveRize::SimulateFeatureGame(const MachineDefinition&, SeriesState& state, SpinRandom&,
                                                          ChipJackpots& pools) const {
    TakeEarlierGame(state);
    return GameBought(state) ? PayGame(state, pools, nullptr) : 0;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_RivaveRize() {
    return {.Code = MachineRules_RivaveRize::Code,
            .Rules = Made<MachineRules_RivaveRize>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_RivaveRize::JackpotPools, PoolReplies::Machine),
            .Pays = MachineEntry::ListedPays::BaseSpins};
}
}  // namespace slotmaths
