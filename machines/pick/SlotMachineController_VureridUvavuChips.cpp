// VureridUvavu's chips on its cells: their widgets, the board restored at the build and the trigger's values
// flying into the choice pop-up.

#include <string>
#include <vector>

#include "app/log/Debugger.h"
#include "app/player/SlotMachineData.h"
#include "app/text/Extension.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/ChildParts.h"
#include "machines/pick/SlotMachineController_VureridUvavu.h"
#include "machines/pick/TipFreeSpinStartStart_VureridUvavu.h"
#include "net/ClientBase.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"
#include "app/services/ServiceSlot.h"
#include "slots/engine/ISlotMachineBundle.h"
#include "slots/engine/SlotData.h"
#include "ui/audio/AudioManager.h"
#include "slots/engine/SymbolController.h"
#include "slots/engine/SymbolsData.h"

namespace {

using Shared = slotdef::Rules_VureridUvavu;

std::string Where(std::int32_t cell) {
    return "reel " + std::to_string(Shared::ReelOf(cell) + 1) + " row " + std::to_string(cell / Shared::Reels + 1);
}

}  // namespace

void SlotMachineController_VureridUvavu::PlayBundleSound(const std::string& name) {
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(name)) AudioManager::PlayOnShoot(clip);
}

void SlotMachineController_VureridUvavu::WidgetTemplatesIntial() {
    NumSpriteAdaptive_N_G = ChildParts::Part<IconNumberAuto>(transform(), GreenWidgetName);
    NumSpriteAdaptive_N_R = ChildParts::Part<IconNumberAuto>(transform(), RedWidgetName);
}

IconNumberAuto* SlotMachineController_VureridUvavu::WidgetOf(SymbolController& cell) {
    if (!cell.SymbolIcon) return nullptr;
    engine::Transform* icon = cell.SymbolIcon->transform();
    for (std::int32_t i = 0; i < icon->childCount(); ++i) {
        if (auto* widget = icon->GetChild(i)->gameObject()->GetComponent<IconNumberAuto>()) return widget;
    }
    return nullptr;
}

IconNumberAuto* SlotMachineController_VureridUvavu::DressChip(SymbolController& cell, const Shared::RisingChip& chip,
                                                              const std::string& name) {
    cell.SymbolIcon_ClearChildren();
    cell.SymbolSpriteNameSet = std::to_string(Shared::ArtOf(chip.Type));
    cell.SetSymbolIcon(cell.SymbolSpriteNameSet, false);
    const bool green = chip.Type == Shared::PlainKind;
    const IconNumberAuto* shape = green ? NumSpriteAdaptive_N_G.get() : NumSpriteAdaptive_N_R.get();
    engine::GameObject* made = shape != nullptr ? engine::GameObject::Instantiate(shape->gameObject())
                                                : engine::GameObject::Create(name);
    made->SetName(name);
    made->SetActive(true);
    auto* widget = made->GetComponent<IconNumberAuto>();
    if (widget == nullptr) widget = made->AddComponent<IconNumberAuto>();
    cell.SymbolIcon_AddChildren(made);
    const std::int64_t coins = GetChip(chip.Value);
    widget->SetPrefix(green ? "g" : "r");
    widget->SetEx_Long(coins);
    widget->StringSet(Extension::ToString_3(coins, std::string("0.##")), 1.0f);
    return widget;
}

void SlotMachineController_VureridUvavu::ShowBoard() {
    const auto& record = ClientBase::SlotMachineData_N;
    std::vector<std::int32_t> ids;
    std::vector<std::string> texts;
    if (!LastRisingChips.empty()) {
        // The room's chips stand on ordinary symbols drawn at random.
        ids.resize(static_cast<std::size_t>(Shared::Cells));
        for (auto& id : ids) id = engine::Random::Range(1, Shared::Wild + 1);
        for (const auto& chip : LastRisingChips) ids[static_cast<std::size_t>(chip.Index)] = Shared::Chip;
    } else if (record && record->LastResult_ServerData &&
               record->LastResult_ServerData->size() == static_cast<std::size_t>(Shared::Cells)) {
        ids = *record->LastResult_ServerData;
    } else {
        return;
    }
    if (record && record->Chips) texts = *record->Chips;
    std::string line;
    std::int32_t chips = 0;
    for (std::int32_t k = 0; k < Shared::Cells; ++k) {
        const std::int32_t reel = Shared::ReelOf(k);
        const std::int32_t row = Shared::RowOf(k);
        auto& result = CurReelSymbolResultListDic[reel];
        const auto& cells = CurReelSymbolListDic[reel];
        // Until the first spin a reel's result cells are its first cells.
        if (result.size() < static_cast<std::size_t>(Shared::Rows) && cells.size() >= static_cast<std::size_t>(Shared::Rows))
            result.assign(cells.begin(), cells.begin() + Shared::Rows);
        if (static_cast<std::size_t>(row) >= result.size() || !result[static_cast<std::size_t>(row)]) continue;
        SymbolController& cell = *result[static_cast<std::size_t>(row)];
        const auto symbol = CurSlotData->SymbolDataGet_Id(ids[static_cast<std::size_t>(k)]);
        if (!symbol) {
            AppUtilities::Debugger::Warn("VureridUvavu: the last board's symbol {0} at cell {1} is not shown",
                                         static_cast<std::int64_t>(ids[static_cast<std::size_t>(k)]),
                                         static_cast<std::int64_t>(k));
            continue;
        }
        cell.SymbolIcon_ClearChildren();
        cell.SymbolSpriteNameSet.clear();
        cell.Intial(symbol, symbol, SpinEventDataN, false, reel, false, nullptr, -1);
        cell.SetSymbolIconAlpha(1.0f);
        if (symbol->Id != Shared::Chip) continue;
        const auto chip = static_cast<std::size_t>(k) < texts.size()
                              ? Shared::ParseChipText(texts[static_cast<std::size_t>(k)])
                              : std::optional<Shared::RisingChip>{};
        if (!chip) continue;
        DressChip(cell, {chip->Type, chip->Value, k}, "Chip_" + std::to_string(reel) + "_" + std::to_string(row));
        ++chips;
        if (!line.empty()) line += ", ";
        line += Where(k) + " " + NumberFormatter::Format(GetChip(chip->Value), "N0");
    }
    if (chips > 0)
        engine::ScreenListener::Get().Shown(ShownBoard, std::to_string(chips) + " chips back on the board: " + line);
}

engine::Routine SlotMachineController_VureridUvavu::ChipsIntoPopup(TipFreeSpinStartStart_VureridUvavu* start) {
    const engine::Ref<TipFreeSpinStartStart_VureridUvavu> popup(start);
    co_await engine::WaitForSecondsRealtime(IntoPopupLead);
    auto& screen = engine::ScreenListener::Get();
    // Reel by reel from the left, each from the top row down.
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) {
        for (std::int32_t row = Shared::Rows - 1; row >= 0; --row) {
            const std::int32_t k = Shared::CellOf(reel, row);
            const auto* chip = ChipAt(k);
            if (popup == nullptr) co_return;
            if (chip == nullptr || chip->Type == Shared::MarkerKind || GetChip(chip->Value) <= 0) continue;
            const std::int64_t coins = GetChip(chip->Value);
            SymbolController* cell = ShownCell(reel, row);
            IconNumberAuto* widget = cell != nullptr ? WidgetOf(*cell) : nullptr;
            if (widget != nullptr) {
                widget->CopyMove(IntoPopupFlight, popup->AmountPosition(),
                                 engine::Vector3(IntoPopupScale, IntoPopupScale, IntoPopupScale), true,
                                 popup->transform(), nullptr);
            }
            PlayBundleSound(ChipFlySound);
            co_await engine::WaitForSecondsRealtime(IntoPopupAdd);
            if (popup == nullptr) co_return;
            popup->AddAmount(coins, true);
            screen.Shown(ShownChipIntoPopup, Where(k) + " " + NumberFormatter::Format(coins, "N0") + ", " +
                                                 NumberFormatter::Format(popup->Amount, "N0") + " in all");
            co_await engine::WaitForSecondsRealtime(IntoPopupNext);
        }
    }
    co_await engine::WaitForSecondsRealtime(IntoPopupButtons);
    if (popup != nullptr) popup->ShowButtons();
}
