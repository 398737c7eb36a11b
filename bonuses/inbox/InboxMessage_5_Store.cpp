/*
 * Connects an offer-group page to the row that owns it. Enabling the page activates its panel and
 * plays the scale-in, so each new enable repeats it. Closing only calls back into the row, so
 * InboxItemBe_N must be set for the close button to have any effect.
 */
#include "bonuses/inbox/InboxMessage_5_Store.h"

#include "bonuses/BonusTweens.h"
#include "bonuses/BonusWidgets.h"
#include "bonuses/inbox/InboxItemBe.h"
#include "bonuses/inbox/InboxMessage_5_StoreItemManageBe.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Button.h"

namespace {

constexpr float kClosedScale = 1e-7f;
constexpr float kPopSeconds = 0.45f;

}  // namespace

void InboxMessage_5_Store::TakeWidgets() {
    const engine::Transform& page = *transform();
    BonusWidgets::Own(SelfRectTransform, page, "SelfRectTransform");
    BonusWidgets::Own(InboxMessage_5_StoreItemManageBe_N, page, "SelfRectTransform/InboxMessage_5_StoreItemManageBe");
}

void InboxMessage_5_Store::Awake() {
    TakeWidgets();
    engine::Ref<engine::Button> close;
    BonusWidgets::Own(close, *transform(), "SelfRectTransform/CloseBtn");
    if (close != nullptr) {
        // Clearing first keeps one click from closing twice.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([this] { OnPageClose(); });
    }
}

void InboxMessage_5_Store::OnEnable() { OnPage(); }

void InboxMessage_5_Store::OnPage() {
    // A page whose panel was not found skips the pop instead of failing.
    if (SelfRectTransform == nullptr) return;
    SelfRectTransform->gameObject()->SetActive(true);
    BonusTweens::Pop(SelfRectTransform.get(), kClosedScale, 1.0f, kPopSeconds, tween::Ease::OutBack);
}

void InboxMessage_5_Store::OnPageClose() {
    if (InboxItemBe_N != nullptr) InboxItemBe_N->Inbox_5_RightBtn_StoreClose();
}
