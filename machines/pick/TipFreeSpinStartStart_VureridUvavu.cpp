/*
 * Lets the player choose between re-spins and free spins, or plays the pop-up by itself when the
 * choice is already made. Show sorts the record into a Type from 0 to 4, which decides whether
 * buttons appear, whether they take taps and whether AutoProcess runs. New triggers (0 and 4)
 * first collect their Amount and get their buttons through ShowButtons. Taps and automatic runs
 * both end in CloseProcess, which fills the record for a player's choice, closes the pop-up and
 * dispatches the matching end event.
 */
#include "machines/pick/TipFreeSpinStartStart_VureridUvavu.h"

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/registry/ChildParts.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slotdef/pick/Rules_VureridUvavu.h"
#include "slots/engine/SlotEvents.h"
#include "app/services/ServiceSlot.h"
#include "platform/audio/AudioSource.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"

namespace {
using Shared = slotdef::Rules_VureridUvavu;
// The order matters: the button at index i reports i + 1 to OnTypeSelect, so the first name must
// stand for the ChooseReSpins value.
constexpr const char* ButtonNames[] = {"ReSpinBtn", "FreeSpinBtn"};
}  // namespace

// Types 1 to 3 are resumed features: still to choose, re-spins running, free spins running. 4 is a
// new trigger whose free spins are already fixed, and 0 is a new choice, which also catches a
// resumed record of unknown type.
std::int32_t TipFreeSpinStartStart_VureridUvavu::TypeOf(const SpinEventData& spin) {
    if (spin.IsFreeSpinContinue) {
        switch (spin.FreeSpinType) {
            case 0: return 1;
            case Shared::ChooseReSpins: return 2;
            case Shared::ChooseFreeSpins: return 3;
            default: return 0;
        }
    }
    return spin.FreeSpinType == Shared::ChooseFreeSpins ? 4 : 0;
}

std::string TipFreeSpinStartStart_VureridUvavu::Describe(std::int32_t choice) {
    return choice == Shared::ChooseReSpins ? std::to_string(Shared::ReSpins) + " rising-chip re-spins"
                                           : std::to_string(Shared::FreeSpins) + " free spins";
}

void TipFreeSpinStartStart_VureridUvavu::Awake() {
    // A sender set before Awake is kept. The default one returns false when there is no logged-in
    // connection, and OnTypeSelect then leaves the choice open.
    if (!SendChoice) {
        SendChoice = [this](std::int32_t choice) {
            ClientGameSlot* server = machine_.Seat(*this).Server();
            if (server == nullptr || !server->IsConnectedLogined) return false;
            server->SendFeature(slotdef::Rules_VureridUvavu::FeatureSelect, {choice});
            return true;
        };
    }
    // Buttons assigned beforehand are left alone and get no listener here. A button missing from
    // the scene is replaced by a plain one, so both choices can still be tapped.
    if (TypeSelectBtns.empty()) {
        for (int i = 0; i < 2; ++i) {
            auto* button = ChildParts::Part<engine::Button>(transform(), ButtonNames[i]);
            if (button == nullptr) button = ChildParts::PlainButton(ButtonNames[i], gameObject(), [] {});
            button->onClick.AddListener([this, i] { OnTypeSelect(i + 1); });
            TypeSelectBtns.push_back(button);
        }
    }
}

void TipFreeSpinStartStart_VureridUvavu::OnDisable() {
    TipFreeSpinStartStart::OnDisable();
    // Lets the next Show of a new trigger zero the Amount and fly its values in again.
    flying_ = false;
    MusicStop();
    // Show sets this flag, so a disable without a show before it closes no report.
    if (!reported_) return;
    reported_ = false;
    engine::ScreenListener::Get().Closed(ShownAt);
}

// IsEnableSelect follows the taps argument even if the list has no usable button, and OnTypeSelect
// checks it apart from the buttons' own state.
void TipFreeSpinStartStart_VureridUvavu::Buttons(bool shown, bool taps) {
    for (const auto& button : TypeSelectBtns) {
        if (!button) continue;
        button->gameObject()->SetActive(shown);
        button->interactable = taps;
    }
    IsEnableSelect = taps;
}

// Lowers the machine's music and loops the pop-up's own clip over it. musicPlays_ is set at the
// very end, so after an early return MusicStop will not raise a volume that was never lowered.
void TipFreeSpinStartStart_VureridUvavu::MusicStart() {
    if (!MusicManager::IsMusicOn()) return;
    const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(MusicSound);
    if (!clip) return;
    if (MusicManager* music = machine_.Seat(*this).Music()) music->MusicVolumeDown();
    auto* source = gameObject()->GetComponent<audio::AudioSource>();
    // The source added here is found again by the next show, so they do not pile up.
    if (source == nullptr) source = gameObject()->AddComponent<audio::AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->Play();
    musicPlays_ = true;
}

// Reached from both CloseProcess and OnDisable; clearing the flag first makes the second call do
// nothing.
void TipFreeSpinStartStart_VureridUvavu::MusicStop() {
    if (!musicPlays_) return;
    musicPlays_ = false;
    if (auto* source = gameObject()->GetComponent<audio::AudioSource>()) source->Stop();
    if (MusicManager* music = machine_.Seat(*this).Music()) {
        music->MusicVolumeUp();
        music->Play();
    }
}

// Zero or negative coins leave the sum alone but still redraw the text, so a call with 0 refreshes
// it.
void TipFreeSpinStartStart_VureridUvavu::AddAmount(std::int64_t coins, bool flash) {
    if (coins > 0) Amount += coins;
    if (auto* text = ChildParts::Part<engine::Text>(transform(), "AmountTxt")) text->text = NumberFormatter::Format(Amount, "N0");
    if (!flash) return;
    if (auto* effect = ChildParts::Part<skeleton::SkeletonGraphic>(transform(), "Zi_Effect")) {
        effect->gameObject()->SetActive(true);
        effect->state().SetAnimation(0, "quan2", false);
    }
}

// Estimates the middle of the amount from its length, taking the text to run right from its
// origin. "1,250,000" has 9 characters, so the point lies 4.5 glyph widths along. Without the text
// it falls back to the pop-up's own position.
engine::Vector3 TipFreeSpinStartStart_VureridUvavu::AmountPosition() const {
    auto* text = ChildParts::Part<engine::Text>(transform(), "AmountTxt");
    if (text == nullptr) return transform()->position();
    const float half = static_cast<float>(text->text.size()) * AmountGlyphWidth * 0.5f;
    return text->transform()->TransformPoint(engine::Vector3(half, 0.0f, 0.0f));
}

// Second half of opening a new trigger, run when its values are in. Type 4 shows the buttons
// without taps and goes on by itself; resumed types return at once.
void TipFreeSpinStartStart_VureridUvavu::ShowButtons() {
    if (!SpinEventData_N || (Type != 0 && Type != 4)) return;
    Buttons(true, Type == 0);
    if (auto* mask = ChildParts::Part<engine::Image>(transform(), "Mask"))
        tween::FadeTo(mask, MaskAlpha, MaskSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    const std::string amount = NumberFormatter::Format(Amount, "N0");
    engine::ScreenListener::Get().Shown(
        ShownAt, Type == 0 ? "chips worth " + amount + ": " + Describe(Shared::ChooseReSpins) + " or " +
                                 Describe(Shared::ChooseFreeSpins)
                           : "chips worth " + amount + ": the free spins, fixed by the server");
    if (Type == 4) StartCoroutine(AutoProcess(Shared::ChooseFreeSpins));
}

void TipFreeSpinStartStart_VureridUvavu::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    SpinEventData_N = spinEventData;
    choosing_ = false;
    Type = spinEventData ? TypeOf(*spinEventData) : 0;
    // A new trigger's buttons wait for its values (ShowButtons) over a clear backdrop.
    const bool fresh = Type == 0 || Type == 4;
    // Resumed types show their buttons straight away, but just type 1 still has a choice to make.
    Buttons(!fresh, Type == 1);
    if (auto* mask = ChildParts::Part<engine::Image>(transform(), "Mask")) {
        // A dimming still running from an earlier ShowButtons would overwrite the alpha set here.
        tween::TweenManager::Kill(mask);
        mask->color.a = fresh ? 0.0f : MaskAlpha;
    }
    if (bgRect) {
        engine::Transform* t = bgRect->transform();
        tween::TweenManager::Kill(t);
        t->SetLocalScale(engine::Vector3(0.00001f, 0.00001f, 0.00001f));
        tween::ScaleTo(t, 1.0f, OpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    reported_ = true;
    MusicStart();
    const std::string amount = NumberFormatter::Format(Amount, "N0");
    std::string line;
    switch (Type) {
        case 0: line = "feature won, the chips fly in"; break;
        case 1: line = "feature still to choose, chips worth " + amount; break;
        case 2: line = "rising-chip re-spins go on, chips worth " + amount; break;
        case 3: line = "free spins go on"; break;
        default: line = "free spins won, fixed by the server, the chips fly in"; break;
    }
    engine::ScreenListener::Get().Shown(ShownAt, line);
    // Resumed features need no tap, so they close after the automatic wait. CloseProcess leaves
    // their counts as they are.
    if (Type == 2) StartCoroutine(AutoProcess(Shared::ChooseReSpins));
    if (Type == 3) StartCoroutine(AutoProcess(Shared::ChooseFreeSpins));
    // flying_ stays set until OnDisable, so a repeated Show neither zeroes the Amount nor starts a
    // second fly-in.
    if (fresh && !flying_) {
        flying_ = true;
        Amount = 0;
        // When ValuesFlyIn is set, something after it has to call ShowButtons, or the buttons stay
        // hidden and the feature never starts.
        if (ValuesFlyIn) {
            ValuesFlyIn();
        } else {
            ShowButtons();
        }
    }
}

engine::Routine TipFreeSpinStartStart_VureridUvavu::AutoProcess(std::int32_t choice) {
    // Blocks taps during the wait, so a tap cannot start a second CloseProcess. The event follows
    // after AutoSeconds and CloseSeconds together.
    choosing_ = true;
    co_await engine::WaitForSecondsRealtime(AutoSeconds);
    StartCoroutine(CloseProcess(choice));
}

// Sends the choice first and locks the pop-up only once it went out, so a failed send can be tried
// again.
void TipFreeSpinStartStart_VureridUvavu::OnTypeSelect(int inType) {
    if (choosing_ || !IsEnableSelect || !SpinEventData_N) return;
    // Values other than ChooseReSpins count as free spins.
    const std::int32_t choice = inType == Shared::ChooseReSpins ? Shared::ChooseReSpins : Shared::ChooseFreeSpins;
    if (!SendChoice || !SendChoice(choice)) {
        // Not sent: nothing is played as if the server had taken it.
        AppUtilities::Debugger::Error("VureridUvavu: no logged-in connection to send the feature choice to; choose again");
        engine::ScreenListener::Get().Shown(ShownChoice, Describe(choice) + " not sent (no connection), choose again");
        return;
    }
    // With this set, a second tap returns at the top, so one choice is sent and one closing runs.
    choosing_ = true;
    Buttons(true, false);
    if (TypeSelectAu) {
        AudioManager::PlayOnShoot(TypeSelectAu);
    } else {
        AudioManager::PlayOnShoot(std::string("btn"));
    }
    engine::ScreenListener::Get().Shown(ShownChoice, Describe(choice) + " chosen");
    StartCoroutine(CloseProcess(choice));
}

// Shared ending for tapped and automatic choices; chosen is true just for types 0 and 1, where the
// player decided.
engine::Routine TipFreeSpinStartStart_VureridUvavu::CloseProcess(std::int32_t choice) {
    co_await engine::WaitForSecondsRealtime(CloseSeconds);
    const bool chosen = Type == 0 || Type == 1;
    // Re-spins wait for the server's answer, but not without end: after AnswerWaitSeconds they
    // start anyway with a logged error. Free spins, and a pop-up with no AnswerIn, go on at once.
    if (chosen && choice == Shared::ChooseReSpins && AnswerIn) {
        float waited = 0.0f;
        while (!AnswerIn() && waited < AnswerWaitSeconds) {
            co_await engine::WaitForSecondsRealtime(AnswerCheckSeconds);
            // Adds up the intervals asked for, not measured time, so slow frames can stretch the
            // real wait beyond the limit.
            waited += AnswerCheckSeconds;
        }
        if (!AnswerIn())
            AppUtilities::Debugger::Error("VureridUvavu: the re-spins start without the server's answer to the choice");
    }
    // Fixed and resumed features keep the record's counts; writing the full number here would give
    // a half-played feature all its spins back.
    if (SpinEventData_N && chosen) {
        SpinEventData& spin = *SpinEventData_N;
        if (choice == Shared::ChooseFreeSpins) {
            spin.FreeSpinCount = spin.FreeSpinCountSum = Shared::FreeSpins;
            spin.FreeSpinType = Shared::ChooseFreeSpins;
        } else {
            spin.ReSpinCount = spin.ReSpinCountSum = Shared::ReSpins;
        }
    }
    choosing_ = false;
    MusicStop();
    ShowEnd();
    // Comes last because listeners receive the same record and need its counts filled in. The
    // event follows the choice, so a type 2 resume ends with the re-spin event.
    Dispatcher::Dispatch(choice == Shared::ChooseFreeSpins ? SlotEvents::SpinFreeStartEndTip : SlotEvents::SpinReStartEndTip,
                         SpinEventData_N);
}
