/*
 * Runs one free-spin type choice from the opening of the pop-up to the start of the series. Show
 * works out offered_ and opens the buttons, OnTypeSelect takes a tap, and OnAnswer or OnLoginLost
 * ends the wait for the server. A choice that stands goes through Complete, which closes the
 * pop-up and dispatches the record. IsEnableSelect, awaiting_ and completing_ carry the state
 * between these steps: a tap counts only while the first is set and the other two are clear.
 */
#include "machines/kit/series/FreeSpinTypeChoice.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/FeatureSelectEventData.h"
#include "app/payloads/SpinEventData.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/registry/StartPopupChoice.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/SlotEvents.h"
#include "ui/audio/AudioManager.h"

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// The old rows go before setup_ is replaced, because Listen(true) takes none while machine_ is
// seated; Awake then adds buttons if the new setup has more types.
void FreeSpinTypeChoice::Configure(Setup setup) {
    Listen(false);
    setup_ = std::move(setup);
    Listen(true);
    Awake();
}

void FreeSpinTypeChoice::Listen(bool on) {
    if (!on) {
        machine_.DropRows(this);
        return;
    }
    if (machine_.Seated() || setup_.AnswerEvent.empty()) return;
    using Handler = Dispatcher::DispatchEventHandler;
    machine_.TakeRows(*this, {{setup_.AnswerEvent, Handler(this, &FreeSpinTypeChoice::OnAnswer)},
                              {NetEvents::LoadingLoginLost, Handler(this, &FreeSpinTypeChoice::OnLoginLost)}});
}

// Can run more than once: counting starts at the buttons already listed, so going from 3 types to
// 5 adds only buttons 4 and 5 and gives no button a second listener.
void FreeSpinTypeChoice::Awake() {
    // The scene's buttons "TypeBtn1" ..., else plain ones.
    for (auto i = static_cast<std::int32_t>(TypeSelectBtns.size()); i < setup_.Types; ++i) {
        const std::string name = "TypeBtn" + std::to_string(i + 1);
        auto* button = ChildParts::Part<engine::Button>(transform(), name);
        if (button == nullptr) button = ChildParts::PlainButton(name, gameObject(), [] {});
        button->onClick.AddListener([this, i] { OnTypeSelect(i + 1); });
        TypeSelectBtns.push_back(button);
    }
}

void FreeSpinTypeChoice::OnDestroy() {
    Listen(false);
    TipFreeSpinStartStart::OnDestroy();
}

void FreeSpinTypeChoice::OnDisable() {
    TipFreeSpinStartStart::OnDisable();
    // Only a pop-up that Show reported is reported closed, and only once per Show.
    if (!reported_) return;
    reported_ = false;
    engine::ScreenListener::Get().Closed(ShownAt);
}

void FreeSpinTypeChoice::Report(const std::string& line) const {
    if (!setup_.ShownChoice.empty()) engine::ScreenListener::Get().Shown(setup_.ShownChoice, line);
}

// The hierarchy check is needed because nothing here clears IsEnableSelect when the pop-up is
// hidden before a tap.
bool FreeSpinTypeChoice::InPlay() const {
    return gameObject()->activeInHierarchy() && (IsEnableSelect || awaiting_ || completing_);
}

// A kept type outside 1 to Types, such as 0 for none, counts as no choice, so the types are
// offered as for a new series.
bool FreeSpinTypeChoice::Restored() const {
    if (!SpinEventData_N || !SpinEventData_N->IsFreeSpinContinue || !setup_.RestoredType) return false;
    const std::int32_t type = setup_.RestoredType();
    return type >= 1 && type <= setup_.Types;
}

// Entries missing from `open` count as closed: with 3 entries and five buttons, buttons 4 and 5 go
// off. The effect lists may be shorter than the button list, so each has its own bounds check.
void FreeSpinTypeChoice::Buttons(const std::vector<bool>& open) {
    for (std::size_t i = 0; i < TypeSelectBtns.size(); ++i) {
        const bool on = i < open.size() && open[i];
        if (auto& button = TypeSelectBtns[i]) {
            button->interactable = on;
            if (auto* image = button->gameObject()->GetComponent<engine::Image>()) image->color = on ? EnabledColor : DisabledColor;
        }
        if (i < TypeSelectButton_Presss.size() && TypeSelectButton_Presss[i]) TypeSelectButton_Presss[i]->IsEnable = on;
        if (i < TypeSelectButton_Releases.size() && TypeSelectButton_Releases[i]) TypeSelectButton_Releases[i]->IsEnable = on;
    }
}

void FreeSpinTypeChoice::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    SpinEventData_N = spinEventData;
    awaiting_ = completing_ = false;
    TypeSelected = 0;
    offered_.assign(static_cast<std::size_t>(std::max(setup_.Types, 0)), false);
    const bool restored = Restored();
    const std::int32_t betIndex = spinEventData ? spinEventData->BetIndex : 0;
    const std::int32_t highest = setup_.HighestType ? setup_.HighestType(betIndex) : setup_.Types;
    std::string types;
    for (std::int32_t type = 1; type <= setup_.Types; ++type) {
        // Restored is false for a null record, so the record is read here only when it exists.
        // With 5 types and a highest of 3, offered_ becomes true, true, true, false, false; a
        // resumed series of type 4 opens only the fourth.
        const bool open = restored ? type == spinEventData->FreeSpinType : type <= highest;
        offered_[static_cast<std::size_t>(type - 1)] = open;
        if (!open) continue;
        if (!types.empty()) types += ", ";
        types += std::to_string(type) + " (" + std::to_string(setup_.FreeSpinsOf ? setup_.FreeSpinsOf(type) : 0) + " free spins)";
    }
    Buttons(offered_);
    for (auto& effect : TypeSelectEffects) {
        if (effect) effect->SetActive(false);
    }
    IsEnableSelect = true;
    if (bgRect) {
        engine::Transform* t = bgRect->transform();
        // A growth still running from an earlier Show is stopped, or two tweens would set the same
        // scale.
        tween::TweenManager::Kill(t);
        t->SetLocalScale(engine::Vector3(0.00001f, 0.00001f, 0.00001f));
        tween::ScaleTo(t, 1.0f, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    reported_ = true;
    engine::ScreenListener::Get().Shown(ShownAt, restored ? "free spins go on" : "free spins won");
    Report((restored ? "the type the server kept: " : "choose a free-spin type: ") + types);
}

void FreeSpinTypeChoice::OnTypeSelect(int inType) {
    if (inType < 1 || inType > setup_.Types || !SpinEventData_N) return;
    // One choice at a time: a tap while an answer or the completion is awaited sends nothing.
    if (!IsEnableSelect || awaiting_ || completing_ || !offered_[static_cast<std::size_t>(inType - 1)]) return;
    IsEnableSelect = false;
    TypeSelected = inType;
    // A resumed series skips the request and OnAnswer, so the free-spin count in its record stays
    // as it came.
    if (Restored()) {
        StartCoroutine(Complete());
        return;
    }
    if (!setup_.Send || !setup_.Send(inType)) {
        AppUtilities::Debugger::Error("{0}: no logged-in connection to send free-spin type {1} to; choose again",
                                      setup_.Machine, static_cast<std::int64_t>(inType));
        Report("type " + std::to_string(inType) + " not sent (no connection), choose again");
        IsEnableSelect = true;
        return;
    }
    // The wait starts only after a successful send, so a failed one leaves nothing for OnAnswer or
    // OnLoginLost to end.
    awaiting_ = true;
    Buttons(std::vector<bool>(offered_.size(), false));
    if (TypeSelectAu) AudioManager::PlayOnShoot(TypeSelectAu);
    Report("type " + std::to_string(inType) + " sent");
}

std::shared_ptr<IEventData> FreeSpinTypeChoice::OnLoginLost(const std::shared_ptr<IEventData>&) {
    // The answer is not coming on this connection: the machine screen closes with it, and the new login's room
    // reply says whether the server kept the choice (the series goes on with its type) or not (the choice again).
    if (!awaiting_) return nullptr;
    // IsEnableSelect stays false here, so no further tap counts until Show runs again.
    awaiting_ = false;
    AppUtilities::Debugger::Warn("{0}: the answer to free-spin type {1} was lost with the connection", setup_.Machine,
                                 static_cast<std::int64_t>(TypeSelected));
    Report("type " + std::to_string(TypeSelected) + " sent, its answer lost with the connection");
    return nullptr;
}

std::shared_ptr<IEventData> FreeSpinTypeChoice::OnAnswer(const std::shared_ptr<IEventData>& eventData) {
    // An answer that is not awaited, such as a second one or one after a lost login, changes
    // nothing.
    if (!awaiting_) return nullptr;
    awaiting_ = false;
    const auto answer = std::dynamic_pointer_cast<FeatureSelectEventData>(eventData);
    // A payload of another type or one without a result counts as a refusal.
    const bool ok = answer && answer->Result_N && Lower(*answer->Result_N) == "ok";
    if (!ok || !SpinEventData_N) {
        // Refused: the types the bet step allows take taps again, no others.
        AppUtilities::Debugger::Warn("{0}: the server refused free-spin type {1}; the player chooses again",
                                     setup_.Machine, static_cast<std::int64_t>(TypeSelected));
        Buttons(offered_);
        IsEnableSelect = true;
        Report("type " + std::to_string(TypeSelected) + " refused, choose again");
        return nullptr;
    }
    SpinEventData& spin = *SpinEventData_N;
    // Both counts are replaced, not added to; without FreeSpinsOf the record's own count is kept
    // and copied to the sum.
    spin.FreeSpinCount = spin.FreeSpinCountSum = setup_.FreeSpinsOf ? setup_.FreeSpinsOf(TypeSelected) : spin.FreeSpinCount;
    spin.FreeSpinCountAdd = 0;
    if (SelectAu) AudioManager::PlayOnShoot(SelectAu);
    StartCoroutine(Complete());
    return nullptr;
}

engine::Routine FreeSpinTypeChoice::Complete() {
    completing_ = true;
    if (SpinEventData_N) SpinEventData_N->FreeSpinType = TypeSelected;
    std::vector<bool> chosen(offered_.size(), false);
    // All buttons go off first, which dims their pictures; the loop then recolours the chosen one,
    // lit but still not tappable. Type 2 lights index 1.
    Buttons(chosen);
    for (std::size_t i = 0; i < TypeSelectBtns.size(); ++i) {
        const bool lit = static_cast<std::int32_t>(i) + 1 == TypeSelected;
        if (TypeSelectBtns[i]) {
            if (auto* image = TypeSelectBtns[i]->gameObject()->GetComponent<engine::Image>())
                image->color = lit ? EnabledColor : DisabledColor;
        }
        if (i < TypeSelectEffects.size() && TypeSelectEffects[i]) TypeSelectEffects[i]->SetActive(lit);
    }
    Report("type " + std::to_string(TypeSelected) + ": " +
           std::to_string(SpinEventData_N ? SpinEventData_N->FreeSpinCount : 0) + " free spins");
    co_await engine::WaitForSecondsRealtime(CompleteSeconds);
    // Cleared before closing, so InPlay no longer asks for the pop-up to stay when ShowEnd runs.
    completing_ = false;
    ShowEnd();
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventData_N);
}

bool FreeSpinTypeChoice::PlayerPicks(FreeSpinTypeChoice* choice, MachineRegistry::Player& player,
                                     MachineRegistry::TapAt at, std::int32_t (*freeSpinsOf)(std::int32_t)) {
    if (at != MachineRegistry::TapAt::StartPopup || choice == nullptr) return false;
    if (choice->AwaitsAnswer() || choice->Completing()) {
        player.Wait();
        return true;
    }
    // Button indexes start at 0 and types at 1, so index 2 is told as type 3. `freeSpinsOf` is
    // called without a check and must not be null.
    return StartPopupChoice::Pick(*choice, player, [freeSpinsOf](std::size_t button) {
        const auto type = static_cast<std::int32_t>(button) + 1;
        return "free-spin type: the player takes type " + std::to_string(type) + " (" +
               std::to_string(freeSpinsOf(type)) + " free spins)";
    });
}
