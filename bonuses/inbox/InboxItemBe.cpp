/*
 * Fills one inbox row from its message and carries out what its buttons ask for. Awake finds the
 * widgets and wires the buttons, so it has to run before Intial, which stores the data and
 * branches on the message type; OnRightBtn branches on the same type later. Collects and deletes
 * only send a request, and a purchase only places an order: the row itself is removed by
 * InboxItemManageBe when the answer comes. The message is shared with the stored inbox, so the row
 * reads live values and must not edit them for display.
 */
#include "bonuses/inbox/InboxItemBe.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/config/IdsModel.h"
#include "app/log/Debugger.h"
#include "app/runtime/MarketProduct.h"
#include "app/scenes/MainController.h"
#include "app/text/NumberFormatter.h"
#include "app/text/StringFormat.h"
#include "bonuses/BonusWidgets.h"
#include "bonuses/inbox/InboxControllers.h"
#include "bonuses/inbox/InboxMessage_5_Store.h"
#include "bonuses/inbox/InboxMessage_5_StoreItemManageBe.h"
#include "events/AllowedUrl.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"
#include "store/purchase/StoreOrder.h"
#include "ui/audio/AudioManager.h"

using AppUtilities::Debugger;

namespace {

std::string Two(std::int64_t value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

// The search goes on behind the inserted text, so a replacement that contains the searched text
// cannot loop: "$9.99" replaced by "$9.99" is passed once. `from` must not be empty, since an
// empty text matches at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Without a game connection object the request is dropped silently. Type 2 collects, type 3
// deletes.
void SendUpdate(std::int32_t id, std::int32_t type) {
    if (ClientGameSlot::Instance != nullptr) ClientGameSlot::Instance->Inbox_Message_Update(id, type);
}

}  // namespace

std::string InboxItemBe::LeftTimeText(std::int64_t leftTimeMs) {
    // Part seconds are cut off, so 999 ms already reads "00:00:00". 90,061,000 ms is 90,061 s: 25
    // hours, 1501 % 60 = 1 minute and 1 second, shown as "25:01:01".
    const std::int64_t seconds = leftTimeMs / 1000;
    if (seconds <= 0) return "00:00:00";
    const std::int64_t hours = seconds / 3600;
    return Two(hours) + ":" + Two(seconds / 60 % 60) + ":" + Two(seconds % 60);
}

void InboxItemBe::Awake() {
    using BonusWidgets::Own;
    const engine::Transform& row = *transform();
    ItemRect = gameObject()->GetComponent<engine::RectTransform>();
    Own(ContainerRect, row, "ContainerRect");
    Own(ContentMessageTex, row, "ContainerRect/ContentMessageTex");
    engine::Ref<engine::Text> coins3, coins4;
    Own(coins3, row, "ContainerRect/ContentTex0");
    Own(coins4, row, "ContainerRect/ContentTex1");
    // The list is filled by position: kind 3 writes entry 0 and kind 4 entry 1. A missing label
    // leaves no gap, so the first must exist for the second to land on entry 1.
    ContentTexs.clear();
    if (coins3 != nullptr) ContentTexs.push_back(coins3);
    if (coins4 != nullptr) ContentTexs.push_back(coins4);
    Own(LeftTimeRect, row, "ContainerRect/LeftTimeRect");
    Own(LeftTimeTimeTex, row, "ContainerRect/LeftTimeRect/LeftTimeTimeTex");
    Own(Btn_RightRect, row, "ContainerRect/Btn_Right");
    Own(Btn_Right, row, "ContainerRect/Btn_Right");
    Own(Btn_DeleteRect, row, "ContainerRect/Btn_Delete");
    Own(Btn_Delete, row, "ContainerRect/Btn_Delete");
    engine::Ref<engine::GameObject> page;
    BonusWidgets::OwnObject(page, row, "InboxMessage_5_Store");
    ContentGameObjects.clear();
    // Entry 0 is the page template and entry 1 the page now open, if any. Without a template the
    // list stays empty, which the size checks in the kind 5 methods rely on.
    if (page != nullptr) ContentGameObjects = {page, nullptr};
    // A copy's buttons keep their original's listeners: only this row's own are wanted.
    if (Btn_Right != nullptr) {
        Btn_Right->onClick.RemoveAllListeners();
        Btn_Right->onClick.AddListener([this] { OnRightBtn(); });
    }
    if (Btn_Delete != nullptr) {
        Btn_Delete->onClick.RemoveAllListeners();
        Btn_Delete->onClick.AddListener([this] { Inbox_DeleteBtn(); });
    }
}

void InboxItemBe::Intial(std::int32_t inIndex, std::shared_ptr<ProtoMessage::InboxMessage> inInboxMessage,
                         std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> inPromoteInfoList,
                         std::vector<std::shared_ptr<MarketProduct>> inMarketProductList) {
    // The data is stored before the branch because the kind methods read it from the fields. They
    // use InboxMessage_N unchecked, so the null test below has to stay ahead of them.
    Index = inIndex;
    InboxMessage_N = std::move(inInboxMessage);
    InboxMessage_PromoteInfoList = std::move(inPromoteInfoList);
    InboxMessage_MarketProductList = std::move(inMarketProductList);
    if (InboxMessage_N == nullptr) return;
    switch (InboxMessage_N->type) {
    case 1: Inbox_1_Intial(); break;
    case 2: Inbox_2_Init(); break;
    case 3: Inbox_3_Init(); break;
    case 4: Inbox_4_Intial(); break;
    case 5: Inbox_5_Intial(); break;
    default: break;
    }
}

std::string InboxItemBe::MessageText() const {
    // Works on a copy, so the stored message keeps its two-character "\n" pairs.
    std::string text = InboxMessage_N->message;
    ReplaceAll(text, "\\n", "\n");
    return text;
}

void InboxItemBe::Common() {
    BonusWidgets::SetShown(LeftTimeRect, InboxMessage_N->show_left_time);
    SetLeftTime();
    BonusWidgets::SetShown(Btn_DeleteRect, InboxMessage_N->deletable);
}

void InboxItemBe::Inbox_1_Intial() {
    if (ContentMessageTex != nullptr) ContentMessageTex->text = MessageText();
    BonusWidgets::SetShown(Btn_RightRect, !InboxMessage_N->url.empty());
    Common();
}

void InboxItemBe::Inbox_2_Init() {
    if (ContentMessageTex != nullptr) ContentMessageTex->text = MessageText();
    Common();
}

void InboxItemBe::Inbox_3_Init() {
    if (ContentMessageTex != nullptr) ContentMessageTex->text = MessageText();
    if (!ContentTexs.empty() && ContentTexs[0] != nullptr)
        ContentTexs[0]->text = NumberFormatter::Format(InboxMessage_N->chips, "N0");
    Common();
}

void InboxItemBe::Inbox_4_Intial() {
    const auto& offers = InboxMessage_PromoteInfoList;
    const auto& products = InboxMessage_MarketProductList;
    // Offers and products are matched by position, so unequal lists cannot be used. The return
    // comes before Common, leaving the row as the template had it; InboxIntialProcess passes only
    // equal, filled lists.
    if (offers.empty() || products.empty() || offers.size() != products.size()) return;
    if (const auto& first = offers.front(); first != nullptr && first->item != nullptr) {
        std::string text = MessageText();
        // The mark is swapped for the first offer's price with two decimals: a price of 4.99 turns
        // "$9.99" into "$4.99". A text without the mark stays as it is.
        ReplaceAll(text, PriceMark, "$" + NumberFormatter::Format(first->item->price, "N2"));
        if (ContentMessageTex != nullptr) ContentMessageTex->text = text;
        if (ContentTexs.size() >= 2 && ContentTexs[1] != nullptr) {
            double amount = first->item->amount;
            // The promotion is a fraction added on top: 0.5 on 1,000,000 coins gives 1.5 *
            // 1,000,000 = 1,500,000. Rounding removes the tiny errors of the multiplication before
            // the cast would cut them off.
            if (!first->promotion_list.empty()) amount = std::nearbyint((first->promotion_list[0] + 1.0) * amount);
            const double limit = std::numeric_limits<std::int32_t>::max();
            // Converting a double outside the int32 range is undefined in C++, so the amount is
            // first held between -2,147,483,648 and 2,147,483,647.
            const auto coins = static_cast<std::int32_t>(std::clamp(amount, -limit - 1.0, limit));
            ContentTexs[1]->text = NumberFormatter::Format(coins, "N0") + " coins";
        }
    }
    Common();
}

void InboxItemBe::Inbox_5_Intial() {
    if (ContentMessageTex != nullptr) ContentMessageTex->text = MessageText();
    Common();
}

void InboxItemBe::SetLeftTime() {
    // Only reads the message's time and never counts it down. InboxItemManageBe calls this every
    // frame, so the text follows whatever changes left_time. A missing message or a negative time
    // counts as zero.
    const std::int64_t left = InboxMessage_N != nullptr ? InboxMessage_N->left_time : 0;
    leftTimeSpan = std::chrono::milliseconds(left > 0 ? left : 0);
    if (LeftTimeTimeTex != nullptr) LeftTimeTimeTex->text = LeftTimeText(left);
}

void InboxItemBe::OnRightBtn() {
    if (InboxMessage_N == nullptr) return;
    switch (InboxMessage_N->type) {
    case 1: Inbox_1_RightBtn(); break;
    case 2: Inbox_2_RightBtn(); break;
    case 3: Inbox_3_RightBtn(); break;
    case 4: Inbox_4_RightBtn(); break;
    case 5: Inbox_5_RightBtn(); break;
    default: break;
    }
}

void InboxItemBe::Inbox_1_RightBtn() {
    if (InboxMessage_N != nullptr && !InboxMessage_N->url.empty()) AllowedUrl::Open(InboxMessage_N->url, "InboxItemBe");
}

void InboxItemBe::Inbox_2_RightBtn() {
    AllowedUrl::Open(StringFormat::Format("market://details?id={0}", std::string(IdsModel::PackName)), "InboxItemBe");
    AudioManager::PlayOnShoot(AudioManager::ButtonClick, 1.0f);
}

void InboxItemBe::Inbox_3_RightBtn() {
    if (InboxMessage_N == nullptr) return;
    // Stops a second tap from sending the collect twice. Nothing in this class enables the button
    // again.
    if (Btn_Right != nullptr) Btn_Right->interactable = false;
    // The answer arrives in InboxItemManageBe::OnSvr_InboxMessageUpdate, which starts the burst
    // and removes the row.
    SendUpdate(InboxMessage_N->id, 2);
}

void InboxItemBe::Inbox_4_RightBtn() {
    // No order may be placed until the store side is initialised.
    if (MainController::Instance == nullptr || !MainController::Instance->IsIAPIntial) return;
    if (InboxMessage_N == nullptr || InboxMessage_PromoteInfoList.empty() || InboxMessage_MarketProductList.empty())
        return;
    const auto& offer = InboxMessage_PromoteInfoList.front();
    const auto& product = InboxMessage_MarketProductList.front();
    if (offer == nullptr || product == nullptr) return;
    StoreOrder::Terms terms;
    // An offer without promotions is bought at 0.0, the same case in which Inbox_4_Intial shows
    // the plain amount.
    terms.promotion = offer->promotion_list.empty() ? 0.0 : offer->promotion_list[0];
    terms.promote_id = offer->id;
    // OrderReq is touched only after Buy has accepted the order. The message id put on it is what
    // later lets OnSvr_StoreBuySucess find this row.
    if (!StoreOrder::Buy(product, Entrance, terms)) return;
    ClientBase::OrderReq->message_id = InboxMessage_N->id;
    if (ItemRect != nullptr) {
        // The burst of a successful purchase starts from where the row stands now, at the tap, not
        // from where it may have scrolled by then.
        const engine::Vector3 at = ItemRect->transform()->position();
        InboxControllers::CoinCollectEffect_Pos = {at.x, at.y};
    }
}

void InboxItemBe::Inbox_5_RightBtn() {
    if (ContentGameObjects.size() < 2 || ContentGameObjects[0] == nullptr || InboxControllers::Instance == nullptr)
        return;
    // An earlier page is closed first; otherwise entry 1 would be overwritten and that page could
    // no longer be reached.
    Inbox_5_RightBtn_StoreClose();
    engine::GameObject* page =
        engine::GameObject::Instantiate(ContentGameObjects[0].get(), InboxControllers::Instance->transform(), false);
    page->SetName(ContentGameObjects[0]->name());
    page->transform()->SetLocalScale(engine::Vector3::one());
    page->transform()->SetAsLastSibling();
    // The page stays inactive while its lists and its link to this row are filled in, so code that
    // runs on activation finds them ready.
    page->SetActive(false);
    ContentGameObjects[1] = page;
    if (auto* store = page->GetComponent<InboxMessage_5_Store>()) {
        store->InboxMessage_PromoteInfoList = InboxMessage_PromoteInfoList;
        store->InboxMessage_MarketProductList = InboxMessage_MarketProductList;
        store->InboxItemBe_N = this;
        // Called before InboxMessage_5_StoreItemManageBe_N is read on the next line; keep that
        // order.
        store->TakeWidgets();
        if (InboxMessage_5_StoreItemManageBe* list = store->InboxMessage_5_StoreItemManageBe_N) {
            list->InboxMessage_PromoteInfoList = InboxMessage_PromoteInfoList;
            list->InboxMessage_MarketProductList = InboxMessage_MarketProductList;
            list->InboxItemBe_N = this;
        }
    }
    page->SetActive(true);
}

void InboxItemBe::Inbox_DeleteBtn() {
    if (InboxMessage_N == nullptr) return;
    // A message on its way out must not be collected or bought as well, so the action button goes
    // dead with the delete request.
    if (Btn_Right != nullptr) Btn_Right->interactable = false;
    SendUpdate(InboxMessage_N->id, 3);
}

void InboxItemBe::Inbox_5_RightBtn_StoreClose() {
    // May be called with no page open. Hiding the page before destroying it takes it off the
    // screen at once.
    if (ContentGameObjects.size() < 2 || ContentGameObjects[1] == nullptr) return;
    ContentGameObjects[1]->SetActive(false);
    engine::Object::Destroy(ContentGameObjects[1].get());
    ContentGameObjects[1] = nullptr;
}
