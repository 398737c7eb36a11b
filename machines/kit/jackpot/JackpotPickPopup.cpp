/*
 * Runs one pick game over a tier sequence that the spin record has already fixed: a tap sends only
 * an item position, and an accepted "ok" turns that item to the next tier. SelectedIndex is the
 * read position in the sequence and is shared by restoring, replying and the test for remaining
 * picks, while the counts per reveal value decide which looks start. The looks are coroutines that
 * wait first and walk the items when they wake, so Show stops them before it resets anything. Bind
 * comes before Show, because with music on both Show and ShowEnd ask the bound machine's seat for
 * it.
 */
#include "machines/kit/jackpot/JackpotPickPopup.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/log/Debugger.h"
#include "app/payloads/JackpotSelectEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/bundle/ABSlotSound.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"

namespace {

// Compares without regard to case but as a whole: "OK" and "Ok" pass, "ok " does not. The lambda
// takes unsigned char because tolower is undefined for negative char values.
bool IsOk(const std::string& answer) {
    std::string lower = answer;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "ok";
}

}  // namespace

void JackpotPickPopup::Bind(SlotMachineController& machine) {
    // Drops the handler of an earlier Bind first, so binding again after a changed event name
    // leaves no second row behind.
    Unbind();
    // Keeps its own copy of the name: Unbind tests what was really registered, even if
    // PickRules.ReplyEvent has changed since. An empty name registers nothing.
    bound_ = PickRules.ReplyEvent;
    machine_ = &machine;
    if (!bound_.empty())
        machine.TakeEvents({{bound_, Dispatcher::DispatchEventHandler(this, &JackpotPickPopup::OnSelectReply)}});
}

void JackpotPickPopup::Unbind() {
    // A machine destroyed first has closed its seat with this row in it.
    if (!bound_.empty() && machine_ != nullptr) machine_->Session().Drop(this);
    // Clearing both makes a repeated call do nothing, as when OnDestroy follows an earlier Unbind.
    bound_.clear();
    machine_.reset();
}

MachineSession& JackpotPickPopup::Seat() const { return SeatOf(machine_.get()); }

void JackpotPickPopup::OnDestroy() {
    Unbind();
    if (ContainerRect != nullptr) tween::TweenManager::Kill(ContainerRect->transform());
}

std::int32_t JackpotPickPopup::SequenceLength() const {
    // A missing record or sequence has length 0, so HasPicksLeft is false and taps are refused.
    if (!SpinEventData_N || !SpinEventData_N->JackpotResultTypes) return 0;
    return static_cast<std::int32_t>(SpinEventData_N->JackpotResultTypes->size());
}

// Does no range check: callers keep position within 0 to SequenceLength() - 1, by the clamp in
// Show or by HasPicksLeft.
std::int32_t JackpotPickPopup::TierAt(std::int32_t position) const {
    return (*SpinEventData_N->JackpotResultTypes)[static_cast<std::size_t>(position)];
}

JackpotPickItem* JackpotPickPopup::ItemAt(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= JackpotSelectItems.size()) return nullptr;
    return JackpotSelectItems[static_cast<std::size_t>(index)].get();
}

// Values 0 to 3 are their own entry. With BonusReveal 7, value 7 gives entry 4; with -1 the bonus
// test matches nothing, not even a value of -1. Tiers are tested first, so a BonusReveal between 0
// and 3 would be counted as that tier.
std::optional<std::size_t> JackpotPickPopup::SlotOf(std::int32_t value) const {
    if (value >= 0 && static_cast<std::size_t>(value) < Tiers) return static_cast<std::size_t>(value);
    if (PickRules.BonusReveal >= 0 && value == PickRules.BonusReveal) return Slots - 1;
    return std::nullopt;
}

std::optional<std::size_t> JackpotPickPopup::Count(std::int32_t value) {
    const auto slot = SlotOf(value);
    if (!slot) {
        AppUtilities::Debugger::Warn("JackpotPickPopup: " + std::to_string(value) + " is neither a tier nor the bonus");
        return std::nullopt;
    }
    ++JackpotSelectTypeCount[*slot];
    return slot;
}

void JackpotPickPopup::Report(const std::string& text) const { engine::ScreenListener::Get().Shown(ShownAt, text); }

void JackpotPickPopup::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    // Nothing of an earlier game's looks is still to come.
    StopAllCoroutines();
    SpinEventData_N = spinEventData;
    // A reply still on its way for the earlier game now finds no pick out, and AnswersPick rejects
    // it.
    awaited_.reset();
    const float r = ConfigSceneModel::RatioScreenOriginal();
    if (r > 0.0f && BgRect != nullptr) {
        // Takes the ratio or its inverse, whichever is at least 1, so the background only grows:
        // 0.8 and 1.25 both give 1.25. The test for r > 0 keeps the division valid.
        const float s = r > 1.0f ? r : 1.0f / r;
        BgRect->transform()->SetLocalScale(engine::Vector3(s, s, s));
    }
    IsSelectEnable = true;
    for (const auto& item : JackpotSelectItems) {
        if (item != nullptr) item->Intial();
    }
    JackpotSelectTypeCount.fill(0);
    JackpotSelectTypeCountEffected.fill(false);
    SelectedIndex = 0;
    SelectedIndex_Current = -1;
    BonusType = -1;
    // OnSelectReply writes this flag only at the end of a game, so the last game's double would
    // otherwise carry over.
    if (TipJackpotGot_N != nullptr) TipJackpotGot_N->IsBonus = false;

    const std::vector<std::int32_t>* picked = nullptr;
    if (SpinEventData_N && SpinEventData_N->JackpotResultSelected) picked = &*SpinEventData_N->JackpotResultSelected;
    if (picked != nullptr && !picked->empty()) {
        // Clamped so that TierAt stays inside the sequence: 5 picks for a sequence of 3 restore 3,
        // and the other two are logged and dropped.
        const auto restored = std::min<std::int32_t>(static_cast<std::int32_t>(picked->size()), SequenceLength());
        if (restored < static_cast<std::int32_t>(picked->size())) {
            AppUtilities::Debugger::Warn("JackpotPickPopup: " + std::to_string(picked->size()) +
                                         " picks restored for a sequence of " + std::to_string(SequenceLength()));
        }
        for (std::int32_t k = 0; k < restored; ++k) {
            const std::int32_t tier = TierAt(k);
            const std::int32_t index = (*picked)[static_cast<std::size_t>(k)];
            if (auto* item = ItemAt(index)) {
                item->SelectedSet(tier);
            } else {
                AppUtilities::Debugger::Warn("JackpotPickPopup: restored pick names item " + std::to_string(index) +
                                             " of " + std::to_string(JackpotSelectItems.size()));
            }
            Count(tier);
        }
        SelectedIndex = restored;
        if (restored > 0) BonusType = TierAt(restored - 1);
        // Called once after the loop, on the final counts: three restored items of one tier
        // schedule one ready look, not one for each pick.
        SelectEndEffect();
    }

    if (IsExtraEffectShow) {
        if (TipEffect != nullptr) TipEffect->OnShow();
    } else if (ContainerRect != nullptr) {
        auto* container = ContainerRect->transform();
        container->SetLocalScale(engine::Vector3(OpenFromScale, OpenFromScale, OpenFromScale));
        // Ends a pop-in left from an earlier Show, so that two tweens do not drive the same scale.
        tween::TweenManager::Kill(container);
        tween::ScaleTo(container, 1.0f, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    if (MusicManager::IsMusicOn()) {
        if (MusicManager* music = Seat().Music()) music->Mute();
        if (BgAS != nullptr) {
            BgAS->loop = true;
            BgAS->Play();
        }
    }
    Report(std::to_string(SequenceLength() - SelectedIndex) + " of " + std::to_string(SequenceLength()) + " picks to make");
}

void JackpotPickPopup::SelectItem(std::int32_t Index) {
    if (!IsSelectEnable || !HasPicksLeft()) return;
    const auto* item = ItemAt(Index);
    if (item == nullptr || item->IsSelected) return;
    // Tested before any state changes; otherwise picking would be disabled with no reply coming to
    // enable it.
    if (!PickRules.Send) {
        AppUtilities::Debugger::Warn("JackpotPickPopup: no pick command to send");
        return;
    }
    PickRules.Send(Index);
    SelectedIndex_Current = Index;
    awaited_ = Index;
    IsSelectEnable = false;
}

// With item 3 awaited, an answer naming 3 or naming nothing passes and one naming 5 fails; with
// nothing awaited all fail. The log counts items from 1, so position 3 reads "item 4".
bool JackpotPickPopup::AnswersPick(const JackpotSelectEventData* answer, std::optional<std::int32_t> awaited,
                                   const char* who) {
    const std::optional<std::int32_t> named = answer != nullptr ? answer->Item : std::nullopt;
    if (awaited && (!named || *named == *awaited)) return true;
    AppUtilities::Debugger::Warn("{0}: an answer for {1} while {2}; ignored", who,
                                 named ? "item " + std::to_string(*named + 1) : std::string("no item named"),
                                 awaited ? "the pick of item " + std::to_string(*awaited + 1) + " is out"
                                         : std::string("no pick is out"));
    return false;
}

std::shared_ptr<IEventData> JackpotPickPopup::OnSelectReply(std::shared_ptr<IEventData> data) {
    // A payload of another type becomes null here. While a pick is out it passes as an answer
    // naming no item: nothing is revealed, but picking is enabled again.
    const auto answer = std::dynamic_pointer_cast<JackpotSelectEventData>(data);
    if (!AnswersPick(answer.get(), awaited_, "JackpotPickPopup")) return nullptr;
    awaited_.reset();
    if (answer && answer->JackpotSelectResult_N && IsOk(*answer->JackpotSelectResult_N) && SpinEventData_N) {
        auto* item = ItemAt(SelectedIndex_Current);
        if (item != nullptr && !item->IsSelected && HasPicksLeft()) {
            const std::int32_t tier = TierAt(SelectedIndex);
            item->OnSelect(tier);
            // Moves on before Count, so a value that Count rejects still uses up its place in the
            // sequence.
            ++SelectedIndex;
            if (const auto slot = Count(tier)) {
                const auto seen = JackpotSelectTypeCount[*slot];
                // AtSecond limits tiers to their second item, but not the bonus: its third reveal
                // must still reach SelectEndEffect, which starts the double's won look there.
                const bool atSecondOnly = PickRules.Ready == ReadyRule::AtSecond && *slot < Tiers;
                if (atSecondOnly ? seen == 2 : seen > 1) SelectEndEffect();
            }
            const bool last = !HasPicksLeft();
            AudioManager::PlayOnShoot(last && TypeSelectCompleteAu ? TypeSelectCompleteAu : TypeSelectAu);
            Report("item " + std::to_string(SelectedIndex_Current + 1) + " shows " + TipJackpotGot::TierName(tier));
            // Runs before BonusType and IsBonus are updated below, so a callback must not read the
            // result from them.
            if (last && AllRevealed) AllRevealed();
        }
        if (SelectedIndex > 0) BonusType = TierAt(SelectedIndex - 1);
        if (SelectedIndex > 0 && !HasPicksLeft()) {
            if (TipJackpotGot_N != nullptr) TipJackpotGot_N->IsBonus = IsDouble();
            StartCoroutine(SelectCompleteProcess());
        }
    }
    // Also set after the last reveal; from then on HasPicksLeft is what refuses taps.
    IsSelectEnable = true;
    return nullptr;
}

// Walks every tier, not just the one last revealed. Counts of 2, 0, 3, 0 start looks for tiers 0
// and 2; under OncePerTier the flags make the next call skip both.
void JackpotPickPopup::SelectEndEffect() {
    for (std::size_t tier = 0; tier < Tiers; ++tier) {
        if (JackpotSelectTypeCount[tier] <= 1) continue;
        if (PickRules.Ready == ReadyRule::OncePerTier) {
            if (JackpotSelectTypeCountEffected[tier]) continue;
            JackpotSelectTypeCountEffected[tier] = true;
        }
        StartCoroutine(SelectEndProcess(static_cast<std::int32_t>(tier)));
    }
    const auto bonus = JackpotSelectTypeCount[Slots - 1];
    if (bonus == 2) StartCoroutine(SelectEndProcess(PickRules.BonusReveal));
    if (bonus > 2) StartCoroutine(SelectCompleteProcess_Double());
}

engine::Routine JackpotPickPopup::SelectCompleteProcess_Double() {
    co_await engine::WaitForSecondsRealtime(PickRules.ReadyWait);
    for (const auto& item : JackpotSelectItems) {
        if (item != nullptr) item->OnSelectDoubleEffect(PickRules.BonusReveal);
    }
}

// The value is passed by copy because the coroutine reads it after the wait, when the caller has
// long returned.
engine::Routine JackpotPickPopup::SelectEndProcess(std::int32_t inEffectType) {
    co_await engine::WaitForSecondsRealtime(PickRules.ReadyWait);
    for (const auto& item : JackpotSelectItems) {
        if (item != nullptr) item->OnSelectEndEffect(inEffectType);
    }
    ReportLook(inEffectType, "turn ready");
}

engine::Routine JackpotPickPopup::SelectCompleteProcess() {
    // The default waits are 1.2 s here and 1.0 s for ready looks, so a look scheduled by the last
    // reveal starts first and the prize look follows 0.2 s later. Rules with a shorter
    // CompleteWait turn that order round.
    co_await engine::WaitForSecondsRealtime(PickRules.CompleteWait);
    for (const auto& item : JackpotSelectItems) {
        if (item != nullptr) item->OnSelectCompleteEffect(BonusType, IsDouble() ? PickRules.BonusReveal : -1);
    }
    ReportLook(BonusType, "play their prize look");
    Report(std::string("prize ") + TipJackpotGot::TierName(BonusType));
}

void JackpotPickPopup::ReportLook(std::int32_t value, const char* what) const {
    // The look of the value's first revealed item; nothing when its graphic plays none.
    for (const auto& item : JackpotSelectItems) {
        if (item == nullptr || !item->IsSelected || item->Type != value) continue;
        // Only the first revealed item with this value is asked; if it plays nothing, later ones
        // are not tried.
        if (item->Playing().empty()) return;
        const std::string name = static_cast<std::size_t>(value) < Tiers && value >= 0 ? TipJackpotGot::TierName(value)
                                                                                        : std::string("bonus");
        Report("the " + name + " items " + what);
        return;
    }
}

// Leaves the object active and the items as they are; the next Show resets them.
void JackpotPickPopup::ShowEnd() {
    if (MusicManager::IsMusicOn()) {
        MachineSession& seat = Seat();
        if (MusicManager* music = seat.Music(); music != nullptr && seat.Sounds() != nullptr)
            music->ChangeMusic(seat.Sounds()->BgAu);
        if (BgAS != nullptr) BgAS->Stop();
    }
    if (IsExtraEffectShow) {
        if (TipEffect != nullptr) {
            TipEffect->Unload(true);
            TipEffect->OnHide(false);
        }
    } else if (ContainerRect != nullptr) {
        tween::TweenManager::Kill(ContainerRect->transform());
    }
    engine::ScreenListener::Get().Closed(ShownAt);
}
