/*
 * Runs one pick round from the backdrop's fade to the end event, the pop-up leading and each item
 * running its own timed routine. Show deals the slots and starts the items, and their buttons come
 * on at the end of the opening. PickItem marks the tapped item and sends the request; the reveal
 * starts when the reply event reaches OnPick, which reads the reply the controller keeps. Pop-up
 * and items do not signal each other when a movement is done: the timing constants alone keep them
 * in step, so a change to one usually needs a change to others.
 */
#include "machines/pick/TipPickStart_Vozirudove.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/pick/SlotMachineController_Vozirudove.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_Vozirudove.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"

namespace {

using Rules = slotdef::Rules_Vozirudove;

// Each position swapped with a random one from it to the end.
void Shuffle(std::vector<std::int32_t>& values) {
    // Testing i + 1 < size() keeps an empty list out of the loop, where size() - 1 would wrap to a
    // huge number. The draw may return i itself, which leaves that value in place.
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
        const auto at = static_cast<std::size_t>(engine::Random::Range(static_cast<int>(i), static_cast<int>(values.size())));
        std::swap(values[i], values[at]);
    }
}

}  // namespace

// The wild-reels index is answered before the lookup because it stands for no multiplier. Any
// other index is held to 0..3, so -1 reads like 0 instead of reaching outside the table.
std::string TipPickStart_Vozirudove::ResultText(std::int32_t index) {
    if (index == Rules::WildReelsIndex) return "wild reels";
    return "x" + std::to_string(Rules::PickSets[static_cast<std::size_t>(std::clamp(index, 0, 3))]);
}

// ---------------------------------------------------------------------------------------------------------------
// An item

void VozirudovePickItem::Awake() {
    // A reference that is already linked is kept; the search fills the empty ones only.
    if (!SelfRect) SelfRect = gameObject()->GetComponent<engine::RectTransform>();
    if (!SelfCanvasGroup) SelfCanvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!Btn) Btn = gameObject()->GetComponent<engine::Button>();
    if (!Icon_Ima_N) Icon_Ima_N = ChildParts::Part<engine::Image>(transform(), "Icon");
    if (!Result_Rect) Result_Rect = ChildParts::Part<engine::RectTransform>(transform(), "Result");
    if (!Result_Ima_N) Result_Ima_N = ChildParts::Part<engine::Image>(transform(), "Result");
    if (!Effect_N) Effect_N = ChildParts::Part<skeleton::SkeletonGraphic>(transform(), "Effect");
}

void VozirudovePickItem::EffectPlay(const std::string& name, bool loop) {
    if (!Effect_N) return;
    Effect_N->gameObject()->SetActive(true);
    Effect_N->freeze = false;
    // Drops what is still playing, such as the endless idle loop, before the new animation takes
    // track 0.
    Effect_N->state().ClearTracks();
    Effect_N->state().SetAnimation(0, name, loop);
}

// Needed before new tweens start on the same targets and before the item goes away: the tapped
// item's pulse loops without end and stops only when killed.
void VozirudovePickItem::Kill() {
    tween::TweenManager::Kill(transform());
    if (SelfCanvasGroup) tween::TweenManager::Kill(SelfCanvasGroup.get());
    if (Result_Rect) tween::TweenManager::Kill(Result_Rect->transform());
}

void VozirudovePickItem::OnDestroy() { Kill(); }

// Undoes what an earlier round left, since SelectProcess ends with the item shrunk, transparent
// and its result child still active. posIndex is the slot's number, not the item's place in the
// list, and sets when the item takes off.
void VozirudovePickItem::Initial(engine::Vector2 start, engine::Vector2 slot, std::int32_t posIndex) {
    IsOpened = IsSelected = false;
    landed_ = false;
    PosIndex = posIndex;
    ResultIndex = 0;
    SelfRect_IntialPos = start;
    SelfRect_TarPos = slot;
    if (SelfRect) SelfRect->anchoredPosition = start;
    transform()->SetLocalScale(engine::Vector3(0.0001f, 0.0001f, 0.0001f));
    transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (SelfCanvasGroup) SelfCanvasGroup->SetAlpha(0.0f);
    if (Btn) Btn->interactable = false;
    if (Result_Rect) Result_Rect->gameObject()->SetActive(false);
    EffectPlay(Effect_IdleName, true);
}

void VozirudovePickItem::Show() {
    StopAllCoroutines();
    StartCoroutine(ShowProcess());
}

engine::Routine VozirudovePickItem::ShowProcess() {
    co_await engine::NextFrame();
    // Slot 0 leaves at once and slot 4 after 4 * 0.12 = 0.48 s, so the slots fill in their own
    // order whichever items were dealt to them.
    co_await engine::WaitForSecondsRealtime(static_cast<float>(PosIndex) * FlyStagger);
    Kill();
    if (SelfRect) tween::AnchorPosTo(SelfRect.get(), SelfRect_TarPos, FlySeconds)->SetUpdate(true);
    tween::ScaleTo(transform(), 1.0f, FlySeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    if (SelfCanvasGroup) tween::FadeTo(SelfCanvasGroup.get(), 1.0f, FlySeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(FlySeconds);
    EffectPlay(Effect_IdleName, true);
    landed_ = true;
}

// IsSelected must be set before this call: it picks the opening animation here and the pulse later
// in SelectProcess.
void VozirudovePickItem::SelectSet(std::int32_t resultIndex) {
    ResultIndex = resultIndex;
    if (Btn) Btn->interactable = false;
    EffectPlay(Effect_OpenNames[IsSelected ? 0 : 1], false);
    // A flight routine still waiting would otherwise start the idle loop over the opening
    // animation.
    StopAllCoroutines();
    StartCoroutine(SelectProcess());
}

// Counted from the start, the result widens at 0.3 s, the tapped item pulses from 0.75 s, and all
// items fly back from 1.85 s to 2.3 s. RevealProcess waits RevealSeconds (1.85) and CloseSeconds
// (0.45), the same sums, so a changed delay here must be matched there.
engine::Routine VozirudovePickItem::SelectProcess() {
    if (Result_Rect) {
        Result_Rect->gameObject()->SetActive(true);
        Result_Rect->transform()->SetLocalScale(engine::Vector3(0.0f, 1.0f, 1.0f));
    }
    co_await engine::WaitForSecondsRealtime(RevealDelay);
    if (Result_Rect) tween::ScaleXTo(Result_Rect->transform(), 1.0f, WidenSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(PulseDelay);
    if (IsSelected)
        tween::ScaleTo(transform(), 1.09f, WidenSeconds)->SetEase(tween::Ease::Linear).SetLoops(-1, tween::LoopType::Yoyo).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(BackDelay);
    // Ends the endless pulse first, as it would pull the scale towards 1.09 while the tween below
    // shrinks it to 0.
    Kill();
    const float turn = engine::Random::Range(0, 2) == 0 ? 360.0f : -360.0f;
    if (SelfCanvasGroup) tween::FadeTo(SelfCanvasGroup.get(), 0.0f, BackSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    if (SelfRect) tween::AnchorPosTo(SelfRect.get(), SelfRect_IntialPos, BackSeconds)->SetUpdate(true);
    tween::ScaleTo(transform(), 0.0f, BackSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    // A turn of 360 degrees ends at the angle it began with; FastBeyond360 makes the tween go the
    // whole way round instead of taking the shortest path, which is no movement.
    tween::LocalRotateTo(transform(), {0.0f, 0.0f, turn}, BackSeconds, tween::RotateMode::FastBeyond360)
        ->SetEase(tween::Ease::Linear)
        .SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(BackSeconds);
    Kill();
}

// ---------------------------------------------------------------------------------------------------------------
// The pop-up

void TipPickStart_Vozirudove::Awake() {
    LinkParts();
    // The reply handler is taken once, and OnDestroy gives it back so that no event reaches a
    // destroyed pop-up.
    if (!machine_.Seated()) machine_.TakeRows(*this, {{ReplyEvent, &TipPickStart_Vozirudove::OnPick}});
}

void TipPickStart_Vozirudove::OnDestroy() {
    machine_.DropRows(this);
    if (MaskIma) tween::TweenManager::Kill(MaskIma.get());
    if (Tip_Rect) tween::TweenManager::Kill(Tip_Rect->transform());
}

void TipPickStart_Vozirudove::LinkParts() {
    const engine::Transform* root = transform();
    if (!MaskIma) MaskIma = ChildParts::Part<engine::Image>(root, "Mask");
    if (!ContainerCanvasGroup) ContainerCanvasGroup = ChildParts::Part<engine::CanvasGroup>(root, "Items");
    if (!Tip_Rect) Tip_Rect = ChildParts::Part<engine::RectTransform>(root, "Tip");
    // Buttons get their listener only while the list is being filled, so calling this again does
    // not make one tap count twice.
    if (PickItems.empty()) {
        for (std::size_t i = 0; i < PickItems_EndPos.size(); ++i) {
            auto* item = ChildParts::Part<VozirudovePickItem>(root, "Items/Item" + std::to_string(i));
            // Stopping at the first missing item keeps the list without gaps: the index a button's
            // listener captured is also the item's place in PickItems.
            if (item == nullptr) break;
            PickItems.emplace_back(item);
            // The item's button may not be linked by the item yet: its tap is the pop-up's.
            if (!item->Btn) item->Btn = item->gameObject()->GetComponent<engine::Button>();
            if (item->Btn) item->Btn->onClick.AddListener([this, i] { PickItem(static_cast<std::int32_t>(i)); });
        }
    }
    if (!Pick_Au) Pick_Au = ServiceSlot<ISlotMachineBundle>::Get().Sound("PickAu");
}

void TipPickStart_Vozirudove::Show() {
    StopAllCoroutines();
    StartCoroutine(ShowProcess());
}

engine::Routine TipPickStart_Vozirudove::ShowProcess() {
    armed_ = false;
    revealing_ = false;
    if (MaskIma) {
        tween::TweenManager::Kill(MaskIma.get());
        MaskIma->color = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
        tween::FadeColorAlpha(MaskIma.get(), MaskAlpha, MaskSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    }
    if (ContainerCanvasGroup) ContainerCanvasGroup->SetAlpha(0.0f);
    // Taps are allowed from here as far as this flag goes; what holds them back during the opening
    // is the buttons, switched off by Initial and on again at the end.
    Pick_IsEnable = true;
    const auto n = static_cast<std::int32_t>(PickItems.size());
    PickItems_EndPosIndex.resize(static_cast<std::size_t>(n));
    std::iota(PickItems_EndPosIndex.begin(), PickItems_EndPosIndex.end(), 0);
    // Deals each item a different slot. With 2, 0, 4, 1, 3, item 0 flies to slot 2 at (280, 160)
    // and takes off 0.24 s after the first one.
    Shuffle(PickItems_EndPosIndex);
    const engine::Vector2 start = Tip_Rect ? Tip_Rect->anchoredPosition : engine::Vector2{0.0f, 0.0f};
    for (std::int32_t i = 0; i < n; ++i) {
        const auto slot = PickItems_EndPosIndex[static_cast<std::size_t>(i)];
        if (PickItems[static_cast<std::size_t>(i)])
            PickItems[static_cast<std::size_t>(i)]->Initial(
                start, PickItems_EndPos[static_cast<std::size_t>(std::clamp(slot, 0, 4))], slot);
    }
    if (Tip_Rect) Tip_Rect->gameObject()->SetActive(false);
    co_await engine::WaitForSecondsRealtime(MaskSeconds);
    if (ContainerCanvasGroup) ContainerCanvasGroup->SetAlpha(1.0f);
    for (auto& item : PickItems) {
        if (item) item->Show();
    }
    // Five items make this wait 0.6 s, and the label pops at 0.63 s while the last item, off at
    // 0.48 s, is still flying until about 0.83 s. The label's 0.35 s and 0.01 s bring the opening
    // to 0.99 s, after that landing, before the buttons come on.
    co_await engine::WaitForSecondsRealtime(static_cast<float>(n) * VozirudovePickItem::FlyStagger);
    co_await engine::WaitForSecondsRealtime(LabelLeadSeconds);
    if (Tip_Rect) {
        Tip_Rect->gameObject()->SetActive(true);
        engine::Transform* tip = Tip_Rect->transform();
        // The label may still carry the endless pulse of an earlier show, which would fight the
        // pop from zero.
        tween::TweenManager::Kill(tip);
        tip->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
        tween::ScaleTo(tip, 1.0f, LabelSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime(LabelSeconds + LabelSettleSeconds);
    if (Tip_Rect)
        tween::ScaleTo(Tip_Rect->transform(), 1.09f, PulseSeconds)->SetLoops(-1, tween::LoopType::Yoyo).SetUpdate(true);
    for (auto& item : PickItems) {
        if (item && item->Btn) item->Btn->interactable = true;
    }
    armed_ = true;
}

// armed_ rises at the end of the opening, Pick_IsEnable falls with the first tap, and revealing_
// covers the time from the answer to the end event.
bool TipPickStart_Vozirudove::Armed() const { return armed_ && Pick_IsEnable && !revealing_; }

void TipPickStart_Vozirudove::PickItem(std::int32_t index) {
    if (!Pick_IsEnable || index < 0 || index >= static_cast<std::int32_t>(PickItems.size())) return;
    // Cleared before the request goes out, so a second tap, on this item or another, returns at
    // the check above.
    Pick_IsEnable = false;
    Pick_Index = index;
    if (PickItems[static_cast<std::size_t>(index)]) PickItems[static_cast<std::size_t>(index)]->IsSelected = true;
    Pick_ResultIndex = 0;
    if (ClientGameSlot* server = machine_.Seat(*this).Server()) server->SendFeature(slotdef::Rules_Vozirudove::Pick);
}

// Shuffles all result indexes, then swaps the server's result into the tapped place. If the
// shuffle begins 3, 0, 2 and item 0 was tapped with result 2, it becomes 2, 0, 3. A swap, unlike
// an overwrite, keeps every result present exactly once. A tapped index out of range leaves the
// plain shuffle.
std::vector<std::int32_t> TipPickStart_Vozirudove::DealResults(std::int32_t tapped, std::int32_t result) {
    std::vector<std::int32_t> dealt(Rules::PickSets.size());
    std::iota(dealt.begin(), dealt.end(), 0);
    Shuffle(dealt);
    if (tapped < 0 || tapped >= static_cast<std::int32_t>(dealt.size())) return dealt;
    const auto holding = std::find(dealt.begin(), dealt.end(), result);
    if (holding != dealt.end()) std::iter_swap(holding, dealt.begin() + tapped);
    return dealt;
}

std::shared_ptr<IEventData> TipPickStart_Vozirudove::OnPick(std::shared_ptr<IEventData>) {
    // The event's own data is ignored, so the controller must have stored the reply before this
    // handler runs; without one nothing is revealed.
    const auto& reply = SlotMachineController_Vozirudove::EvilPickResp_N;
    if (!reply) return nullptr;
    // Cuts an opening that is still running, which would otherwise switch the buttons back on in
    // the middle of the reveal.
    StopAllCoroutines();
    StartCoroutine(RevealProcess());
    return nullptr;
}

engine::Routine TipPickStart_Vozirudove::RevealProcess() {
    revealing_ = true;
    Pick_IsEnable = false;
    if (Tip_Rect) tween::TweenManager::Kill(Tip_Rect->transform());
    const auto& reply = SlotMachineController_Vozirudove::EvilPickResp_N;
    Pick_ResultIndex = SlotMachineController_Vozirudove::EvilPick_Index();
    Pick_ResultIndexs = DealResults(Pick_Index, Pick_ResultIndex);
    for (std::size_t i = 0; i < PickItems.size() && i < Pick_ResultIndexs.size(); ++i) {
        if (PickItems[i]) PickItems[i]->SelectSet(Pick_ResultIndexs[i]);
    }
    if (Pick_Au) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(Pick_Au, 1.0f);
    // Items and reels are counted from 1 in the text: Pick_Index 2 with wild reels 1 and 3 gives
    // "item 3 shows wild reels (reels 2, 4)".
    std::string line = "item " + std::to_string(Pick_Index + 1) + " shows " + ResultText(Pick_ResultIndex);
    if (reply && !reply->wild_reels.empty()) {
        line += reply->wild_reels.size() == 1 ? " (reel" : " (reels";
        for (std::size_t i = 0; i < reply->wild_reels.size(); ++i)
            line += (i == 0 ? " " : ", ") + std::to_string(reply->wild_reels[i] + 1);
        line += ")";
    }
    engine::ScreenListener::Get().Shown(ShownAt, line);
    co_await engine::WaitForSecondsRealtime(RevealSeconds);
    if (Tip_Rect) {
        tween::TweenManager::Kill(Tip_Rect->transform());
        // The label shrinks in 0.35 s, within the 0.45 s in which the items fly back, so both are
        // gone when the end event is sent.
        tween::ScaleTo(Tip_Rect->transform(), 0.0f, LabelSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime(CloseSeconds);
    armed_ = false;
    revealing_ = false;
    Dispatcher::Dispatch(EndEvent);
}

// Stops the pop-up's own routine without sending EndEvent; routines the items started run on the
// items and are not stopped here.
void TipPickStart_Vozirudove::ShowEnd() {
    armed_ = false;
    revealing_ = false;
    StopAllCoroutines();
}
