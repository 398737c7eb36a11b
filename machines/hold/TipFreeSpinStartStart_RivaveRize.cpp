/*
 * Lets the player choose between two kinds of free spins and holds the start back until the server
 * has agreed. Show prepares the buttons, a press goes through OnTypeSelect to the server, and the
 * answer event starts AcceptProcess, which writes the spin record and dispatches the start.
 * Resumed spins take the same road without the server. Two flags guard it: selecting_ from the
 * press on, accepting_ while the accepted choice is on screen.
 */
#include "machines/hold/TipFreeSpinStartStart_RivaveRize.h"

#include <algorithm>
#include <cctype>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "machines/kit/registry/ChildParts.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slotdef/hold/Rules_RivaveRize.h"
#include "slots/engine/SlotEvents.h"
#include "ui/audio/AudioManager.h"

namespace {
using Shared = slotdef::Rules_RivaveRize;
// The position plus one is the type number, so the order of the names matters.
constexpr const char* ButtonNames[] = {"Type1", "Type2"};
}  // namespace

// Whatever ChosenType does not turn into the wild-reels type is described as type 1.
std::string TipFreeSpinStartStart_RivaveRize::Describe(std::int32_t type) {
    return Shared::ChosenType(type) == Shared::WildReelsType ? "type 2, wild reels" : "type 1, twin reels";
}

void TipFreeSpinStartStart_RivaveRize::Awake() {
    // A sender set before Awake is kept; the default one looks up the server at each press and
    // answers false when there is none.
    if (!SendChoice) {
        SendChoice = [this](std::int32_t type) {
            ClientGameSlot* server = machine_.Seat(*this).Server();
            if (server == nullptr) return false;
            server->SendFeature(slotdef::Rules_RivaveRize::Feature, {type});
            return true;
        };
    }
    // Buttons are searched by name, and given their listeners, only when none are linked yet.
    if (TypeSelectBtns.empty()) {
        for (int i = 0; i < 2; ++i) {
            if (auto button = ChildParts::Part<engine::Button>(transform(), ButtonNames[i])) {
                button->onClick.AddListener([this, i] { OnTypeSelect(i + 1); });
                TypeSelectBtns.push_back(button);
            }
        }
    }
    // The answer is subscribed to only if this has not been done before; OnDestroy drops the
    // subscription again.
    if (!machine_.Seated())
        machine_.TakeRows(*this, {{AnswerEvent, &TipFreeSpinStartStart_RivaveRize::OnRivaveRizeFeature}});
}

void TipFreeSpinStartStart_RivaveRize::OnDestroy() {
    machine_.DropRows(this);
}

void TipFreeSpinStartStart_RivaveRize::OnDisable() {
    TipFreeSpinStartStart::OnDisable();
    // Only a showing that was reported is reported closed, so disabling a pop-up that was never
    // shown says nothing.
    if (!reported_) return;
    reported_ = false;
    engine::ScreenListener::Get().Closed(ShownAt);
}

bool TipFreeSpinStartStart_RivaveRize::Resuming() const {
    return SpinEventData_N && SpinEventData_N->IsFreeSpinContinue &&
           (SpinEventData_N->InFreeSpinType == Shared::TwinReelsType ||
            SpinEventData_N->InFreeSpinType == Shared::WildReelsType);
}

void TipFreeSpinStartStart_RivaveRize::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    SpinEventData_N = spinEventData;
    selecting_ = false;
    accepting_ = false;
    const bool resuming = Resuming();
    for (std::size_t i = 0; i < TypeSelectBtns.size(); ++i) {
        if (!TypeSelectBtns[i]) continue;
        // For a new series both buttons open, and the short circuit keeps a null record from being
        // read. For resumed spins FreeSpinType decides and InFreeSpinType stands in when it is 0
        // or less: with 0 and 2, only the second button stays.
        const bool open = !resuming || spinEventData->FreeSpinType == static_cast<std::int32_t>(i) + 1 ||
                          (spinEventData->FreeSpinType <= 0 && spinEventData->InFreeSpinType ==
                                                                   static_cast<std::int32_t>(i) + 1);
        TypeSelectBtns[i]->interactable = open;
        TypeSelectBtns[i]->gameObject()->SetActive(open);
    }
    IsEnableSelect = !resuming;
    if (bgRect) {
        engine::Transform* t = bgRect->transform();
        // Growth left from an earlier showing is stopped first, or two tweens would drive the same
        // scale.
        tween::TweenManager::Kill(t);
        t->SetLocalScale(engine::Vector3(0.00001f, 0.00001f, 0.00001f));
        tween::ScaleTo(t, 1.0f, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    reported_ = true;
    const std::int32_t count = spinEventData ? spinEventData->FreeSpinCount : 0;
    engine::ScreenListener::Get().Shown(
        ShownAt, resuming ? "free spins go on, " + Describe(spinEventData->InFreeSpinType)
                          : std::to_string(count) + " free spins won: type 1 (twin reels, " +
                                std::to_string(Shared::TwinReelsSpins) + " spins) or type 2 (wild reels, " +
                                std::to_string(Shared::WildReelsSpins) + " spins)");
    if (resuming) StartCoroutine(ResumeProcess());
}

engine::Routine TipFreeSpinStartStart_RivaveRize::ResumeProcess() {
    co_await engine::WaitForSecondsRealtime(ResumeSeconds);
    // Checked again after the wait, because a press in the meantime may already have started the
    // resumed series.
    if (!selecting_ && Resuming()) OnTypeSelect(SpinEventData_N->InFreeSpinType);
}

void TipFreeSpinStartStart_RivaveRize::OnTypeSelect(int inType) {
    // One press counts per choice; the mark is cleared by a failed send, a refusal or the next
    // Show.
    if (selecting_ || !SpinEventData_N) return;
    selecting_ = true;
    // The server already knows a resumed type, so it is accepted at once and the pressed number is
    // ignored.
    if (Resuming()) {
        selected_ = SpinEventData_N->FreeSpinType > 0 ? SpinEventData_N->FreeSpinType : SpinEventData_N->InFreeSpinType;
        StartCoroutine(AcceptProcess());
        return;
    }
    selected_ = Shared::ChosenType(inType);
    if (!SendChoice || !SendChoice(selected_)) {
        // Nothing could be sent: the choice stays open.
        selecting_ = false;
        AppUtilities::Debugger::Error("RivaveRize: no game-server client to send the free-spin type to");
        return;
    }
    if (TypeSelectAu) {
        AudioManager::PlayOnShoot(TypeSelectAu);
    } else {
        AudioManager::PlayOnShoot(std::string("btn"));
    }
}

std::shared_ptr<IEventData> TipFreeSpinStartStart_RivaveRize::OnRivaveRizeFeature(std::shared_ptr<IEventData> data) {
    const auto answer = std::dynamic_pointer_cast<CommonEventData>(data);
    std::string name = answer && answer->Name ? *answer->Name : std::string();
    // Lower-casing lets "OK" and "ok" both pass. The unsigned char parameter is needed because
    // tolower is undefined for negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Besides stray answers this drops a second one that arrives while the first is still on show,
    // which would otherwise start AcceptProcess twice.
    if (!selecting_ || accepting_) {
        AppUtilities::Debugger::Warn("RivaveRize: a free-spin type answer with no choice awaiting it is dropped");
        return nullptr;
    }
    // An event of another type or without a name leaves the text empty and so counts as a refusal.
    if (name != "ok") {
        // A refused choice does not leave the pop-up locked with the game clock stopped: the player chooses again.
        selecting_ = false;
        AppUtilities::Debugger::Error("RivaveRize: the free-spin type " + std::to_string(selected_) + " was refused (" +
                        (answer && answer->Name ? *answer->Name : std::string("no answer")) + "); choose again");
        engine::ScreenListener::Get().Shown(ShownChoice, Describe(selected_) + " refused, choose again");
        return nullptr;
    }
    StartCoroutine(AcceptProcess());
    return nullptr;
}

engine::Routine TipFreeSpinStartStart_RivaveRize::AcceptProcess() {
    accepting_ = true;
    engine::ScreenListener::Get().Shown(ShownChoice, Describe(selected_) + " chosen");
    co_await engine::WaitForSecondsRealtime(AcceptSeconds);
    ShowEnd();
    if (SpinEventData_N) {
        SpinEventData& spin = *SpinEventData_N;
        // Judged by InFreeSpinType, the type already in play. A resumed series keeps its remaining
        // count; only a new one gets the full number of its type.
        const bool newSeries =
            spin.InFreeSpinType != Shared::TwinReelsType && spin.InFreeSpinType != Shared::WildReelsType;
        spin.FreeSpinType = selected_;
        if (newSeries) spin.FreeSpinCount = spin.FreeSpinCountSum = Shared::SpinsOfType(selected_);
    }
    // selecting_ stays set on purpose of the guard above: presses during closing are ignored until
    // Show opens a new choice.
    accepting_ = false;
    // The record is complete before the event goes out, since listeners receive that same record.
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventData_N);
}
