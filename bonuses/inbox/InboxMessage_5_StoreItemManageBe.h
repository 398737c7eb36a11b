#pragma once
// The rows of an inbox offer-group page: one InboxMessage_5_StoreItemBe (cloned from the row template "ItemGo")
// per offer record of the group, ItemHeight apart from ItemTopPosotion, each with the coin picture of its promoted
// amount (CoinList, 0 the smallest to 5 the largest). With lists that are missing, empty or of different lengths
// the page has no rows. The intro shows the tip 0.5 s after the start and, 0.2 s later, every row's promoted
// amount and bonus. Widgets by path under the list: "TipIcon", "Content", "ItemGo". Waits run in real time. Main
// thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"

class InboxItemBe;
class InboxMessage_5_StoreItemBe;
class MarketProduct;
namespace ProtoMessage {
class PromoteInfo;
}
namespace engine {
class Sprite;
}

class InboxMessage_5_StoreItemManageBe : public engine::Component {
public:
    static constexpr float TipDelaySeconds = 0.5f;
    static constexpr float PromotionDelaySeconds = 0.2f;

    std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> InboxMessage_PromoteInfoList;
    std::vector<std::shared_ptr<MarketProduct>> InboxMessage_MarketProductList;
    engine::Ref<InboxItemBe> InboxItemBe_N;
    engine::Ref<engine::RectTransform> TipIcon;
    engine::Ref<engine::RectTransform> ContentRectTransform;
    engine::Ref<engine::GameObject> ItemGo;
    std::vector<engine::Ref<InboxMessage_5_StoreItemBe>> StoreItemBeList;
    std::vector<std::shared_ptr<engine::Sprite>> CoinList;
    engine::Vector2 ItemTopPosotion{0.0f, -48.0f};
    float ItemWidth = 1080.0f;
    float ItemHeight = 96.0f;
    engine::Vector2 curPosotion;

    // The coin picture of a promoted amount: 0 below 1,500,000 up to 5 from 60,000,000.
    static std::int32_t CoinIndex(double promotedAmount);

    InboxMessage_5_StoreItemManageBe();
    void Awake() override;
    void Start() override;
    void StoreDataIntial();
    void StoreIntial();
    engine::Routine StoreIntialEffect();
};
