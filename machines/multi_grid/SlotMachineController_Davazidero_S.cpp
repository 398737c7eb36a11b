/*
 * Counts and lights one grid's peppers, fills its reels with a random window and lays its sticky
 * wilds. LayStickyWilds and ClearStickyWilds keep stickyFrom_ and the layer of wild images in
 * step, and one layer holds all the wilds so that they go together. SpinStarts resets the two
 * pepper flags, and the first PresentationStep of a free spin then uses them to light the peppers
 * ahead of the base's wins.
 */
#include "machines/multi_grid/SlotMachineController_Davazidero_S.h"

#include <string>

#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/GraphicTweens.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

// The count comes from the decoded result, not from the cells on screen: two peppers on one reel
// and one on another give 3.
std::int32_t SlotMachineController_Davazidero_S::PeppersLanded() const {
    if (!Plays()) return 0;
    std::int32_t peppers = 0;
    for (const auto& [reel, symbols] : Grid().CurReelSymbolResultDataListDic) {
        for (const auto& symbol : symbols) peppers += symbol && symbol->Id == slotdef::Rules_Davazidero::Pepper ? 1 : 0;
    }
    return peppers;
}

void SlotMachineController_Davazidero_S::ShowFreshWindow() {
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        const SymbolList* strip = Grid().StripInUse(reel);
        if (strip == nullptr || strip->empty()) continue;
        const auto length = static_cast<std::int32_t>(strip->size());
        std::int32_t at = engine::Random::Range(0, length);
        // Cells take neighbouring strip symbols and wrap at the end: from place 28 of a 30-symbol
        // strip, three cells show 28, 29 and 0. A null cell uses up no place.
        for (const auto& cell : Grid().CurReelSymbolResultListDic[reel]) {
            if (!cell) continue;
            cell->Intial((*strip)[static_cast<std::size_t>(at)], nullptr, SpinEventDataN, false, reel, false, nullptr,
                         -1);
            at = (at + 1) % length;
        }
    }
}

void SlotMachineController_Davazidero_S::LayStickyWilds(std::int32_t from) {
    ClearStickyWilds();
    stickyFrom_ = from;
    // The old wilds are gone by now, and stickyFrom_ keeps the asked reel even when it lies out of
    // range and no layer is made. With five reels, 4 covers the reel indexes 3 and 4.
    if (from < 1 || from > Grid().CurReelDataCount) return;
    const auto sprite =
        Grid().WildSymbolData
            ? ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(Grid().WildSymbolData->Id))
            : nullptr;
    layer_ = engine::GameObject::Create("StickyWilds", gameObject());
    for (std::int32_t reel = from - 1; reel < Grid().CurReelDataCount; ++reel) {
        const auto at = Grid().CurSlotReelPosList.find(reel);
        const engine::Vector2 base = at == Grid().CurSlotReelPosList.end() ? engine::Vector2(0.0f, 0.0f) : at->second;
        for (std::int32_t row = 0; row < Grid().RowCount(reel); ++row) {
            engine::GameObject* wild = engine::GameObject::Create("StickyWild", layer_);
            auto* image = wild->AddComponent<engine::Image>();
            image->sprite = sprite;
            image->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
            wild->transform()->SetLocalPosition(
                engine::Vector3(base.x, base.y + static_cast<float>(row) * Grid().SymbolHeight(), 0.0f));
            tween::FadeTo(image, 1.0f, StickySeconds)->SetUpdate(true);
        }
    }
}

void SlotMachineController_Davazidero_S::ClearStickyWilds() {
    stickyFrom_ = slotdef::Rules_Davazidero::NoSticky;
    if (layer_ == nullptr) return;
    engine::Object::Destroy(layer_);
    // The null pointer makes a second clear harmless and StickyWildCount 0.
    layer_ = nullptr;
}

std::int32_t SlotMachineController_Davazidero_S::StickyWildCount() const {
    return layer_ == nullptr ? 0 : static_cast<std::int32_t>(layer_->transform()->childCount());
}

void SlotMachineController_Davazidero_S::SpinStarts() {
    // A grid that does not play keeps its flags.
    if (Plays()) {
        // The peppers lit last go dark (a text that goes: the same count on the next spin is news again).
        if (peppersLit_ && litShown_) engine::ScreenListener::Get().Shown(ShownPeppersLit, "hidden");
        peppersLit_ = litShown_ = false;
    }
    MultiGridGrid::SpinStarts();
}

void SlotMachineController_Davazidero_S::PresentationStep() {
    // One lighting pass per spin: the flag is set before the cells are searched, so every later
    // step goes straight to the base.
    if (peppersLit_ || !SpinEventDataN || !SpinEventDataN->IsFreeSpinning) {
        MultiGridGrid::PresentationStep();
        return;
    }
    peppersLit_ = true;
    std::int32_t lit = 0;
    for (auto& [reel, cells] : Grid().CurReelSymbolResultListDic) {
        for (const auto& cell : cells) {
            if (!cell || !cell->CurSymbolData || cell->CurSymbolData->Id != slotdef::Rules_Davazidero::Pepper) continue;
            ++lit;
            // A pepper whose effect already runs is counted but not started again.
            if (cell->IsLineRewardEffect) continue;
            cell->IsLineRewardEffect = true;
            cell->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
        }
    }
    // With no pepper the base presents in this same step, and litShown_ stays false, so SpinStarts
    // reports nothing hidden.
    if (lit == 0) {
        MultiGridGrid::PresentationStep();
        return;
    }
    // Returning without the base call leaves the wins to a later step. A line delay of 2 seconds
    // gives the peppers 3.2.
    Grid().LineEffectDelay = PepperDelayFactor * LineEffectDelaySet;
    litShown_ = true;
    engine::ScreenListener::Get().Shown(ShownPeppersLit,
                                        std::to_string(lit) + " light up on grid " + std::to_string(GridIndex + 1));
}

void SlotMachineController_Davazidero_S::OnDestroy() {
    ClearStickyWilds();
    MultiGridGrid::OnDestroy();
}
