/*
 * Builds the scrolling list of inbox rows and keeps it in step with the server's answers. Start
 * subscribes to the bus and launches one coroutine that waits for the replies it needs, loads row
 * templates by bundle and adds a row per frame. Meanwhile the handlers may already drop rows, so
 * the coroutine and InboxItemPosRefresh share curPosotion and curHeight as the running layout.
 * Rows and stored messages are tied by the identity of the shared record, not by id. OnDestroy
 * gives back templates, bundles and subscriptions.
 */
#include "bonuses/inbox/InboxItemManageBe.h"

#include <algorithm>
#include <cctype>

#include "app/log/Debugger.h"
#include "app/replies/Svr_InboxMessageUpdateEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/runtime/MarketProduct.h"
#include "app/scenes/MainController.h"
#include "app/services/IBundleService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "bonuses/BonusWidgets.h"
#include "bonuses/inbox/InboxControllers.h"
#include "bonuses/inbox/InboxItemBe.h"
#include "bonuses/inbox/InboxResource.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"

using AppUtilities::Debugger;

namespace {

// Points into the live reply, so the result holds only until InboxMessageResp_N is replaced; fetch
// it afresh after each wait.
std::vector<std::shared_ptr<ProtoMessage::InboxMessage>>* Stored() {
    return ClientBase::InboxMessageResp_N ? &ClientBase::InboxMessageResp_N->messages : nullptr;
}

}  // namespace

void InboxItemManageBe::Listen(bool on) {
    using H = Dispatcher::DispatchEventHandler;
    // One table serves both subscribing and unsubscribing, so the two cannot drift apart.
    const std::pair<const char*, H> handlers[] = {
        {NetEvents::Svr_InboxMessageLeftTimeEnd, H(this, &InboxItemManageBe::OnSvr_InboxMessageLeftTimeEnd)},
        {NetEvents::Svr_InboxMessageUpdate, H(this, &InboxItemManageBe::OnSvr_InboxMessageUpdate)},
        {NetEvents::Svr_StoreBuySucess, H(this, &InboxItemManageBe::OnSvr_StoreBuySucess)},
    };
    Dispatcher::Listen(handlers, on);
}

void InboxItemManageBe::Start() {
    Listen(true);
    InboxIntial();
}

void InboxItemManageBe::InboxIntial() {
    if (NoMessageTex != nullptr) NoMessageTex->gameObject()->SetActive(false);
    StartCoroutine(InboxIntialProcess());
}

void InboxItemManageBe::Update() { LeftTimeUpdate(); }

void InboxItemManageBe::LeftTimeUpdate() {
    for (auto i = InboxItemBeList.size(); i-- > 0;)
        if (InboxItemBeList[i] != nullptr) InboxItemBeList[i]->SetLeftTime();
}

engine::Routine InboxItemManageBe::InboxIntialProcess() {
    // Kinds 4 and 5 need the store items and the promotions to find their offers and products, so
    // the inbox is not asked for before both are in.
    while (!ClientBase::StoreItemsResp_N || !ClientBase::PromoteInfoResp_N)
        co_await engine::WaitForSecondsRealtime(LookSeconds);
    if (ClientGameSlot::Instance != nullptr) {
        // Cleared before the request, so the wait below ends on a fresh reply and not on an old
        // one. Without a game connection object a stored inbox is used as it is.
        ClientBase::InboxMessageResp_N = nullptr;
        ClientGameSlot::Instance->Inbox_Get();
    }
    while (!ClientBase::InboxMessageResp_N) co_await engine::WaitForSecondsRealtime(LookSeconds);
    // The list being built: a reply that replaces the stored inbox meanwhile is not mixed in.
    const auto inbox = ClientBase::InboxMessageResp_N;
    if (inbox->messages.empty()) {
        if (NoMessageTex != nullptr) NoMessageTex->gameObject()->SetActive(true);
        IsInitComplete = true;
        co_return;
    }
    if (ContentRectTransform == nullptr) co_return;
    ContentRectTransform->sizeDelta = {0.0f, 0.0f};
    curPosotion = ItemTopPosotion;
    curHeight = 0.0f;
    InboxItemBeList.clear();

    // A copy of the list, because the handlers erase from the stored one while this coroutine
    // waits, which would shift the indexes and break the reference to the current message.
    const auto messages = inbox->messages;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const auto& message = messages[i];
        // An unknown kind is passed over before anything is loaded for it.
        if (message == nullptr || message->type < 1 || message->type > Kinds) continue;
        std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> offers;
        std::vector<std::shared_ptr<MarketProduct>> products;
        if (message->type == 4 || message->type == 5) {
            if (message->promote_id <= 0 || ClientGameSlot::Instance == nullptr) continue;
            offers = ClientGameSlot::Instance->PromoteInfoGet(message->promote_id);
            if (offers.empty()) continue;
            for (const auto& offer : offers) {
                if (offer == nullptr || offer->item == nullptr || MainController::Instance == nullptr) continue;
                if (auto product = MainController::Instance->MarketProductGet_Special(offer->item->id))
                    products.push_back(std::move(product));
            }
            // Each offer needs its product at the same position, so one missing product drops the
            // whole message: three offers with two products show nothing. A first offer with no
            // purchases left is dropped too.
            if (products.size() != offers.size() || offers.front() == nullptr || offers.front()->count < 1) continue;
        }
        const auto resource = InboxResource::Parse(message->resource);
        if (!resource) continue;

        const std::string bundle = LowerCase(resource->BundleName);
        // Templates are kept by lower-case bundle name, so messages naming the same bundle share
        // one load, whatever version the later ones carry. A failed load is tried again by the
        // next message that needs it; the entry is reset first, or the wait below would end on the
        // old failure.
        if (!templates_.contains(bundle) || templates_[bundle].Failed) {
            templates_[bundle] = Template{};
            StartCoroutine(LoadTemplate(message->type, resource->BundleName, resource->Version, resource->BundleName));
        }
        // The entry is looked up anew in each round; LoadTemplate ends the wait by setting either
        // Row or Failed.
        while (templates_[bundle].Row == nullptr && !templates_[bundle].Failed)
            co_await engine::WaitForSecondsRealtime(LookSeconds);
        if (templates_[bundle].Row == nullptr) {
            Debugger::Warn("InboxItemManageBe: no row template {0}, message {1} not shown", bundle, message->id);
            continue;
        }

        ItemSelectGo = templates_[bundle].Row->gameObject();
        engine::GameObject* made =
            engine::GameObject::Instantiate(ItemSelectGo.get(), ContentRectTransform->transform(), false);
        made->SetName(ItemSelectGo->name());
        auto* rect = made->GetComponent<engine::RectTransform>();
        if (rect != nullptr) rect->anchoredPosition = curPosotion;
        made->transform()->SetLocalScale(engine::Vector3::one());
        // Each new row goes in front of the earlier ones in sibling order, so the sibling order
        // runs opposite to InboxItemBeList.
        made->transform()->SetAsFirstSibling();
        // Copies of the inactive template start inactive. The row has to wake and take its widgets
        // before Intial writes into them.
        made->SetActive(true);
        auto* row = made->GetComponent<InboxItemBe>();
        if (row == nullptr) {
            engine::Object::Destroy(made);
            continue;
        }
        const bool offer = message->type == 4 || message->type == 5;
        // The index is the place in the message list with skipped messages counted, so it can be
        // higher than the row's place in InboxItemBeList.
        row->Intial(static_cast<std::int32_t>(i), message, offer ? offers : decltype(offers){},
                    offer ? products : decltype(products){});
        InboxItemBeList.emplace_back(row);
        const float oldY = curPosotion.y;
        curPosotion.y -= row->Height;
        curHeight += row->Height;
        // Rows are placed by their middle: with a top of 0 and a height of 120 the first sits at
        // -120 + 60 = -60 and the next at -180, while curPosotion moves down a full height each
        // time.
        if (rect != nullptr) rect->anchoredPosition = {curPosotion.x, oldY - row->Height + row->Height * 0.5f};
        ContentRectTransform->sizeDelta = {ItemWidth, curHeight};
        // One row per frame spreads the work. The content may be gone after the wait, so it is
        // checked before it is used again.
        co_await engine::NextFrame();
        if (ContentRectTransform == nullptr) co_return;
    }
    ContentRectTransform->sizeDelta = {ItemWidth, curHeight};
    // The part of the list that does not fit the view: 0 when the rows are shorter than
    // ViewHeight, 100 when they are 100 taller.
    ContentShiftY = std::max(0.0f, curHeight - ViewHeight);
    ContentRectTransform->anchoredPosition = {0.0f, 0.0f};
    OnScrollChanged();
    IsInitComplete = true;
}

engine::Routine InboxItemManageBe::LoadTemplate(int kind, std::string bundleName, std::int32_t version,
                                                std::string assetName) {
    while (!ClientBase::IsConfigSettingSetFromNet) co_await engine::NextFrame();
    const std::string bundle = LowerCase(bundleName);
    // Noted before the load starts, so OnDestroy also unloads a bundle whose load failed or never
    // finished.
    kindBundles_[kind].insert(bundle);
    auto load = ServiceSlot<IBundleService>::Get().LoadAssetAsync(BundleKind, bundle, version, assetName,
                                                                  engine::BundleAssetKind::Template);
    templates_[bundle].Load = load;
    Debugger::Warn("Download {0}-{1}", bundleName, version);
    IBundleLoad* pending = load.get();
    // The bare pointer is good for the whole wait because `load` in this coroutine keeps the
    // object alive. A null load skips the wait and ends as a failure below.
    if (pending != nullptr) co_await engine::WaitUntil([pending] { return pending->IsDone(); });
    const auto asset = pending != nullptr ? pending->GetAsset<engine::TemplateAsset>() : nullptr;
    engine::GameObject* made = asset != nullptr ? asset->Instantiate(transform()) : nullptr;
    auto* row = made != nullptr ? made->GetComponent<InboxItemBe>() : nullptr;
    if (row == nullptr) {
        // An asset without an InboxItemBe still produced an object, which would otherwise stay
        // under this list.
        if (made != nullptr) engine::Object::Destroy(made);
        Debugger::Warn("InboxItemManageBe: bundle {0}-{1} gave no row template", bundleName, version);
        templates_[bundle].Failed = true;
        co_return;
    }
    made->SetName(assetName);
    // The template itself is never shown; only its copies are switched on.
    made->SetActive(false);
    made->transform()->SetAsLastSibling();
    made->transform()->SetLocalScale(engine::Vector3::one());
    // Set last, as this is what lets InboxIntialProcess go on and copy the row.
    templates_[bundle].Row = row;
}

// The scroll value is not used: culling goes by the content's own position, so the layout code can
// call this without one.
void InboxItemManageBe::OnScrollChanged(engine::Vector2) {
    BonusWidgets::Cull(ContentRectTransform.get(), InboxItemBeList, CullBottom, CullTop);
}

void InboxItemManageBe::InboxItemPosRefresh() {
    // The text goes by the stored inbox and not by the rows, so a message that got no row still
    // counts as a message.
    const auto* stored = Stored();
    if ((stored == nullptr || stored->empty()) && NoMessageTex != nullptr) NoMessageTex->gameObject()->SetActive(true);
    curHeight = 0.0f;
    // Stacks the remaining rows again from the top with the same sums as the build. If the build
    // is still running, it goes on from the values left here, right below the last row.
    curPosotion = ItemTopPosotion;
    for (const auto& row : InboxItemBeList) {
        if (row == nullptr) continue;
        const float oldY = curPosotion.y;
        curPosotion.y -= row->Height;
        curHeight += row->Height;
        if (auto* rect = row->gameObject()->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {curPosotion.x, oldY - row->Height + row->Height * 0.5f};
    }
    if (ContentRectTransform != nullptr) ContentRectTransform->sizeDelta = {ItemWidth, curHeight};
    OnScrollChanged();
}

InboxItemBe* InboxItemManageBe::RowOf(const std::shared_ptr<ProtoMessage::InboxMessage>& message) const {
    // Compares the shared record itself, so after the inbox is replaced a new message with the
    // same id does not match an old row.
    for (const auto& row : InboxItemBeList)
        if (row != nullptr && row->InboxMessage_N == message) return row;
    return nullptr;
}

void InboxItemManageBe::DropRow(InboxItemBe* row) {
    // Taken out of the list first, so later passes do not meet a row being destroyed. `row` must
    // not be null, and callers must not use it afterwards.
    std::erase_if(InboxItemBeList, [row](const engine::Ref<InboxItemBe>& r) { return r.get() == row; });
    row->gameObject()->SetActive(false);
    engine::Object::Destroy(row->gameObject());
}

void InboxItemManageBe::RemoveMessage(const std::shared_ptr<ProtoMessage::InboxMessage>& message) {
    // Does nothing when the stored inbox has been replaced in the meantime, since the old record
    // is not in it.
    if (auto* stored = Stored()) std::erase(*stored, message);
}

bool InboxItemManageBe::Still(const std::shared_ptr<ProtoMessage::InboxMessage>& message,
                              const engine::Ref<InboxItemBe>& row) const {
    // Asked after a wait, during which another event may have dropped the row; a removal whose row
    // reference has become null simply ends.
    return message != nullptr && row != nullptr;
}

InboxItemManageBe::Result InboxItemManageBe::OnSvr_InboxMessageUpdate(std::shared_ptr<IEventData>) {
    const auto& record = ClientBase::Svr_InboxMessageUpdateEventData_N;
    const auto* stored = Stored();
    if (!record || !record->InboxMessageUpdateResp_N || record->InboxMessageUpdateResp_N->id <= 0 || !stored ||
        stored->empty()) {
        return nullptr;
    }
    const auto& reply = *record->InboxMessageUpdateResp_N;
    const auto found =
        std::find_if(stored->begin(), stored->end(), [&](const auto& m) { return m && m->id == reply.id; });
    if (found == stored->end()) return nullptr;
    // Copied out of the list, because RemoveMessage later erases the very entry `found` points to.
    const auto message = *found;
    InboxItemBe* row = RowOf(message);
    if (row == nullptr || reply.type == 1) return nullptr;
    if (reply.type == 2) {
        // Written before the dispatch, since the burst that InboxControllers starts in answer
        // reads its place from here.
        if (row->ItemRect != nullptr) {
            const engine::Vector3 at = row->ItemRect->transform()->position();
            InboxControllers::CoinCollectEffect_Pos = {at.x, at.y};
        }
        Dispatcher::Dispatch("Svr_InboxChipCollect");
        // The update record is left alone on this path: InboxControllers still needs it for the
        // coin change and clears it itself.
        StartCoroutine(InboxMessageRemoveProcess(message, row));
    } else if (reply.type == 3) {
        // A delete has no effect to wait for, so the row goes at once.
        DropRow(row);
        InboxItemPosRefresh();
        RemoveMessage(message);
        Dispatcher::Dispatch(NetEvents::Svr_InboxCountRefresh);
        // No coin change follows a delete, so the record is cleared here. `reply` refers into it
        // and must not be used after this line.
        ClientBase::Svr_InboxMessageUpdateEventData_N = nullptr;
    }
    return nullptr;
}

engine::Routine InboxItemManageBe::InboxMessageRemoveProcess(std::shared_ptr<ProtoMessage::InboxMessage> message,
                                                             engine::Ref<InboxItemBe> row) {
    // The row stays in place for a while so that the coin burst can play before the list closes
    // up.
    co_await engine::WaitForSecondsRealtime(RemoveSeconds);
    if (!Still(message, row)) co_return;
    DropRow(row);
    InboxItemPosRefresh();
    RemoveMessage(message);
    Dispatcher::Dispatch(NetEvents::Svr_InboxCountRefresh);
}

engine::Routine InboxItemManageBe::InboxMessageRemoveProcess_5(std::shared_ptr<ProtoMessage::InboxMessage> message,
                                                               engine::Ref<InboxItemBe> row) {
    co_await engine::WaitForSecondsRealtime(RemoveSeconds);
    if (!Still(message, row)) co_return;
    // The open page hangs under the scene and not under the row, so it would outlive the row. It
    // has to be closed while the row still holds its reference.
    row->Inbox_5_RightBtn_StoreClose();
    DropRow(row);
    InboxItemPosRefresh();
    RemoveMessage(message);
    Dispatcher::Dispatch(NetEvents::Svr_InboxCountRefresh);
}

InboxItemManageBe::Result InboxItemManageBe::OnSvr_InboxMessageLeftTimeEnd(std::shared_ptr<IEventData>) {
    // Runs from the end because DropRow erases from this list: removing entry 2 moves entry 3 into
    // its place, and that one has already been looked at.
    for (auto i = InboxItemBeList.size(); i-- > 0;) {
        InboxItemBe* row = InboxItemBeList[i];
        if (row == nullptr) continue;
        // Only the row goes; the stored message is not erased here.
        if (row->InboxMessage_N == nullptr || row->InboxMessage_N->left_time < 1) DropRow(row);
    }
    InboxItemPosRefresh();
    return nullptr;
}

InboxItemManageBe::Result InboxItemManageBe::OnSvr_StoreBuySucess(std::shared_ptr<IEventData>) {
    const auto& result = ClientBase::Svr_StoreBuySucessEventData_N;
    // Orders without a message id did not come from an inbox row and are none of this list's
    // business.
    if (!result || !result->OrderResp_N || result->OrderResp_N->message_id <= 0) return nullptr;
    const auto* stored = Stored();
    if (!stored) return nullptr;
    const std::int32_t id = result->OrderResp_N->message_id;
    const auto found = std::find_if(stored->begin(), stored->end(), [id](const auto& m) { return m && m->id == id; });
    if (found == stored->end()) return nullptr;
    const auto message = *found;
    InboxItemBe* row = RowOf(message);
    if (row == nullptr || (message->type != 4 && message->type != 5) || row->InboxMessage_PromoteInfoList.empty())
        return nullptr;
    // One purchase lowers the count of all the row's offers, but the first one alone decides
    // below: from 2 to 1 the row stays, from 1 to 0 it is removed.
    for (const auto& offer : row->InboxMessage_PromoteInfoList)
        if (offer != nullptr) offer->count -= 1;
    const auto& first = row->InboxMessage_PromoteInfoList.front();
    if (first == nullptr || first->count < 1) {
        // Kind 5 needs its own removal because its page may still be open.
        StartCoroutine(message->type == 4 ? InboxMessageRemoveProcess(message, row)
                                          : InboxMessageRemoveProcess_5(message, row));
    }
    return nullptr;
}

void InboxItemManageBe::OnDestroy() {
    for (auto& [bundle, made] : templates_) {
        // The template objects and load handles go before their bundles are unloaded below, as the
        // objects use the bundles' assets.
        if (made.Row != nullptr) {
            made.Row->gameObject()->SetActive(false);
            engine::Object::Destroy(made.Row->gameObject());
        }
        made.Load = nullptr;
    }
    // A bundle that served two kinds is released once.
    std::set<std::string> bundles;
    for (const auto& [kind, names] : kindBundles_) bundles.insert(names.begin(), names.end());
    for (const auto& bundle : bundles) {
        ServiceSlot<IBundleService>::Get().UnloadAssetBundle(bundle, true);
        Debugger::Warn("UnloadAssetBundle {0}", bundle);
    }
    templates_.clear();
    kindBundles_.clear();
    Listen(false);
    if (ClientBase::Store_NeedRefresh && ClientGameSlot::Instance != nullptr) {
        // The flag is lowered before the requests, so one mark leads to one refresh. Without a
        // game connection object it stays up.
        ClientBase::Store_NeedRefresh = false;
        ClientGameSlot::Instance->Store_Items();
        ClientGameSlot::Instance->Store_PromoteItems();
    }
}
