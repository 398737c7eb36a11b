/*
 * Reads the win group a grid is presenting from its decoded spin results and runs the shared steps
 * of showing it. Current takes a snapshot of the group for Walk and ShowTip, while the static
 * PlaySound and Advance go by the grid's state. LineEffectIndex and LineEffectCircled link the
 * calls: Advance moves them on, Current reads the index, and PlaySound is silent once the cycle is
 * marked. A group's sound therefore has to come before its Advance, or the last group stays mute.
 */
#include "machines/kit/reels/WinGroup.h"

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/RewardsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/data/SymbolsData.h"

bool WinGroup::IsWild(const SymbolData* symbol) {
    return symbol != nullptr && (symbol->Type == SymbolData::kTypeWild || symbol->Type == SymbolData::kTypeWildScatter);
}

std::shared_ptr<engine::Sprite> WinGroup::Sprite(std::int32_t symbolId) {
    return ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(symbolId));
}

// Only an explicit IsNoLine turns lines off: a grid without slot data or rewards data counts as
// showing them.
bool WinGroup::ShowsLines(const ReelGrid& grid) {
    const auto& data = grid.CurSlotData;
    return !(data && data->RewardsData && data->RewardsData->IsNoLine);
}

bool WinGroup::IsLineMachine(const ReelGrid& grid) {
    const auto& data = grid.CurSlotData;
    return ShowsLines(grid) && !(data && data->RewardsData && data->RewardsData->AllLine);
}

std::optional<WinGroup> WinGroup::Current(ReelGrid& grid) {
    if (!grid.SpinRecord()) return std::nullopt;
    if (grid.CurReelSymbolResultListDic.empty()) {
        grid.SpinRecord()->IsLineBigData = false;
        return std::nullopt;
    }
    if (grid.CurLineGroupKeyList.empty()) return std::nullopt;
    // An index left from a longer list, say 4 when only two groups remain, restarts at the first
    // group. The reset is written to the grid, so Advance counts on from 0.
    if (grid.LineEffectIndex < 0 || static_cast<std::size_t>(grid.LineEffectIndex) >= grid.CurLineGroupKeyList.size())
        grid.LineEffectIndex = 0;
    WinGroup group;
    group.Key = grid.CurLineGroupKeyList[static_cast<std::size_t>(grid.LineEffectIndex)];
    group.SymbolId = SpinResultDecoding::GroupSymbolId(group.Key);
    if (const auto* lines = grid.CurLineRewardGroupKeyListDic.Find(group.Key)) {
        for (const auto at : *lines) {
            const auto* found = grid.CurLineRewardDataDic.Find(at);
            // Skipping a missing win before both pushes keeps Lines and Indexes parallel, entry
            // for entry.
            if (found == nullptr || !*found) continue;
            group.Lines.push_back(*found);
            group.Indexes.push_back((*found)->PayIndex);
        }
    }
    return group;
}

void WinGroup::Walk(const ReelGrid& grid, const std::function<void(const Cell&)>& visit) const {
    for (const auto& line : Lines) {
        if (!line->IndexList) continue;
        const auto& rows = *line->IndexList;
        std::size_t wildIndex = 0;
        for (std::size_t r = 0; r < rows.size() && static_cast<std::int32_t>(r) < grid.CurReelDataCount; ++r) {
            const auto reel = static_cast<std::int32_t>(r);
            const auto data = grid.CurReelSymbolResultDataListDic.find(reel);
            if (data == grid.CurReelSymbolResultDataListDic.end()) break;
            const std::int32_t row = rows[r];
            // A negative or too large row gives no symbol, which ends this win's run: with rows
            // {1, 0, -1, 2} at most reels 0 and 1 are visited, whatever reel 3 shows.
            const SymbolData* symbol = row >= 0 && static_cast<std::size_t>(row) < data->second.size()
                                           ? data->second[static_cast<std::size_t>(row)].get()
                                           : nullptr;
            if (symbol == nullptr || (symbol->Id != SymbolId && !IsWild(symbol))) break;
            SymbolController* result = nullptr;
            if (const auto cells = grid.CurReelSymbolResultListDic.find(reel);
                cells != grid.CurReelSymbolResultListDic.end() && static_cast<std::size_t>(row) < cells->second.size())
                result = cells->second[static_cast<std::size_t>(row)].get();
            std::optional<std::int32_t> multiplier;
            // wildIndex counts the wilds met in this win, not reels: with WildMultipliers {2, 3}
            // and wilds on reels 1 and 3, reel 1 gets 2 and reel 3 gets 3.
            if (IsWild(symbol) && line->WildMultipliers && wildIndex < line->WildMultipliers->size())
                multiplier = (*line->WildMultipliers)[wildIndex++];
            // The Cell refers to the win and the symbol without owning them, so a visitor must not
            // keep it beyond the life of this group or the grid's result data.
            visit(Cell{*line, reel, row, *symbol, IsWild(symbol), result, multiplier});
        }
    }
}

void WinGroup::PlaySound(const ReelGrid& grid, std::int32_t symbolId, bool wild, SoundRule rule) {
    if (grid.LineEffectCircled) return;
    ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    ISlotMachineStage& stage = ServiceSlot<ISlotMachineStage>::Get();
    const auto wildAu = bundle.Sound("WildAu");
    // Without a WildAu clip the two rules part: WildWhenHeld still takes this branch and leaves
    // the symbol's clip unplayed, while WildWhenPresent falls through to it.
    if (wild && (wildAu || rule == SoundRule::WildWhenHeld)) {
        stage.PlayOnShoot(wildAu, 1.0f);
    } else if (const auto clip = bundle.SymbolEffectAuGet(symbolId)) {
        bundle.SetSymbolEffectAu(clip);
        stage.PlayOnShoot(clip, 1.0f);
    }
}

void WinGroup::ShowTip(const ReelGrid& grid, const std::string& text) const {
    if (Lines.empty()) return;
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(grid.LineRewardTip_N.get(),
                                                           std::to_string(Lines.front()->RewardSymbolCount),
                                                           Sprite(SymbolId), text, ReelGrid::SymbolIconScaleSet);
}

void WinGroup::Advance(SlotMachineController& machine) {
    ++machine.Grid().LineEffectIndex;
    if (static_cast<std::size_t>(machine.Grid().LineEffectIndex) >= machine.Grid().CurLineGroupKeyList.size()) {
        machine.Grid().LineEffectIndex = 0;
        machine.Grid().LineEffectCircled = true;
        if (machine.IsLineEffectFreeSpinNeed) machine.IsLineEffectFreeSpin = true;
    }
    SpinEventData& spin = *machine.SpinRecord();
    if (spin.IsLineBigData && !spin.IsLineBigEffect) {
        // Set before the dispatch, so a listener that leads back into Advance does not raise the
        // event twice.
        spin.IsLineBigEffect = true;
        Dispatcher::Dispatch(SlotEvents::LineEffectSymbolBig);
    }
}
