#include "tools/gameserver/maths/MachineRules_RevaviveDer.h"

#include <pugixml.hpp>

#include <numeric>
#include <string>

#include "protocol/ProtoLoader.h"
#include "tools/gameserver/maths/ChipJackpots.h"
#include "tools/gameserver/maths/SlotMachine.h"

namespace slotmaths {

namespace {

using Shared = slotdef::Rules_RevaviveDer;

// An entry drawn by weight: its position in `weights`.
template <std::size_t N>
std::size_t Drawn(const std::array<std::uint32_t, N>& weights, SpinRandom& random) {
    auto draw = random.Below(std::accumulate(weights.begin(), weights.end(), 0u));
    for (std::size_t i = 0; i < N; ++i) {
        if (draw < weights[i]) return i;
        draw -= weights[i];
    }
    return N - 1;
}

// The extension of a state with borders: the bet, then one level per cell.
constexpr std::size_t LevelsAt = 1;

}  // namespace

MachineRules_RevaviveDer::MachineRules_RevaviveDer(std::string_view definitionText) {
    if (definitionText.empty()) throw DefinitionError("machine 48: its border prizes need the definition's text");
    pugi::xml_document document;
    document.load_buffer(definitionText.data(), definitionText.size());
    prizes_.assign(Shared::MaxLevel, std::vector<Prize>(Shared::Entries));
    std::vector<std::vector<bool>> found(Shared::MaxLevel, std::vector<bool>(Shared::Entries, false));
    bool valued = false;
    for (const pugi::xml_node entry : document.child("SlotData").child("ScatersData").children("ScaterSpecialData")) {
        const std::int32_t index = entry.attribute("Param1").as_int(-1);
        const std::int32_t multiple = entry.attribute("Param2").as_int(0);
        const std::string type = entry.attribute("Param3").as_string();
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
    if (!valued) throw DefinitionError("machine 48: the definition lacks the valued scatter's entry (0, \"4\")");
    for (std::size_t level = 0; level < found.size(); ++level) {
        for (std::size_t index = 0; index < found[level].size(); ++index) {
            if (!found[level][index] && Shared::PrizeWeights[level][index] > 0)
                throw DefinitionError("machine 48: level " + std::to_string(level + 1) + " lacks its prize entry " +
                                      std::to_string(index + 1));
        }
    }
}

std::vector<std::int32_t> MachineRules_RevaviveDer::Levels(const SeriesState& state) {
    std::vector<std::int32_t> levels(Shared::Cells, 0);
    for (std::size_t cell = 0; cell < levels.size() && LevelsAt + cell < state.Extension.size(); ++cell)
        levels[cell] = static_cast<std::int32_t>(state.Extension[LevelsAt + cell]);
    return levels;
}

const MachineRules_RevaviveDer::Prize* MachineRules_RevaviveDer::PrizeOf(std::int32_t level,
                                                                         std::int32_t index) const {
    if (level < 1 || level > Shared::MaxLevel || index < 1 || index > Shared::Entries) return nullptr;
    return &prizes_[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(index - 1)];
}

void MachineRules_RevaviveDer::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom&, ChipJackpots&,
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

void MachineRules_RevaviveDer::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    if (!HasBorders(state)) return;
    reply.sticky_list.clear();
    for (const auto level : Levels(state)) reply.sticky_list.push_back(level > 0 ? Shared::PrizeSymbol(level) : 0);
}

MachineRules_RevaviveDer::Collect MachineRules_RevaviveDer::CollectBorders(SeriesState& state, SpinRandom& random,
                                                                           ChipJackpots& pools) const {
    if (state.FreeLeft > 0) throw FeatureRefused("the free spins are still running");
    if (!HasBorders(state)) throw FeatureRefused("no borders to collect");
    const std::int64_t bet = state.Extension[0];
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
            collect.Coins += prize.Multiple * bet;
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

MachineRules::FeatureAnswer MachineRules_RevaviveDer::Feature(const FeatureCall& call, const MachineDefinition&,
                                                              SeriesState& state) const {
    if (call.Command != FeatureCommand) throw FeatureRefused("not a feature of this machine: " + call.Command);
    BasePools bases(Shared::Tiers);
    ChipJackpots& pools = call.Pools != nullptr ? *call.Pools : bases;
    auto collect = CollectBorders(state, call.Random, pools);
    FeatureAnswer answer;
    answer.Reply = std::make_shared<ProtoMessage::HatFeatureResp>(std::move(collect.Reply));
    answer.Credit = collect.Coins;
    return answer;
}

std::int64_t MachineRules_RevaviveDer::SimulateFeatureGame(const MachineDefinition&, SeriesState& state,
                                                           SpinRandom& random, ChipJackpots& pools) const {
    if (state.FreeLeft > 0 || !HasBorders(state)) return 0;
    return CollectBorders(state, random, pools).Coins;
}

}  // namespace slotmaths
