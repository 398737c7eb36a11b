/*
 * Keeps the visible rows in step with the entries and places them by hand. Start builds rows from
 * the stored entries and then subscribes. Each later entry goes from OnBroadcastMessage into a
 * coroutine that adds a hidden row and starts two more: one pops the row in, the other trims the
 * list, lays it out again and slides the content. They share BroadcastMessageItemBeList and
 * curPosotion, the next free slot, so appending a row and moving the slot belong together.
 */
#include "bonuses/broadcast/BroadcastMessageItemManageBe.h"

#include <algorithm>
#include <exception>

#include "app/log/Debugger.h"
#include "app/replies/Svr_BroadcastMessageEventData.h"
#include "bonuses/BonusWidgets.h"
#include "bonuses/broadcast/BroadcastMessageItemBe.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"

using AppUtilities::Debugger;

namespace {

constexpr float kPopSeconds = 0.2f;
constexpr float kPopDelay = 0.1f;
// Rows this far from the end that were hidden come back when the rows are laid out again.
constexpr std::size_t kShowAgainRows = 10;

}  // namespace

void BroadcastMessageItemManageBe::Start() {
    BroadcastMessageIntial();
    Dispatcher::Register(NetEvents::BroadcastMessage,
                         Dispatcher::DispatchEventHandler(this, &BroadcastMessageItemManageBe::OnBroadcastMessage));
}

void BroadcastMessageItemManageBe::OnDestroy() {
    Dispatcher::Unregister(NetEvents::BroadcastMessage,
                           Dispatcher::DispatchEventHandler(this, &BroadcastMessageItemManageBe::OnBroadcastMessage));
    // The slide is keyed to the content, not to this component, so it is stopped here explicitly.
    if (ContentRectTransform != nullptr) tween::TweenManager::Kill(tween::TargetOf(ContentRectTransform.get()));
}

BroadcastMessageItemBe* BroadcastMessageItemManageBe::MakeRow(
    std::int32_t index, const std::shared_ptr<ProtoMessage::BroadcastMessage>& entry) {
    if (ContentRectTransform == nullptr || ItemGo == nullptr) return nullptr;
    engine::GameObject* made = engine::GameObject::Instantiate(ItemGo.get(), ContentRectTransform->transform(), false);
    // The slot is taken from curPosotion, so the sibling order set below does not decide where the
    // row stands.
    if (auto* rect = made->GetComponent<engine::RectTransform>()) rect->anchoredPosition = curPosotion;
    made->transform()->SetLocalScale(engine::Vector3::one());
    made->transform()->SetAsFirstSibling();
    // The row must be active before Intial, which starts the picture fetch only on a row active in
    // the hierarchy.
    made->SetActive(true);
    auto* row = made->GetComponent<BroadcastMessageItemBe>();
    if (row == nullptr) {
        // A clone without the row component is dropped before the list or curPosotion changes, so
        // it leaves no gap.
        engine::Object::Destroy(made);
        return nullptr;
    }
    row->Intial(index, entry);
    BroadcastMessageItemBeList.emplace_back(row);
    // With the default sizes the rows stand at y -32, -96, -160 and so on.
    curPosotion.y -= ItemHeight;
    return row;
}

void BroadcastMessageItemManageBe::ContentSize() {
    if (ContentRectTransform != nullptr)
        ContentRectTransform->sizeDelta = {ItemWidth,
                                           ItemHeight * static_cast<float>(BroadcastMessageItemBeList.size())};
}

void BroadcastMessageItemManageBe::BroadcastMessageIntial() {
    // Starting from zero makes an empty store end with height 0 and no shift.
    if (ContentRectTransform != nullptr) ContentRectTransform->sizeDelta = {0.0f, 0.0f};
    curPosotion = ItemTopPosotion;
    const auto& stored = ClientBase::BroadcastMessages_N;
    if (stored && !stored->empty()) {
        try {
            BroadcastMessageItemBeList.clear();
            for (const auto& entry : *stored) {
                // Skipped entries use up neither an index nor a slot, because the index is the
                // number of rows made so far.
                if (entry == nullptr || !BroadcastMessageItemBe::Shows(*entry)) continue;
                MakeRow(static_cast<std::int32_t>(BroadcastMessageItemBeList.size()), entry);
            }
            ContentSize();
        } catch (const std::exception& e) {
            Debugger::Warn("BroadcastMessageIntial: {0}", std::string(e.what()));
        }
    }
    const float height = ContentRectTransform != nullptr ? ContentRectTransform->sizeDelta.y : 0.0f;
    // Twenty rows of 64 are 1280 high and shift by 720 in a view of 560. Eight rows are 512 high,
    // fit the view and shift by 0.
    ContentShiftY = std::max(0.0f, height - ViewHeight);
    if (ContentRectTransform != nullptr) ContentRectTransform->anchoredPosition = {0.0f, ContentShiftY};
    OnScrollChanged();
}

Dispatcher::DispatchEventHandler::Result BroadcastMessageItemManageBe::OnBroadcastMessage(
    std::shared_ptr<IEventData> data) {
    const auto payload = std::dynamic_pointer_cast<Svr_BroadcastMessageEventData>(data);
    if (payload != nullptr && gameObject()->activeInHierarchy())
        StartCoroutine(OnBroadcastMessageProcess(payload->Svr_BroadcastMessage_N));
    return nullptr;
}

engine::Routine BroadcastMessageItemManageBe::OnBroadcastMessageProcess(
    std::shared_ptr<ProtoMessage::BroadcastMessage> entry) {
    if (entry == nullptr || !BroadcastMessageItemBe::Shows(*entry)) co_return;
    BroadcastMessageItemBe* row = MakeRow(static_cast<std::int32_t>(BroadcastMessageItemBeList.size()), entry);
    if (row == nullptr) co_return;
    // The row was active only for Intial. It already holds its slot and counts in the content
    // height while it waits hidden.
    row->gameObject()->SetActive(false);
    StartCoroutine(BroadcastMessageItemAddEffect(row));
    ContentSize();
    StartCoroutine(BroadcastMessageContentMoveEffect());
}

engine::Routine BroadcastMessageItemManageBe::BroadcastMessageItemAddEffect(engine::Ref<BroadcastMessageItemBe> row) {
    co_await engine::NextFrame();
    co_await engine::WaitForSecondsRealtime(AddDelaySeconds);
    // The row can be trimmed and destroyed during the waits, so the Ref is tested before use.
    if (row == nullptr) co_return;
    row->gameObject()->SetActive(true);
    // Hiding the row right after Intial may have cut off its first fetch, so the picture is asked
    // for again.
    row->OnFBUserInfoAvaterRefresh();
    engine::Transform* shape = row->transform();
    tween::TweenManager::Kill(shape);
    // The scale is zeroed at once because the tween starts only after its delay; otherwise the row
    // would show at full size for 0.1 s first.
    shape->SetLocalScale(engine::Vector3::zero());
    tween::ScaleTo(shape, 1.0f, kPopSeconds)->SetEase(tween::Ease::OutBack).SetDelay(kPopDelay).SetUpdate(true);
}

engine::Routine BroadcastMessageItemManageBe::BroadcastMessageContentMoveEffect() {
    co_await engine::NextFrame();
    // Each run removes at most one row, matching the one addition that started it: 51 rows become
    // 50.
    if (BroadcastMessageItemBeList.size() > MaxRows) {
        engine::Ref<BroadcastMessageItemBe> oldest = BroadcastMessageItemBeList.front();
        BroadcastMessageItemBeList.erase(BroadcastMessageItemBeList.begin());
        if (oldest != nullptr) {
            tween::TweenManager::Kill(oldest->transform());
            oldest->StopAllCoroutines();
            // The row is out of the list and hidden before Destroy, so it neither shows nor takes
            // part in the new layout, even if destruction takes effect later.
            oldest->gameObject()->SetActive(false);
            engine::Object::Destroy(oldest->gameObject());
        }
    }
    ContentSize();
    // Once the oldest row is gone, those left must each move up one slot, and curPosotion with
    // them.
    BroadcastMessageItemPosRefresh();
    const float height = ContentRectTransform != nullptr ? ContentRectTransform->sizeDelta.y : 0.0f;
    ContentShiftY = std::max(0.0f, height - ViewHeight);
    if (ContentRectTransform != nullptr) {
        // A slide from an earlier addition may still be running. It is stopped so that two tweens
        // do not pull the content to different ends.
        tween::TweenManager::Kill(tween::TargetOf(ContentRectTransform.get()));
        tween::AnchorPosYTo(ContentRectTransform.get(), ContentShiftY, ContentMoveSeconds)
            ->SetEase(tween::Ease::OutExpo)
            .SetUpdate(true);
    }
}

void BroadcastMessageItemManageBe::BroadcastMessageItemPosRefresh() {
    // Restarting from the top leaves curPosotion just below the last row after the loop, where
    // MakeRow puts the next one.
    curPosotion = ItemTopPosotion;
    const std::size_t rows = BroadcastMessageItemBeList.size();
    for (std::size_t i = 0; i < rows; ++i) {
        const auto& row = BroadcastMessageItemBeList[i];
        if (row == nullptr) continue;
        if (auto* rect = row->gameObject()->GetComponent<engine::RectTransform>()) rect->anchoredPosition = curPosotion;
        curPosotion.y -= ItemHeight;
        // With 50 rows, indexes 0 to 39 are switched back on. The last ten are left alone, as they
        // may still be hidden waiting for their pop-in. Adding to i instead of subtracting from
        // rows avoids unsigned wrap-around in lists shorter than ten.
        if (i + kShowAgainRows < rows && !row->gameObject()->activeSelf()) row->gameObject()->SetActive(true);
    }
}

// The reported position is ignored; Cull is given the content itself, so BroadcastMessageIntial
// can call this without an argument.
void BroadcastMessageItemManageBe::OnScrollChanged(engine::Vector2) {
    BonusWidgets::Cull(ContentRectTransform.get(), BroadcastMessageItemBeList, CullBottom, CullTop);
}
