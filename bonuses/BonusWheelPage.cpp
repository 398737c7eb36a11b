/*
 * Runs one wheel spin from the press to the rest. OnSpin resets the page, then starts the motion;
 * DataGetUpdate sends the command, and the stored answer reaches the wheel through OnAnswer,
 * before or during the turn. SpinUpdate advances the button effect, the lamps, the wheel and the
 * hub on each call. resultRefused_ ties the two failure paths together: a slot that cannot be used
 * and a command the server refuses both end in the same forced stop in SpinUpdate.
 */
#include "bonuses/BonusWheelPage.h"

#include "app/log/Debugger.h"
#include "app/player/UserModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/particles/ParticleSystem.h"
#include "ui/audio/AudioManager.h"
#include "ui/widgets/RefusalNote.h"

using AppUtilities::Debugger;

BonusWheelPage::BonusWheelPage(float stopStartDelaySet)
    : Wheel(DeceleratingWheel::Settings{.Sectors = Slots, .StopStartDelaySet = stopStartDelaySet}) {}

bool BonusWheelPage::IsSoundOn() {
    const auto user = UserModel::Instance();
    return user != nullptr && user->IsSound;
}

void BonusWheelPage::StopEffectShow(bool show) {
    if (StopEffect != nullptr) StopEffect->SetActive(show);
}

void BonusWheelPage::LampsShow() {
    for (std::size_t i = 0; i < LightOnList.size(); ++i)
        if (LightOnList[i] != nullptr) LightOnList[i]->SetActive(static_cast<int>(i) != LightOnIndex);
}

void BonusWheelPage::SpinSintial() {
    Wheel.SpinSintial();
    resultRefused_ = false;
    // An answer that came before the press is applied again here, after the wheel's reset and with
    // resultRefused_ cleared, so OnAnswer judges it afresh for this spin.
    if (IsDataComplete) OnAnswer();
    if (MiddleGo != nullptr) MiddleGo->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (MiddleIma != nullptr) MiddleIma->sprite = MiddleSpr;
    if (BonusTexContainer != nullptr) BonusTexContainer->SetActive(true);
    LightOnIndex = 0;
    LightOnDelay = LightOnDelaySet;
    LampsShow();
    if (SpinBtn != nullptr) SpinBtn->interactable = true;
    if (SpinBtnEffect != nullptr) SpinBtnEffect->SetActive(true);
    StopEffectShow(false);
}

void BonusWheelPage::OnSpin() {
    // The reset enables the button and shows its effect and the labels, so it must run before the
    // lines below that turn them off for the spin.
    SpinSintial();
    CollectIntial();
    Wheel.OnSpin();
    if (SpinBtn != nullptr) SpinBtn->interactable = false;
    if (MiddleIma != nullptr) MiddleIma->sprite = MiddleMSpr;
    if (SpinBtnEffect != nullptr) SpinBtnEffect->SetActive(false);
    if (BonusTexContainer != nullptr) BonusTexContainer->SetActive(false);
    if (IsSoundOn() && SpinFastAs != nullptr) {
        SpinFastAs->loop = true;
        SpinFastAs->Play();
    }
}

void BonusWheelPage::DataGetUpdate() {
    if (IsDataGet || IsDataComplete) return;
    // Set before the send, so that a further call sends nothing even while the answer is still
    // out.
    IsDataGet = true;
    SendBonusRequest();
}

void BonusWheelPage::OnAnswer() {
    IsDataComplete = true;
    const std::optional<int> index = StoredIndex();
    if (index && Wheel.SetResult(*index)) return;
    // Logged once per spin, because resultRefused_ stays set until the next reset. A missing index
    // is refused without a line in the log.
    if (index && !resultRefused_) Debugger::Warn("Bonus wheel: the server's slot {0} is not on the wheel", *index);
    resultRefused_ = true;
}

void BonusWheelPage::SpinUpdate() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (SpinBtnEffect != nullptr && SpinBtnEffect->activeSelf() && SpinBtnEffectParticleSystem != nullptr &&
        SpinBtnEffectParticleSystem->gameObject()->activeInHierarchy()) {
        SpinBtnEffectParticleSystem->Simulate(dt, true, false);
    }
    if (LightOnDelay > 0.0f) {
        LightOnDelay -= dt;
    } else {
        // While the wheel turns the step is 0.4 x 0.4 = 0.16 s, at rest 0.4 s.
        LightOnDelay = Wheel.IsTurning() ? LightOnDelaySet * LightOnFastFactor : LightOnDelaySet;
        if (++LightOnIndex >= static_cast<int>(LightOnList.size())) LightOnIndex = 0;
        LampsShow();
    }
    if (!Wheel.IsTurning()) return;

    bool stopped = false;
    if (resultRefused_ && Wheel.StopStartDelay <= 0.0f) {
        // No slot to land on: rest where the wheel is.
        Wheel.RotationSpeed = 0.0f;
        Wheel.IsSpinComplete = true;
        stopped = true;
    }
    // A forced stop skips the wheel's own step, so neither its final band nor its stop is reported
    // and only the stop block below runs.
    const DeceleratingWheel::Step step = stopped ? DeceleratingWheel::Step{} : Wheel.SpinUpdate(dt);
    if (step.FinalBand) {
        if (MiddleIma != nullptr && MiddleIma->sprite != MiddleSpr) {
            MiddleIma->sprite = MiddleSpr;
            if (BonusTexContainer != nullptr) BonusTexContainer->SetActive(true);
        }
        if (IsSoundOn() && SpinFastAs != nullptr) SpinFastAs->Stop();
        if (SpinSlowAu) AudioManager::PlayOnShoot(SpinSlowAu);
    }
    if (step.Stopped || stopped) {
        if (SpinFastAs != nullptr && SpinFastAs->isClipPlaying()) SpinFastAs->Stop();
        if (MiddleIma != nullptr) MiddleIma->sprite = MiddleSpr;
        if (BonusTexContainer != nullptr) BonusTexContainer->SetActive(true);
        StopEffectShow(true);
        if (SpinEndAu) AudioManager::PlayOnShoot(SpinEndAu);
    }
    if (MiddleGo != nullptr) MiddleGo->transform()->SetLocalEulerAngles({0.0f, 0.0f, Wheel.Rotation});
}

void BonusWheelPage::RefusalReset() {
    refused_ = false;
    RefusalNote::Hide(gameObject(), NotePlace());
}

void BonusWheelPage::Refused(const std::string& serverText) {
    // Only the first refusal since RefusalReset counts, and a page that is not showing ignores it.
    if (refused_ || !gameObject()->activeInHierarchy()) return;
    refused_ = true;
    // No slot to land on: the wheel rests where it is at its next step.
    IsDataComplete = true;
    // With the minimum time cut to 0 below, this sends a turning wheel into the forced stop at the
    // next SpinUpdate.
    resultRefused_ = true;
    Wheel.StopStartDelay = 0.0f;
    if (SpinBtn != nullptr) SpinBtn->interactable = false;
    if (SpinBtnEffect != nullptr) SpinBtnEffect->SetActive(false);
    RefusalNote::Show(gameObject(), NotePlace(), serverText);
    StartCoroutine(CloseAfterNote());
}

engine::Routine BonusWheelPage::CloseAfterNote() {
    co_await engine::WaitForSecondsRealtime(RefusalNote::ShowSeconds);
    if (SpinFastAs != nullptr && SpinFastAs->isClipPlaying()) SpinFastAs->Stop();
    gameObject()->SetActive(false);
}
