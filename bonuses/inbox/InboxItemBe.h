#pragma once
// One row of the inbox list: one stored InboxMessage (the very record of ClientBase::InboxMessageResp_N) shown by
// its kind (`type`): 1 a notice whose action button opens its `url` (shown only with one; opened only when the
// scheme is on the allow-list, AllowedUrl), 2 the app's store page, 3 a coin gift collected with an inbox update
// of type 2, 4 a single coin offer bought from the row ("$9.99" in the text becomes the offer's price, the coins
// its promoted amount), 5 an offer group opened as a page of its own (InboxMessage_5_Store). Every kind shows the
// text with "\n" pairs as line breaks, the time left ("hh:mm:ss", hours past a day counted on) when
// `show_left_time` is set, and the delete button when `deletable` is set; a delete or collect disables the action
// button until the row goes.
//
// The row is a copy of a template from an "Inbox" bundle; when it wakes it takes its widgets by path under it:
// "ContainerRect", "ContainerRect/ContentMessageTex", "ContainerRect/ContentTex0" and "ContentTex1" (the coins of
// kinds 3 and 4), "ContainerRect/LeftTimeRect" with "LeftTimeTimeTex", "ContainerRect/Btn_Right",
// "ContainerRect/Btn_Delete", and the kind-5 page template "InboxMessage_5_Store". Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

class MarketProduct;
namespace ProtoMessage {
class InboxMessage;
class PromoteInfo;
}  // namespace ProtoMessage

class InboxItemBe : public engine::Component {
public:
    static constexpr const char* PriceMark = "$9.99";
    static constexpr const char* Entrance = "Festival";

    std::int32_t Index = 0;
    std::shared_ptr<ProtoMessage::InboxMessage> InboxMessage_N;
    std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> InboxMessage_PromoteInfoList;
    std::vector<std::shared_ptr<MarketProduct>> InboxMessage_MarketProductList;
    engine::Ref<engine::RectTransform> ItemRect;
    engine::Ref<engine::RectTransform> ContainerRect;
    float Height = 120.0f;
    engine::Ref<engine::Text> ContentMessageTex;
    std::vector<engine::Ref<engine::Text>> ContentTexs;
    std::vector<engine::Ref<engine::GameObject>> ContentGameObjects;
    engine::Ref<engine::RectTransform> LeftTimeRect;
    engine::Ref<engine::Text> LeftTimeTimeTex;
    engine::Ref<engine::RectTransform> Btn_RightRect;
    engine::Ref<engine::Button> Btn_Right;
    engine::Ref<engine::RectTransform> Btn_DeleteRect;
    engine::Ref<engine::Button> Btn_Delete;
    std::chrono::milliseconds leftTimeSpan{0};

    // The time text of `leftTimeMs` milliseconds.
    static std::string LeftTimeText(std::int64_t leftTimeMs);

    void Awake() override;
    void Intial(std::int32_t inIndex, std::shared_ptr<ProtoMessage::InboxMessage> inInboxMessage,
                std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> inPromoteInfoList,
                std::vector<std::shared_ptr<MarketProduct>> inMarketProductList);
    void SetLeftTime();

    void Inbox_1_RightBtn();
    void Inbox_2_RightBtn();
    void Inbox_3_RightBtn();
    void Inbox_4_RightBtn();
    void Inbox_5_RightBtn();
    // Every kind's delete button.
    void Inbox_DeleteBtn();
    void Inbox_5_RightBtn_StoreClose();

private:
    void OnRightBtn();
    std::string MessageText() const;
    void Common();
    void Inbox_1_Intial();
    void Inbox_2_Init();
    void Inbox_3_Init();
    void Inbox_4_Intial();
    void Inbox_5_Intial();
};
