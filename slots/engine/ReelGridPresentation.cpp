// The win presentation of a reel grid: the marks on the cells of a spin's wins and the win groups shown one at a
// time (their cells lit, their sound, their line in the line tip), step by step as the session paces them.

#include <algorithm>
#include <string>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/ReelGrid.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/engine/WinTipText.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/symbols/SymbolController.h"

namespace {

// A null symbol counts as not wild, so callers can pass a lookup result straight in.
bool IsWildType(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter);
}

// Callers set the cell's IsLineRewardEffect before this call: true to light the cell, false to put
// it out. The call does not pass that state on itself.
void LineHighlight(SymbolController& cell, std::int32_t multiplier) {
    cell.RewardLineEffectRefresh(multiplier, false, false, nullptr, false, 0, 0);
}

std::shared_ptr<engine::Sprite> SymbolSprite(std::int32_t id) {
    return ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(id));
}

}  // namespace

// Clears the win marks on the reels' own cells and, for a machine defined as sticky, on the sticky
// copies too, which sit in a list of their own. With no result cells yet there is nothing to
// index, so it returns at once.
void ReelGrid::ResultEffectClear(bool IsStickyIgnore) {
    if (CurReelSymbolResultListDic.empty()) return;
    const bool sticky = CurSlotData && CurSlotData->RewardsData && CurSlotData->RewardsData->Sticky;
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        for (const auto& cell : CurReelSymbolResultListDic[r]) {
            if (cell) cell->RewardEffectClear(IsStickyIgnore, false, false);
        }
        if (sticky && CurReelSymbolResultStickyListDic) {
            for (const auto& cell : (*CurReelSymbolResultStickyListDic)[r]) {
                if (cell) cell->RewardEffectClear(IsStickyIgnore, false, false);
            }
        }
    }
}

void ReelGrid::ResultSymbolEffectIntial() {
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        for (const auto& cell : CurReelSymbolResultListDic[r]) {
            if (!cell) continue;
            // The flag goes down before the refresh, the same order ResultSymbolEffectStart uses
            // to raise it.
            cell->IsRewardEffect = false;
            cell->RewardEffectRefresh();
        }
    }
}

// Marks the cells of every win line, following each line from the first reel for as long as its
// symbols match the paid one. It reads the lists OrderWins fills, so it runs at that method's end.
void ReelGrid::ResultSymbolEffectStart() {
    const std::size_t count = std::min(CurLineKeys.size(), CurLineKeyList.size());
    for (std::size_t k = 0; k < count; ++k) {
        const auto* found = CurLineRewardDataDic.Find(CurLineKeyList[k]);
        if (found == nullptr || !*found || !(*found)->IndexList) continue;
        const LineRewardData& line = **found;
        const auto& rows = *line.IndexList;
        for (std::size_t r = 0; r < rows.size() && static_cast<std::int32_t>(r) < CurReelDataCount; ++r) {
            const auto reel = static_cast<std::int32_t>(r);
            // A reel without result data is passed over and the line goes on, while a symbol that
            // does not match ends the line.
            if (CurReelSymbolResultDataListDic[reel].empty()) continue;
            const std::int32_t row = rows[r];
            const SymbolData* symbol = ResultSymbol(reel, row);
            // A line names a row on each reel even when it pays fewer: a five-reel line whose
            // fourth symbol does not match marks three cells and stops.
            if (!SpinResultDecoding::MatchesPaidSymbol(symbol, line.RewardSymbolId)) break;
            auto& cells = CurReelSymbolResultListDic[reel];
            // A negative row becomes a huge unsigned value here, so the one bound check skips it
            // as well.
            if (static_cast<std::size_t>(row) >= cells.size() || !cells[static_cast<std::size_t>(row)]) continue;
            SymbolController& cell = *cells[static_cast<std::size_t>(row)];
            // Lines can cross in a cell; the first one marks it and the others leave its running
            // effect alone.
            if (cell.IsRewardEffect) continue;
            cell.IsRewardEffect = true;
            cell.RewardEffectRefresh();
        }
    }
}

// Sets the order in which lines and groups are shown. CurLineKeys is appended to without being
// cleared, so it must be empty on entry; PresentationFrame checks that before calling.
void ReelGrid::OrderWins() {
    const auto paysBig = [this](SpinResultDecoding::WinPosition lineKey) {
        const auto* line = CurLineRewardDataDic.Find(lineKey);
        return line != nullptr && *line && WinShownFirst(**line);
    };
    CurLineKeyList.clear();
    for (const auto& [key, line] : CurLineRewardDataDic) {
        CurLineKeys.push_back(key);
        if (paysBig(key)) {
            // Inserting at the front reverses the preferred wins among themselves: from A, B, C, D
            // with B and D preferred, the list becomes D, B, A, C.
            CurLineKeyList.insert(CurLineKeyList.begin(), key);
        } else {
            CurLineKeyList.push_back(key);
        }
    }
    CurLineGroupKeys.clear();
    CurLineGroupKeyList.clear();
    for (const auto& [key, lines] : CurLineRewardGroupKeyListDic) {
        CurLineGroupKeys.push_back(key);
        // A group is judged by its first line alone, and a group without lines goes to the back.
        if (!lines.empty() && paysBig(lines.front())) {
            CurLineGroupKeyList.insert(CurLineGroupKeyList.begin(), key);
        } else {
            CurLineGroupKeyList.push_back(key);
        }
    }
    ResultSymbolEffectStart();
}

// Counts the delay down by frame time and reports a step on the first call that finds it used up.
// With a delay of 1.0 and frames of 0.4, three calls bring it to about -0.2 and the fourth is due.
// The overshoot is dropped, and a delay of 0 makes the next call due at once.
bool ReelGrid::PresentationStepDue(float dt, float delaySet) {
    if (LineEffectDelay > 0.0f) {
        LineEffectDelay -= dt;
        return false;
    }
    LineEffectDelay = delaySet;
    return true;
}

// Puts out what the previous step lit. The lighting code skips cells whose IsLineRewardEffect is
// set, so without this reset the next group could not light a cell it shares with the last one.
// The highlight is reset on the cell ShownCell gives, the same lookup PresentLineGroup lights
// through.
void ReelGrid::ResultLineEffectIntial() {
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        auto& cells = CurReelSymbolResultListDic[r];
        for (auto row = static_cast<std::int32_t>(cells.size()) - 1; row >= 0; --row) {
            if (cells[static_cast<std::size_t>(row)]) cells[static_cast<std::size_t>(row)]->SpecialGetEffectReset();
            if (SymbolController* shown = ShownCell(r, row)) {
                shown->IsLineRewardEffect = false;
                LineHighlight(*shown, 1);
            }
        }
    }
}

// The pointers lead into the grid's own list, so they hold only until that list changes. Empty
// references are left out, which lets LightGiftPay dereference each entry unchecked.
std::vector<engine::Ref<SymbolController>*> ReelGrid::GiftCells(std::int32_t reelIndex) {
    std::vector<engine::Ref<SymbolController>*> cells;
    if (!CurReelSymbolResultGiftSymbolListDic) return cells;
    for (auto& cell : (*CurReelSymbolResultGiftSymbolListDic)[reelIndex]) {
        if (cell) cells.push_back(&cell);
    }
    return cells;
}

void ReelGrid::ResultLineScaterHighlight() {
    const bool stickyMachine = CurSlotData && CurSlotData->RewardsData && CurSlotData->RewardsData->Sticky;
    // Of more scatters than the pay counts, the ones past those it pays stay dark: from the first reel on, each
    // reel's from its top row (its last).
    std::int32_t toPay = SlotData::ScatterCellsPaid(ScaterSymbolData.get(), RewardScaterDataCount);
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        auto& scatters = CurReelSymbolResultScaterListDic[r];
        for (auto row = static_cast<std::int32_t>(scatters.size()) - 1; row >= 0; --row) {
            SymbolController* scatter = scatters[static_cast<std::size_t>(row)].get();
            // A count of 0 stops the lighting, while a negative one is never lowered and so sets
            // no limit. With 3 to pay and scatters 1, 2 and 1 on three reels, the last reel's
            // stays dark.
            if (scatter == nullptr || toPay == 0) continue;
            // Counted before the check for an already lit cell, so a scatter lit earlier still
            // uses up one of the paid places.
            if (toPay > 0) --toPay;
            // A copy over the scatter is set back; on a sticky machine the copy is the cell lit.
            SymbolController* sticky = HeldCopy(r, row);
            if (sticky != nullptr) sticky->SpecialGetEffectReset();
            SymbolController* chosen = stickyMachine && sticky != nullptr ? sticky : scatter;
            if (chosen->IsLineRewardEffect) continue;
            chosen->IsLineRewardEffect = true;
            LineHighlight(*chosen, 1);
        }
    }
}

// Decides which cells of a line use up an entry of its WildMultipliers: the wilds, or every cell
// when EveryCellTakesMultiplier is set.
bool ReelGrid::CellTakesMultiplier(const SymbolData& cell, const LineRewardData&) const {
    return IsWildType(&cell) || EveryCellTakesMultiplier;
}

// A set FirstShownSymbolId replaces the big-effect symbol entirely; the two are not combined. With
// neither set, no win is preferred and the dictionary's order stands.
bool ReelGrid::WinShownFirst(const LineRewardData& line) const {
    if (FirstShownSymbolId) return line.RewardSymbolId == *FirstShownSymbolId;
    return BigEffectSymbolData && line.RewardSymbolId == BigEffectSymbolData->Id;
}

bool ReelGrid::GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const {
    return SpinResultDecoding::MatchesPaidSymbol(cell, groupSymbolId);
}

// The value is the effect handed to LineHighlight; 0 would make PresentLineGroup leave the cell
// dark.
std::int32_t ReelGrid::GroupCellEffect(const SymbolData&, const LineRewardData&, std::int32_t) const { return 1; }

void ReelGrid::ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                             const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) {
    ShowGroupLineWith(lines, indexes, product, SymbolSprite(symbolId));
}

// Needs at least one line, since the symbol count and the amount come from the first;
// PresentLineGroup calls ShowGroupLine only for a group that has one.
void ReelGrid::ShowGroupLineWith(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                                 const std::vector<std::int32_t>& indexes, std::int64_t product,
                                 const std::shared_ptr<engine::Sprite>& icon) {
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(LineRewardTip_N.get(),
                                                           std::to_string(lines.front()->RewardSymbolCount), icon,
                                                           GroupLineText(lines, indexes, product), SymbolIconScaleSet);
}

std::string ReelGrid::GroupLineText(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                                    const std::vector<std::int32_t>& indexes, std::int64_t product) const {
    const LineRewardData& first = *lines.front();
    const auto& rewards = CurSlotData ? CurSlotData->RewardsData : nullptr;
    const bool showsLines = !(rewards && rewards->IsNoLine);
    const bool ways = rewards && rewards->AllLine;
    const std::int64_t multiplier = SpinEventDataN ? SpinEventDataN->BetMultiplier : 1;
    // The amount is the first line's pay alone, with the number of lines passed beside it: a pay
    // of 50 at a bet multiplier of 20 goes in as 1000. Widening before the multiplication keeps
    // large bets from overflowing 32 bits.
    return WinTipText::Group(static_cast<std::int64_t>(first.RewardBonusAmount) * multiplier, product,
                             static_cast<std::int64_t>(lines.size()), showsLines, ways, indexes, GroupTextFactor());
}

void ReelGrid::ResultLineGroupEffectStart() {
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    if (CurReelSymbolResultListDic.empty()) {
        // Without cells no group can be shown, and lowering this flag also keeps LineEffectAdvance
        // from announcing a big line win.
        spin.IsLineBigData = false;
        return;
    }
    PresentLineGroup();
}

// Shows one group per call: collects its lines, lights their cells while building the multiplier
// product, plays the sound, writes the tip and moves LineEffectIndex to the next group.
void ReelGrid::PresentLineGroup() {
    if (CurLineGroupKeyList.empty()) return;
    if (LineEffectIndex < 0 || static_cast<std::size_t>(LineEffectIndex) >= CurLineGroupKeyList.size())
        LineEffectIndex = 0;
    const std::string& key = CurLineGroupKeyList[static_cast<std::size_t>(LineEffectIndex)];
    const std::int32_t symbolId = SpinResultDecoding::GroupSymbolId(key);
    const auto* lines = CurLineRewardGroupKeyListDic.Find(key);
    std::int64_t product = 1;
    std::vector<std::int32_t> multiplierReels;
    bool wildSeen = false;
    std::vector<std::shared_ptr<LineRewardData>> groupLines;
    std::vector<std::int32_t> indexes;
    if (lines != nullptr) {
        for (const auto at : *lines) {
            const auto* found = CurLineRewardDataDic.Find(at);
            if (found == nullptr || !*found) continue;
            // Both lists grow together, so each pay index stays beside its line; keys without a
            // line record are dropped from both.
            groupLines.push_back(*found);
            indexes.push_back((*found)->PayIndex);
        }
    }
    for (const auto& line : groupLines) {
        if (!line->IndexList) continue;
        const auto& rows = *line->IndexList;
        // Multipliers are listed per line, in the order of the cells that take them, so the
        // position starts over with each line.
        std::size_t wildIndex = 0;
        for (std::size_t r = 0; r < rows.size() && static_cast<std::int32_t>(r) < CurReelDataCount; ++r) {
            const auto reel = static_cast<std::int32_t>(r);
            const std::int32_t row = rows[r];
            const SymbolData* symbol = ResultSymbol(reel, row);
            if (!GroupCellCounts(symbol, symbolId)) break;
            const bool wild = IsWildType(symbol);
            wildSeen = wildSeen || wild;
            SymbolController* cell = ShownCell(reel, row);
            if (cell == nullptr) continue;
            const std::int32_t effect = GroupCellEffect(*symbol, *line, symbolId);
            // A cell that takes multipliers but finds no entry left for it falls to the plain
            // effect below.
            if (CellTakesMultiplier(*symbol, *line) && line->WildMultipliers &&
                wildIndex < line->WildMultipliers->size()) {
                const std::int32_t multiplier = (*line->WildMultipliers)[wildIndex];
                ++wildIndex;
                // Each reel enters the product once for the whole group, however many lines cross
                // it: x2 on one reel and x3 on another give 6, even with four lines through both.
                // A GroupMultiplierReel of 0 or more limits the product to that reel.
                if ((GroupMultiplierReel < 0 || reel == GroupMultiplierReel) &&
                    std::find(multiplierReels.begin(), multiplierReels.end(), reel) == multiplierReels.end()) {
                    multiplierReels.push_back(reel);
                    product *= multiplier;
                }
                // The cell lights by its own multiplier even when its reel was left out of the
                // product.
                if (effect != 0 && !cell->IsLineRewardEffect) {
                    cell->IsLineRewardEffect = true;
                    LineHighlight(*cell, MultiplierEffectGroup(multiplier));
                }
            } else if (effect != 0 && !cell->IsLineRewardEffect) {
                cell->IsLineRewardEffect = true;
                LineHighlight(*cell, effect);
            }
        }
    }
    // Has to come before LineEffectAdvance, which sets LineEffectCircled after the last group; the
    // other way round, that group would stay silent in the first round.
    GroupSoundPlay(wildSeen, symbolId);
    if (!groupLines.empty()) ShowGroupLine(groupLines, indexes, symbolId, product);
    LineEffectAdvance();
}

void ReelGrid::GroupSoundPlay(bool wildSeen, std::int32_t symbolId) {
    // Sounds belong to the first round through the groups; later rounds repeat the lights and the
    // tip silently.
    if (LineEffectCircled) return;
    ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    ISlotMachineStage& stage = ServiceSlot<ISlotMachineStage>::Get();
    const auto wildAu = bundle.Sound("WildAu");
    // A wild in the group takes precedence over the symbol's own sound, unless the bundle has no
    // wild clip.
    if (wildSeen && wildAu) {
        stage.PlayOnShoot(wildAu, 1.0f);
    } else if (const auto clip = bundle.SymbolEffectAuGet(symbolId)) {
        bundle.SetSymbolEffectAu(clip);
        stage.PlayOnShoot(clip, 1.0f);
    }
}

void ReelGrid::LineEffectAdvance() {
    ++LineEffectIndex;
    // The owner is told at the end of every round, not just the first. With a single group, each
    // step is a full round.
    if (static_cast<std::size_t>(LineEffectIndex) >= CurLineGroupKeyList.size()) {
        LineEffectIndex = 0;
        LineEffectCircled = true;
        if (owner_ != nullptr) owner_->OnLineGroupsCircled();
    }
    if (SpinEventDataN && SpinEventDataN->IsLineBigData && !SpinEventDataN->IsLineBigEffect) {
        // Raised before the dispatch, so the event goes out once for this spin data and handlers
        // already see it set.
        SpinEventDataN->IsLineBigEffect = true;
        Dispatcher::Dispatch(SlotEvents::LineEffectSymbolBig);
    }
}

void ReelGrid::LightGiftPay(std::int64_t bet, std::int64_t bonus) {
    // The icon comes from the last cell newly lit; 1 stays when no cell is lit here or none of
    // those lit has symbol data.
    std::int32_t symbolId = 1;
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        auto cells = GiftCells(r);
        for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
            SymbolController& cell = ***it;
            if (cell.IsLineRewardEffect) continue;
            cell.IsLineRewardEffect = true;
            LineHighlight(cell, 1);
            if (cell.CurSymbolData) symbolId = cell.CurSymbolData->Id;
        }
    }
    if (CurSlotData && CurSlotData->SymbolDataGet_Id(symbolId)) {
        ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(nullptr, "", SymbolSprite(symbolId),
                                                               WinTipText::Gift(bet, bonus), SymbolIconScaleSet);
    }
}

// The count shown is the one of the pay entry found, and the amount is its pay times the bet: 5 at
// a bet of 100 reads 500. No matching entry means no tip.
void ReelGrid::ScatterPayTip(std::int64_t bet) {
    if (ScaterSymbolData) {
        if (const auto pay = SlotData::SymbolRewardDataGet_Count(ScaterSymbolData, RewardScaterDataCount)) {
            ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
                LineRewardTip_N.get(), std::to_string(pay->Count), SymbolSprite(ScaterSymbolData->Id),
                std::to_string(static_cast<std::int64_t>(pay->BonusAmount) * bet), SymbolIconScaleSet);
        }
    }
}

// Returns true on frames where a step is due, with the old lights out and the cells ready for the
// caller to light the next win. Until the reels have stopped and the spin has ended, it changes
// nothing.
bool ReelGrid::PresentationFrame(float delaySet, engine::GameObject* topTip) {
    if (!IsReelStopEffectComplete || !SpinEventDataN || !SpinEventDataN->IsSpinningEnd ||
        CurReelSymbolResultListDic.empty()) {
        return false;
    }
    // An empty list doubles as the sign that this spin's wins are not yet ordered. This comes
    // before the delay check, so the cells are marked without waiting for a step.
    if (CurLineKeys.empty()) OrderWins();
    if (!PresentationStepDue(engine::Time::unscaledDeltaTime(), delaySet)) return false;
    ISlotMachineStage& stage = ServiceSlot<ISlotMachineStage>::Get();
    // The two flags work in opposite ways: this one, once set, records that the top tip was
    // handled, while IsLineGameOverEffect, when set, asks for one call and is then lowered.
    if (!IsTopGameOverEffect) {
        IsTopGameOverEffect = true;
        stage.TopTipGameOver(topTip, SpinEventDataN);
    }
    ResultLineEffectIntial();
    if (IsLineGameOverEffect) {
        IsLineGameOverEffect = false;
        stage.LineTipGameOver(LineRewardTip_N.get());
    }
    return true;
}

// Emptying CurLineKeys makes PresentationFrame order the wins anew, and the zero delay makes its
// first step due at once. The win dictionaries themselves are not touched.
void ReelGrid::PresentationReset() {
    IsTopGameOverEffect = IsLineGameOverEffect = false;
    CurLineKeys.clear();
    CurLineGroupKeys.clear();
    CurLineKeyList.clear();
    CurLineGroupKeyList.clear();
    ResultEffectClear(false);
    LineEffectCircled = false;
    LineEffectIndex = 0;
    LineEffectDelay = 0.0f;
}

// True just for the call that plays the trigger sound. The mark is kept in the spin data, so later
// calls with the same data return false.
bool ReelGrid::FreeSpinTriggerSounded() {
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpinData || SpinEventDataN->IsFreeSpinEffect) return false;
    ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(ServiceSlot<ISlotMachineBundle>::Get().Sound("ScaterAu"), 1.0f);
    SpinEventDataN->IsFreeSpinEffect = true;
    return true;
}
