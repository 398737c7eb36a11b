/*
 * Turns a machine's wait for the player into one tap after a look of lookFrames_ frames. Answer
 * and AnswerPick go through MachineTap, which hands this object to the entry's Tap as the player;
 * both, and the jackpot pop-up, share one frame counter. Observe finishes the exchange: with
 * answered_ set and the start tip gone, it writes the free spins won.
 */
#include "tools/lumora/FeaturePlayer.h"

#include <functional>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "machines/kit/jackpot/JackpotPickPopup.h"
#include "platform/engine/objects/FindObjects.h"
#include "platform/engine/objects/GameObject.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/GamePlayControllers.h"
#include "tools/lumora/SessionRecord.h"
#include "tools/lumora/Transcript.h"

FeaturePlayer::FeaturePlayer(Transcript& transcript, std::uint64_t seed, int lookFrames, bool takesPrizes)
    : transcript_(transcript), random_(seed), lookFrames_(lookFrames < 1 ? 1 : lookFrames), takesPrizes_(takesPrizes) {}

// `count` must not be zero, as it is the divisor; AnswerJackpotPick checks for an empty list
// first.
std::size_t FeaturePlayer::Choose(std::size_t count) {
    return static_cast<std::size_t>(random_() % static_cast<std::uint64_t>(count));
}

// With lookFrames_ at 3, two calls return false, and the third returns true and starts the next
// look.
bool FeaturePlayer::Looked() {
    if (++frames_ < lookFrames_) return false;
    frames_ = 0;
    return true;
}

void FeaturePlayer::Say(const std::string& line) {
    transcript_.Line(line);
    if (SessionRecorder* record = transcript_.Recorder()) record->Answered(line);
}

const MachineRegistry::Entry* FeaturePlayer::MachineEntry(int code) {
    // The entry found last is kept while it is still in the table under that code: the codes in the table are
    // distinct, so it is the one a look-up would give. A code with no entry is looked up again.
    const auto& table = MachineRegistry::All();
    // std::less orders pointers even when entry_ lies outside the table's present storage. The
    // range test stands before the read of entry_->Code, so a pointer that has left the table is
    // not followed.
    const std::less<const MachineRegistry::Entry*> before;
    const bool kept = entry_ != nullptr && !table.empty() && !before(entry_, table.data()) &&
                      before(entry_, table.data() + table.size()) && entry_->Code == code;
    if (!kept) entry_ = MachineRegistry::Find(code);
    return entry_;
}

bool FeaturePlayer::MachineTap(SlotMachineController& machine, MachineRegistry::TapAt at) {
    const auto* entry = MachineEntry(GamePlayControllers::GameRommCode);
    return entry != nullptr && entry->Tap && entry->Tap(machine, *this, at);
}

bool FeaturePlayer::Answer(SlotMachineController& machine) {
    return MachineTap(machine, MachineRegistry::TapAt::StartPopup);
}

bool FeaturePlayer::AnswerPick(SlotMachineController& machine) {
    return MachineTap(machine, MachineRegistry::TapAt::Frame) || AnswerJackpotPick();
}

bool FeaturePlayer::AnswerJackpotPick() {
    for (JackpotPickPopup* popup : engine::FindObjectsOfType<JackpotPickPopup>()) {
        if (popup == nullptr || !popup->gameObject()->activeInHierarchy()) continue;
        // While no pick is taken the look starts over, so a full look follows once picks open.
        if (!popup->IsSelectEnable || !popup->HasPicksLeft()) {
            Wait();
            return true;
        }
        std::vector<std::size_t> faceDown;
        for (std::size_t i = 0; i < popup->JackpotSelectItems.size(); ++i) {
            const auto* item = popup->JackpotSelectItems[i].get();
            if (item != nullptr && !item->IsSelected) faceDown.push_back(i);
        }
        // The pop-up is still shown, so the answer is true even on a frame without a pick.
        if (faceDown.empty() || !Looked()) return true;
        // Choose gives a position in faceDown, not an item. With items 0, 3 and 5 face down, a
        // choice of 1 is index 3, written as "item 4".
        const std::size_t item = faceDown[Choose(faceDown.size())];
        Say("the player picks item " + std::to_string(item + 1));
        popup->SelectItem(static_cast<std::int32_t>(item));
        return true;
    }
    return false;
}

void FeaturePlayer::Observe(const SlotMachineController& machine) {
    if (!answered_) return;
    const engine::GameObject* tip = machine.FreeSpinStartStartTip.get();
    if (tip != nullptr && tip->activeInHierarchy()) return;
    // Cleared before the spin is checked, so one answer writes at most one line, and none if the
    // spin gives no free spins.
    answered_ = false;
    const SpinEventData* spin = machine.SpinRecord().get();
    if (spin != nullptr && spin->IsFreeSpinning && spin->FreeSpinCount > 0)
        transcript_.Line("the feature gives " + std::to_string(spin->FreeSpinCount) + " free spins");
}
