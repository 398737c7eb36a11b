/*
 * Turns a tap on a buy button into a shared order request and a started purchase, and later passes
 * on the coin change that the confirmation stored. Both halves meet in ClientBase's static fields.
 */
#include "store/purchase/StoreOrder.h"

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/text/LocalDateTime.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "protocol/ProtoMessages.h"
#include "store/purchase/IAPManager.h"
#include "ui/audio/AudioManager.h"

using AppUtilities::Debugger;
using AppUtilities::IAPManager;

std::string StoreOrder::BuyTime() {
    // The cut at 19 keeps 10 characters of date, 1 separator and 8 of time, and drops any fraction
    // after them. Index 10 is therefore the separator, and the size test avoids writing past a
    // shorter text.
    std::string text = LocalDateTime::Now().ToText().substr(0, 19);
    if (text.size() > 10) text[10] = ' ';
    return text;
}

bool StoreOrder::Buy(const std::shared_ptr<MarketProduct>& product, const std::string& entrance) {
    return Buy(product, entrance, Terms{});
}

bool StoreOrder::Buy(const std::shared_ptr<MarketProduct>& product, const std::string& entrance, const Terms& terms) {
    if (IAPManager::IsPurchasing || IAPManager::Instance == nullptr || product == nullptr) return false;
    auto order = std::make_shared<ProtoMessage::OrderReq>();
    order->item_id = product->Id;
    order->promotion = terms.promotion;
    order->has_spin = terms.has_spin;
    order->promote_id = terms.promote_id;
    if (const auto user = UserModel::Instance()) {
        user->CountryRefresh();
        // A player without a known country gives an empty region; without a user model the region
        // is not set at all.
        order->region = user->Country.value_or(std::string());
    }
    order->entrance = entrance;
    order->buy_time = BuyTime();
    // Published before Purchase is called, so the shared request already describes this product
    // when the purchase starts.
    ClientBase::OrderReq = order;
    Debugger::Log("Buy {0}", product->Id);
    IAPManager::Instance->Purchase(product, "");
    auto& result = ClientBase::Svr_StoreBuySucessEventData_N;
    // An existing payload is reused and only its restore flag is reset; its other fields stay as
    // they were.
    if (!result) result = std::make_shared<Svr_StoreBuySucessEventData>();
    result->IsRestore = false;
    AudioManager::PlayOnShoot(AudioManager::ButtonClick, 1.0f);
    return true;
}

void StoreOrder::SendChipsUpdate() {
    const auto& result = ClientBase::Svr_StoreBuySucessEventData_N;
    if (result != nullptr && result->Svr_ChipsUpdateEventData_N != nullptr)
        Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, result->Svr_ChipsUpdateEventData_N);
}
