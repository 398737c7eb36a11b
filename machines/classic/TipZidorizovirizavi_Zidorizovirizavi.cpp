/*
 * Cycles two side panels through a list of big pays gathered from two symbols of the slot data.
 * Intial builds two parallel lists, SymbolIdList and SymbolRewardDataList, and starts TipEffect,
 * whose endless loop launches one ChangePanel routine per side in each cycle. Both routines derive
 * their rows from the shared IndexLeft through PanelIndexes, and ShowRow writes the chosen row
 * into the widgets and the component's fields. The lists have to stay equally long and in the same
 * order, since one index reads both.
 */
#include "machines/classic/TipZidorizovirizavi_Zidorizovirizavi.h"

#include "app/scenes/ConfigSceneModel.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/GamePlayControllers.h"

// With 5 listed rows an index of 4 gives the pair 4 and 0, and an index of 6 gives 1 and 2.
std::pair<std::int32_t, std::int32_t> TipZidorizovirizavi_Zidorizovirizavi::PanelIndexes(std::int32_t indexLeft,
                                                                                         std::int32_t listed) {
    if (listed <= 0) return {0, 0};
    const std::int32_t left = indexLeft >= listed ? indexLeft - listed : indexLeft;
    const std::int32_t right = left + 1 >= listed ? left + 1 - listed : left + 1;
    return {left, right};
}

void TipZidorizovirizavi_Zidorizovirizavi::Intial(const std::shared_ptr<SlotData>& inSlotData) {
    engine::GameObject* tip = TipZidorizovirizavi_ZidorizovirizaviRect != nullptr
                                  ? TipZidorizovirizavi_ZidorizovirizaviRect->gameObject()
                                  : nullptr;
    // Returns before any data is stored or the cycle starts, so nothing runs behind a hidden tip.
    if (ConfigSceneModel::RatioScreen() >= HiddenFromRatio) {
        if (tip != nullptr) tip->SetActive(false);
        return;
    }
    if (tip != nullptr) tip->SetActive(true);
    CurSlotData = inSlotData;
    SymbolsData_Platinum = inSlotData != nullptr ? inSlotData->SymbolDataGet_Id(PlatinumId) : nullptr;
    SymbolsData_Zivurizu = inSlotData != nullptr ? inSlotData->SymbolDataGet_Id(ZivurizuId) : nullptr;
    SymbolIdList.clear();
    SymbolRewardDataList.clear();
    // The order matters beyond the display: ShowRow takes the count picture from
    // PlatinumZivurizu_Num by list position, so those pictures must follow the same sequence of
    // rows.
    for (const auto& symbol : {SymbolsData_Zivurizu, SymbolsData_Platinum}) {
        if (symbol == nullptr || !symbol->SymbolRewardData) continue;
        const auto& rows = *symbol->SymbolRewardData;
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            if (*row == nullptr || (*row)->Count <= ListedAbove) continue;
            SymbolIdList.push_back(symbol->Id);
            SymbolRewardDataList.push_back(*row);
        }
    }
    const float width = ConfigSceneModel::ReferenceResolutionX();
    const float ratio = GamePlayControllers::MiddleScaleRatio;
    // With a reference width of 1000 and a ratio of 2 the left panel stands at (-500 + 90) / 2 =
    // -205 and the right one at 205.
    if (Left_Rect != nullptr) Left_Rect->anchoredPosition = {(width * -0.5f + PanelInset) / ratio, 0.0f};
    if (Right_Rect != nullptr) Right_Rect->anchoredPosition = {(width * 0.5f - PanelInset) / ratio, 0.0f};
    if (SymbolIdList.empty()) {
        engine::Debug::LogWarning("TipZidorizovirizavi: the definition lists no anywhere pay of 5 cells or more");
        return;
    }
    StartCoroutine(TipEffect());
}

engine::Routine TipZidorizovirizavi_Zidorizovirizavi::TipEffect() {
    co_await engine::WaitForSecondsRealtime(FirstWait);
    for (;;) {
        StartCoroutine(TipLeft());
        StartCoroutine(TipRight());
        co_await engine::WaitForSecondsRealtime(CycleWait);
        // The sum may pass the end of the list here; the next ChangePanel wraps it. With 5 rows
        // the panels show 0 and 1, 2 and 3, 4 and 0, 1 and 2, 3 and 4, then 0 and 1 again.
        IndexLeft += 2;
    }
}

engine::Routine TipZidorizovirizavi_Zidorizovirizavi::TipLeft() {
    return ChangePanel({Left_Rect, Left_IconIcon, Left_CountIcon, Left_AmountTex, &SymbolIdLeft, &SymbolRewardDataLeft},
                       true);
}

engine::Routine TipZidorizovirizavi_Zidorizovirizavi::TipRight() {
    return ChangePanel(
        {Right_Rect, Right_IconIcon, Right_CountIcon, Right_AmountTex, &SymbolIdRight, &SymbolRewardDataRight}, false);
}

// Takes the panel by value because the routine lives on after TipLeft or TipRight has returned its
// temporary.
engine::Routine TipZidorizovirizavi_Zidorizovirizavi::ChangePanel(Panel panel, bool left) {
    co_await engine::NextFrame();
    engine::Transform* squeezed = panel.rect != nullptr ? panel.rect->transform() : nullptr;
    if (squeezed != nullptr) {
        // An earlier scale tween must end first, or two tweens would set the same scale.
        tween::TweenManager::Kill(squeezed);
        tween::ScaleYTo(squeezed, SqueezedScale, SqueezeSeconds)->SetEase(tween::Ease::InExpo).SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime(SqueezeSeconds);
    const auto listed = static_cast<std::int32_t>(SymbolIdList.size());
    // Both sides get the same pair whichever runs first, as an index already wrapped into the list
    // passes through unchanged: 6 becomes 1 with 5 rows, and 1 stays 1.
    const auto [leftIndex, rightIndex] = PanelIndexes(IndexLeft, listed);
    if (left) {
        IndexLeft = leftIndex;
    } else {
        IndexRight = rightIndex;
    }
    // The content changes while the panel is squeezed, between the two tweens.
    ShowRow(panel, left ? leftIndex : rightIndex);
    if (squeezed != nullptr) {
        tween::TweenManager::Kill(squeezed);
        tween::ScaleYTo(squeezed, 1.0f, SqueezeSeconds)->SetEase(tween::Ease::OutExpo).SetUpdate(true);
    }
}

void TipZidorizovirizavi_Zidorizovirizavi::ShowRow(const Panel& panel, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(SymbolIdList.size())) return;
    const auto at = static_cast<std::size_t>(index);
    *panel.symbolId = SymbolIdList[at];
    *panel.row = SymbolRewardDataList[at];
    if (panel.icon != nullptr) {
        panel.icon->sprite = SymbolIdList[at] == PlatinumId ? PlatinumSpr : ZivurizuSpr;
        panel.icon->SetNativeSize();
    }
    if (panel.count != nullptr) {
        panel.count->sprite = at < PlatinumZivurizu_Num.size() ? PlatinumZivurizu_Num[at] : nullptr;
        panel.count->SetNativeSize();
    }
    if (panel.amount != nullptr && *panel.row != nullptr)
        panel.amount->text = std::to_string((*panel.row)->BonusAmount);
}
