/*
 * Turns the egg record held in ClientBase into the bar's look and decides when the collect view
 * opens. Network events lead either to Refresh, which rebuilds art, visibility and fill, or to
 * OnEggEnergySet, which just sets a new fill target. EggEnergyUpdate then moves the fill frame by
 * frame and EggEnergyRefresh draws each step. A spin that brings hammers can start a routine that
 * waits for a quiet screen and checks the record again before it opens the view. Report reads the
 * drawn text, so it has to come after EggEnergyRefresh.
 */
#include "ui/topbar/challenges/LuckyEggsChallengeBar.h"

#include <algorithm>

#include "app/payloads/LuckyEggsChallengeEventData.h"
#include "app/player/LumoraEventData_LuckyEggsChallenge.h"
#include "app/player/UserModel.h"
#include "app/scenes/BaseSceneController.h"
#include "app/scenes/MainController.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "protocol/ProtoMessages.h"
#include "ui/UiEvents.h"
#include "ui/topbar/ITopBarEvents.h"
#include "ui/topbar/TopBar.h"

namespace {

constexpr float kAddTexStartY = -50.0f;
constexpr std::int32_t kLastEgg = 4;
constexpr float kToTargetRate = 6.0f;
constexpr float kResultDelay = 1.5f;
constexpr float kMinSpeed = 0.1f;
constexpr float kCollectSettle = 2.0f;
constexpr float kRetry = 0.2f;
constexpr float kEventsRetry = 1.0f;
constexpr float kHeadHideDelay = 0.2f;

void Show(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (image != nullptr) image->sprite = sprite;
}

bool Active(particles::ParticleSystem* system) {
    return system != nullptr && system->gameObject()->activeInHierarchy();
}

// Brings the type into 0 to 4 so that it can serve as an index: -1 gives 0 and 7 gives 4. The
// lists can be shorter than five, so callers still check the size.
std::size_t EggIndex(std::int32_t type) { return static_cast<std::size_t>(std::clamp(type, 0, kLastEgg)); }

}  // namespace

void LuckyEggsChallengeBar::ListenOwn() {
    ListenTo(NetEvents::Svr_LuckyEggs_EggBreakProgress, &LuckyEggsChallengeBar::OnSvr_LuckyEggs_EggBreakProgress);
    ListenTo(NetEvents::Svr_LuckyEggs_BetResult_EggEnergyHammer,
             &LuckyEggsChallengeBar::OnSvr_LuckyEggs_BetResult_EggEnergyHammer);
    // OnEggEnergySet has two overloads; the listener is the one that takes a Result. It passes
    // false on, so a spin result gets the delayed fill.
    ListenTo(NetEvents::Svr_LuckyEggs_BetResult_EggEnergy, &LuckyEggsChallengeBar::OnEggEnergySet);
    ListenTo(UiEvents::LuckyEggsChallenge_GetHammerComplete,
             &LuckyEggsChallengeBar::OnLuckyEggsChallenge_GetEggComplete);
    ListenTo(NetEvents::LuckyEggsChallenge_TimeEnd, &LuckyEggsChallengeBar::LuckyEggsChallengeRefresh);
}

bool LuckyEggsChallengeBar::RecordPresent() const {
    const auto& record = ClientBase::LuckyEggsChallengeEventData_N;
    return record != nullptr && record->EggBreakProgress_N != nullptr;
}

std::optional<std::int64_t> LuckyEggsChallengeBar::MinBet() const {
    if (!RecordPresent()) return std::nullopt;
    const auto& progress = *ClientBase::LuckyEggsChallengeEventData_N->EggBreakProgress_N;
    const std::size_t egg = EggIndex(progress.type);
    // A short list or an empty entry means that no minimum is known, which is reported as nullopt
    // and not as a bet of 0.
    if (egg >= progress.egg_configs.size() || progress.egg_configs[egg] == nullptr) return std::nullopt;
    return progress.egg_configs[egg]->min_bet;
}

bool LuckyEggsChallengeBar::EggBreakable() {
    // Past the fifth egg the record still reads that egg's energy as full: no egg is left to break.
    const auto& record = ClientBase::LuckyEggsChallengeEventData_N;
    // Unlike in EggIndex, the type is not clamped here: 5 fails the test instead of counting as 4.
    // Energy 500 of 500 with 9 hammers fails as well; with 10 it passes.
    return record != nullptr && record->EggType >= 0 && record->EggType <= kLastEgg &&
           record->EggEnergy >= record->EggEnergyNeed && record->Hammer >= HammersToBreak;
}

void LuckyEggsChallengeBar::SendRequest() {
    if (ClientGameSlot* client = ClientGameSlot::Instance) client->LuckyEggsChallenge_Get();
}

void LuckyEggsChallengeBar::TakeRecord() {
    if (const auto user = UserModel::Instance())
        LumoraEventData_LuckyEggsChallenge = user->LumoraEventData_LuckyEggsChallenge_GetRefresh();
}

void LuckyEggsChallengeBar::WriteRecordVersion(std::int32_t version) {
    if (LumoraEventData_LuckyEggsChallenge != nullptr) LumoraEventData_LuckyEggsChallenge->DownloadVersion = version;
}

void LuckyEggsChallengeBar::FillOpening(ITopBarChallengePages::Opening& opening) const {
    opening.LuckyEggsData = LumoraEventData_LuckyEggsChallenge;
    // Offer and product go out as one-entry lists even when they are null, so a reader has to test
    // the entries and not the list size.
    opening.Offers = {PromoteInfo_LuckyEggs};
    opening.Products = {MarketProduct_LuckyEggs};
}

void LuckyEggsChallengeBar::AfterStart() {
    Run(BarEffect());
    Run(OfferPageProcess());
    Run(CollectRewardProcess());
}

bool LuckyEggsChallengeBar::RewardBlocked() const {
    return ServiceSlot<ITopBarChallengePages>::Get().LumoraEventType() == TypeName;
}

// Holds the collect view back while the record says its progress needs a refresh. Without a record
// nothing is held, and EggBreakable then ends the collect routine.
bool LuckyEggsChallengeBar::RewardHold() const {
    const auto& record = ClientBase::LuckyEggsChallengeEventData_N;
    return record != nullptr && record->EggBreakProgressNeedRefresh;
}

void LuckyEggsChallengeBar::SetArt(bool on) {
    Show(EggEnergyProcessBgIma, on ? EggEnergyProcessBgOnSpr : EggEnergyProcessBgOffSpr);
    Show(EggEnergyProcessIma, on ? EggEnergyProcessOnSpr : EggEnergyProcessOffSpr);
    Show(EggIconIma, on ? EggIconOnSpr : EggIconOffSpr);
}

void LuckyEggsChallengeBar::HidePlaceHolder() {
    if (EggEnergyEffectRectPlaceHolder != nullptr) EggEnergyEffectRectPlaceHolder->gameObject()->SetActive(false);
}

void LuckyEggsChallengeBar::OnBetBelow(std::int32_t betIndex, const std::vector<std::int32_t>& bets) {
    HidePlaceHolder();
    TimedChallengeBar::OnBetBelow(betIndex, bets);
}

void LuckyEggsChallengeBar::OnBetAtLeast(std::int32_t betIndex, const std::vector<std::int32_t>& bets) {
    HidePlaceHolder();
    TimedChallengeBar::OnBetAtLeast(betIndex, bets);
}

// ---------------------------------------------------------------- refresh

TimedChallengeBar::Result LuckyEggsChallengeBar::LuckyEggsChallengeRefresh(const Result&) {
    Refresh();
    return nullptr;
}

void LuckyEggsChallengeBar::Refresh() {
    const auto& record = ClientBase::LuckyEggsChallengeEventData_N;
    EggBar_IsNeedShow = ShowFlag(record != nullptr, record != nullptr && record->TimeLeft.count() > 0);
    if (Page != nullptr) {
        const auto art = ServiceSlot<ITopBarChallengePages>::Get().ArtOf(Page.get());
        // The energy sprites change as a set: if one of the four tested is empty, the bar keeps
        // all the energy art it has. The icons below are taken separately.
        if (art.TopBar_EggProcessBgOnSpr && art.TopBar_EggProcessOffSpr && art.TopBar_EggProcessOnSpr &&
            art.TopBar_EggProcessFrontSpr) {
            EggEnergyProcessBgOffSpr = art.TopBar_EggProcessBgOffSpr;
            EggEnergyProcessBgOnSpr = art.TopBar_EggProcessBgOnSpr;
            Show(EggEnergyProcessBgIma, EggEnergyProcessBgOnSpr);
            EggEnergyProcessOffSpr = art.TopBar_EggProcessOffSpr;
            EggEnergyProcessOnSpr = art.TopBar_EggProcessOnSpr;
            Show(EggEnergyProcessIma, EggEnergyProcessOnSpr);
            Show(EggProcessFrontIma, art.TopBar_EggProcessFrontSpr);
        }
        if (art.TopBar_Ico_Eggs_Off_Small) EggIconOffSprs = *art.TopBar_Ico_Eggs_Off_Small;
        if (art.TopBar_Ico_Eggs_Small) EggIconOnSprs = *art.TopBar_Ico_Eggs_Small;
        const std::size_t egg = EggIndex(record != nullptr ? record->EggType : 0);
        if (egg < EggIconOffSprs.size()) EggIconOffSpr = EggIconOffSprs[egg];
        if (egg < EggIconOnSprs.size()) EggIconOnSpr = EggIconOnSprs[egg];
    }
    owner_.ChallengeBarIntial();
    if (EggBar_IsNeedShow) {
        owner_.ShowLevelSmall(true);
        if (BarRect != nullptr) BarRect->gameObject()->SetActive(true);
        // The "on" icon goes in first so that the bet check after it has the last word on the art.
        // The native size follows because it depends on the final sprite.
        Show(EggIconIma, EggIconOnSpr);
        BetCheckInMachine();
        if (EggIconIma != nullptr) EggIconIma->SetNativeSize();
        if (AddTexRect != nullptr) AddTexRect->gameObject()->SetActive(false);
        if (TipRect != nullptr) TipRect->gameObject()->SetActive(false);
        // Passing true skips the 1.5 s wait, since a refresh shows a known state and not a spin's
        // result.
        OnEggEnergySet(true);
    } else {
        if (BarRect != nullptr) BarRect->gameObject()->SetActive(false);
        HidePlaceHolder();
        if (TipRect != nullptr) TipRect->gameObject()->SetActive(false);
        Show(EggEnergyProcessIma, EggEnergyProcessOffSpr);
        Show(EggIconIma, EggIconOffSpr);
        if (EggIconIma != nullptr) EggIconIma->SetNativeSize();
    }
    IsEggBarTipShow = false;
    // For a visible bar whose fill still has to move, this writes nothing; EggEnergyUpdate reports
    // once the fill has landed.
    Report();
}

void LuckyEggsChallengeBar::Report() {
    const auto& record = ClientBase::LuckyEggsChallengeEventData_N;
    if (!EggBar_IsNeedShow || record == nullptr) {
        shown_.Show(ShownPlace(), "hidden");
        return;
    }
    if (!EggEnergy.Settled()) return;
    shown_.Show(ShownPlace(), "egg " + std::to_string(EggIndex(record->EggType) + 1) + ", energy " +
                                  (EggEnergyTex != nullptr ? EggEnergyTex->text : std::string()) + ", hammers " +
                                  std::to_string(record->Hammer));
}

TimedChallengeBar::Result LuckyEggsChallengeBar::OnSvr_LuckyEggs_EggBreakProgress(const Result&) {
    if (RecordPresent()) Run(OnSvr_LuckyEggs_EggBreakProgressProcess());
    return nullptr;
}

// Waits for the page because Refresh takes the bar's sprites from it; refreshing earlier would
// leave the old art in place.
engine::Routine LuckyEggsChallengeBar::OnSvr_LuckyEggs_EggBreakProgressProcess() {
    while (Page == nullptr) co_await engine::WaitForSecondsRealtime(PageRetrySeconds);
    Refresh();
}

// ---------------------------------------------------------------- collect view

TimedChallengeBar::Result LuckyEggsChallengeBar::OnSvr_LuckyEggs_BetResult_EggEnergyHammer(const Result&) {
    // New hammers do not move the fill, so a settled bar has to report the count here. With a
    // moving fill the report comes on landing.
    if (EggEnergy.Settled()) Report();
    if (EggBreakable()) Run(LuckyEggsCollectPageProcess());
    return nullptr;
}

// Lets the spin settle for 2 s, then waits until neither a popup scene nor the events screen is
// up. These waits have no time limit and the record can change meanwhile, so EggBreakable, already
// true at the start, is asked again right before the view opens.
engine::Routine LuckyEggsChallengeBar::LuckyEggsCollectPageProcess() {
    co_await engine::WaitForSecondsRealtime(kCollectSettle);
    const auto popup = [] {
        const MainController* root = MainController::Instance;
        return root != nullptr && root->CurrentScene != nullptr && root->CurrentScene->IsPopup;
    };
    while (popup()) co_await engine::WaitForSecondsRealtime(kRetry);
    while (ServiceSlot<ITopBarEvents>::Get().IsLumoraEventsOpen())
        co_await engine::WaitForSecondsRealtime(kEventsRetry);
    if (RewardBlocked()) co_return;
    while (RewardHold()) co_await engine::WaitForSecondsRealtime(kRetry);
    if (!EggBreakable()) co_return;
    OpenPage(ViewCollect);
}

// ---------------------------------------------------------------- energy fill

TimedChallengeBar::Result LuckyEggsChallengeBar::OnEggEnergySet(const Result&) {
    OnEggEnergySet(false);
    return nullptr;
}

void LuckyEggsChallengeBar::OnEggEnergySet(bool isToTar) {
    const auto& record = ClientBase::LuckyEggsChallengeEventData_N;
    if (record == nullptr) return;
    EggEnergy.Tar = record->EggEnergy;
    EggEnergy.Total = record->EggEnergyNeed;
    // Without the casts, 30 of 120 would divide to 0 instead of 0.25.
    if (record->EggEnergyNeed != 0)
        EggEnergy.ProcessEnd = static_cast<float>(record->EggEnergy) / static_cast<float>(record->EggEnergyNeed);
    if (isToTar) {
        // Cur is at its target at once, so only the fill can keep the bar unsettled. From 0.2 to
        // 0.5 the speed is 1.8. From 0.8 down to 0.5 it is negative, and a short first step, still
        // above the end, counts as passed and lands.
        EggEnergy.Cur = record->EggEnergy;
        EggEnergy.ProcessDelay = 0.0f;
        EggEnergy.ProcessSpeed = (EggEnergy.ProcessEnd - EggEnergy.Process) * kToTargetRate;
        if (EggEnergyParticleSystemHead != nullptr) EggEnergyParticleSystemHead->gameObject()->SetActive(false);
    } else {
        if (EggEnergy.ProcessEnd < EggEnergy.Process) {
            EggEnergy.Cur = 0;
            EggEnergy.Process = 0.0f;
        }
        EggEnergy.ProcessSpeed = EggEnergy.ProcessEnd - EggEnergy.Process;
        // Going from 0.9 to 0.3 restarts at 0 with speed 0.3. The 0.1 covers a gap of 0, as when
        // energy and need change in proportion: the first step after the delay passes the end, and
        // Land brings Cur to Tar.
        if (!(EggEnergy.ProcessSpeed > 0.0f)) EggEnergy.ProcessSpeed = kMinSpeed;
        EggEnergy.ProcessDelay = kResultDelay;
    }
    EggEnergyRefresh();
}

void LuckyEggsChallengeBar::EggEnergyUpdate() {
    // Unscaled time keeps fill and particles moving while the game's time scale is 0. The
    // particles are stepped before the settled test, so they go on after the fill has stopped.
    const float delta = engine::Time::unscaledDeltaTime();
    for (particles::ParticleSystem* system : {EggEnergyParticleSystem.get(), EggEnergyParticleSystemHead.get()})
        if (Active(system)) system->Simulate(delta, true, false);
    if (EggEnergy.Settled()) return;
    if (EggEnergyParticleSystem != nullptr && EggEnergyParticleSystemHead != nullptr &&
        EggEnergyParticleSystem->gameObject()->activeSelf() && !EggEnergyParticleSystemHead->gameObject()->activeSelf())
        EggEnergyParticleSystemHead->gameObject()->SetActive(true);
    if (EggEnergy.Grow(delta)) {
        // Land removes the overshoot, which Settled needs because it compares the floats exactly;
        // without it the fill would grow on.
        EggEnergy.Land();
        Run(EggEnergyParticleSystemHeadHide());
    }
    EggEnergyRefresh();
    if (EggEnergy.Settled()) Report();
}

// The head stays for 0.2 s after landing. If a new fill has begun by then, the next
// EggEnergyUpdate turns it on again.
engine::Routine LuckyEggsChallengeBar::EggEnergyParticleSystemHeadHide() {
    co_await engine::WaitForSecondsRealtime(kHeadHideDelay);
    if (EggEnergyParticleSystem != nullptr && EggEnergyParticleSystemHead != nullptr &&
        EggEnergyParticleSystem->gameObject()->activeSelf() && EggEnergyParticleSystemHead->gameObject()->activeSelf())
        EggEnergyParticleSystemHead->gameObject()->SetActive(false);
}

void LuckyEggsChallengeBar::EggEnergyRefresh() {
    float shown = EggEnergy.Process;
    if (EggEnergyProcessIma != nullptr) {
        EggEnergyProcessIma->SetFillAmount(EggEnergy.Process);
        // The amount is read back from the image so that the effect sits where the drawn fill
        // ends: a width of 200 at 0.25 puts it at x 50.
        shown = EggEnergyProcessIma->fillAmount();
    }
    if (EggEnergyEffectRectPlaceHolder != nullptr) {
        const float width = EggEnergyProcessRect != nullptr ? EggEnergyProcessRect->sizeDelta.x : 0.0f;
        EggEnergyEffectRectPlaceHolder->anchoredPosition = {width * shown, 0.0f};
    }
    if (EggEnergyTex == nullptr) return;
    std::string percent = NumberFormatter::Format(static_cast<double>(EggEnergy.Process * 100.0f), "N2") + "%";
    // A fill of 0.99996 also rounds to "100.00%", so the swap tests the text and not the fill.
    if (percent == "100.00%") percent = "99.99%";
    EggEnergyTex->text = percent;
}

TimedChallengeBar::Result LuckyEggsChallengeBar::OnLuckyEggsChallenge_GetEggComplete(const Result&) {
    if (OwnerActive()) Run(AddTexEffect(kAddTexStartY));
    return nullptr;
}
