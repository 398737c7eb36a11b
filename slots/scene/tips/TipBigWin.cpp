/*
 * Runs the big-win pop-up as a chain of real-time coroutines. Show starts ShowRoutine, which
 * dresses the pop-up for its tier, starts the counter and, for free, re- and auto-spins, starts
 * AutoClose. The closes meet in OnWinBigEffectEnd, where IsBigWinEnd lets one through, and
 * CloseRoutine then shrinks the pop-up, undoes what the opening set up and raises EndEvent. The
 * opening waits compare their number with showing_, since IsBigWinEnd is cleared again by the next
 * showing and can't tell them apart.
 */
#include "slots/scene/tips/TipBigWin.h"

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/UserModel.h"
#include "app/text/NumberFormatter.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/scene/GamePlayControllers.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"

namespace {

void SetActive(engine::Component* component, bool active) {
    if (component != nullptr) component->gameObject()->SetActive(active);
}

// The tier's entry of a sprite list, or the image's own sprite when the list is short.
void SetTierSprite(engine::Image* image, const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                   std::size_t index) {
    if (image != nullptr && index < sprites.size()) image->sprite = sprites[index];
}

}  // namespace

// Types of 3 and above are epic and 2 is mega; the rest, 0 and negative values included, count as
// big.
TipBigWin::Tier TipBigWin::TierOf(std::int32_t bigWinType) {
    if (bigWinType >= 3) return Epic;
    return bigWinType == 2 ? Mega : Big;
}

// Counted after the opening's StepWait, so a big win's end music is due about 6.71 seconds after
// Show and the other tiers' about 6.21.
float TipBigWin::EndMusicDelay(Tier tier) { return tier == Big ? 6.7f : 6.2f; }

const char* TipBigWin::TierName(Tier tier) {
    switch (tier) {
    case Epic: return "epic";
    case Mega: return "mega";
    case Big: break;
    }
    return "big";
}

TipBigWin::Tier TipBigWin::CurrentTier() const {
    // Without a spin record the type is taken as 0, which gives the big tier.
    return TierOf(SpinEventData_N != nullptr ? SpinEventData_N->BigWinType : 0);
}

// The order matters: ShowRoutine finds its effect by position, tier by tier within groups of
// three. An epic win in portrait is 3 + 2 = 5, BigWin_3_Effect_V. The first three are never picked
// there, but closing and Update still cover them.
std::array<std::pair<engine::GameObject*, particles::ParticleSystem*>, 9> TipBigWin::Effects() const {
    return {{{BigWin_1_Effect, BigWin_1_Par},
             {BigWin_2_Effect, BigWin_2_Par},
             {BigWin_3_Effect, BigWin_3_Par},
             {BigWin_1_Effect_V, BigWin_1_Par_V},
             {BigWin_2_Effect_V, BigWin_2_Par_V},
             {BigWin_3_Effect_V, BigWin_3_Par_V},
             {BigWin_1_Effect_Android, BigWin_1_Par_Android},
             {BigWin_2_Effect_Android, BigWin_2_Par_Android},
             {BigWin_3_Effect_Android, BigWin_3_Par_Android}}};
}

bool TipBigWin::IsShowing() const { return BigWinRect != nullptr && BigWinRect->gameObject()->activeSelf(); }

void TipBigWin::Show() {
    // The flag is static and outlives a showing, so the last close's answer is cleared before a
    // new one.
    WinBigEffectEnd_IsUserClick = false;
    const float scale = GamePlayControllers::IsGameVertical ? PortraitScale : 1.0f;
    transform()->SetLocalScale({scale, scale, scale});
    // A missing record does not stop the pop-up: it opens as a big win with an amount of 0.
    if (SpinEventData_N == nullptr) AppUtilities::Debugger::Warn("TipBigWin Show without a spin record");
    if (!gameObject()->activeInHierarchy()) {
        AppUtilities::Debugger::Warn("TipBigWin Show while its object is inactive");
        return;
    }
    // Raising the number makes waits left over from an earlier opening give up when they resume.
    StartCoroutine(ShowRoutine(++showing_));
}

engine::Routine TipBigWin::ShowRoutine(int showing) {
    if (BigWinRect != nullptr) {
        SetActive(BigWinRect, true);
        BigWinRect->anchoredPosition = {0.0f, 0.0f};
    }
    if (BigWinContainerRect != nullptr) {
        SetActive(BigWinContainerRect, true);
        BigWinContainerRect->anchoredPosition = {0.0f, 0.0f};
        // A scale tween still running from before would fight the new one, so it is killed before
        // the scale goes to zero.
        tween::TweenManager::Kill(BigWinContainerRect->transform());
        BigWinContainerRect->transform()->SetLocalScale(engine::Vector3::zero());
        tween::ScaleTo(BigWinContainerRect->transform(), 1.0f, OpenSeconds)
            ->SetEase(tween::Ease::OutBack)
            .SetUpdate(true);
    }
    const Tier tier = CurrentTier();
    const auto index = static_cast<std::size_t>(tier);
    SetTierSprite(BigWinAmountContainerIma, BigWinAmountContainerSprs, index);
    SetTierSprite(BigWinTittleIma, BigWinTittleSprs, index);
    const auto effects = Effects();
    // Portrait effects are the second three of the list, landscape ones the last three.
    const std::size_t shown = (GamePlayControllers::IsGameVertical ? 3 : 6) + index;
    if (effects[shown].first != nullptr) effects[shown].first->SetActive(true);
    const std::shared_ptr<audio::AudioClip> starts[] = {BigWinStartAu, MegaWinStartAu, EpicWinStartAu};
    const std::shared_ptr<audio::AudioClip> ends[] = {BigWinEndAu, MegaWinEndAu, EpicWinEndAu};
    if (BigWinStartAs != nullptr) {
        BigWinStartAs->clip = starts[index];
        BigWinStartAs->loop = false;
        if (AudioManager::IsSoundOn()) BigWinStartAs->Play();
    }
    if (BigWinEndAs != nullptr) {
        BigWinEndAs->clip = ends[index];
        BigWinEndAs->loop = true;
        // The end clip is only made ready here; it starts after EndMusicDelay, at the end of this
        // routine.
        BigWinEndAs->Stop();
    }
    const std::int64_t amount = SpinEventData_N != nullptr ? SpinEventData_N->SpinResultWin : 0;
    if (BigWinNumberStep != nullptr) {
        // The counter is set to 0 and redrawn before its target is given, so the previous win's
        // figure does not show during CounterDelay.
        BigWinNumberStep->CurNumber = 0;
        BigWinNumberStep->SetCurText();
        BigWinNumberStep->SetTar(amount, BetEventData_N.get(), SpinEventData_N.get());
        BigWinNumberStep->Delay = CounterDelay;
    }
    // Paired with MusicVolumeUp in CloseRoutine.
    if (MusicManager::Instance != nullptr) MusicManager::Instance->MusicVolumeDown();
    SetActive(FacebookShareRect, false);
    engine::ScreenListener::Get().Shown(ShownAt,
                                        std::string(TierName(tier)) + " win " + NumberFormatter::Format(amount, "N0"));
    co_await engine::WaitForSecondsRealtime(StepWait);
    // After an earlier close IsBigWinEnd is still true up to this point, so a close asked for
    // during the first wait is dropped.
    IsBigWinEnd = false;
    IsBigWinEndAuto = false;
    if (BigWinCollectBtn != nullptr) BigWinCollectBtn->interactable = true;
    // In other spins nothing here closes the pop-up by time; it stays until OnWinBigEffectEnd is
    // called.
    if (SpinEventData_N != nullptr &&
        (SpinEventData_N->IsFreeSpin || SpinEventData_N->IsReSpin || SpinEventData_N->IsAutoSpin)) {
        StartCoroutine(AutoClose(showing));
    }
    co_await engine::WaitForSecondsRealtime(EndMusicDelay(tier));
    // Everything is tested again after the long wait: the pop-up may have closed, a newer showing
    // may have begun, or the sound may have been switched off.
    if (!IsBigWinEnd && showing == showing_ && AudioManager::IsSoundOn() && BigWinEndAs != nullptr) BigWinEndAs->Play();
}

engine::Routine TipBigWin::AutoClose(int showing) {
    for (;;) {
        if (IsBigWinEnd || showing != showing_) co_return;
        // Without a counter the count is taken as done. The poll notices the end up to
        // AutoClosePoll late, so the close comes roughly 5.0 to 5.2 seconds after the count
        // finishes.
        if (BigWinNumberStep == nullptr || BigWinNumberStep->CurNumber == BigWinNumberStep->TarNumber) break;
        co_await engine::WaitForSecondsRealtime(AutoClosePoll);
    }
    co_await engine::WaitForSecondsRealtime(AutoCloseSeconds);
    // A close of the player's meanwhile, or a later showing, is left as it is.
    if (IsBigWinEnd || showing != showing_) co_return;
    IsBigWinEndAuto = true;
    OnWinBigEffectEnd(false);
}

// Handles the player's and the automatic close alike. IsBigWinEnd is set before anything else can
// start, so a second call, such as a tap just after the automatic close, returns at once.
void TipBigWin::OnWinBigEffectEnd(bool isUserClick) {
    if (IsBigWinEnd) return;
    if (isUserClick) WinBigEffectEnd_IsUserClick = true;
    IsBigWinEnd = true;
    if (BigWinCollectBtn != nullptr) BigWinCollectBtn->interactable = false;
    float firstWait = StepWait;
    // A count still running is jumped to its target and the pop-up stays longer so the full amount
    // can be read. EndEvent then follows after about 1.0 + 0.01 + 0.3 = 1.31 seconds, against 0.32
    // for a finished count.
    if (BigWinNumberStep != nullptr && BigWinNumberStep->CurNumber != BigWinNumberStep->TarNumber) {
        BigWinNumberStep->SetToTar(BigWinNumberStep->TarNumber);
        Dispatcher::Dispatch(NumberEndEvent);
        firstWait = CutShortWait;
    }
    if (!gameObject()->activeInHierarchy()) {
        AppUtilities::Debugger::Warn("TipBigWin close while its object is inactive");
        return;
    }
    StartCoroutine(CloseRoutine(firstWait));
}

engine::Routine TipBigWin::CloseRoutine(float firstWait) {
    co_await engine::WaitForSecondsRealtime(firstWait);
    co_await engine::WaitForSecondsRealtime(StepWait);
    if (BigWinContainerRect != nullptr) {
        tween::TweenManager::Kill(BigWinContainerRect->transform());
        tween::ScaleTo(BigWinContainerRect->transform(), 0.0f, CloseSeconds)
            ->SetEase(tween::Ease::InBack)
            .SetUpdate(true);
    }
    // This wait matches the length of the shrink, so the container is not switched off halfway
    // through it.
    co_await engine::WaitForSecondsRealtime(CloseSeconds);
    // All nine effects are checked, not just the one the opening chose, so this also holds if the
    // orientation changed meanwhile.
    for (const auto& [effect, system] : Effects())
        if (effect != nullptr && effect->activeSelf()) effect->SetActive(false);
    SetActive(BigWinContainerRect, false);
    if (BigWinStartAs != nullptr) BigWinStartAs->Stop();
    // The end music sits on the pop-up's object, which stays up: it is stopped here.
    if (BigWinEndAs != nullptr) BigWinEndAs->Stop();
    if (MusicManager::Instance != nullptr) MusicManager::Instance->MusicVolumeUp();
    // Raised before BigWinRect is hidden, so a handler that runs inside Dispatch still finds
    // IsShowing true.
    Dispatcher::Dispatch(EndEvent);
    SetActive(BigWinRect, false);
    engine::ScreenListener::Get().Closed(ShownAt);
}

void TipBigWin::FacebookShareCheck() {
    const std::shared_ptr<UserModel> user = UserModel::Instance();
    if (user == nullptr) return;
    user->IsNoShare = !user->IsNoShare;
    // The icon shows the opposite of IsNoShare: it is visible while sharing is on.
    SetActive(FacebookShareIcon, !user->IsNoShare);
}

// Steps the particles by unscaled frame time, which keeps them moving while the game clock stands
// still. Effects hidden in the hierarchy are skipped.
void TipBigWin::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    for (const auto& [effect, system] : Effects())
        if (effect != nullptr && system != nullptr && effect->activeInHierarchy()) system->Simulate(dt, true, false);
}

void TipBigWin::OnDestroy() {
    for (auto* clip : {&BigWinStartAu, &MegaWinStartAu, &EpicWinStartAu, &BigWinEndAu, &MegaWinEndAu, &EpicWinEndAu}) {
        // The audio data is unloaded before the pointer is dropped, since reset alone frees
        // nothing while another owner shares the clip.
        if (*clip != nullptr) (*clip)->UnloadAudioData();
        clip->reset();
    }
}
