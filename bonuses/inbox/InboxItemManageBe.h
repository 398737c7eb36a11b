#pragma once
// The inbox list. When it starts it waits for both store lists, asks the server for the inbox afresh
// ("inboxMessage", the stored ClientBase::InboxMessageResp_N is dropped first) and builds one row (InboxItemBe)
// per stored message, one a frame, in the server's order, skipping a message whose kind is not 1 to 5, whose
// offer (kinds 4 and 5) is missing, sold out or not wholly in the special-offer catalogue, or whose `resource`
// names no template (InboxResource). A row is a copy of its message's template, loaded from the "Inbox" bundle
// the resource names (at most one load per bundle; a bundle that fails to load skips its messages, logged, and
// the list goes on). Rows stack from ItemTopPosotion by their own Height; only rows within CullTop..CullBottom
// of the content show their content. An empty inbox shows NoMessageTex.
//
// Afterwards: an update reply of type 2 (collected) plays the coin burst from the row and removes it 1.4 s
// later; type 3 (deleted) removes it at once; type 1 changes nothing. The client's expiry of messages removes
// their rows. A purchase from a kind-4 or kind-5 row lowers the count of the row's offer records, and a row left
// without a purchase goes 1.4 s later (a kind-5 row with its open page). When the list closes it releases the
// template bundles and, after an inbox purchase (ClientBase::Store_NeedRefresh), asks for the store lists again.
// Waits run in real time. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Text.h"

class IBundleLoad;
class InboxItemBe;
namespace ProtoMessage {
class InboxMessage;
}

class InboxItemManageBe : public engine::Component {
public:
    static constexpr int Kinds = 5;
    static constexpr float LookSeconds = 0.2f;
    static constexpr float RemoveSeconds = 1.4f;
    static constexpr float ViewHeight = 540.0f;
    static constexpr float CullTop = 200.0f;
    static constexpr float CullBottom = -740.0f;
    static constexpr const char* BundleKind = "Inbox";

    engine::Ref<engine::Text> NoMessageTex;
    engine::Ref<engine::RectTransform> ContentRectTransform;
    engine::Ref<engine::GameObject> ItemSelectGo;
    std::vector<engine::Ref<InboxItemBe>> InboxItemBeList;
    engine::Vector2 ItemTopPosotion{0.0f, 0.0f};
    float ItemWidth = 810.0f;
    float ContentShiftY = 0.0f;
    engine::Vector2 curPosotion;
    float curHeight = 0.0f;
    // The build is over (every stored message has its row or was left out, or the inbox is empty).
    bool IsInitComplete = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InboxIntial();
    engine::Routine InboxIntialProcess();
    void LeftTimeUpdate();
    void OnScrollChanged(engine::Vector2 pos = {});
    void InboxItemPosRefresh();
    engine::Routine InboxMessageRemoveProcess(std::shared_ptr<ProtoMessage::InboxMessage> message,
                                              engine::Ref<InboxItemBe> row);
    engine::Routine InboxMessageRemoveProcess_5(std::shared_ptr<ProtoMessage::InboxMessage> message,
                                                engine::Ref<InboxItemBe> row);

    using Result = Dispatcher::DispatchEventHandler::Result;
    Result OnSvr_InboxMessageLeftTimeEnd(std::shared_ptr<IEventData> data);
    Result OnSvr_InboxMessageUpdate(std::shared_ptr<IEventData> data);
    Result OnSvr_StoreBuySucess(std::shared_ptr<IEventData> data);

private:
    // One row template: its loaded (hidden) copy, the load in flight, and whether the load failed.
    struct Template {
        engine::Ref<InboxItemBe> Row;
        std::shared_ptr<IBundleLoad> Load;
        bool Failed = false;
    };

    engine::Routine LoadTemplate(int kind, std::string bundleName, std::int32_t version, std::string assetName);
    InboxItemBe* RowOf(const std::shared_ptr<ProtoMessage::InboxMessage>& message) const;
    void DropRow(InboxItemBe* row);
    void RemoveMessage(const std::shared_ptr<ProtoMessage::InboxMessage>& message);
    bool Still(const std::shared_ptr<ProtoMessage::InboxMessage>& message, const engine::Ref<InboxItemBe>& row) const;
    void Listen(bool on);

    // By lower-case bundle name.
    std::map<std::string, Template> templates_;
    // Per kind (1 to 5): the lower-case bundles loaded for it.
    std::map<int, std::set<std::string>> kindBundles_;
};
