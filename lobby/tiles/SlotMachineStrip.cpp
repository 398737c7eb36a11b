/*
 * Builds the tiles of both strips and keeps their look in step with the scroll position. BuildTile
 * appends each tile it makes to SlotMachineItemList, which the scroll pass and the highlight
 * picker then walk, so build order is strip order. Both work from a tile's distance to CenterX,
 * computed from the content's and the tile's anchored positions. Virtual hooks let a strip say
 * whether it is shown, whether its head is covered and where its position is kept.
 */
#include "lobby/tiles/SlotMachineStrip.h"

#include <algorithm>
#include <cmath>

#include "app/config/ConfigSetting.h"
#include "app/config/ConfigSettingModel.h"
#include "app/player/UserModel.h"
#include "app/scenes/ConfigSceneModel.h"
#include "lobby/jackpot/HomeJackpotBar.h"
#include "lobby/tiles/SlotMachineItem.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/core/Random.h"
#include "protocol/ProtoMessages.h"

namespace {

constexpr std::int32_t kLinkedLeft = 33;
constexpr std::int32_t kLinkedRight = 34;

}  // namespace

float SlotMachineStrip::Ratio() { return std::min(1.0f, ConfigSceneModel::RatioScreenOriginal()); }

// With the default spacing of 460, a tile 230 away gets 0.95 and one 460 away gets 0.9; the
// maximum holds it there however far it goes.
float SlotMachineStrip::ScaleAt(float distance) const {
    return std::max(MinScale, 1.0f - 0.1f * std::abs(distance / defaultXSpace));
}

SlotMachineItem* SlotMachineStrip::BuildTile(const std::shared_ptr<ProtoMessage::MachineInfo>& machine, int index,
                                             bool favourites, engine::Vector2 at) {
    // Null from here or from the template means nothing was added to the list, so a caller can
    // keep its place for the next machine.
    if (!ItemGo || ContentRectTransform == nullptr || !machine) return nullptr;
    SlotMachineItem* tile = ItemGo(ContentRectTransform->gameObject(), "SlotMachineItem");
    if (tile == nullptr) return nullptr;
    const float r = Ratio();
    tile->transform()->SetLocalScale({r, r, r});
    tile->transform()->SetLocalPosition({at.x, at.y, 0.0f});
    // Identity, configuration and player record are filled in while the tile is still asleep, so
    // that its activation and Intial below find them ready.
    tile->IsFavoMachines = favourites;
    tile->Index = index;
    tile->MachineInfo_N = machine;
    tile->SlotMachineConfig_N = ConfigSettingModel::SlotMachineConfigGet(machine->code);
    if (const auto record = UserModel::Instance())
        tile->SlotMachineData_N = record->SlotMachineDataGet(machine->code, machine->name);
    // The scroll pass and the picker read this anchored position and skip a tile without an
    // ItemRectTransform.
    if (tile->ItemRectTransform != nullptr) tile->ItemRectTransform->anchoredPosition = at;
    if (tile->SlotMachineIcon_N != nullptr) {
        if (machine->code == 1 && SlotMachineSpr_1) tile->SlotMachineIcon_N->sprite = SlotMachineSpr_1;
        if (machine->code == 5 && SlotMachineSpr_5) tile->SlotMachineIcon_N->sprite = SlotMachineSpr_5;
        tile->SlotMachineIcon_N->SetNativeSize();
    }
    SlotMachineItemList.emplace_back(tile);
    tile->gameObject()->SetActive(true);
    tile->Intial();
    AttachJackpotBar(*tile, *machine);
    return tile;
}

void SlotMachineStrip::AttachJackpotBar(SlotMachineItem& tile, const ProtoMessage::MachineInfo& machine) {
    if (!HomeJackpotBar || tile.SlotMachineBtn == nullptr) return;
    engine::GameObject* button = tile.SlotMachineBtn->gameObject();
    // The server's mark takes precedence: once it is set, the configuration is not consulted, even
    // when the template yields no bar.
    if (machine.is_jackpot_available) {
        if (::HomeJackpotBar* bar = HomeJackpotBar(button)) bar->Init(machine);
        return;
    }
    const auto setting = ConfigSettingModel::Instance();
    if (!setting || !setting->JackpotsConfig || !setting->JackpotsConfig->JackpotConfig) return;
    for (const auto& entry : *setting->JackpotsConfig->JackpotConfig) {
        if (!entry || entry->MachineCode != machine.code) continue;
        if (::HomeJackpotBar* bar = HomeJackpotBar(button)) {
            // The bar starts at the next frame, so fields set right after its creation are in
            // place by then.
            bar->JackpotConfig = entry;
            bar->IsLink = machine.code == kLinkedLeft || machine.code == kLinkedRight;
        }
        return;
    }
}

void SlotMachineStrip::OnScrollChanged(engine::Vector2) {
    if (ContentRectTransform == nullptr) return;
    const float contentX = ContentRectTransform->anchoredPosition.x;
    for (const auto& ref : SlotMachineItemList) {
        SlotMachineItem* tile = ref;
        if (tile == nullptr || tile->ItemRectTransform == nullptr) continue;
        float x = contentX + tile->ItemRectTransform->anchoredPosition.x;
        // At ratio 1, a 33 at 460 and a 34 at 740 both come out at 600 plus the content's x, so
        // the pair scales and hides its buttons as one.
        if (tile->Code() == kLinkedLeft) x += ItemWidth / 2.0f;
        if (tile->Code() == kLinkedRight) x -= ItemWidth / 2.0f;
        const float d = x - CenterX;
        tile->SetBtnMachineScale(ScaleAt(d), std::abs(d));
        OnTileScrolled(*tile, d);
        if (tile->SlotMachineBtnContainer != nullptr) {
            const bool shown = std::abs(d) <= ButtonsShownDistance;
            // The container is switched only when its state differs, as this runs for each tile on
            // every scroll change.
            if (tile->SlotMachineBtnContainer->activeSelf() != shown) tile->SlotMachineBtnContainer->SetActive(shown);
        }
    }
    const engine::Vector2 at = ContentRectTransform->anchoredPosition;
    StoredPosition() = {at.x, at.y, 0.0f};
}

std::vector<SlotMachineItem*> SlotMachineStrip::EffectCandidates() const {
    std::vector<SlotMachineItem*> candidates;
    if (!IsShownStrip() || ContentRectTransform == nullptr) return candidates;
    const float contentX = ContentRectTransform->anchoredPosition.x;
    const bool entry = EntryAtHead();
    for (const auto& ref : SlotMachineItemList) {
        SlotMachineItem* tile = ref;
        if (tile == nullptr || tile->ItemRectTransform == nullptr || tile->IsComingSoon()) continue;
        const float d = contentX + tile->ItemRectTransform->anchoredPosition.x - CenterX;
        // With the store entry at the head, a tile at d = -400 is left out although it lies within
        // 640; without the entry it may be picked.
        if (std::abs(d) > EffectDistance || (entry && d < EntryCoversLeft)) continue;
        if (tile->IsBuiltIn() || tile->IsMachineCached()) candidates.push_back(tile);
    }
    return candidates;
}

bool SlotMachineStrip::PlayEffectPick() {
    const auto candidates = EffectCandidates();
    // This check has to come before the draw, because an index into an empty list would be
    // invalid.
    if (candidates.empty()) return false;
    static engine::RandomSource pick("lobby tile highlight");
    candidates[static_cast<std::size_t>(pick.Range(0, static_cast<int>(candidates.size())))]->PlayEffectStart();
    return true;
}

engine::Routine SlotMachineStrip::PlayEffectProcess() {
    co_await engine::WaitForSecondsRealtime(EffectFirstDelay);
    // The loop has no exit of its own and runs until its owner stops the strip's routines. The
    // first pick falls 1.1 s after the start and later ones about 10.1 s apart; a round without
    // candidates still waits the full period.
    while (true) {
        co_await engine::WaitForSecondsRealtime(EffectPickDelay);
        PlayEffectPick();
        co_await engine::WaitForSecondsRealtime(EffectPeriod);
    }
}
