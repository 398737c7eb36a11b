/*
 * Turns receipts returned by the platform store into order reports, sends them through the game
 * client and settles each with the store once the server answers. A purchase runs through
 * OnStorePurchase, MakeOrder and SendOrder, and later through OnPurchaseComfirm or OnOrderRefused,
 * called from the bus; pending_ carries the report between these, and Step retries what could not
 * be sent. The static IsPurchasing, purchasingStoreId_ and the shared ClientBase::OrderReq
 * describe the buy in flight and decide whether a receipt belongs to it or is a restore.
 * Initialize comes first, and Purchase gets through once the store has answered with
 * OnStoreInitialized.
 */
#include "store/purchase/IAPManager.h"
#include "store/purchase/StoreOrder.h"

#include <algorithm>
#include <exception>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/config/IdsModel.h"
#include "app/config/ZTestDeviceSetting.h"
#include "app/log/Debugger.h"
#include "app/payloads/PurchasingEndEventData.h"
#include "app/payloads/PurchasingProblemsEventData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/services/IAttribution.h"
#include "app/services/IGuideService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/StringFormat.h"
#include "lobby/LobbyEvents.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/time/FrameServices.h"
#include "platform/store/Store.h"
#include "protocol/ProtoMessages.h"
#include "store/StoreEvents.h"

namespace AppUtilities {

namespace {

constexpr const char* kGooglePlay = "GooglePlay";
// A purchasing-problems notice with more than this left blocks purchases.
constexpr auto kProblemsNoticeFloor = std::chrono::seconds(1);

// Local time as the order report carries it: "yyyy-MM-dd HH:mm:ss".
std::string ReportTime() { return StoreOrder::BuyTime(); }

// Reads a missing key, a value that is not text and an `object` that is no JSON object alike as
// empty text. MakeOrder builds on this: an empty text handed on to the JSON parser throws there
// and ends in its catch.
std::string TextAt(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The product's text of an item id, as the platform store knows it.
std::string StoreIdOf(std::int32_t id) { return std::to_string(id); }

// The notice blocks while it holds a CUCheckResp_N and has more than the floor left: at 1001 ms it
// still blocks, at exactly one second it no longer does.
bool PurchasingProblemsActive() {
    const auto& notice = ClientBase::PurchasingProblemsEventData_N;
    return notice && notice->CUCheckResp_N && notice->TimeLeft > kProblemsNoticeFloor;
}

// A product without a Google Play id is registered all the same, with an empty store id; the key
// for later look-ups is the item id, so Id 12 is found as "12".
void AddProduct(const MarketProduct& product, std::vector<store::ProductDefinition>& builder) {
    const std::string storeId = product.GooglePlayProductId.value_or(std::string());
    builder.push_back({StoreIdOf(product.Id), storeId, product.Type});
    Debugger::Log("builder.AddProduct {0} {1} {2}", storeId, static_cast<int>(product.Type),
                  product.IosStoreProductId.value_or(std::string()));
}

}  // namespace

// ---- initialisation

void IAPManager::Initialize(std::shared_ptr<IAPSettings> settings) {
    // Initialized is raised at the very end, so a call that threw for missing Products leaves it
    // false and a later call with complete settings goes through.
    if (Initialized) return;
    if (!settings || !settings->Products) throw std::invalid_argument("settings.Products");
    Instance = new IAPManager();
    // StartStore reads _settings and hands _listener to the store, so both are filled before it
    // runs.
    Instance->_settings = std::move(settings);
    Instance->_listener = std::make_shared<StoreListener>(*Instance);
    Instance->StartStore();
    Initialized = true;
}

void IAPManager::StartStore() {
    std::vector<store::ProductDefinition> builder;
    std::set<std::int32_t> registered;
    for (const auto& product : *_settings->Products) {
        if (!product) continue;
        AddProduct(*product, builder);
        registered.insert(product->Id);
    }
    // Repeats are dropped here but not in the loop above. With ids 1, 1, 2 in Products and 2, 3 in
    // Products_Ex, the store is given 1, 1, 2, 3. Either of these two lists may be absent.
    for (const auto* list : {&_settings->Products_Ex, &_settings->Products_Special}) {
        if (!*list) continue;
        for (const auto& product : **list) {
            if (!product || registered.contains(product->Id)) continue;
            AddProduct(*product, builder);
            registered.insert(product->Id);
        }
    }
    if (_settings->SandboxEnabled) Debugger::Warn("IAPManager: the store has no Amazon sandbox to write");
    store::Store::Current().Initialize(_listener, std::move(builder));
}

void IAPManager::ResetAll() {
    // The destructor takes the bus handlers and the frame step off before the object goes. Reports
    // still in pending_ go with it, unconfirmed. Deleting a null Instance does nothing, so a call
    // before Initialize is allowed.
    delete Instance;
    Instance = nullptr;
    Initialized = false;
    InitializedComplete = false;
    IsPurchasing = false;
}

// Both handlers and the frame step hold a bare `this`, so the registrations made here must be
// undone by Dispose before the object ends.
IAPManager::IAPManager() {
    Dispatcher::Register(NetEvents::Svr_StoreBuySucess,
                         Dispatcher::DispatchEventHandler(this, &IAPManager::OnPurchaseComfirm));
    Dispatcher::Register(NetEvents::Svr_CommandRefused,
                         Dispatcher::DispatchEventHandler(this, &IAPManager::OnOrderRefused));
    registered_ = true;
    frameStep_ = engine::FrameServices::Add([this] { Step(); });
}

IAPManager::~IAPManager() { Dispose(); }

// May run twice, once by hand and again from the destructor: registered_ and frameStep_ are
// cleared on the first run, and the second finds nothing to remove. A frameStep_ of 0 means no
// step is registered.
void IAPManager::Dispose() {
    if (registered_) {
        Dispatcher::Unregister(NetEvents::Svr_StoreBuySucess,
                               Dispatcher::DispatchEventHandler(this, &IAPManager::OnPurchaseComfirm));
        Dispatcher::Unregister(NetEvents::Svr_CommandRefused,
                               Dispatcher::DispatchEventHandler(this, &IAPManager::OnOrderRefused));
        registered_ = false;
    }
    if (frameStep_ != 0) engine::FrameServices::Remove(frameStep_);
    frameStep_ = 0;
}

void IAPManager::OnStoreInitialized(store::StoreController& controller) {
    // The controller is borrowed, not owned. Until this pointer is set, the store look-ups below
    // return nothing and Purchase shows the error guide.
    _storeController = &controller;
    InitializedComplete = true;
    Debugger::Log("IAPManager initialized.");
}

// Both failure callbacks of the listener end here; a null `message` means the store gave no text.
// InitializedComplete is not raised, so Purchase keeps answering with the error guide.
void IAPManager::OnStoreInitializeFailed(store::InitializationFailureReason reason, const std::string* message) {
    if (message != nullptr) {
        Debugger::Warn("IAPManager initialize failed by {0} : message {1}", store::ToString(reason), *message);
    } else {
        Debugger::Warn("IAPManager initialize failed by {0}", store::ToString(reason));
    }
    switch (reason) {
    case store::InitializationFailureReason::PurchasingUnavailable:
        // Subscribers are told for this reason alone; the other two are just logged. The loop
        // walks the list itself, so a handler must not add to or remove from OnPurchasingDisabled
        // while it is being called.
        for (const auto& [id, handler] : OnPurchasingDisabled)
            if (handler) handler();
        Debugger::Warn("Purchasing disabled!");
        break;
    case store::InitializationFailureReason::NoProductsAvailable:
        Debugger::Warn("No products available for purchase! check your IAPSettings.");
        break;
    case store::InitializationFailureReason::AppNotKnown:
        Debugger::Warn("Is your App correctly uploaded on the relevant publisher console?");
        break;
    }
}

// ---- subscriptions

int IAPManager::AddOnPurchasingDisabled(PurchasingDisabledHandler handler) {
    // The three lists draw their numbers from the one counter, which starts at 1: adding one
    // handler to each list gives 1, 2 and 3. A number passed to the wrong Remove therefore matches
    // nothing instead of taking off another handler.
    OnPurchasingDisabled.emplace_back(nextHandler_, std::move(handler));
    return nextHandler_++;
}

int IAPManager::AddOnPurchaseFailed(PurchaseFailedHandler handler) {
    OnPurchaseFailed.emplace_back(nextHandler_, std::move(handler));
    return nextHandler_++;
}

int IAPManager::AddOnProcessPurchase(ProcessPurchaseHandler handler) {
    OnProcessPurchase.emplace_back(nextHandler_, std::move(handler));
    return nextHandler_++;
}

namespace {

// Erases by number; a number that is not in the list, such as one already removed, changes
// nothing.
template <class List>
void RemoveHandler(List& list, int handler) {
    std::erase_if(list, [handler](const auto& entry) { return entry.first == handler; });
}

}  // namespace

void IAPManager::RemoveOnPurchasingDisabled(int handler) { RemoveHandler(OnPurchasingDisabled, handler); }
void IAPManager::RemoveOnPurchaseFailed(int handler) { RemoveHandler(OnPurchaseFailed, handler); }
void IAPManager::RemoveOnProcessPurchase(int handler) { RemoveHandler(OnProcessPurchase, handler); }

// ---- buying

void IAPManager::ShowPurchasingError() {
    // Gives up without a trace when a guide is already up, so the one showing is not replaced. A
    // caller whose message must not get lost goes through TellPlayer, which waits for that guide
    // to close.
    auto& guide = ServiceSlot<IGuideService>::Get();
    if (guide.IsGuideShow()) return;
    guide.ShowGuide(true, "PurchasingGuideError");
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(ConfigSceneModel::Guide);
}

void IAPManager::Purchase(const std::shared_ptr<MarketProduct>& marketProduct, const std::string& /*payload*/) {
    if (PurchasingProblemsActive() || !InitializedComplete || _storeController == nullptr) {
        ShowPurchasingError();
        return;
    }
    // Each purchase is bound to the player's account (the store's obfuscated account id), which the server
    // credits it to and no other: without the account the server gave, nothing is bought.
    const auto user = UserModel::Instance();
    const std::string account = user ? user->UserID.value_or(std::string()) : std::string();
    if (account.empty()) {
        Debugger::Warn("Purchase: no account to bind the purchase to");
        ShowPurchasingError();
        return;
    }
    const std::string id = marketProduct ? StoreIdOf(marketProduct->Id) : std::string();
    const store::Product* product = _storeController->WithID(id);
    if (product == nullptr) {
        // The store was not told of this product (it reached the catalogue after the set-up): nothing to buy,
        // and the buy buttons stay free.
        Debugger::Warn("Purchase: the store does not know product {0}", id);
        EndPurchase(false);
        return;
    }
    // The flag and the store id are set before InitiatePurchase because MakeOrder compares the
    // receipt with them; a purchase returned while they were still unset would be taken for a
    // restore.
    IsPurchasing = true;
    purchasingStoreId_ = product->definition.storeSpecificId;
    auto& guide = ServiceSlot<IGuideService>::Get();
    guide.ShowGuide(true, "PurchasingGuide");
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo(ConfigSceneModel::Guide);
    _storeController->InitiatePurchase(id, account);
    Debugger::Warn("Purchase {0}", id);
}

// The flag falls before the event goes out, so a handler of PurchasingEnd finds no buy in flight.
// It also lets Step go on with the unsent reports.
void IAPManager::EndPurchase(bool success) {
    IsPurchasing = false;
    auto end = std::make_shared<PurchasingEndEventData>();
    end->IsSucess = success;
    Dispatcher::Dispatch(StoreEvents::PurchasingEnd, end);
}

// Fills `pending` from the receipt. On false its content is unfinished and the caller must drop
// it. The receipt is dereferenced without a check, so the caller tests hasReceipt first.
bool IAPManager::MakeOrder(const store::Product& purchaseEvent, bool isSandBox, PendingOrder& pending) {
    std::string storeName;
    std::string dataText;
    std::string signature;
    nlohmann::json data;
    try {
        // The receipt is JSON nested as text, hence three parses: the outer object holds Store and
        // Payload, the Payload text holds json and signature, and the json text holds productId,
        // orderId and purchaseToken. A level that is missing or malformed throws into the one
        // catch below; a missing signature does not, and goes on as empty text.
        const auto receipt = nlohmann::json::parse(*purchaseEvent.receipt);
        storeName = TextAt(receipt, "Store");
        // Tested before Payload is parsed, because the layout read below is that of a Google Play
        // receipt. A receipt that names no store is turned away here too.
        if (storeName != kGooglePlay) {
            Debugger::Warn("ProcessPurchase: a receipt of the store {0} is not reported", storeName);
            return false;
        }
        const auto payload = nlohmann::json::parse(TextAt(receipt, "Payload"));
        dataText = TextAt(payload, "json");
        signature = TextAt(payload, "signature");
        data = nlohmann::json::parse(dataText);
    } catch (const std::exception&) {
        // The parser's message may quote the receipt: it is not logged.
        Debugger::Warn("ProcessPurchase: the receipt of {0} does not read", purchaseEvent.definition.id);
        return false;
    }
    const std::string productId = TextAt(data, "productId");
    const auto& shared = ClientBase::OrderReq;
    // A receipt belongs to the buy in flight when four things hold: a buy is running, a shared
    // request exists, it names an item, and the product ids match. While "coins_a" is being
    // bought, a receipt for "coins_a" completes that buy, and one for "coins_b" is a restore
    // although IsPurchasing is true. The null test must stay ahead of the read of item_id.
    pending.restore = !IsPurchasing || !shared || shared->item_id <= 0 || productId != purchasingStoreId_;
    if (!ClientBase::Svr_StoreBuySucessEventData_N)
        ClientBase::Svr_StoreBuySucessEventData_N = std::make_shared<Svr_StoreBuySucessEventData>();
    // For a buy this is the shared request itself, not a copy: the item, entrance, buy time and
    // region stay as they were filled in, and the fields set below show up in ClientBase::OrderReq
    // as well. A restore gets an object of its own, so the shared one is left alone.
    auto order = pending.restore ? std::make_shared<ProtoMessage::OrderReq>() : shared;
    if (pending.restore) {
        // The receipt knows the product by its Google Play id while the report needs the item id,
        // so the catalogue translates, for example "coins_a" to Id 7.
        const auto product = GetMarketProduct_SpecificID(productId);
        Debugger::Log("productId = {0}", productId);
        if (!product) {
            Debugger::Warn("ProcessPurchase: no catalogue product {0} for a restored purchase; left pending",
                           productId);
            return false;
        }
        order->item_id = product->Id;
        order->entrance = "Restore";
        order->buy_time = ReportTime();
        if (const auto user = UserModel::Instance()) {
            // The country is refreshed before it is read into the region. Without a user the
            // region keeps its default.
            user->CountryRefresh();
            order->region = user->Country.value_or(std::string());
        }
        Debugger::Log("item_id = {0}", order->item_id);
    }
    order->order_id = TextAt(data, "orderId");
    // The purchase data is passed on as the very text that came in the receipt, not written out
    // again from `data`: the signature covers that exact text, and a change of spacing or key
    // order would make it fail.
    order->data = dataText;
    order->signature = signature;
    order->is_test = isSandBox;
    order->version = std::string(IdsModel::Version);
    order->return_time = ReportTime();
    pending.order = order;
    pending.purchaseToken = TextAt(data, "purchaseToken");
    // Keeps a copy of the store's product, since the confirmation comes long after this callback
    // has returned.
    pending.purchase = purchaseEvent;
    return true;
}

// Returns false before touching shared state when the client is missing or not logged in, which
// leaves the entry unsent for Step to try again.
bool IAPManager::SendOrder(PendingOrder& pending) {
    const auto& client = ClientGameSlot::Instance;
    if (!client || !client->IsConnectedLogined) return false;
    auto& result = ClientBase::Svr_StoreBuySucessEventData_N;
    if (!result) result = std::make_shared<Svr_StoreBuySucessEventData>();
    result->IsRestore = pending.restore;
    result->IsSandBox = pending.order->is_test;
    // Store_Order takes no argument, so the report is placed in ClientBase::OrderReq for the
    // length of the call and the former request is put back afterwards. Keep an early return out
    // of these lines, or the shared request would stay replaced.
    const auto kept = ClientBase::OrderReq;
    ClientBase::OrderReq = pending.order;
    pending.sent = client->Store_Order();
    // The report is its own: the shared order request (a restore may arrive while a buy is in flight) stays.
    ClientBase::OrderReq = kept;
    Debugger::Log("isSandBox = {0}", pending.order->is_test);
    return pending.sent;
}

store::PurchaseProcessingResult IAPManager::OnStorePurchase(const store::Product& purchaseEvent) {
    Debugger::Log("ProcessPurchase ");
    bool reported = false;
    // A restored purchase returned while a buy is in flight leaves that buy's state alone.
    bool restoredDuringBuy = false;
    if (purchaseEvent.hasReceipt()) {
        const auto user = UserModel::Instance();
        const std::optional<std::string> deviceId = user ? user->DeviceID : std::nullopt;
        // The transaction id is the store's order id: a purchase secret, so it is masked.
        Debugger::Log("transactionID {0}", "***");
        Debugger::Log("DeviceID {0}", deviceId.value_or(std::string()));
        const auto devices = ZTestDeviceSetting::Instance();
        // Without the device settings the purchase counts as a real one and will be reported for
        // attribution.
        const bool isSandBox = devices && devices->DeviceGetUUID(deviceId);
        Debugger::Log("isSandBox {0}", isSandBox);
        PendingOrder pending;
        if (MakeOrder(purchaseEvent, isSandBox, pending)) {
            // Has to be worked out here: EndPurchase clears IsPurchasing further down, and
            // `pending` is moved from two lines on. When such a restore is sent, no PurchasingEnd
            // is raised, and the buy goes on waiting for its own answer.
            restoredDuringBuy = pending.restore && IsPurchasing;
            reported = SendOrder(pending);
            if (!reported) Debugger::Warn("ProcessPurchase: not logged in; the order is sent once the client is");
            // The entry is kept whether or not it was sent; one left with `sent` false is picked
            // up by Step, and one already sent waits for the server's answer.
            pending_.push_back(std::move(pending));
        }
    }
    Debugger::Log("IAPManager {0} purchase processed", purchaseEvent.definition.id);
    if (!reported) {
        EndPurchase(false);
        TellPlayer();
    } else if (!restoredDuringBuy) {
        EndPurchase(true);
    }
    // Each path answers Pending, so the store keeps the purchase open until ConfirmPendingPurchase
    // is called for it.
    return store::PurchaseProcessingResult::Pending;
}

void IAPManager::OnStorePurchaseFailed(const store::Product& product, store::PurchaseFailureReason reason) {
    // PurchasingEnd goes out first, so the subscribers below already find IsPurchasing false. They
    // must not change OnPurchaseFailed while the loop walks it.
    EndPurchase(false);
    for (const auto& [id, handler] : OnPurchaseFailed)
        if (handler) handler(product, reason);
    Debugger::Warn("IAPManager {0} purchase failed by {1}", product.definition.id, store::ToString(reason));
}

std::size_t IAPManager::UnsentOrderCount() const {
    return static_cast<std::size_t>(
        std::count_if(pending_.begin(), pending_.end(), [](const PendingOrder& p) { return !p.sent; }));
}

// Just raises a flag, so several failures before the next free moment lead to one guide, not one
// each.
void IAPManager::TellPlayer() { tellPlayer_ = true; }

// Unsent reports rest while a buy is in flight and are taken up again once EndPurchase has cleared
// the flag.
void IAPManager::Step() {
    if (!IsPurchasing) {
        for (auto& pending : pending_) {
            // Entries already sent are passed over, and the first failure ends the round, to be
            // tried again at the next step. With a sent, an unsent and another unsent entry and no
            // login, the second fails and the third is not tried.
            if (!pending.sent && !SendOrder(pending)) break;
        }
    }
    // The flag is lowered just when the guide can be shown. While another one is up, such as the
    // overlay opened by Purchase, it stays raised and the message waits.
    if (tellPlayer_ && !ServiceSlot<IGuideService>::Get().IsGuideShow()) {
        tellPlayer_ = false;
        ShowPurchasingError();
    }
}

// ---- confirmation

std::vector<IAPManager::PendingOrder>::iterator IAPManager::FindPending(const ProtoMessage::OrderResp& reply,
                                                                        std::int32_t productId) {
    // The token tells two purchases of one item apart. With tokens "a" and "b" both pending for
    // item 7, a reply with "b" picks the second entry; a reply without a token, or with one that
    // matches no entry, falls back to the first sent entry of item 7. Unsent entries are passed
    // over, as no answer can be meant for them.
    if (!reply.purchaseToken.empty()) {
        const auto byToken = std::find_if(pending_.begin(), pending_.end(), [&](const PendingOrder& p) {
            return p.sent && p.purchaseToken == reply.purchaseToken;
        });
        if (byToken != pending_.end()) return byToken;
    }
    return std::find_if(pending_.begin(), pending_.end(),
                        [&](const PendingOrder& p) { return p.sent && p.order->item_id == productId; });
}

std::shared_ptr<IEventData> IAPManager::OnPurchaseComfirm(std::shared_ptr<IEventData> eventData) {
    Debugger::Log("OnPurchaseComfirm {0}", "");
    // The confirmation's own record (the stored one may already hold a later answer of the same frame).
    auto result = std::dynamic_pointer_cast<Svr_StoreBuySucessEventData>(eventData);
    if (!result) result = ClientBase::Svr_StoreBuySucessEventData_N;
    if (!result || !result->OrderResp_N) return nullptr;
    const std::int32_t itemId = result->OrderResp_N->item_id;
    std::shared_ptr<MarketProduct> product;
    if (MainController::Instance != nullptr) {
        product = MainController::Instance->MarketProductGet(itemId);
        if (!product) product = MainController::Instance->MarketProductGet_Special(itemId);
    }
    // Resolved before anything is settled: an item in neither catalogue leaves the purchase
    // unconfirmed and its entry in pending_.
    if (!product) {
        Debugger::Log("OnPurchaseComfirm marketProduct {0}", "null");
        return nullptr;
    }
    const auto pending = FindPending(*result->OrderResp_N, product->Id);
    if (_storeController != nullptr) {
        // The kept purchase names the exact one to confirm. Without an entry there is just the
        // item to go by, so the confirmation is made under its id text.
        if (pending != pending_.end()) {
            _storeController->ConfirmPendingPurchase(pending->purchase);
        } else {
            _storeController->ConfirmPendingPurchase(StoreIdOf(product->Id));
        }
    }
    Debugger::Log("OnPurchaseComfirm ConfirmPendingPurchase {0}", product->Id);
    // Everything needed from the entry is read before the erase below, which makes the iterator
    // invalid; later code uses these copies. Without an entry, the shared request and the result
    // record stand in.
    const bool found = pending != pending_.end();
    const bool restored =
        found ? pending->restore : (ClientBase::OrderReq && ClientBase::OrderReq->entrance == "Restore");
    // The test flag of the confirmed purchase itself; the shared record holds the last report's.
    const bool sandBox = found ? pending->order->is_test : result->IsSandBox;
    if (found) pending_.erase(pending);
    if (restored) {
        const auto user = UserModel::Instance();
        // Raised for a restored purchase of the wheel sale item alone; an ordinary buy of the same
        // item does not send it.
        if (user && product->Id == user->WheelSaleOfferItemId)
            Dispatcher::Dispatch(LobbyEvents::Svr_WheelSaleOfferRestore);
    }
    // Comes before the test-device return, so a test purchase raises total_pay too and is left out
    // of attribution alone: 10.00 paid and a price of 4.99 give 14.99 in both cases.
    if (ClientBase::JoinZoneResp_N) ClientBase::JoinZoneResp_N->total_pay += product->Price;
    if (sandBox) return nullptr;
    // The purchase is already confirmed and its entry erased by now, so a failure to report it is
    // logged and must not leave the handler as an exception.
    try {
        auto& attribution = ServiceSlot<IAttribution>::Get();
        const auto user = UserModel::Instance();
        attribution.SetUserID(user ? user->UserID.value_or(std::string()) : std::string());
        attribution.TrackIAP(StringFormat::Format("{0}", product->Price), "1",
                             product->GooglePlayProductId.value_or(std::string()));
        attribution.Track_Price(product->Price);
    } catch (const std::exception& e) {
        Debugger::Warn("OnPurchaseComfirm attribution failed: {0}", e.what());
    }
    return nullptr;
}

std::shared_ptr<IEventData> IAPManager::OnOrderRefused(std::shared_ptr<IEventData> eventData) {
    const auto refused = std::dynamic_pointer_cast<CommonEventData>(eventData);
    // The event serves refused commands in general; one with another name, or with none, is not
    // about an order and is left alone.
    if (!refused || refused->Name.value_or(std::string()) != "androidOrder") return nullptr;
    // The first argument is the reason. Without it the text is empty, which is handled below as an
    // ordinary refusal.
    const std::string why = refused->Args && !refused->Args->empty() ? refused->Args->front() : std::string();
    // Answers come in the order of the reports: the refusal is the oldest one's still awaited.
    const auto oldest =
        std::find_if(pending_.begin(), pending_.end(), [](const PendingOrder& p) { return p.sent; });
    if (oldest == pending_.end()) {
        Debugger::Warn("Order refused ({0}) with no report awaited", why);
        return nullptr;
    }
    // The decision rests on the wording of the server's reason: "order already credited" contains
    // the phrase and leads to a confirmation. Should that wording change, such an answer would
    // fall into the branch below and the purchase would stay open with the store.
    if (why.find("already credited") != std::string::npos) {
        Debugger::Warn("Order: item {0} was credited before; the purchase is confirmed", oldest->order->item_id);
        if (_storeController != nullptr) _storeController->ConfirmPendingPurchase(oldest->purchase);
    } else {
        Debugger::Warn("Order refused: {0}; item {1} stays with the store until its next return", why,
                       oldest->order->item_id);
        TellPlayer();
    }
    // Both branches drop the entry, and it goes last because they still read from it.
    pending_.erase(oldest);
    return nullptr;
}

// ---- look-ups

std::vector<store::Product> IAPManager::GetProducts() const {
    return _storeController != nullptr ? _storeController->products() : std::vector<store::Product>{};
}

const store::Product* IAPManager::GetProduct(const std::string& id) const {
    return _storeController != nullptr ? _storeController->WithID(id) : nullptr;
}

// Searches by the platform's own id, such as "coins_a", where GetProduct takes the item id text,
// such as "7". The first match wins.
const store::Product* IAPManager::GetProduct_SpecificID(const std::string& id) const {
    if (_storeController == nullptr) return nullptr;
    for (const auto& product : _storeController->products())
        if (product.definition.storeSpecificId == id) return &product;
    return nullptr;
}

// The first match wins, so an id found in Products hides the same id in the later lists. A product
// without a Google Play id matches no text, not even an empty one.
std::shared_ptr<MarketProduct> IAPManager::GetMarketProduct_SpecificID(const std::string& id) const {
    if (!_settings) return nullptr;
    for (const auto* list : {&_settings->Products, &_settings->Products_Ex, &_settings->Products_Special}) {
        if (!*list) continue;
        for (const auto& product : **list)
            if (product && product->GooglePlayProductId == id) return product;
    }
    return nullptr;
}

// A null product and one without a Google Play id both give empty text.
std::string IAPManager::ProductId_ByMarketProduct(const std::shared_ptr<MarketProduct>& marketProduct) {
    return marketProduct ? marketProduct->GooglePlayProductId.value_or(std::string()) : std::string();
}

// ---- the store's callbacks

void IAPManager::StoreListener::OnInitialized(store::StoreController& controller) {
    manager_.OnStoreInitialized(controller);
}

void IAPManager::StoreListener::OnInitializeFailed(store::InitializationFailureReason reason) {
    manager_.OnStoreInitializeFailed(reason, nullptr);
}

// Passes the address of `message` for the length of the call; OnStoreInitializeFailed reads it at
// once and does not keep it.
void IAPManager::StoreListener::OnInitializeFailed(store::InitializationFailureReason reason,
                                                   const std::string& message) {
    manager_.OnStoreInitializeFailed(reason, &message);
}

store::PurchaseProcessingResult IAPManager::StoreListener::ProcessPurchase(const store::Product& purchaseEvent) {
    return manager_.OnStorePurchase(purchaseEvent);
}

void IAPManager::StoreListener::OnPurchaseFailed(const store::Product& product, store::PurchaseFailureReason reason) {
    manager_.OnStorePurchaseFailed(product, reason);
}

void IAPManager::StoreListener::OnDeferredPurchase(const store::Product& product) { OnDeferredPurchaseAction(product); }

void IAPManager::StoreListener::OnDeferredPurchaseAction(const store::Product& /*product*/) {}

// Logs and changes no state; the restored purchases themselves are handled in ProcessPurchase.
void IAPManager::StoreListener::OnRestoreTransactions(bool result) {
    if (result) {
        Debugger::Warn(
            "IAPManager This does not mean anything has been restored, just that the restoration process "
            "succeeded.");
    } else {
        Debugger::Warn("IAPManager Restoration failed..");
    }
}

// Confirms nothing itself: the store is told through _storeController, in OnPurchaseComfirm and
// OnOrderRefused.
void IAPManager::StoreListener::ConfirmPendingPurchase(const store::Product& /*product*/) {
    Debugger::Log("ConfirmPendingPurchase");
}

}  // namespace AppUtilities
