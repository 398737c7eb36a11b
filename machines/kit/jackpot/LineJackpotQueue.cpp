/*
 * Turns a spin's jackpots into a sequence of lit groups, pop-ups and coin roll-ups. SpinStart
 * wipes the last spin's state, Decode fills the queue and raises the spin's IsGotJackpotResult,
 * and each Step takes one group and starts DelayShow, which opens its pop-up. Closed pays that
 * jackpot out and either asks for the next tick or lets Finish drop the flag. The spin record
 * holds the jackpot list and the flag, so it is fetched again through the Spin hook wherever it is
 * needed. RecordDue follows the changes, so that the host's round record knows the coins still to
 * be shown.
 */
#include "machines/kit/jackpot/LineJackpotQueue.h"

#include <algorithm>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "machines/kit/registry/TipPlacing.h"
#include "slots/engine/SlotMachineController.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "slots/engine/data/SaturatingSum.h"
#include "ui/UiEvents.h"

namespace {

void BarEnabled(bool enable) {
    auto bottom = std::make_shared<BottomOpEventData>();
    bottom->IsEnable = enable;
    Dispatcher::Dispatch(UiEvents::BottomOpEnable, bottom);
}

}  // namespace

bool LineJackpotQueue::IsPresented(const ProtoMessage::JackpotResult& result) const {
    return !setup_.Presented || setup_.Presented(result);
}

void LineJackpotQueue::SpinStart() {
    // A DelayShow still waiting from the previous spin compares its own step with this counter and
    // gives up, so the counter has to move before the new spin queues anything.
    ++step_;
    queue_.clear();
    current_.clear();
    currentLine_ = 0;
    result_.reset();
    count_ = 0;
    update_.reset();
    if (SpinEventData* spin = Spin ? Spin() : nullptr) spin->IsGotJackpotResult = false;
    RecordDue();
}

void LineJackpotQueue::RecordDue() {
    if (Host != nullptr) Host->Recorded.CoinsShownLater = CoinsDue();
}

// Works on a queue that SpinStart has emptied, since nothing is cleared here. The spin's list is
// filled first because Exists searches that list, not the results handed in. Null results are
// dropped, and an empty reply leaves the spin's list and flag as they were.
void LineJackpotQueue::Decode(const std::vector<std::shared_ptr<ProtoMessage::JackpotResult>>& results,
                              const std::vector<WinLine>& lines) {
    SpinEventData* spin = Spin ? Spin() : nullptr;
    if (spin == nullptr || results.empty()) return;
    spin->JackpotResultList.emplace();
    for (const auto& result : results) {
        if (result) spin->JackpotResultList->push_back(result);
    }
    for (const WinLine& line : lines) {
        // With an offset of 1, a win line of index 2 becomes number 3 and is queued only if a
        // presented jackpot has index 3; with an offset of 0 it would look for index 2.
        const std::int32_t number = line.first + setup_.LineNumberOffset;
        if (!Exists(number)) continue;
        const std::string& key = line.second;
        // Several win lines can share a group key. The group is queued once, under the number of
        // its first line that carries a jackpot.
        const bool queued = std::any_of(queue_.begin(), queue_.end(), [&key](const WinLine& q) { return q.second == key; });
        if (!queued) queue_.emplace_back(number, key);
    }
    const bool presented = std::any_of(spin->JackpotResultList->begin(), spin->JackpotResultList->end(),
                                       [this](const auto& r) { return r && IsPresented(*r); });
    if (presented && queue_.empty()) {
        // Nothing would close such a spin's presentation: it is shown as a spin without jackpot lines.
        AppUtilities::Debugger::Warn("{0}: the spin's jackpots name no win line; none is presented", setup_.Machine);
        RecordDue();
        return;
    }
    if (!queue_.empty()) spin->IsGotJackpotResult = true;
    RecordDue();
}

void LineJackpotQueue::SpinEnd() {
    if (Host != nullptr) Host->StartCoroutine(SpinEndProcess());
}

engine::Routine LineJackpotQueue::SpinEndProcess() {
    // The flag is read only after the frame has passed, so a sequence that finished in the
    // meantime does not switch the bar off again.
    co_await engine::NextFrame();
    SpinEventData* spin = Spin ? Spin() : nullptr;
    if (spin != nullptr && spin->IsGotJackpotResult) BarEnabled(false);
}

bool LineJackpotQueue::Exists(std::int32_t lineNumber) const {
    SpinEventData* spin = Spin ? Spin() : nullptr;
    if (spin == nullptr || !spin->JackpotResultList) return false;
    const auto& list = *spin->JackpotResultList;
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& r) { return r && r->index == lineNumber && IsPresented(*r); });
}

std::shared_ptr<ProtoMessage::JackpotResult> LineJackpotQueue::Pop(std::int32_t lineNumber) {
    SpinEventData* spin = Spin ? Spin() : nullptr;
    if (spin == nullptr || !spin->JackpotResultList) return nullptr;
    auto& list = *spin->JackpotResultList;
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& r) { return r && r->index == lineNumber && IsPresented(*r); });
    if (found == list.end()) return nullptr;
    // The pointer is copied out before the erase, which invalidates the iterator and drops the
    // list's own reference.
    auto result = *found;
    list.erase(found);
    RecordDue();
    return result;
}

std::int64_t LineJackpotQueue::PresentedCoins() const {
    std::int64_t coins = 0;
    SpinEventData* spin = Spin ? Spin() : nullptr;
    if (spin == nullptr || !spin->JackpotResultList) return coins;
    for (const auto& result : *spin->JackpotResultList) {
        if (result && IsPresented(*result)) coins += result->value;
    }
    return coins;
}

// Adds the jackpot on show to those of the queued groups. Pop has already taken the one on show
// off the list, so it is counted through result_ alone. With 5,000 showing and a queued line worth
// 20,000 the answer is 25,000, and 20,000 once the pop-up closes.
std::int64_t LineJackpotQueue::CoinsDue() const {
    SpinEventData* spin = Spin ? Spin() : nullptr;
    if (spin == nullptr || !spin->IsGotJackpotResult) return 0;
    std::int64_t due = result_ ? result_->value : 0;
    for (const auto& [line, key] : queue_) {
        for (const auto& result : spin->JackpotResultList.value_or(std::vector<std::shared_ptr<ProtoMessage::JackpotResult>>{})) {
            if (result && result->index == line && IsPresented(*result)) {
                due += result->value;
                break;
            }
        }
    }
    return due;
}

// Can be called on every tick. While a group is being presented, current_ and result_ are set, so
// a further call only returns the same key and starts no second pop-up routine.
std::string LineJackpotQueue::Step() {
    if (current_.empty()) {
        if (queue_.empty()) return {};
        currentLine_ = queue_.front().first;
        current_ = queue_.front().second;
        queue_.erase(queue_.begin());
    }
    // Built once per spin and before the first Pop, while the list still holds every presented
    // jackpot. For jackpots of 20,000 and 5,000 it starts 25,000 below the balance; DelayShow then
    // adds 20,000 and later 5,000.
    if (!update_) {
        update_ = std::make_shared<Svr_ChipsUpdateEventData>();
        update_->IsToTar = false;
        update_->IsAmountAddEffect = true;
        update_->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
        update_->UpdateChipsResp_N->command = setup_.CoinCommand;
        // It starts at the balance without the jackpots shown yet: each adds its own as it shows.
        SeatOf(Host).ShowCoins(update_, {.Now = false, .AtBalance = true, .Added = -PresentedCoins(), .Change = 0});
    }
    if (!result_) {
        result_ = Pop(currentLine_);
        if (!result_) {
            AppUtilities::Debugger::Warn("{0}: no jackpot for line {1}; its group is passed over", setup_.Machine,
                                         std::to_string(currentLine_));
            // With result_ empty, Closed sends no coins; it only clears the group and moves on to
            // the next one or to Finish.
            Closed();
            return {};
        }
        ++count_;
        if (Host != nullptr) Host->StartCoroutine(DelayShow(step_));
    }
    // Pop recorded the due coins before result_ was set and so left this jackpot out; recording
    // again counts it until its pop-up closes.
    RecordDue();
    return current_;
}

engine::Routine LineJackpotQueue::DelayShow(std::uint64_t step) {
    // The spin record is fetched anew on each pass, and a missing record ends the wait.
    for (SpinEventData* spin = Spin ? Spin() : nullptr; spin != nullptr && !spin->IsSpinningEnd;
         spin = Spin ? Spin() : nullptr) {
        co_await engine::WaitForSecondsRealtime(setup_.StopRecheckSeconds);
    }
    co_await engine::WaitForSecondsRealtime((LineDelay ? LineDelay() : 0.0f) * setup_.ShowShare);
    // Both can change during the waits: a new spin moves step_, and Closed clears result_. The
    // local copy below keeps the jackpot alive even if a hook or the pop-up closes the sequence
    // while this routine is still using it.
    if (step != step_ || !result_) co_return;
    const std::shared_ptr<ProtoMessage::JackpotResult> shown = result_;
    // The change is set before the pop-up is looked up, so the update is ready for Closed even
    // when there is no pop-up and it runs at once.
    SeatOf(Host).ShowCoins(update_, {.Now = false, .Added = shown->value, .Change = shown->value});
    JackpotWonPopup* popup = Popup ? Popup() : nullptr;
    if (popup == nullptr) {
        AppUtilities::Debugger::Warn("{0}: no jackpot-won pop-up; the jackpot closes at once", setup_.Machine);
        Closed();
        co_return;
    }
    TipPlacing::Front(popup->gameObject(), FrontLayer ? FrontLayer() : nullptr);
    popup->Type = shown->type;
    popup->Value = shown->value;
    popup->OnShow();
    if (Opened) Opened();
    // A pop-up with nothing to count would wait for a count that never ends.
    if (popup->Value <= 0) popup->OnClose();
    co_await engine::WaitForSecondsRealtime(setup_.HoldSeconds);
    // Only a new spin suppresses this call; a pop-up closed during the hold does not.
    if (step == step_ && Shown) Shown(count_);
}

void LineJackpotQueue::Closed() {
    SpinEventData* spin = Spin ? Spin() : nullptr;
    // A pop-up closed outside a jackpot sequence must not send coins or touch the bottom bar. The
    // flag is tested as well as the queue, so a raised flag can still be brought down with nothing
    // left pending.
    if (!Pending() && (spin == nullptr || !spin->IsGotJackpotResult)) return;
    if (result_ && update_ && update_->UpdateChipsResp_N) {
        SeatOf(Host).ShowCoins(update_);
        MachineFeatureReplies::CarryToStoredSpin(SeatOf(Host).StoredSpin().get(), *update_->UpdateChipsResp_N);
    }
    // The group has to be cleared before the queue is looked at: Step takes a new group only when
    // current_ is empty, and RecordDue would otherwise still count the jackpot just paid.
    current_.clear();
    currentLine_ = 0;
    result_.reset();
    RecordDue();
    if (queue_.empty()) {
        Finish(spin);
        return;
    }
    if (NextFrame) NextFrame();
}

void LineJackpotQueue::Finish(SpinEventData* spin) {
    // Lowered before Ended runs, so the hook and the round record both see the sequence as over,
    // with no coins due.
    if (spin != nullptr) spin->IsGotJackpotResult = false;
    RecordDue();
    if (Ended) Ended();
    const bool free = spin != nullptr && (spin->IsFreeSpinData || spin->IsFreeSpin);
    if (!free) {
        BarEnabled(true);
        return;
    }
    if (NextFrame) NextFrame();
}
