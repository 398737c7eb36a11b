#pragma once
// The broadcast list: one row (BroadcastMessageItemBe, cloned from ItemGo) per win the client has kept
// (ClientBase::BroadcastMessages_N, oldest first), laid out from ItemTopPosotion down by ItemHeight, the content
// scrolled to its end (ContentShiftY) so that the newest rows show. Each "BroadcastMessage" while the list is
// active adds a hidden row that pops in 0.4 s later (after one frame); one frame after an addition that makes more
// than MaxRows rows the oldest row goes, the rows are laid out again and the content slides to its new end in
// 0.4 s. A win whose amounts do not read gets no row. Only rows within CullTop..CullBottom of the content show
// their content (OnScrollChanged). Waits and tweens run in real time. Main thread only.

#include <cstddef>
#include <memory>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"

class BroadcastMessageItemBe;
namespace ProtoMessage {
class BroadcastMessage;
}

class BroadcastMessageItemManageBe : public engine::Component {
public:
    static constexpr std::size_t MaxRows = 50;
    static constexpr float ViewHeight = 560.0f;
    static constexpr float CullTop = 32.0f;
    static constexpr float CullBottom = -592.0f;
    static constexpr float AddDelaySeconds = 0.4f;
    static constexpr float ContentMoveSeconds = 0.4f;

    engine::Ref<engine::RectTransform> ContentRectTransform;
    engine::Ref<engine::GameObject> ItemGo;
    std::vector<engine::Ref<BroadcastMessageItemBe>> BroadcastMessageItemBeList;
    engine::Vector2 ItemTopPosotion{0.0f, -32.0f};
    float ItemWidth = 890.0f;
    float ItemHeight = 64.0f;
    float ContentShiftY = 0.0f;
    engine::Vector2 curPosotion;

    void Start() override;
    void OnDestroy() override;

    void BroadcastMessageIntial();
    Dispatcher::DispatchEventHandler::Result OnBroadcastMessage(std::shared_ptr<IEventData> data);
    void OnScrollChanged(engine::Vector2 pos = {});
    void BroadcastMessageItemPosRefresh();

private:
    BroadcastMessageItemBe* MakeRow(std::int32_t index, const std::shared_ptr<ProtoMessage::BroadcastMessage>& entry);
    void ContentSize();
    engine::Routine OnBroadcastMessageProcess(std::shared_ptr<ProtoMessage::BroadcastMessage> entry);
    engine::Routine BroadcastMessageItemAddEffect(engine::Ref<BroadcastMessageItemBe> row);
    engine::Routine BroadcastMessageContentMoveEffect();
};
