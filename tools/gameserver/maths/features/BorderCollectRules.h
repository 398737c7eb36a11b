#pragma once
// The server's rules of a ways machine of five reels of three rows whose free spins raise scatter borders, for a
// `Shared` rules type of slotdef/ (its symbols, window, levels, prize and tier weights, the saved border list's
// values and whether a coin prize counts in bets or in bets over the base bet). The spin that wins free spins
// gives each of its scatters a border of level 1; in free spins every scatter that lands raises its cell's border
// one level, up to MaxLevel, and a scatter on a full border pays the bet times the definition's (0, "4") multiple
// with the spin. The borders and the bet they were won at are kept in the series' extension ({bet, level of cell
// 0 .. 14}; empty without borders) and listed in the room reply's sticky_list (Shared::SavedOfLevel per cell, row
// by row from the top), so that a client that comes back resumes the series and collects them.
//
// Once no free spin is left, the feature command collects the borders: each bordered cell, in the reply's order,
// draws an entry of its level by weight; a coin entry pays its multiple of the prize unit, a jackpot entry draws
// its tier by weight and is paid from the machine's pools. The reply lists the entries (result) and the jackpots
// (jackpot_result: type, coins, cell); the coins are credited once the cleared borders are stored. The simulation
// of the return collects the borders as soon as the series is over.

#include <array>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "slotdef/Definition.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/MachineRules.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

template <class SharedRules>
class BorderCollectRules : public MachineRules {
public:
    using Shared = SharedRules;

    // A prize entry of the definition: the multiple of its coins, or a jackpot (Multiple below 1).
    struct Prize {
        std::int32_t Index = 0;
        std::int32_t Multiple = 0;
        bool IsJackpot() const { return Multiple < 1; }
    };
    // What collecting a series' borders paid.
    struct Collect {
        ProtoMessage::HatFeatureResp Reply;
        std::int64_t Coins = 0;
    };
    // The machine's number (for errors) and its commands.
    struct Names {
        int Code = 0;
        const char* FeatureCommand = "";
        const char* PoolCommand = "";
    };

    // The prizes are the definition's; throws DefinitionError without its text, or when a level lacks one of its
    // weighted entries.
    BorderCollectRules(std::string_view definitionText, Names names);

    // The border level of each cell kept in `state` (all 0 without borders), and the bet they were won at.
    static std::vector<std::int32_t> Levels(const SeriesState& state);
    // Borders are kept: the extension holds the bet and a level per cell, the bet one a room plays. An extension
    // of another length or another bet is a damaged store's, read as none.
    static bool HasBorders(const SeriesState& state) {
        return state.Extension.size() == LevelsAt + Shared::Cells && state.Extension[0] > 0 &&
               state.Extension[0] <= SlotMachine::MaxBet;
    }
    const Prize* PrizeOf(std::int32_t level, std::int32_t index) const;
    std::int64_t ValuedScatterMultiple() const { return valuedScatter_; }
    // The coins one multiple of a coin prize is worth at `bet`.
    std::int64_t PrizeUnit(std::int64_t bet) const {
        if (!Shared::PrizeOfBaseBets) return bet;
        return baseBet_ > 0 ? bet / baseBet_ : 0;
    }

    // Draws and pays every border of `state` and clears them. Throws FeatureRefused while free spins are left or
    // without borders.
    Collect CollectBorders(SeriesState& state, SpinRandom& random, ChipJackpots& pools) const;

    using MachineRules::AfterSpin;
    void AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                   SpinOutcome& out) const override;
    int JackpotTiers() const override { return Shared::Tiers; }
    std::string JackpotCommand() const override { return names_.PoolCommand; }
    void WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const override;
    std::vector<std::string> FeatureCommands() const override { return {names_.FeatureCommand}; }
    FeatureAnswer Feature(const FeatureCall& call, const MachineDefinition& definition,
                          SeriesState& state) const override;
    std::int64_t SimulateFeatureGame(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                     ChipJackpots& pools) const override;

private:
    // The extension of a state with borders: the bet, then one level per cell.
    static constexpr std::size_t LevelsAt = 1;

    // An entry drawn by weight: its position in `weights`.
    template <std::size_t N>
    static std::size_t Drawn(const std::array<std::uint32_t, N>& weights, SpinRandom& random) {
        auto draw = random.Below(std::accumulate(weights.begin(), weights.end(), 0u));
        for (std::size_t i = 0; i < N; ++i) {
            if (draw < weights[i]) return i;
            draw -= weights[i];
        }
        return N - 1;
    }

    Names names_;
    // Per level 1 to MaxLevel, its prize entries 1 to Entries.
    std::vector<std::vector<Prize>> prizes_;
    std::int64_t valuedScatter_ = 0;
    std::int64_t baseBet_ = 0;
};

template <class S>
BorderCollectRules<S>::BorderCollectRules(std::string_view definitionText, Names names) : names_(names) {
    const std::string machine = "machine " + std::to_string(names_.Code);
    if (definitionText.empty()) throw DefinitionError(machine + ": its border prizes need the definition's text");
    const auto definition = slotdef::Definition::Parse(definitionText);
    baseBet_ = definition.BaseBet;
    prizes_.assign(Shared::MaxLevel, std::vector<Prize>(Shared::Entries));
    std::vector<std::vector<bool>> found(Shared::MaxLevel, std::vector<bool>(Shared::Entries, false));
    bool valued = false;
    for (const auto& entry : definition.Specials) {
        const std::int32_t index = entry.Param1;
        const std::int32_t multiple = entry.Param2;
        const std::string& type = entry.Param3;
        if (index == Shared::ValuedScatterIndex && type == Shared::ValuedScatterType) {
            valuedScatter_ = multiple;
            valued = true;
            continue;
        }
        const int level = type.size() == 1 && type[0] >= '1' && type[0] <= '0' + Shared::MaxLevel ? type[0] - '0' : 0;
        if (level == 0 || index < 1 || index > Shared::Entries) continue;
        auto& prize = prizes_[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(index - 1)];
        if (found[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(index - 1)]) continue;
        found[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(index - 1)] = true;
        prize = {index, multiple};
    }
    if (!valued) throw DefinitionError(machine + ": the definition lacks the valued scatter's entry (0, \"4\")");
    for (std::size_t level = 0; level < found.size(); ++level) {
        for (std::size_t index = 0; index < found[level].size(); ++index) {
            if (!found[level][index] && Shared::PrizeWeights[level][index] > 0)
                throw DefinitionError(machine + ": level " + std::to_string(level + 1) + " lacks its prize entry " +
                                      std::to_string(index + 1));
        }
    }
}

template <class S>
std::vector<std::int32_t> BorderCollectRules<S>::Levels(const SeriesState& state) {
    // A level outside 0 to MaxLevel is a damaged store's, read as none.
    std::vector<std::int32_t> levels(Shared::Cells, 0);
    if (!HasBorders(state)) return levels;
    for (std::size_t cell = 0; cell < levels.size(); ++cell)
        levels[cell] = state.ExtensionIn(LevelsAt + cell, 0, Shared::MaxLevel).value_or(0);
    return levels;
}

template <class S>
const typename BorderCollectRules<S>::Prize* BorderCollectRules<S>::PrizeOf(std::int32_t level,
                                                                            std::int32_t index) const {
    if (level < 1 || level > Shared::MaxLevel || index < 1 || index > Shared::Entries) return nullptr;
    return &prizes_[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(index - 1)];
}

template <class S>
void BorderCollectRules<S>::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom&, ChipJackpots&,
                                      SpinOutcome& out) const {
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    const bool trigger = out.Played == SpinOutcome::Kind::Base && out.Pays.FreeSpins > 0;
    if (!inFree && !trigger) return;
    const Grid& window = out.Window;
    if (window.Reels != Shared::Reels || window.Rows != Shared::Rows) return;
    std::vector<std::int32_t> levels = Levels(state);
    bool raised = false;
    for (int cell = 0; cell < Shared::Cells; ++cell) {
        if (window.Cells[static_cast<std::size_t>(cell)] != Shared::ScatterSymbol) continue;
        auto& level = levels[static_cast<std::size_t>(cell)];
        if (level < Shared::MaxLevel) {
            ++level;
            raised = true;
        } else {
            // A scatter on a full border pays its value with the spin.
            out.Win += valuedScatter_ * out.Bet;
        }
    }
    if (!raised) return;
    if (!HasBorders(state)) state.Extension.assign(LevelsAt + Shared::Cells, 0);
    // The borders pay at the bet of the series that raised them.
    state.Extension[0] = out.Bet;
    for (std::size_t cell = 0; cell < levels.size(); ++cell) state.Extension[LevelsAt + cell] = levels[cell];
}

template <class S>
void BorderCollectRules<S>::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    if (!HasBorders(state)) return;
    reply.sticky_list.clear();
    for (const auto level : Levels(state)) reply.sticky_list.push_back(level > 0 ? Shared::SavedOfLevel(level) : 0);
}

template <class S>
typename BorderCollectRules<S>::Collect BorderCollectRules<S>::CollectBorders(SeriesState& state, SpinRandom& random,
                                                                              ChipJackpots& pools) const {
    if (state.FreeLeft > 0) throw FeatureRefused("the free spins are still running");
    if (!HasBorders(state)) throw FeatureRefused("no borders to collect");
    const std::int64_t bet = state.Extension[0];
    const std::int64_t unit = PrizeUnit(bet);
    const auto levels = Levels(state);
    Collect collect;
    for (int cell = 0; cell < Shared::Cells; ++cell) {
        const std::int32_t level = levels[static_cast<std::size_t>(cell)];
        if (level < 1 || level > Shared::MaxLevel) continue;
        const auto row = static_cast<std::size_t>(level - 1);
        const auto index = static_cast<std::int32_t>(Drawn(Shared::PrizeWeights[row], random)) + 1;
        collect.Reply.result.push_back(index);
        const Prize& prize = *PrizeOf(level, index);
        if (!prize.IsJackpot()) {
            collect.Coins += prize.Multiple * unit;
            continue;
        }
        const int tier = static_cast<int>(Drawn(Shared::TierWeights[row], random));
        auto jackpot = std::make_shared<ProtoMessage::JackpotResult>();
        jackpot->type = Shared::TypeOfTier(tier);
        jackpot->value = pools.Pay(tier, bet);
        jackpot->index = cell;
        collect.Coins += jackpot->value;
        collect.Reply.jackpot_result.push_back(std::move(jackpot));
    }
    state.Extension.clear();
    return collect;
}

template <class S>
MachineRules::FeatureAnswer BorderCollectRules<S>::Feature(const FeatureCall& call, const MachineDefinition&,
                                                           SeriesState& state) const {
    if (call.Command != names_.FeatureCommand) throw FeatureRefused("not a feature of this machine: " + call.Command);
    BasePools bases(Shared::Tiers);
    ChipJackpots& pools = call.Pools != nullptr ? *call.Pools : bases;
    auto collect = CollectBorders(state, call.Random, pools);
    FeatureAnswer answer;
    answer.Reply = std::make_shared<ProtoMessage::HatFeatureResp>(std::move(collect.Reply));
    answer.Credit = collect.Coins;
    return answer;
}

template <class S>
std::int64_t BorderCollectRules<S>::SimulateFeatureGame(const MachineDefinition&, SeriesState& state,
                                                        SpinRandom& random, ChipJackpots& pools) const {
    if (state.FreeLeft > 0 || !HasBorders(state)) return 0;
    return CollectBorders(state, random, pools).Coins;
}

}  // namespace slotmaths
