/*
 * Shows a spin's wins one group at a time and files ways wins under group keys. KeyWaysWins
 * rewrites the map from key to reward indexes; Present takes the key at LineEffectIndex, reads the
 * symbol id out of it, gathers that group's wins, starts the effects on their cells and hands a
 * text to the stage. The grid holds the index and the map between calls, so repeated calls to
 * Present walk the groups. The badge methods stand apart from this and move one transform in and
 * out by tween.
 */
#include "machines/kit/reels/WildMultiplierGroups.h"

#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/RewardsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/WinTipText.h"
#include "slots/scene/GamePlayControllers.h"

namespace {

bool IsWildType(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter);
}

// A sticky copy is preferred where there is one, else the result cell is taken. A row outside the
// list gives null, and Present then plays no effect for it.
SymbolController* EffectCell(SlotMachineController& m, std::int32_t reel, std::int32_t row, bool onSticky) {
    if (row < 0) return nullptr;
    const auto at = static_cast<std::size_t>(row);
    if (onSticky && m.Grid().CurReelSymbolResultStickyListDic) {
        auto& slots = (*m.Grid().CurReelSymbolResultStickyListDic)[reel];
        if (at < slots.size() && slots[at]) return slots[at].get();
    }
    auto& result = m.Grid().CurReelSymbolResultListDic[reel];
    return at < result.size() ? result[at].get() : nullptr;
}

}  // namespace

WildMultiplierGroups::Shown WildMultiplierGroups::Present(SlotMachineController& m, std::int64_t startMultiplier,
                                                          bool onSticky) {
    Shown shown;
    if (!m.SpinRecord()) return shown;
    SpinEventData& spin = *m.SpinRecord();
    if (m.Grid().CurReelSymbolResultListDic.empty()) {
        spin.IsLineBigData = false;
        return shown;
    }
    if (m.Grid().CurLineGroupKeyList.empty()) return shown;
    // The index is kept from call to call while the key list can change, so an index outside the
    // present list starts again at the first group.
    if (m.Grid().LineEffectIndex < 0 ||
        static_cast<std::size_t>(m.Grid().LineEffectIndex) >= m.Grid().CurLineGroupKeyList.size())
        m.Grid().LineEffectIndex = 0;
    const std::string& key = m.Grid().CurLineGroupKeyList[static_cast<std::size_t>(m.Grid().LineEffectIndex)];
    std::int32_t symbolId = -1;
    try {
        // The id is what stands before the first underscore: 11 from "11__wild". Text that is no
        // number throws, and symbolId stays -1.
        symbolId = std::stoi(key.substr(0, key.find('_')));
    } catch (...) {}
    const bool sticky = onSticky && m.Grid().CurSlotData && m.Grid().CurSlotData->RewardsData &&
                        m.Grid().CurSlotData->RewardsData->Sticky;
    std::vector<std::shared_ptr<LineRewardData>> wins;
    std::vector<std::int32_t> indexes;
    if (const auto* group = m.Grid().CurLineRewardGroupKeyListDic.Find(key)) {
        for (const auto at : *group) {
            const auto* found = m.Grid().CurLineRewardDataDic.Find(at);
            if (found == nullptr || !*found) continue;
            wins.push_back(*found);
            indexes.push_back((*found)->PayIndex);
        }
    }
    std::int64_t multiplier = startMultiplier;
    bool wildSeen = false;
    for (const auto& win : wins) {
        if (!win->IndexList) continue;
        const auto& rows = *win->IndexList;
        // Counts the wild entries this win has used, not its reels: wilds on reels 1 and 3 take
        // entries 0 and 1.
        std::size_t taken = 0;
        for (std::size_t r = 0; r < rows.size() && static_cast<std::int32_t>(r) < m.Grid().CurReelDataCount; ++r) {
            const auto reel = static_cast<std::int32_t>(r);
            const SymbolData* symbol = m.Grid().ResultSymbol(reel, rows[r]);
            // A win is followed from reel 0, and the first cell that neither matches nor is wild
            // ends it, so a wild beyond such a gap gives this win no multiplier.
            if (symbol == nullptr || (symbol->Id != symbolId && !IsWildType(symbol))) break;
            std::int32_t entry = 1;
            if (IsWildType(symbol)) {
                wildSeen = true;
                if (win->WildMultipliers && taken < win->WildMultipliers->size()) {
                    entry = (*win->WildMultipliers)[taken++];
                    // Start 1 with entries 1, 3 and 5 stays 1, becomes 3, and then leaves the 5
                    // aside. A start of 2 is kept whatever the wilds carry. The cell's own effect
                    // still gets its entry.
                    if (multiplier <= 1) multiplier *= entry;
                }
            }
            SymbolController* cell = EffectCell(m, reel, rows[r], sticky);
            // A cell shared by several wins is marked by the first of them, so its effect is not
            // started again and keeps that win's entry. The mark is not cleared here.
            if (cell != nullptr && !cell->IsLineRewardEffect) {
                cell->IsLineRewardEffect = true;
                cell->RewardLineEffectRefresh(entry, false, false, nullptr, false, 0, 0);
            }
        }
    }
    m.Grid().GroupSoundPlay(wildSeen, symbolId);
    ISlotMachineStage& stage = ServiceSlot<ISlotMachineStage>::Get();
    shown.Multiplier = multiplier < 1 ? 1 : multiplier;
    if (!wins.empty()) {
        const bool ways =
            m.Grid().CurSlotData && m.Grid().CurSlotData->RewardsData && m.Grid().CurSlotData->RewardsData->AllLine;
        // A multiplier that came in with the call is not written on a group without a wild, though
        // the returned Shown still carries it.
        const std::int64_t textMultiplier = wildSeen ? shown.Multiplier : 1;
        const std::string text =
            WinTipText::Group(static_cast<std::int64_t>(wins.front()->RewardBonusAmount) * spin.BetMultiplier,
                              textMultiplier, static_cast<std::int64_t>(wins.size()), true, ways, indexes);
        stage.LineTipGroupLine(nullptr, std::to_string(wins.front()->RewardSymbolCount),
                               ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(symbolId)), text,
                               ReelGrid::SymbolIconScaleSet);
        shown.Presented = true;
    }
    // Reached for a group without wins as well, or the walk would stay on it. The early returns
    // above do not move the index on.
    m.Grid().LineEffectAdvance();
    return shown;
}

void WildMultiplierGroups::KeyWaysWins(SlotMachineController& m, bool inEverySpin) {
    if (!m.Grid().CurSlotData || !m.Grid().CurSlotData->RewardsData || !m.Grid().CurSlotData->RewardsData->AllLine ||
        !m.SpinRecord())
        return;
    const bool free = inEverySpin || m.SpinRecord()->IsFreeSpin;
    SpinResultDecoding::GroupKeyDic groups;
    for (const auto& [at, win] : m.Grid().CurLineRewardDataDic) {
        if (!win) continue;
        bool wild = false;
        if (free && win->IndexList) {
            const auto& rows = *win->IndexList;
            for (std::size_t r = 0; r < rows.size() && static_cast<std::int32_t>(r) < m.Grid().CurReelDataCount; ++r)
                wild = wild || IsWildType(m.Grid().ResultSymbol(static_cast<std::int32_t>(r), rows[r]));
        }
        // Symbol 7 gives "7_", or "7__wild" when a wild was met, so the two kinds of win become
        // separate groups.
        const std::string key = std::to_string(win->RewardSymbolId) + "_" + (wild ? "_wild" : "");
        groups[key].push_back(at);
    }
    m.Grid().CurLineRewardGroupKeyListDic = std::move(groups);
}

float WildMultiplierGroups::BadgeOuterX() {
    // The outer position lies 150 divided by the ratio beyond the inner one: 300 at a ratio of
    // 0.5.
    return (ConfigSceneModel::ReferenceResolutionX() * 0.5f - 70.0f + 150.0f) / GamePlayControllers::MiddleScaleRatio;
}

float WildMultiplierGroups::BadgeInnerX() {
    return (ConfigSceneModel::ReferenceResolutionX() * 0.5f - 70.0f) / GamePlayControllers::MiddleScaleRatio;
}

void WildMultiplierGroups::BadgeShow(engine::GameObject* badge, engine::RectTransform* rect, engine::Text* text,
                                     std::int64_t multiplier) {
    if (badge == nullptr) return;
    badge->SetActive(true);
    if (rect != nullptr) {
        engine::Transform* t = rect->transform();
        // A leave still under way would pull x the other way and deactivate the badge at its end,
        // so it is stopped first.
        tween::TweenManager::Kill(t);
        t->SetLocalPosition(engine::Vector3(BadgeOuterX(), BadgeY, 0.0f));
        tween::LocalMoveXTo(t, BadgeInnerX(), BadgeSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    if (text != nullptr) text->text = "x" + std::to_string(multiplier);
}

void WildMultiplierGroups::BadgeLeave(engine::GameObject* badge, engine::RectTransform* rect, std::int64_t multiplier) {
    if (badge == nullptr) return;
    if (multiplier > 1 && rect != nullptr) {
        engine::Transform* t = rect->transform();
        tween::TweenManager::Kill(t);
        // The badge stays active until the move ends. The callback holds a plain pointer, so the
        // object has to live that long.
        tween::LocalMoveXTo(t, BadgeOuterX(), BadgeSeconds)
            ->SetEase(tween::Ease::InBack)
            .SetUpdate(true)
            .OnComplete([badge] { badge->SetActive(false); });
    } else if (badge->activeSelf()) {
        badge->SetActive(false);
    }
}
