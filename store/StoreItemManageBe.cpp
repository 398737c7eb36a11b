/*
 * Builds the store's rows once the purchase catalogue is there. Start runs Intial as a routine
 * that polls for the catalogue and then calls BuildRows, which needs MainController::Instance to
 * exist. BuildRows copies the template for each product, moves curPosotion down and hands the
 * product to the row's StoreItemBe.
 */
#include "store/StoreItemManageBe.h"

#include <exception>

#include "app/log/Debugger.h"
#include "app/scenes/MainController.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

using AppUtilities::Debugger;

namespace {

bool CatalogueBuilt() { return MainController::Instance != nullptr && MainController::Instance->IsIAPIntial; }

}  // namespace

void StoreItemManageBe::Start() { StartCoroutine(Intial()); }

engine::Routine StoreItemManageBe::Intial() {
    // The store lists are requested once, before the polling; the loop below only looks and has no
    // time limit.
    if (!CatalogueBuilt()) {
        IsToGetStoreData = true;
        if (ClientGameSlot* client = ClientGameSlot::Instance.get()) {
            client->Store_Items();
            client->Store_PromoteItems();
        }
    }
    while (!CatalogueBuilt()) co_await engine::WaitForSecondsRealtime(CatalogueCheckSeconds);
    try {
        BuildRows();
    } catch (const std::exception& e) {
        Debugger::Warn("StoreItemManageBe Intial: {0}", e.what());
    }
    // Reached after a caught failure too, so IsBuilt tells that building has ended, even if rows
    // are missing.
    built_ = true;
}

void StoreItemManageBe::BuildRows() {
    if (ContentRectTransform != nullptr) ContentRectTransform->sizeDelta = {0.0f, 0.0f};
    curPosotion = ItemTopPosotion;
    StoreItemBeList.clear();
    const auto& products = MainController::Instance->IAPProducts;
    if (!products || ItemGo == nullptr || ContentRectTransform == nullptr) return;
    engine::Transform* content = ContentRectTransform->transform();
    float index = 0.0f;
    for (const auto& product : *products) {
        // A null product uses up neither a place nor an index, so the rows stay without gaps.
        if (product == nullptr) continue;
        engine::GameObject* row = engine::GameObject::Instantiate(ItemGo.get(), content, false);
        row->SetActive(true);
        auto* rect = row->GetComponent<engine::RectTransform>();
        if (rect == nullptr) rect = row->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = curPosotion;
        engine::Transform* transform = row->transform();
        transform->SetLocalScale(engine::Vector3::zero());
        tween::TweenManager::Kill(transform);
        // Row 0 starts growing at once and row 2 after 0.2 s, reaching full size at 0.4 s.
        tween::ScaleTo(transform, 1.0f, RowGrowSeconds)
            ->SetEase(tween::Ease::OutBack)
            .SetDelay(index * RowGrowStagger)
            .SetUpdate(true);
        // Later siblings are drawn over earlier ones, so putting each new row first keeps the
        // upper rows on top where rows overlap.
        transform->SetAsFirstSibling();
        auto* item = row->GetComponent<StoreItemBe>();
        if (item != nullptr) {
            item->FindWidgets();
            // The picture's index and sprite must be set before Intial, which reads both to place
            // and draw it.
            item->CoinSprIndex = StoreItemBe::CoinSprIndexOf(StoreItemBe::TotalCoins(*product));
            const auto picture = static_cast<std::size_t>(item->CoinSprIndex);
            item->CoinSpr = picture < CoinList.size() ? CoinList[picture] : nullptr;
            item->Intial(static_cast<std::int32_t>(index), product);
            StoreItemBeList.emplace_back(item);
        }
        // With the default sizes the rows stand at y -58, -152, -246 and so on.
        curPosotion.y -= ItemHeight;
        index += 1.0f;
    }
    ContentRectTransform->sizeDelta = {ItemWidth, ItemHeight * static_cast<float>(products->size())};
}
