/*
 * Builds the rows of the offer group and times their intro. Start reads the offer and product
 * lists, which are matched by index, so they and InboxItemBe_N must be filled in before then.
 * StoreIntial creates the rows synchronously, and the coroutine started after it walks the
 * finished StoreItemBeList to reveal the promotions.
 */
#include "bonuses/inbox/InboxMessage_5_StoreItemManageBe.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "app/log/Debugger.h"
#include "app/runtime/MarketProduct.h"
#include "bonuses/BonusWidgets.h"
#include "bonuses/inbox/InboxMessage_5_StoreItemBe.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/resources/Sprite.h"
#include "protocol/ProtoMessages.h"

using AppUtilities::Debugger;

namespace {

constexpr int kCoinPictures = 6;

}  // namespace

// Thresholds are tested from the top down, so the first match is the highest one reached.
// 1,200,000 coins with a bonus of 0.5 make 1,800,000 and give picture 1. The results 0 to 5 index
// CoinList directly and must stay below kCoinPictures.
std::int32_t InboxMessage_5_StoreItemManageBe::CoinIndex(double promotedAmount) {
    if (promotedAmount >= 60000000.0) return 5;
    if (promotedAmount >= 20000000.0) return 4;
    if (promotedAmount >= 7000000.0) return 3;
    if (promotedAmount >= 3000000.0) return 2;
    if (promotedAmount >= 1500000.0) return 1;
    return 0;
}

InboxMessage_5_StoreItemManageBe::InboxMessage_5_StoreItemManageBe() {
    for (int i = 0; i < kCoinPictures; ++i)
        CoinList.push_back(engine::Sprite::Placeholder("InboxCoin" + std::to_string(i), 120.0f, 96.0f));
}

void InboxMessage_5_StoreItemManageBe::Awake() {
    const engine::Transform& list = *transform();
    BonusWidgets::Own(TipIcon, list, "TipIcon");
    BonusWidgets::Own(ContentRectTransform, list, "Content");
    BonusWidgets::OwnObject(ItemGo, list, "ItemGo");
}

void InboxMessage_5_StoreItemManageBe::Start() { StoreDataIntial(); }

void InboxMessage_5_StoreItemManageBe::StoreDataIntial() {
    StoreIntial();
    BonusWidgets::SetShown(TipIcon, false);
    StartCoroutine(StoreIntialEffect());
}

void InboxMessage_5_StoreItemManageBe::StoreIntial() {
    if (ContentRectTransform != nullptr) ContentRectTransform->sizeDelta = {0.0f, 0.0f};
    // The cursor and list start over, so positions and the content height count only the rows of
    // this build.
    curPosotion = ItemTopPosotion;
    StoreItemBeList.clear();
    const auto& offers = InboxMessage_PromoteInfoList;
    const auto& products = InboxMessage_MarketProductList;
    if (offers.empty() || offers.size() != products.size() || ContentRectTransform == nullptr || ItemGo == nullptr)
        return;
    try {
        for (std::size_t i = 0; i < offers.size(); ++i) {
            engine::GameObject* made =
                engine::GameObject::Instantiate(ItemGo.get(), ContentRectTransform->transform(), false);
            if (auto* rect = made->GetComponent<engine::RectTransform>()) rect->anchoredPosition = curPosotion;
            made->transform()->SetLocalScale(engine::Vector3::one());
            // Each new row goes in front of its siblings in the hierarchy, so sibling order is the
            // reverse of list order; the layout relies on anchoredPosition instead.
            made->transform()->SetAsFirstSibling();
            // Activated before Intial, since waking is what fills the row's widget references.
            made->SetActive(true);
            auto* row = made->GetComponent<InboxMessage_5_StoreItemBe>();
            if (row == nullptr || products[i] == nullptr)
                throw std::runtime_error("an offer row has no row or product");
            // The picture follows the amount including the bonus, not the plain amount. A null
            // offer is accepted here and counts as no bonus.
            const double promoted = InboxMessage_5_StoreItemBe::PromotedAmount(*products[i], offers[i].get());
            row->CoinSprIndex = CoinIndex(promoted);
            row->CoinSpr = CoinList[static_cast<std::size_t>(row->CoinSprIndex)];
            row->Intial(static_cast<std::int32_t>(i), products[i], offers[i], InboxItemBe_N);
            StoreItemBeList.emplace_back(row);
            // With the default values the rows sit at y -48, -144, -240; three rows make the
            // content 288 high.
            curPosotion.y -= ItemHeight;
        }
        ContentRectTransform->sizeDelta = {ItemWidth, ItemHeight * static_cast<float>(StoreItemBeList.size())};
    } catch (const std::exception& e) {
        Debugger::Warn("InboxMessage_5_StoreItemManageBe: {0}", std::string(e.what()));
    }
}

engine::Routine InboxMessage_5_StoreItemManageBe::StoreIntialEffect() {
    // The tip appears after 0.5 s and the promotions at 0.7 s, all rows in the same step.
    co_await engine::WaitForSecondsRealtime(TipDelaySeconds);
    BonusWidgets::SetShown(TipIcon, true);
    co_await engine::WaitForSecondsRealtime(PromotionDelaySeconds);
    for (const auto& row : StoreItemBeList)
        if (row != nullptr) row->PromotionEffect();
}
