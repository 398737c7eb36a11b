/*
 * Runs a pick in which the player opens a limited number of boxes and the free spins found are
 * added up for the spin record. The pop-up holds the counts: a tap lowers RemainingCount and lets
 * the box send its index, and the server's answer raises ClaimingCount and opens that box. A
 * counted answer starts a delayed check, and the check that finds the pick complete writes the
 * total and dispatches the closing event. Show has to come first, as it sets the counts, puts the
 * boxes in place and replays picks made earlier. Taps and answers run on separate counts because
 * answers may arrive after further taps.
 */
#include "machines/freespin/TipFreeSpinStartMid_Dozoduza.h"

#include <algorithm>
#include <string>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/payloads/MiniGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slotdef/freespin/Rules_Dozoduza.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "ui/audio/AudioManager.h"

namespace {

constexpr float kRiseFromY = -600.0f;
constexpr float kRiseSeconds = 0.65f;
constexpr float kRiseDelay = 0.5f;
// Staggers the boxes by Index: box 3 waits 0.5 + 3 * 0.1 = 0.8 s and, rising for 0.65 s, lands
// 1.45 s after Show.
constexpr float kRiseDelayPerBox = 0.1f;
constexpr float kBobHeight = 10.0f;
constexpr float kBobSeconds = 1.5f;
constexpr float kPopSeconds = 0.4f;
// A tapped box's jump, and the pop of the added spins' text.
constexpr float kJumpSeconds = 1.2f;
constexpr float kAddedPopSeconds = 0.6f;

// Gives null both when the path leads nowhere and when the child lacks the component, so callers
// handle a missing scene part with one test.
template <class T>
T* Part(engine::Transform* root, std::string_view path) {
    engine::Transform* found = root->Find(path);
    return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

// Accepts null, so optional parts can be passed straight in. It switches the whole game object,
// not the component alone.
void Shown(engine::Component* part, bool shown) {
    if (part != nullptr) part->gameObject()->SetActive(shown);
}

// A jump in place on real time.
void JumpInPlace(engine::Transform* t, float power, int jumps, float seconds) {
    // The target is the position held at the call, so the jump ends where it began.
    tween::LocalJumpTo(t, t->localPosition(), power, jumps, seconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
}

// The old tween is killed before the scale drops to zero; otherwise a pop still running from an
// earlier showing would write its own scale over this one.
void PopIn(engine::RectTransform* rect) {
    if (rect == nullptr) return;
    engine::Transform* t = rect->transform();
    tween::TweenManager::Kill(t);
    t->SetLocalScale(engine::Vector3::zero());
    tween::ScaleTo(t, 1.0f, kPopSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// A box

std::string DozoduzaFreeSpinSelectItem::CountText(std::int32_t count) {
    return "<size=\"65\">" + std::to_string(count) + "</size>\nFREE\nSPINS";
}

void DozoduzaFreeSpinSelectItem::Awake() {
    // The parts must be linked first, as the listener below is attached to SelectedItem.
    LinkParts();
    if (SelectedItem) {
        // The pick runs while the game clock stands.
        SelectedItem->unscaledTime = true;
        // The listener captures this box, so its id is kept for OnDestroy to remove it before the
        // box is gone.
        completeListener_ = SelectedItem->state().AddCompleteListener(
            [this](const skeleton::TrackEntry& entry) { OnAnimationComplete(entry.animationName()); });
    }
}

// Fills in references that are still empty and leaves those already set, so a repeated call
// changes nothing.
void DozoduzaFreeSpinSelectItem::LinkParts() {
    engine::Transform* root = transform();
    if (!SelectBtn) SelectBtn = Part<engine::Button>(root, "Btn");
    if (!SelectedItem) SelectedItem = Part<skeleton::SkeletonGraphic>(root, "Opened");
    if (!AddedText) AddedText = Part<engine::Text>(root, "Added");
}

// Hiding the box ends its tweens here, among them the bobbing, which would otherwise loop without
// end.
void DozoduzaFreeSpinSelectItem::OnDisable() { Reset(); }

void DozoduzaFreeSpinSelectItem::OnDestroy() {
    // An id of -1 stands for no listener, which is the case when Awake found no skeleton.
    if (SelectedItem && completeListener_ >= 0) SelectedItem->state().RemoveCompleteListener(completeListener_);
    completeListener_ = -1;
}

// Brings the box back to closed and unanswered and puts it at its start height. Show relies on
// this, as it moves the box from there to StopPos.
void DozoduzaFreeSpinSelectItem::Init() {
    IsCanSelect = true;
    waiting_ = open_ = false;
    engine::Transform* t = transform();
    // The resting place is read once, before the box is first moved down to y = -600; reading it
    // at a later showing would take a tweened position for it. A StopPos already set is kept, and
    // one shorter than about 0.00001 counts as not set.
    if (!stopPosTaken_) {
        stopPosTaken_ = true;
        const auto& p = StopPos;
        if (p.x * p.x + p.y * p.y + p.z * p.z < 1e-10f) StopPos = t->localPosition();
    }
    t->SetLocalPosition(engine::Vector3(StopPos.x, kRiseFromY, StopPos.z));
    if (SelectBtn) {
        Shown(SelectBtn.get(), true);
        SelectBtn->interactable = true;
    }
    Shown(SelectedItem.get(), false);
    Shown(AddedText.get(), false);
}

void DozoduzaFreeSpinSelectItem::Show() {
    engine::Transform* t = transform();
    tween::TweenManager::Kill(t);
    tween::LocalMoveYTo(t, StopPos.y, kRiseSeconds)
        ->SetEase(tween::Ease::OutBack)
        .SetDelay(kRiseDelay + static_cast<float>(Index) * kRiseDelayPerBox)
        .SetUpdate(true)
        .OnComplete([t, y = StopPos.y] {
            // Once risen, the box swings between its resting height and 10 units above it until
            // its tweens are killed. The height is captured by value, so the callback doesn't need
            // the box itself.
            tween::LocalMoveYTo(t, y + kBobHeight, kBobSeconds)
                ->SetEase(tween::Ease::Linear)
                .SetLoops(-1, tween::LoopType::Yoyo)
                .SetUpdate(true);
        });
}

void DozoduzaFreeSpinSelectItem::OnSelect() {
    // The flag drops before anything is sent, so a second call sends no second request for this
    // box. The waiting mark set next is what lets OnDozoduzaMiniGame count the answer.
    if (!IsCanSelect) return;
    IsCanSelect = false;
    waiting_ = true;
    if (SelectBtn) SelectBtn->interactable = false;
    JumpInPlace(transform(), 10.0f, 4, kJumpSeconds);
    if (SelectClip && AudioManager::IsSoundOn()) AudioManager::PlayOnShoot(SelectClip, 1.0f);
    if (ClientGameSlot* server = machine_.Seat(*this).Server())
        server->SendFeature(slotdef::Rules_Dozoduza::MiniGame, {Index});
}

bool DozoduzaFreeSpinSelectItem::IsSelected() const { return waiting_; }

bool DozoduzaFreeSpinSelectItem::IsOpen() const { return open_; }

// AddedCount must be set before this call, as the text reads it later. With a skeleton the text
// follows the end of the opening animation; without one it follows after the short lag alone.
void DozoduzaFreeSpinSelectItem::OnSelected() {
    // The answer is counted: the box leaves the waiting state at once, its button hides a moment later.
    waiting_ = false;
    open_ = true;
    if (SelectedItem) {
        Shown(SelectedItem.get(), true);
        SelectedItem->state().SetAnimation(0, OpeningAnimation, false);
    } else {
        StartCoroutine(DelayShowText(RevealLagSeconds));
    }
    StartCoroutine(DelayHideBtn(RevealLagSeconds));
}

void DozoduzaFreeSpinSelectItem::OnAnimationComplete(const std::string& name) {
    // The name test also keeps completions of the looping opened animation from starting the text
    // again.
    if (name != OpeningAnimation || !SelectedItem) return;
    SelectedItem->state().SetAnimation(0, OpenedAnimation, true);
    StartCoroutine(DelayShowText(RevealLagSeconds));
}

// The state of a box opened before the pick was resumed: it goes straight to the opened loop and
// its text, with no opening animation, no wait and no request. AddedCount must be set first.
void DozoduzaFreeSpinSelectItem::HadSelected() {
    IsCanSelect = false;
    waiting_ = false;
    open_ = true;
    if (SelectBtn) {
        SelectBtn->interactable = false;
        Shown(SelectBtn.get(), false);
    }
    if (SelectedItem) {
        Shown(SelectedItem.get(), true);
        SelectedItem->state().SetAnimation(0, OpenedAnimation, true);
    }
    if (AddedText) {
        AddedText->text = CountText(AddedCount);
        Shown(AddedText.get(), true);
    }
}

// The waiting and open marks stay as they are, so a box whose answer is still on its way can open
// when it comes.
void DozoduzaFreeSpinSelectItem::OnCancellSelect() {
    IsCanSelect = false;
    if (SelectBtn && !waiting_) SelectBtn->interactable = false;
}

// Stops motion and animation but leaves the box's pick state alone; Init is what clears that.
void DozoduzaFreeSpinSelectItem::Reset() {
    tween::TweenManager::Kill(transform());
    if (AddedText) tween::TweenManager::Kill(AddedText->transform());
    if (SelectedItem) {
        SelectedItem->state().ClearTracks();
        SelectedItem->SetToSetupPose();
    }
}

engine::Routine DozoduzaFreeSpinSelectItem::DelayHideBtn(float time) {
    co_await engine::WaitForSecondsRealtime(time);
    Shown(SelectBtn.get(), false);
}

engine::Routine DozoduzaFreeSpinSelectItem::DelayShowText(float time) {
    co_await engine::WaitForSecondsRealtime(time);
    // The text is looked up after the wait, so a part that has gone in the meantime ends the
    // routine quietly.
    if (!AddedText) co_return;
    AddedText->text = CountText(AddedCount);
    Shown(AddedText.get(), true);
    engine::Transform* t = AddedText->transform();
    tween::TweenManager::Kill(t);
    t->SetLocalScale(engine::Vector3::zero());
    tween::ScaleTo(t, 1.0f, kAddedPopSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true).OnComplete([t] {
        JumpInPlace(t, 10.0f, 5, kJumpSeconds);
    });
}

// ---------------------------------------------------------------------------------------------------------------
// The pick

std::int32_t TipFreeSpinStartMid_Dozoduza::PickCount() {
    const auto config = machine_.Seat(*this).Settings();
    const auto& record = config ? config->DozoduzaSlotConfig : nullptr;
    // A count below 1 is replaced as well: with 0 picks Show would find the pick complete at once
    // and end it with no spins.
    if (!record || record->MaxChoicesCount < 1) {
        AppUtilities::Debugger::Warn("Dozoduza: the configuration gives no box count; the pick opens {0} boxes",
                                     static_cast<std::int64_t>(DefaultPicks));
        return DefaultPicks;
    }
    return record->MaxChoicesCount;
}

void TipFreeSpinStartMid_Dozoduza::Awake() {
    // The boxes have to be collected, sorted and given their buttons before the click listeners
    // are attached below.
    LinkParts();
    // The answers are heard from the first showing on, before the pop-up's first frame.
    if (!machine_.Seated())
        machine_.TakeRows(*this, {{ReplyEvent, &TipFreeSpinStartMid_Dozoduza::OnDozoduzaMiniGame}});
    for (std::size_t k = 0; k < DozoduzaFreeSpinSelectItems.size(); ++k) {
        DozoduzaFreeSpinSelectItem* box = DozoduzaFreeSpinSelectItems[k].get();
        // The listener keeps the box's position in the list, not its Index, so the list must not
        // be reordered after this.
        if (box != nullptr && box->SelectBtn) box->SelectBtn->onClick.AddListener([this, k] { OnClickSelect(k); });
    }
}

void TipFreeSpinStartMid_Dozoduza::LinkParts() {
    engine::Transform* root = transform();
    if (!maskRect) maskRect = Part<engine::RectTransform>(root, "Mask");
    if (!bgRect) bgRect = Part<engine::RectTransform>(root, "Panel");
    if (!FreeSpinCountText) FreeSpinCountText = Part<engine::Text>(root, "Panel/FreeSpinCount");
    if (!RemainingCountText) RemainingCountText = Part<engine::Text>(root, "Panel/RemainingCount");
    if (DozoduzaFreeSpinSelectItems.empty()) {
        for (auto* box : gameObject()->GetComponentsInChildren<DozoduzaFreeSpinSelectItem>(true)) {
            // A box's button is linked by the box as it wakes; link it now for the listeners below.
            if (!box->SelectBtn) box->SelectBtn = Part<engine::Button>(box->transform(), "Btn");
            DozoduzaFreeSpinSelectItems.emplace_back(box);
        }
        // The server's index is used as a position in this list, both in Show and for answers, so
        // the boxes' Index values need to run 0, 1, 2 and on without a gap.
        std::stable_sort(DozoduzaFreeSpinSelectItems.begin(), DozoduzaFreeSpinSelectItems.end(),
                         [](const auto& a, const auto& b) { return a->Index < b->Index; });
    }
}

void TipFreeSpinStartMid_Dozoduza::Start() {
    if (started_) return;
    started_ = true;
    // The mask covers the screen beyond the front layer's scale.
    engine::Transform* bg = nullptr;
    engine::Transform* front = nullptr;
    // Climbs from the pop-up to the root, taking the nearest "Bg" child and the nearest object
    // named "Front", and stops once both are found.
    for (engine::Transform* up = transform(); up != nullptr && (bg == nullptr || front == nullptr); up = up->parent()) {
        if (bg == nullptr) bg = up->Find("Bg");
        if (front == nullptr && up->gameObject()->name() == "Front") front = up;
    }
    auto* bgRectOf = bg != nullptr ? bg->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (maskRect && bgRectOf != nullptr && front != nullptr) {
        const auto scale = front->localScale();
        const auto size = bgRectOf->sizeDelta;
        // A front scale of 1 gives the size of Bg. At 0.8 and a width of 1000 the mask becomes
        // (0.2 * 2 + 1) * 1000 = 1400 wide, which still covers 1120 after scaling.
        maskRect->sizeDelta = {((1.0f - scale.x) * 2.0f + 1.0f) * size.x, ((1.0f - scale.y) * 2.0f + 1.0f) * size.y};
    }
}

void TipFreeSpinStartMid_Dozoduza::OnDestroy() {
    machine_.DropRows(this);
}

void TipFreeSpinStartMid_Dozoduza::OnDisable() {
    // Pairs one closing report with each opening report; a pop-up disabled before Show ran reports
    // nothing.
    if (!reported_) return;
    reported_ = false;
    engine::ScreenListener::Get().Closed(TipFreeSpinStartStart::ShownAt);
}

void TipFreeSpinStartMid_Dozoduza::Update() {
    if (IsEnableSelect) return;
    // Unscaled time is needed, as the lock would never run out on a game clock that stands still.
    delaySelect += engine::Time::unscaledDeltaTime();
    if (delaySelect >= TapLockSeconds) IsEnableSelect = true;
}

void TipFreeSpinStartMid_Dozoduza::Show(const std::shared_ptr<SpinEventData>& spinEventData,
                                        const std::shared_ptr<IEventData>& eventData) {
    SpinEventData_N = spinEventData;
    // Null or data of another type leaves this null, and the pick then starts fresh.
    DozoduzaMiniGameEventData_N = std::dynamic_pointer_cast<MiniGameEventData>(eventData);
    // Read once per showing, so the limit stays the same until the pick is over.
    maxChoices_ = PickCount();
    IsEnableSelect = true;
    delaySelect = 0.0f;
    inPlay_ = true;
    for (const auto& box : DozoduzaFreeSpinSelectItems) {
        if (!box) continue;
        // Every box is first set to closed, then the resumed ones are opened below; the other
        // order would close them again.
        box->Init();
        box->Show();
    }
    FreeSpinCount = 0;
    RemainingCount = maxChoices_;
    ClaimingCount = 0;
    std::int32_t opened = 0;
    if (DozoduzaMiniGameEventData_N) {
        const auto& boxes = DozoduzaMiniGameEventData_N->Boxes.value_or(std::vector<std::int32_t>{});
        for (const auto index : DozoduzaMiniGameEventData_N->Selected.value_or(std::vector<std::int32_t>{})) {
            // The index must fit both the server's counts and the boxes present, since it is used
            // on both lists.
            if (index < 0 || static_cast<std::size_t>(index) >= boxes.size() ||
                static_cast<std::size_t>(index) >= DozoduzaFreeSpinSelectItems.size() ||
                !DozoduzaFreeSpinSelectItems[static_cast<std::size_t>(index)]) {
                AppUtilities::Debugger::Warn("Dozoduza: the resumed pick names box {0}, which it has no count for",
                                             static_cast<std::int64_t>(index));
                continue;
            }
            const std::int32_t count = boxes[static_cast<std::size_t>(index)];
            DozoduzaFreeSpinSelectItem& box = *DozoduzaFreeSpinSelectItems[static_cast<std::size_t>(index)];
            // An index listed twice is added once. With 3 picks, Boxes {4, 0, 5} and Selected {0,
            // 2, 2}, the total is 9, two picks are claimed and one remains.
            if (box.IsOpen()) continue;
            FreeSpinCount = SaturatingSum::Add(FreeSpinCount, count, "free spins picked");
            box.AddedCount = count;
            box.HadSelected();
            ++opened;
        }
        RemainingCount = std::max(0, maxChoices_ - opened);
        ClaimingCount = opened;
    }
    ShowTexts();
    PopIn(maskRect.get());
    PopIn(bgRect.get());
    reported_ = true;
    engine::ScreenListener::Get().Shown(TipFreeSpinStartStart::ShownAt, "open " + std::to_string(RemainingCount) + " of " +
                                                     std::to_string(DozoduzaFreeSpinSelectItems.size()) + " boxes" +
                                                     (opened > 0 ? ", " + std::to_string(FreeSpinCount) +
                                                                       " free spins found so far"
                                                                 : std::string()));
    // A resumed pick whose boxes are all counted already ends as a finished one.
    if (RemainingCount == 0 && ClaimingCount >= maxChoices_) StartCoroutine(DelayShowFreeSpinCount(TotalDelaySeconds));
}

void TipFreeSpinStartMid_Dozoduza::ShowTexts() {
    if (FreeSpinCountText) FreeSpinCountText->text = std::to_string(FreeSpinCount);
    if (RemainingCountText) RemainingCountText->text = std::to_string(RemainingCount);
}

// Ends the animations only; the pop-up's game object stays active.
void TipFreeSpinStartMid_Dozoduza::ShowEnd() {
    for (const auto& box : DozoduzaFreeSpinSelectItems) {
        if (box) box->Reset();
    }
    for (engine::RectTransform* rect : {maskRect.get(), bgRect.get()}) {
        if (rect != nullptr) tween::TweenManager::Kill(rect->transform());
    }
}

void TipFreeSpinStartMid_Dozoduza::OnClickSelect(std::size_t position) {
    if (!IsEnableSelect) return;
    // The lock is taken before the checks, so a tap on an open box also costs the wait.
    IsEnableSelect = false;
    delaySelect = 0.0f;
    if (RemainingCount < 1) {
        // No pick is left: the closed boxes close for good; a box waiting for its answer keeps waiting.
        for (const auto& box : DozoduzaFreeSpinSelectItems) {
            if (box) box->OnCancellSelect();
        }
        return;
    }
    if (position >= DozoduzaFreeSpinSelectItems.size() || !DozoduzaFreeSpinSelectItems[position]) return;
    DozoduzaFreeSpinSelectItem& box = *DozoduzaFreeSpinSelectItems[position];
    if (box.IsSelected() || !box.IsCanSelect) return;
    // The box finds its server through the machine, so the link has to be in place before
    // OnSelect.
    if (SlotMachineController* machine = machine_.Of(*this)) box.LinkMachine(*machine);
    box.OnSelect();
    // Lowered at the tap, not at the answer: after three taps of three it is 0 while ClaimingCount
    // may still be 0. The shown number follows when an answer is counted.
    --RemainingCount;
}

std::shared_ptr<IEventData> TipFreeSpinStartMid_Dozoduza::OnDozoduzaMiniGame(std::shared_ptr<IEventData> data) {
    const auto answer = std::dynamic_pointer_cast<MiniGameEventData>(data);
    if (!answer || !answer->Selected || answer->Selected->empty()) return nullptr;
    const auto& boxes = answer->Boxes.value_or(std::vector<std::int32_t>{});
    for (const auto index : *answer->Selected) {
        if (index < 0 || static_cast<std::size_t>(index) >= DozoduzaFreeSpinSelectItems.size()) continue;
        const auto& box = DozoduzaFreeSpinSelectItems[static_cast<std::size_t>(index)];
        // Only a box waiting for its answer counts, so a box listed again is counted once.
        if (!box || !box->IsSelected()) continue;
        ++ClaimingCount;
        if (ClaimingCount <= maxChoices_) {
            // A box without a count in the answer still opens, with 0 spins, so that its pick is
            // claimed and the pick as a whole can finish.
            const std::int32_t count =
                static_cast<std::size_t>(index) < boxes.size() ? boxes[static_cast<std::size_t>(index)] : 0;
            FreeSpinCount = SaturatingSum::Add(FreeSpinCount, count, "free spins picked");
            box->AddedCount = count;
            box->OnSelected();
            if (RemainingCountText) RemainingCountText->text = std::to_string(RemainingCount);
            engine::ScreenListener::Get().Shown(ShownAt, "box " + std::to_string(box->Index + 1) + ": " +
                                                             std::to_string(count) + " free spins");
        }
        StartCoroutine(DelayShowFreeSpinCount(TotalDelaySeconds));
    }
    return nullptr;
}

engine::Routine TipFreeSpinStartMid_Dozoduza::DelayShowFreeSpinCount(float time) {
    // Only the routine of the answer that completed the pick closes it, 3 s after that answer.
    const std::int32_t claimed = ClaimingCount;
    co_await engine::WaitForSecondsRealtime(time);
    if (FreeSpinCountText) FreeSpinCountText->text = std::to_string(FreeSpinCount);
    if (RemainingCount > 0 || ClaimingCount != maxChoices_ || claimed != maxChoices_ || !inPlay_) co_return;
    co_await engine::WaitForSecondsRealtime(EndDelaySeconds);
    // Tested again because another routine may have ended the pick during this second wait, and
    // the total must be handed over once.
    if (!inPlay_) co_return;
    inPlay_ = false;
    ShowEnd();
    const std::int32_t picked = FreeSpinCount;
    if (SpinEventData_N) {
        SpinEventData& spin = *SpinEventData_N;
        spin.FreeSpinType = 0;
        // For picks of 4, 2 and 5, a new run gets 11 added to both counts and FreeSpinCountAdd
        // cleared, so the 11 can't be added twice; a run under way gets only FreeSpinCountAdd =
        // 11.
        if (spin.IsFreeSpinNew) {
            spin.FreeSpinCount = SaturatingSum::Add(spin.FreeSpinCount, picked, "free spins left");
            spin.FreeSpinCountSum = SaturatingSum::Add(spin.FreeSpinCountSum, picked, "free spins won");
            spin.FreeSpinCountAdd = 0;
        } else {
            spin.FreeSpinCountAdd = picked;
        }
    }
    ClaimingCount = 0;
    RemainingCount = maxChoices_;
    engine::ScreenListener::Get().Shown(ShownAt, std::to_string(picked) + " free spins picked");
    // Dispatched last, so that listeners find the spin record already holding the total.
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventData_N);
}
