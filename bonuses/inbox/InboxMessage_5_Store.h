#pragma once
// The offer-group page of a kind-5 inbox message: a copy of the page template that the row carries, put over the
// inbox by the row's action button with the group's offer records and their catalogue products. Its panel pops in
// (OnPage); its close control and the removal of its row close it through the row. Its list is
// InboxMessage_5_StoreItemManageBe, found under the page ("InboxMessage_5_StoreItemManageBe") when the copy is
// handed over (TakeWidgets) and when it wakes. Main thread only.

#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"

class InboxItemBe;
class InboxMessage_5_StoreItemManageBe;
class MarketProduct;
namespace ProtoMessage {
class PromoteInfo;
}

class InboxMessage_5_Store : public engine::Component {
public:
    engine::Ref<engine::RectTransform> SelfRectTransform;
    std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> InboxMessage_PromoteInfoList;
    std::vector<std::shared_ptr<MarketProduct>> InboxMessage_MarketProductList;
    engine::Ref<InboxItemBe> InboxItemBe_N;
    engine::Ref<InboxMessage_5_StoreItemManageBe> InboxMessage_5_StoreItemManageBe_N;

    void TakeWidgets();
    void Awake() override;
    void OnEnable() override;
    void OnPage();
    void OnPageClose();
};
