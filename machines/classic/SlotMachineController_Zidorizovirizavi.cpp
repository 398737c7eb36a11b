/*
 * Plays a classic machine on which two symbols, PlatinumId and ZivurizuId, pay anywhere on the
 * reels and the free spins come in types with their own multiplier. OwnGrid::DecodeSpinReply
 * separates the anywhere pays from the line wins and fixes the multiplier for the win texts.
 * OwnGrid::SpinStop then collects the cells to light, reel by reel. ResultPresentationStep shows
 * one thing per call: free spins, the two anywhere pays, then the line groups, after which
 * OnLineGroupsCircled raises the anywhere pays again. FreeSpinScaterData holds the running type
 * from TakeFreeSpinType until the series ends.
 */
#include "machines/classic/SlotMachineController_Zidorizovirizavi.h"

#include <string>
#include <vector>

#include "app/bus/BusHandlers.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/classic/ClassicFrame.h"
#include "machines/classic/TipFreeSpinStartStart_Zidorizovirizavi.h"
#include "machines/classic/TipZidorizovirizavi_Zidorizovirizavi.h"
#include "machines/kit/registry/ChildParts.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/RewardsData.h"
#include "slots/engine/data/ScatersData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/UiEvents.h"
#include "ui/audio/AudioManager.h"

namespace {

using Handler = SlotMachineController_Zidorizovirizavi::EventResult (SlotMachineController_Zidorizovirizavi::*)(
    SlotMachineController_Zidorizovirizavi::EventArg);

// The machine's own handlers, taken into its seat's table after the base's.
constexpr BusHandler<Handler> kHandlers[] = {
    {UiEvents::SpinEnd, &SlotMachineController_Zidorizovirizavi::OnSpinEnd},
};

// An empty cell is not wild, so callers may pass null.
bool IsWildType(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter);
}

std::shared_ptr<engine::Sprite> SymbolSprite(std::int32_t id) {
    return ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(id));
}

}  // namespace

SlotMachineController_Zidorizovirizavi::SlotMachineController_Zidorizovirizavi()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    ClassicFrame::Apply(*this);
}

void SlotMachineController_Zidorizovirizavi::Intial() {
    SlotMachineController::Intial();
    TakeEvents(this, kHandlers);
}

// Cuts off the sound that SpinStartIntial began; it does not loop, so on a long spin it may
// already have run out.
SlotMachineController_Zidorizovirizavi::EventResult SlotMachineController_Zidorizovirizavi::OnSpinEnd(EventArg) {
    if (SpinBgAS) SpinBgAS->Stop();
    return nullptr;
}

// Decides whether a cell belongs to a win of the given symbol. Both the decoding and
// GroupCellCounts use it, so the cells lit match the cells paid. Wilds are tested first and count
// for any reward symbol. For AnyFruitId the ids 1 to 3 match, for AnyBarId 4 and 5; any other
// reward needs the same id.
bool SlotMachineController_Zidorizovirizavi::CountsFor(const SymbolData* cell, std::int32_t rewardSymbolId) {
    if (cell == nullptr) return false;
    if (IsWildType(cell)) return true;
    if (rewardSymbolId == AnyFruitId) return cell->Id >= 1 && cell->Id <= 3;
    if (rewardSymbolId == AnyBarId) return cell->Id == 4 || cell->Id == 5;
    return cell->Id == rewardSymbolId;
}

// Falls back to 1 outside a typed series or before the type's data is known, so callers can
// multiply without a check.
std::int64_t SlotMachineController_Zidorizovirizavi::TypeMultiplier() const {
    if (!SpinEventDataN || SpinEventDataN->InFreeSpinType <= 0 || !FreeSpinScaterData) return 1;
    return FreeSpinScaterData->Multipler;
}

// Empties the cells but keeps the row count of each reel, because SpinStop writes only to rows
// that already exist.
void SlotMachineController_Zidorizovirizavi::ClearSlots(CellDic& cells) {
    for (auto& [reel, slots] : cells) {
        for (auto& slot : slots) slot = nullptr;
    }
}

void SlotMachineController_Zidorizovirizavi::SlotMachineIntial() {
    // Cleared before the base start, so that a type taken during that start is not wiped.
    FreeSpinScaterData = nullptr;
    // A bundle that links neither names them by their classes under the machine.
    if (!FreeSpinStartStartTip) {
        if (engine::Transform* card = transform()->Find(TipFreeSpinStartStart_Zidorizovirizavi::ObjectName))
            FreeSpinStartStartTip = card->gameObject();
    }
    ChildParts::HoldStartDialogInPlay<TipFreeSpinStartStart_Zidorizovirizavi>(*this);
    // The card is linked before the base start, so it already knows its machine if that start
    // shows it.
    if (auto* card = FreeSpinStartStartTip
                         ? FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart_Zidorizovirizavi>()
                         : nullptr)
        card->LinkMachine(*this);
    if (!CurTipZidorizovirizavi_Zidorizovirizavi) {
        if (engine::Transform* tip = transform()->Find(TipZidorizovirizavi_Zidorizovirizavi::ObjectName))
            CurTipZidorizovirizavi_Zidorizovirizavi = tip->GetComponent<TipZidorizovirizavi_Zidorizovirizavi>();
    }
    // The reel and row counts and the slot data used below are read only after the base start.
    SlotMachineController::SlotMachineIntial();
    CurReelSymbolResultPLATINUMListDic.clear();
    CurReelSymbolResultZIVURIZUListDic.clear();
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        // A negative row count is raised to 0 first, since the cast to an unsigned size would turn
        // it into a huge one.
        const auto rows = static_cast<std::size_t>(std::max(0, Grid().RowCount(r)));
        CurReelSymbolResultPLATINUMListDic[r].assign(rows, nullptr);
        CurReelSymbolResultZIVURIZUListDic[r].assign(rows, nullptr);
    }
    if (CurTipZidorizovirizavi_Zidorizovirizavi) CurTipZidorizovirizavi_Zidorizovirizavi->Intial(Grid().CurSlotData);
}

// Drops what the last spin left behind. An old LinePay would make OnLineGroupsCircled raise a pay
// that this spin did not win, and old cells would be lit again.
void SlotMachineController_Zidorizovirizavi::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    LinePay_8_PLATINUM = nullptr;
    LinePay_11_ZIVURIZU = nullptr;
    PLATINUMCount = ZIVURIZUCount = 0;
    IsLineEffectPLATINUM = IsLineEffectZIVURIZU = false;
    ClearSlots(CurReelSymbolResultPLATINUMListDic);
    ClearSlots(CurReelSymbolResultZIVURIZUListDic);
    if (AudioManager::IsSoundOn() && SpinBgAS) {
        SpinBgAS->clip = SpinBgAu;
        SpinBgAS->loop = false;
        SpinBgAS->Play();
    }
}

// Turns the reply into the result, the line records and their groups, and sets the machine's
// anywhere-pay fields on the way. The stored reply is not changed: the filtering works on a copy.
void SlotMachineController_Zidorizovirizavi::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                      SpinResultDecoding::Decoded& decoded) {
    // Taken once per spin, so the win texts keep the multiplier the spin was played with even if
    // FreeSpinScaterData is cleared while they are still showing.
    Machine().shownMultiplier_ = SpinEventDataN && SpinEventDataN->IsFreeSpinning ? Machine().TypeMultiplier() : 1;
    const bool ways = CurSlotData->RewardsData && CurSlotData->RewardsData->AllLine;
    ProtoMessage::SpinResp shown = reply;
    if (!ways && CurSlotData->RewardsData) {
        // An entry beyond the pay lines is no line win: the anywhere pays are kept, anything else dropped.
        const auto lines = static_cast<std::int32_t>(
            CurSlotData->RewardsData->RewardData ? CurSlotData->RewardsData->RewardData->size() : 0);
        // The list is rebuilt from the original reply. With 5 pay lines, indexes 0 to 4 stay line
        // wins; an entry with index 5 is kept apart if its type is one of the two anywhere
        // symbols. A ways machine skips this and decodes the list whole.
        shown.line_pay.clear();
        for (const auto& pay : reply.line_pay) {
            if (!pay) continue;
            if (pay->index < lines) {
                shown.line_pay.push_back(pay);
            } else if (pay->type == PlatinumId) {
                Machine().LinePay_8_PLATINUM = pay;
            } else if (pay->type == ZivurizuId) {
                Machine().LinePay_11_ZIVURIZU = pay;
            }
        }
    }
    SpinResultDecoding::Decode(*CurSlotData, shown, RowCounts(), StripsInUse(), decoded, &CountsFor,
                               SpinResultDecoding::Deal::ToRoom);

    // Every visible scatter counts; a wild-scatter does not.
    decoded.Scatters = {};
    // Counts over the whole window, whatever reel the scatters stand on, in place of the count the
    // decoding made.
    for (const auto& reel : decoded.Result) {
        for (const auto& symbol : reel) {
            if (symbol && symbol->Type == SymbolData::kTypeScatter) {
                ++decoded.Scatters.Count;
                decoded.Scatters.Symbols.push_back(symbol);
            }
        }
    }
    // The pay table decides the trigger: the scatter symbol must have a reward entry for the count
    // found.
    const auto scatter = CurSlotData->SymbolDataGet_Type(SymbolData::kTypeScatter);
    decoded.IsScatterTrigger = scatter && SlotData::SymbolRewardDataGet_Count(scatter, decoded.Scatters.Count);

    // Compares exact ids, so wilds do not add to an anywhere count although CountsFor accepts them
    // for line wins.
    const auto countOf = [&](std::int32_t id) {
        std::int32_t count = 0;
        for (const auto& reel : decoded.Result) {
            for (const auto& symbol : reel) count += symbol && symbol->Id == id ? 1 : 0;
        }
        return count;
    };
    // The flags follow from the visible count and the pay table here. OnLineGroupsCircled raises
    // them later from the server's pay entries instead.
    Machine().PLATINUMCount = countOf(PlatinumId);
    Machine().IsLineEffectPLATINUM = SlotData::SymbolRewardDataGet_Count(CurSlotData->SymbolDataGet_Id(PlatinumId),
                                                                         Machine().PLATINUMCount) != nullptr;
    Machine().ZIVURIZUCount = countOf(ZivurizuId);
    Machine().IsLineEffectZIVURIZU = SlotData::SymbolRewardDataGet_Count(CurSlotData->SymbolDataGet_Id(ZivurizuId),
                                                                         Machine().ZIVURIZUCount) != nullptr;
    // The anywhere pays are kept apart from the line wins, each with the cells it counted.
    const std::pair<const ProtoMessage::LinePay*, std::int32_t> anywhere[] = {
        {Machine().LinePay_8_PLATINUM.get(), Machine().PLATINUMCount},
        {Machine().LinePay_11_ZIVURIZU.get(), Machine().ZIVURIZUCount}};
    // Recorded only when the server sent the pay, with its own index, type and value; the count
    // comes from the window.
    for (const auto& [pay, count] : anywhere) {
        if (pay) Machine().Recorded.ApartWins.push_back({pay->index, pay->type, count, pay->value});
    }

    // Only ways wins are regrouped; line wins keep the groups that the decoding made.
    if (ways) {
        // A ways win with a wild or wild-scatter on its rows is presented apart in free spins.
        SpinResultDecoding::GroupKeyDic groups;
        const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
        for (const auto& [index, line] : decoded.Records) {
            if (!line) continue;
            bool wild = false;
            // IndexList holds one row per reel, and a row outside the reel is skipped. Outside
            // free spins the wild test does not run, so wins of one symbol share a group.
            if (free && line->IndexList) {
                const auto& rows = *line->IndexList;
                for (std::size_t reel = 0; reel < rows.size() && reel < decoded.Result.size(); ++reel) {
                    const auto& cells = decoded.Result[reel];
                    const std::int32_t row = rows[reel];
                    if (row >= 0 && static_cast<std::size_t>(row) < cells.size() &&
                        IsWildType(cells[static_cast<std::size_t>(row)].get()))
                        wild = true;
                }
            }
            // Symbol 6 gives the key "6", and "6_wild" for a free-spin win through a wild, so the
            // two are shown one after the other.
            const std::string key = std::to_string(line->RewardSymbolId) + (wild ? "_wild" : "");
            groups[key].push_back(index);
        }
        decoded.Groups = std::move(groups);
    }
}

void SlotMachineController_Zidorizovirizavi::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    // The base awards re-spins from re_spin_num, so it is given a copy with 0 and the caller's
    // reply stays as it was.
    ProtoMessage::SpinResp noReSpins = reply;
    noReSpins.re_spin_num = 0;
    SlotMachineController::ApplySpinFeatures(noReSpins);
}

void SlotMachineController_Zidorizovirizavi::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone,
                                                               float intialAlpha) {
    // The base stop goes first, because the cells must carry their final symbols before they are
    // sorted by id.
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (!IsReel(reelIndex)) return;
    auto& cells = CurReelSymbolResultListDic[reelIndex];
    auto& platinum = Machine().CurReelSymbolResultPLATINUMListDic[reelIndex];
    auto& zivurizu = Machine().CurReelSymbolResultZIVURIZUListDic[reelIndex];
    for (std::size_t row = 0; row < cells.size(); ++row) {
        SymbolController* cell = cells[row].get();
        // A missing cell or symbol reads as -1, which matches neither anywhere symbol.
        const std::int32_t id = cell != nullptr && cell->CurSymbolData ? cell->CurSymbolData->Id : -1;
        if (id == PlatinumId && row < platinum.size()) platinum[row] = cell;
        if (id == ZivurizuId && row < zivurizu.size()) zivurizu[row] = cell;
    }
}

// Shows a single item per call, in a fixed order. Each flag is lowered once its item has been
// shown, so the next call moves on; with the scatter and platinum flags up, the first call shows
// the scatters, the second platinum and the third the line groups.
void SlotMachineController_Zidorizovirizavi::ResultPresentationStep() {
    if (IsLineEffectFreeSpin) {
        ResultLineFreeSpinEffect();
        IsLineEffectFreeSpin = false;
    } else if (IsLineEffectPLATINUM) {
        ResultLinePLATINUMEffect();
        IsLineEffectPLATINUM = false;
    } else if (IsLineEffectZIVURIZU) {
        ResultLineZIVURIZUEffect();
        IsLineEffectZIVURIZU = false;
    } else {
        Grid().ResultLineGroupEffectStart();
    }
}

void SlotMachineController_Zidorizovirizavi::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    Grid().ResultLineScaterHighlight();
    if (Grid().ScaterSymbolData) {
        // A count without a pay entry shows no tip, but the highlight before it and the trigger
        // after it still run.
        if (const auto pay =
                SlotData::SymbolRewardDataGet_Count(Grid().ScaterSymbolData, Grid().RewardScaterDataCount)) {
            ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
                nullptr, std::to_string(pay->Count), SymbolSprite(Grid().ScaterSymbolData->Id),
                PayText(static_cast<std::int64_t>(pay->BonusAmount) * SpinEventDataN->Bet),
                ReelGrid::SymbolIconScaleSet);
        }
    }
    ResultLineFreeSpinTrigger();
}

// Takes the amount without the multiplier and spells out the sum: 500 at a multiplier of 3 gives
// "500 (x3) = 1500", and at 1 just "500".
std::string SlotMachineController_Zidorizovirizavi::PayText(std::int64_t amount) const {
    const std::int64_t m = shownMultiplier_;
    if (m <= 1) return std::to_string(amount);
    return std::to_string(amount) + " (x" + std::to_string(m) + ") = " + std::to_string(amount * m);
}

void SlotMachineController_Zidorizovirizavi::ResultLinePLATINUMEffect() {
    AnywherePay(PlatinumId, PLATINUMCount, CurReelSymbolResultPLATINUMListDic);
}

void SlotMachineController_Zidorizovirizavi::ResultLineZIVURIZUEffect() {
    AnywherePay(ZivurizuId, ZIVURIZUCount, CurReelSymbolResultZIVURIZUListDic);
}

// Lights the collected cells of one anywhere symbol and shows its pay. The cells are lit even if
// the count has no pay entry; the tip then stays away.
void SlotMachineController_Zidorizovirizavi::AnywherePay(std::int32_t symbolId, std::int32_t count, CellDic& cells) {
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        auto& slots = cells[r];
        for (auto row = static_cast<std::int32_t>(slots.size()) - 1; row >= 0; --row) {
            SymbolController* cell = slots[static_cast<std::size_t>(row)].get();
            // A cell whose effect is already running is left alone, so repeated rounds do not
            // restart it.
            if (cell == nullptr || cell->IsLineRewardEffect) continue;
            cell->IsLineRewardEffect = true;
            cell->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
        }
    }
    const auto pay = SlotData::SymbolRewardDataGet_Count(Grid().CurSlotData->SymbolDataGet_Id(symbolId), count);
    if (!pay) return;
    // Without spin data the bet counts as 0 and the tip shows a zero amount.
    const std::int64_t bet = SpinEventDataN ? SpinEventDataN->Bet : 0;
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(nullptr, std::to_string(pay->Count), SymbolSprite(symbolId),
                                                           PayText(pay->BonusAmount * bet),
                                                           ReelGrid::SymbolIconScaleSet);
}

void SlotMachineController_Zidorizovirizavi::OwnGrid::ResultLineGroupEffectStart() {
    // A spin that won nothing on lines has no groups to go through, so the round is closed at
    // once. That raises the anywhere pays again, and they keep repeating on their own.
    if (!CurReelSymbolResultListDic.empty() && CurLineGroupKeyList.empty()) {
        Machine().OnLineGroupsCircled();
        return;
    }
    ReelGrid::ResultLineGroupEffectStart();
}

bool SlotMachineController_Zidorizovirizavi::OwnGrid::GroupCellCounts(const SymbolData* cell,
                                                                      std::int32_t groupSymbolId) const {
    return CountsFor(cell, groupSymbolId);
}

// Builds the tip of one line group. The list must not be empty, as its first line supplies the
// amount and the symbol count for all. The last argument is not used; the factors come from
// shownMultiplier_ and the number of lines.
void SlotMachineController_Zidorizovirizavi::OwnGrid::ShowGroupLine(
    const std::vector<std::shared_ptr<LineRewardData>>& lines, const std::vector<std::int32_t>& indexes,
    std::int32_t symbolId, std::int64_t) {
    const LineRewardData& first = *lines.front();
    const std::int64_t a =
        static_cast<std::int64_t>(first.RewardBonusAmount) * (SpinEventDataN ? SpinEventDataN->BetMultiplier : 1);
    const auto n = static_cast<std::int64_t>(lines.size());
    const std::int64_t m = Machine().shownMultiplier_;
    std::string text = std::to_string(a);
    // An amount of 20 at a multiplier of 3 on 2 lines reads "20 (x3) (x2) = 120". Factors of 1 are
    // left out, and with both at 1 so is the sum.
    if (m > 1) text += " (x" + std::to_string(m) + ")";
    if (n > 1) text += " (x" + std::to_string(n) + ")";
    if (m > 1 || n > 1) text += " = " + std::to_string(a * m * n);
    const auto& rewards = CurSlotData->RewardsData;
    if (rewards && !rewards->AllLine && !rewards->IsNoLine) {
        text += " (line ";
        for (std::size_t i = 0; i < indexes.size(); ++i) text += (i > 0 ? "," : "") + std::to_string(indexes[i] + 1);
        text += ")";
    }
    ISlotMachineStage& stage = ServiceSlot<ISlotMachineStage>::Get();
    // These two ids stand for a mixed win, so the tip shows the icons of the member symbols: 1, 2
    // and 3 for fruits, 4 and 5 for bars with the third icon null.
    if (symbolId == AnyFruitId || symbolId == AnyBarId) {
        const bool fruit = symbolId == AnyFruitId;
        stage.LineTipGroupLine("ANY " + std::to_string(first.RewardSymbolCount), SymbolSprite(fruit ? 1 : 4),
                               SymbolSprite(fruit ? 2 : 5), fruit ? SymbolSprite(3) : nullptr, text);
    } else {
        stage.LineTipGroupLine(nullptr, std::to_string(first.RewardSymbolCount), SymbolSprite(symbolId), text,
                               SymbolIconScaleSet);
    }
}

void SlotMachineController_Zidorizovirizavi::OnLineGroupsCircled() {
    SlotMachineController::OnLineGroupsCircled();
    // Raised only if the server sent the pay, so that the next steps show the anywhere wins again
    // before the groups start over.
    if (LinePay_8_PLATINUM) IsLineEffectPLATINUM = true;
    if (LinePay_11_ZIVURIZU) IsLineEffectZIVURIZU = true;
}

// Clears the type first, so TypeMultiplier gives 1 until TakeFreeSpinType sets the next one. False
// tells the caller that there is no card to show.
bool SlotMachineController_Zidorizovirizavi::ShowFreeSpinStart() {
    FreeSpinScaterData = nullptr;
    auto* card =
        FreeSpinStartStartTip ? FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart_Zidorizovirizavi>() : nullptr;
    if (card == nullptr) return false;
    card->Show(SpinEventDataN);
    return true;
}

// Takes over a pending free-spin type; without one, or without slot data, nothing changes. The
// type's data is looked up in both cases below, but the spin count is set only on entering a
// series.
void SlotMachineController_Zidorizovirizavi::TakeFreeSpinType(SpinEventData& spin) {
    if (spin.FreeSpinType <= 0 || !Grid().CurSlotData) return;
    const std::int32_t type = slotdef::Rules_Zidorizovirizavi::FreeSpinType(spin.FreeSpinType);
    FreeSpinScaterData = Grid().CurSlotData->ScaterDataGet_Type(type);
    if (spin.InFreeSpinType < 1) {
        if (FreeSpinScaterData) {
            const auto& card = TipFreeSpinStartStart_Zidorizovirizavi::CardResp_N;
            // The extra spins are added only if the card reply says wild. A type with 10 free
            // spins and 5 extra starts at 15, in the count and in the sum alike.
            const std::int32_t extra = card && card->wild && Grid().CurSlotData->ScatersData
                                           ? Grid().CurSlotData->ScatersData->ExtraFreeSpinCount
                                           : 0;
            spin.FreeSpinCount = spin.FreeSpinCountSum = FreeSpinScaterData->FreeSpinCount + extra;
        }
        spin.InFreeSpinType = spin.FreeSpinType;
    } else {
        // Already inside a series: the running count and InFreeSpinType stay, and the pending type
        // is cleared so that later calls stop at the first check.
        spin.FreeSpinType = 0;
    }
}

SlotMachineController_Zidorizovirizavi::EventResult SlotMachineController_Zidorizovirizavi::OnFreeSpinEndEndTip(
    EventArg data) {
    SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
    // Dropped after the base has handled the end, so the type's data is still there while it runs;
    // afterwards TypeMultiplier is back to 1.
    FreeSpinScaterData = nullptr;
    return nullptr;
}
