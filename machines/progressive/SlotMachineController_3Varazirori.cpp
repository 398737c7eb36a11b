/*
 * Adapts the common progressive line machine to three pools, an any-bar win and jackpots listed in
 * the spin reply. A reply is first decoded by the machine's grid, with a cell test that lets bars
 * count for the any bar; the same test later picks the cells of a win group, so that count and
 * highlight agree. The reply's jackpots are put on the spin's event data and then recorded by the
 * award sequence, which shows them through the tier mapping given to it in the constructor.
 */
#include "machines/progressive/SlotMachineController_3Varazirori.h"

#include <string>
#include <utility>

#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/reels/WinGroup.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/progressive/Rules_3Varazirori.h"
#include "slots/engine/bundle/ABSlotSound.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/WinTipText.h"
#include "ui/audio/AudioManager.h"

namespace {

using Shared = slotdef::Rules_3Varazirori;

}  // namespace

// Mirrors the tier order: type 0 gives 3, type 1 gives 2 and type 2 gives 1. A type outside 0 to 3
// is passed on unchanged.
std::int32_t SlotMachineController_3Varazirori::PopupType(std::int32_t type) {
    return type >= 0 && type <= 3 ? 3 - type : type;
}

SlotMachineController_3Varazirori::SlotMachineController_3Varazirori()
    : ProgressiveLineMachine(
          {.Machine = Machine,
           .Pools = &slotdef::Rules_3Varazirori::JackpotPools,
           .PoolTexts = {"MiniValue", "MinorValue", "MajorValue"},
           .FreeSpinStartDelay = FreeSpinStartDelay},
          {.Machine = Machine, .PopupType = &PopupType, .ShownLater = JackpotAwardSequence::HeldCoins::Results},
          std::make_unique<OwnGrid>(*this)) {
    // The sounds are looked up when the award plays, not when the machine is built; without a
    // sound set the award stays silent.
    JackpotAward.PlaySound = [this] {
        if (const ABSlotSound* sounds = Session().Sounds()) AudioManager::PlayOnShoot(sounds->JackpotAu);
    };
}

// The ordinary match is tried first and may take a null cell to it; the bar test looks at the cell
// itself and therefore checks for null. A bar cell counts for AnyBarId even though its own id
// differs from the paid one.
bool SlotMachineController_3Varazirori::CountsOnWin(const SymbolData* cell, std::int32_t rewardSymbolId) {
    if (SpinResultDecoding::MatchesPaidSymbol(cell, rewardSymbolId)) return true;
    return rewardSymbolId == AnyBarId && cell != nullptr && Shared::IsBar(cell->Id);
}

bool SlotMachineController_3Varazirori::OwnGrid::GroupCellCounts(const SymbolData* cell,
                                                                 std::int32_t groupSymbolId) const {
    // The base decides first, so this can only add cells to a group, never take one away.
    return ReelGrid::GroupCellCounts(cell, groupSymbolId) ||
           (groupSymbolId == AnyBarId && CountsOnWin(cell, groupSymbolId));
}

void SlotMachineController_3Varazirori::OwnGrid::ShowGroupLine(
    const std::vector<std::shared_ptr<LineRewardData>>& lines, const std::vector<std::int32_t>& indexes,
    std::int32_t symbolId, std::int64_t product) {
    // Other symbols, an empty list and a null first line go to the base, so the code below can
    // read the first line without a check.
    if (symbolId != AnyBarId || lines.empty() || !lines.front()) {
        ReelGrid::ShowGroupLine(lines, indexes, symbolId, product);
        return;
    }
    // The first line stands for the whole group in amount and symbol count. With a
    // RewardBonusAmount of 5 and a BetMultiplier of 20 the text gets 100; without spin data the
    // multiplier is 1. The cast to 64 bits comes before the product, so a large bet does not
    // overflow 32 bits.
    const LineRewardData& first = *lines.front();
    const std::int64_t multiplier = SpinEventDataN ? SpinEventDataN->BetMultiplier : 1;
    const std::string text =
        WinTipText::Group(static_cast<std::int64_t>(first.RewardBonusAmount) * multiplier, product,
                          static_cast<std::int64_t>(lines.size()), true, false, indexes, GroupTextFactor());
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
        "ANY " + std::to_string(first.RewardSymbolCount), WinGroup::Sprite(Shared::FirstBar),
        WinGroup::Sprite(Shared::FirstBar + 1), WinGroup::Sprite(Shared::LastBar), text);
}

void SlotMachineController_3Varazirori::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                 SpinResultDecoding::Decoded& decoded) {
    // A reel already full passes its symbol on to the next one with room.
    SpinResultDecoding::Decode(*CurSlotData, reply, RowCounts(), StripsInUse(), decoded, &CountsOnWin,
                               SpinResultDecoding::Deal::ToRoom);
}

void SlotMachineController_3Varazirori::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    // Every reply's jackpots, in award order.
    std::vector<std::shared_ptr<ProtoMessage::JackpotResult>> results;
    for (const auto& result : reply.jackpot_result) {
        if (result) results.push_back(result);
    }
    // The list replaces the spin's earlier one, also when it is empty, and has to be in place
    // before RecordHeld is called. SpinEventDataN must be set by this point.
    SpinEventDataN->JackpotResultList = std::move(results);
    JackpotAward.RecordHeld();
}

SlotMachineController::EventResult SlotMachineController_3Varazirori::OnFreeSpinAddEndEffect(EventArg data) {
    SlotMachineController::OnFreeSpinAddEndEffect(data);
    // Set after the base handler so that this value is the one that stays. With a
    // LineEffectDelaySet of 2 seconds the next free spin waits 0.1 seconds.
    FreeSpinDelay = LineEffectDelaySet * RetriggerDelayShare;
    return nullptr;
}
