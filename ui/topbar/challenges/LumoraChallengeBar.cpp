/*
 * Fills the power bar from spin results, animates a newly earned card and opens the card page.
 * Events announce changes of the record in ClientBase; OnLPowerSet derives a target from it,
 * LPowerUpdate moves the fill and LPowerRefresh draws it. LPowerLeftCount is the card count the
 * bar has caught up with, and a larger CountLeft in the record marks a new card. Refresh brings
 * the whole bar in line and, in game play, starts the two hints. LPowerUpdate has to keep running,
 * because the card routine waits for the fill to settle.
 */
#include "ui/topbar/challenges/LumoraChallengeBar.h"

#include <chrono>
#include <cmath>

#include "app/payloads/LumoraChallengeEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/LumoraEventData_LumoraChallenge.h"
#include "app/player/UserModel.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "ui/UiEvents.h"
#include "ui/topbar/ITopBarEvents.h"
#include "ui/topbar/ITopBarMachine.h"
#include "ui/topbar/TopBar.h"

namespace {

constexpr std::int32_t kFullValue = 100;
constexpr float kToTargetRate = 6.0f;
constexpr float kRetry = 0.2f;
constexpr float kCountDelay = 0.4f;
constexpr float kAutoDelay = 1.0f;
constexpr float kHintPop = 0.4f;
constexpr float kHintStay = 5.0f;
constexpr float kBetHintSettle = 5.0f;
constexpr float kBetHintSpinRetry = 2.0f;
constexpr float kBetHintNeedRetry = 1.0f;
constexpr std::int32_t kBetHintLaunches = 10;
constexpr std::int64_t kBetHintFirstSpin = 2;
constexpr std::int64_t kBetHintLastSpin = 99;
constexpr float kBetHintUp = 50.0f;
constexpr float kBetHintRight = 10.0f;
constexpr std::int32_t kFirstStep = 1;
constexpr std::int32_t kLastStep = 5;

void Show(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (image != nullptr) image->sprite = sprite;
}

void SetActive(engine::RectTransform* rect, bool active) {
    if (rect != nullptr) rect->gameObject()->SetActive(active);
}

// One set flag out of the four is enough to keep the series open, so callers wait until the last
// one is cleared.
bool InSeries(const SpinEventData& spin) {
    return spin.IsReSpinData || spin.IsReSpin || spin.IsFreeSpinData || spin.IsFreeSpin;
}

// 7 gives "07" and 42 stays "42". A negative value would come out as "0-5", so the caller clamps
// the time first.
std::string TwoDigits(long long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

void LumoraChallengeBar::ListenOwn() {
    ListenTo(NetEvents::Svr_LumoraChallenge_Progress, &LumoraChallengeBar::OnSvr_LumoraChallenge_Progress);
    ListenTo(NetEvents::Svr_LumoraChallenge_BetResult_LPower, &LumoraChallengeBar::OnLPowerSet);
    ListenTo(NetEvents::LumoraChallenge_TimeEnd, &LumoraChallengeBar::LumoraChallengeRefresh);
    ListenTo(UiEvents::LumoraChallenge_LeftCountRefresh, &LumoraChallengeBar::OnLPowerCount);
}

bool LumoraChallengeBar::RecordPresent() const {
    const auto& record = ClientBase::LumoraChallengeEventData_N;
    return record != nullptr && record->LumoraChallenge_N != nullptr;
}

std::optional<std::int64_t> LumoraChallengeBar::MinBet() const {
    if (!RecordPresent()) return std::nullopt;
    return ClientBase::LumoraChallengeEventData_N->LumoraChallenge_N->min_bet;
}

void LumoraChallengeBar::SendRequest() {
    if (ClientGameSlot* client = ClientGameSlot::Instance) client->LumoraChallenge_Get();
}

void LumoraChallengeBar::TakeRecord() {
    if (const auto user = UserModel::Instance())
        LumoraEventData_LumoraChallenge = user->LumoraEventData_LumoraChallenge_GetRefresh();
}

void LumoraChallengeBar::WriteRecordVersion(std::int32_t version) {
    if (LumoraEventData_LumoraChallenge != nullptr) LumoraEventData_LumoraChallenge->DownloadVersion = version;
}

void LumoraChallengeBar::FillOpening(ITopBarChallengePages::Opening& opening) const {
    opening.LumoraData = LumoraEventData_LumoraChallenge;
    opening.Offers = PromoteInfos_LumoraChallenge;
    opening.Products = MarketProducts_LumoraChallenge;
}

// The new offers replace the old ones even when there are too few. The products are cleared before
// that test, so a short list leaves none from an earlier one.
bool LumoraChallengeBar::TakeOffers(const std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>>& offers) {
    PromoteInfos_LumoraChallenge = offers;
    MarketProducts_LumoraChallenge.clear();
    if (offers.size() < StoreOffers) return false;
    for (std::size_t i = 0; i < StoreOffers; ++i) {
        const auto& offer = offers[i];
        // A null product is still pushed, so that product i belongs to offer i.
        MarketProducts_LumoraChallenge.push_back(offer != nullptr && offer->item && MainController::Instance != nullptr
                                                     ? MainController::Instance->MarketProductGet_Special(offer->item->id)
                                                     : nullptr);
    }
    return true;
}

// Hangs the page under the parent of the top bar's parent, last among its siblings so that it
// draws over them. With no such ancestor it keeps the parent it was made with. It is left
// inactive, and setting Page lets OnSvr_LumoraChallenge_ProgressProcess go on to its Refresh.
void LumoraChallengeBar::PlacePage(engine::GameObject& made, engine::Component& page) {
    made.SetName(TypeName);
    engine::Transform* parent = owner_.transform()->parent();
    if (parent != nullptr && parent->parent() != nullptr) made.transform()->SetParent(parent->parent(), false);
    made.transform()->SetLocalScale(engine::Vector3::one());
    made.transform()->SetAsLastSibling();
    made.SetActive(false);
    ServiceSlot<ITopBarChallengePages>::Get().SetHide(&page);
    Page = &page;
}

void LumoraChallengeBar::AfterStart() {
    Run(OfferPageProcess());
    // Energy already in the record at the start opens the card page without a tap, after that
    // routine's own wait and checks.
    if (RecordPresent() && ClientBase::LumoraChallengeEventData_N->LumoraChallenge_N->energy > 0)
        Run(OnLumoraChallengeCollectProcess_Auto());
    if (Page != nullptr) engine::Object::Destroy(Page->gameObject());
}

void LumoraChallengeBar::SetArt(bool on) {
    Show(LPowerProcessBgIma, on ? LPowerProcessBgOnSpr : LPowerProcessBgOffSpr);
    Show(LPowerProcessIma, on ? LPowerProcessOnSpr : LPowerProcessOffSpr);
    Show(LPowerFrontIma, on ? LPowerFrontOnSpr : LPowerFrontOffSpr);
}

void LumoraChallengeBar::OnBetBelow(std::int32_t, const std::vector<std::int32_t>&) { SetArt(false); }

void LumoraChallengeBar::OnBetAtLeast(std::int32_t betIndex, const std::vector<std::int32_t>& bets) {
    SetArt(true);
    const auto minBet = MinBet();
    // The bet hint is wanted at the lowest bet that qualifies. With bets 100, 200, 500 and a
    // minimum of 200, index 1 is that bet (100 is below 200) and index 2 is not. Index 0 is tested
    // first because it has no lower neighbour to read.
    IsLPowerBarTipBetNeedShow = betIndex == 0 || (minBet && bets[static_cast<std::size_t>(betIndex) - 1] < *minBet);
}

// ---------------------------------------------------------------- refresh

TimedChallengeBar::Result LumoraChallengeBar::OnSvr_LumoraChallenge_Progress(const Result&) {
    if (RecordPresent()) Run(OnSvr_LumoraChallenge_ProgressProcess());
    return nullptr;
}

engine::Routine LumoraChallengeBar::OnSvr_LumoraChallenge_ProgressProcess() {
    while (Page == nullptr) co_await engine::WaitForSecondsRealtime(PageRetrySeconds);
    Refresh();
}

TimedChallengeBar::Result LumoraChallengeBar::LumoraChallengeRefresh(const Result&) {
    Refresh();
    return nullptr;
}

void LumoraChallengeBar::Refresh() {
    const auto& record = ClientBase::LumoraChallengeEventData_N;
    // The bar is shown unless the record says otherwise: no time left, or a step outside 1 to 5.
    LPowerBar_IsNeedShow = true;
    if (RecordPresent()) {
        const std::int32_t step = record->LumoraChallenge_N->step;
        if (record->TimeLeft.count() <= 0 || step < kFirstStep || step > kLastStep) LPowerBar_IsNeedShow = false;
    }
    if (Page != nullptr) {
        const auto art = ServiceSlot<ITopBarChallengePages>::Get().ArtOf(Page.get());
        // If one of the five tested sprites is empty, the bar keeps all the art it has.
        if (art.TopBar_LpowerProcessBgOffSpr && art.TopBar_LpowerProcessBgOnSpr && art.TopBar_LpowerProcessOffSpr &&
            art.TopBar_LpowerProcessOnSpr && art.TopBar_LpowerProcessFrontCountSpr) {
            LPowerProcessBgOffSpr = art.TopBar_LpowerProcessBgOffSpr;
            LPowerProcessBgOnSpr = art.TopBar_LpowerProcessBgOnSpr;
            LPowerProcessOffSpr = art.TopBar_LpowerProcessOffSpr;
            LPowerProcessOnSpr = art.TopBar_LpowerProcessOnSpr;
            LPowerFrontOffSpr = art.TopBar_LpowerProcessFrontOffSpr;
            LPowerFrontOnSpr = art.TopBar_LpowerProcessFrontOnSpr;
            SetArt(true);
            Show(LPowerFrontLeftCountIma, art.TopBar_LpowerProcessFrontCountSpr);
            Show(LPowerBarTipSpinIma, art.TopBar_LpowerTipSpinBgSpr);
            Show(LPowerBarTipBetIma, art.TopBar_LpowerTipBetBgSpr);
        }
    }
    owner_.ChallengeBarIntial();
    if (LPowerBar_IsNeedShow) {
        const ITopBarMachine& machine = ServiceSlot<ITopBarMachine>::Get();
        const float offset =
            machine.IsPlaying() && machine.GameRommCode() == MachineCodeLower ? MachineLowerOffset : 0.0f;
        if (BarRect != nullptr) {
            BarRect->gameObject()->SetActive(true);
            const float ratio = ConfigSceneModel::RatioScreenOriginal();
            // A ratio below 1 moves the bar away from x 0: an x of 100 at ratio 0.8 becomes 125.
            // The test for above 0 prevents a division by zero.
            const float x = ratio > 0.0f && ratio < 1.0f ? LPowerBarRectPos.x / ratio : LPowerBarRectPos.x;
            BarRect->anchoredPosition = {x, LPowerBarRectPos.y + offset};
            // A tween still running on the bar would otherwise carry it away from the position
            // just set.
            tween::TweenManager::Kill(BarRect->transform());
        }
        BetCheckInMachine();
        SetActive(LPowerBarTipSpinRect, false);
        OnLPowerSet(true);
        // This brings LPowerLeftCount level with the record, so that a refresh does not treat
        // cards already held as newly earned.
        OnLPowerCount(nullptr);
    } else {
        SetActive(BarRect, false);
        SetActive(LPowerBarTipSpinRect, false);
    }
    Report();
    // Both flags have to be cleared before the routines start, since each routine ends at once
    // when its flag is set.
    IsLPowerBarTipSpinShow = false;
    IsLPowerBarTipBetShow = false;
    if (owner_.IsGamePlay()) {
        Run(LPowerBarTipSpinProcess());
        Run(LPowerBarTipBetProcess());
    }
}

// ---------------------------------------------------------------- power fill and count

TimedChallengeBar::Result LumoraChallengeBar::OnLPowerSet(const Result&) {
    OnLPowerSet(false);
    const auto& record = ClientBase::LumoraChallengeEventData_N;
    // LPowerLeftCount trails the record until the fill is full, so a larger CountLeft here means
    // that a card has been earned.
    if (record != nullptr && LPowerLeftCount < record->CountLeft) {
        Run(OnLPowerCountEffect());
        Dispatcher::Dispatch(UiEvents::SpinAutoStop);
        // The card line is the same for each card; without Forget, Show would drop the second one
        // as a repeat.
        shown_.Forget(ShownPlace() + "/Card");
        shown_.Show(ShownPlace() + "/Card", "card earned, auto-spin stopped");
    }
    return nullptr;
}

void LumoraChallengeBar::OnLPowerSet(bool isToTar) {
    const auto& record = ClientBase::LumoraChallengeEventData_N;
    if (record == nullptr) return;
    // With a card left the target is 100 whatever LPower says: at a need of 100 the end is 1.0.
    // With no card, 45 of 100 gives 0.45.
    const std::int64_t value = record->CountLeft < 1 ? record->LPower : kFullValue;
    LPower.Total = record->LPowerNeed;
    LPower.Tar = value;
    if (record->LPowerNeed != 0) LPower.ProcessEnd = static_cast<float>(value) / static_cast<float>(record->LPowerNeed);
    if (isToTar) {
        LPower.Cur = value;
        LPower.ProcessDelay = 0.0f;
        LPower.ProcessSpeed = (LPower.ProcessEnd - LPower.Process) * kToTargetRate;
    } else {
        // A new card sends the fill to the full mark first, whatever the record's power is;
        // LPowerUpdate takes up the new count there. From 0.6 the speed is 0.4, so that takes one
        // second. With an end at or below the current fill the speed is 1, and if the counts are
        // equal the first step passes the end and lands.
        if (LPowerLeftCount < record->CountLeft) LPower.ProcessEnd = 1.0f;
        LPower.ProcessSpeed = LPower.ProcessEnd > LPower.Process ? LPower.ProcessEnd - LPower.Process : 1.0f;
    }
    LPowerRefresh();
}

void LumoraChallengeBar::LPowerUpdate() {
    // The countdown comes before the settled test, because it has to run on while the fill stands
    // still.
    LPowerLeftTimeUpdate();
    if (LPower.Settled()) return;
    const auto& record = ClientBase::LumoraChallengeEventData_N;
    const std::int32_t countLeft = record != nullptr ? record->CountLeft : LPowerLeftCount;
    if (LPower.Grow(engine::Time::unscaledDeltaTime())) {
        // Equal counts mean an ordinary end, and Land finishes it. Otherwise the fill keeps
        // growing until 1.0; then the bar takes over the count, and OnLPowerSet(false), now with
        // equal counts, sets the end from the record. Going from 0 cards to 1 at a need of 100,
        // that end is 1.0 and the next frame lands.
        if (LPowerLeftCount == countLeft) {
            LPower.Land();
        } else if (LPower.Process >= 1.0f) {
            LPower.Process = LPower.ProcessEnd = 1.0f;
            LPowerLeftCount = countLeft;
            OnLPowerSet(false);
            LPower.ProcessDelay = 0.0f;
        }
    }
    LPowerRefresh();
}

void LumoraChallengeBar::LPowerRefresh() {
    if (LPowerProcessIma != nullptr) LPowerProcessIma->SetFillAmount(LPower.Process);
    if (LPower.Settled()) Report();
}

void LumoraChallengeBar::Report() {
    if (!LPowerBar_IsNeedShow) {
        shown_.Show(ShownPlace(), "hidden");
        return;
    }
    const auto percent = static_cast<long long>(std::lround(static_cast<double>(LPower.Process) * 100.0));
    shown_.Show(ShownPlace(), "cards " + std::to_string(LPowerLeftCount) + ", power " + std::to_string(percent) + "%");
}

void LumoraChallengeBar::LPowerLeftTimeUpdate() {
    const auto& record = ClientBase::LumoraChallengeEventData_N;
    if (!LPowerBar_IsNeedShow || record == nullptr || LPowerLeftTimeTex == nullptr) return;
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(record->TimeLeft).count();
    // Time past the end counts as 0. Hours are not wrapped into days, so 90061 seconds read as
    // 25:01:01.
    const long long seconds = left > 0 ? left : 0;
    timeText_.clear();
    timeText_ += std::to_string(seconds / 3600);
    timeText_ += ':';
    timeText_ += TwoDigits(seconds / 60 % 60);
    timeText_ += ':';
    timeText_ += TwoDigits(seconds % 60);
    // The label is written just when the text differs, about once a second, and not on every
    // frame.
    if (LPowerLeftTimeTex->text != timeText_) LPowerLeftTimeTex->text = timeText_;
}

// Catches up with the record without the card animation: the count is set first, so the call at
// the end sees equal counts and starts neither the card routine nor the auto-spin stop.
TimedChallengeBar::Result LumoraChallengeBar::OnLPowerCount(const Result&) {
    const auto& record = ClientBase::LumoraChallengeEventData_N;
    if (record == nullptr) return nullptr;
    LPowerLeftCount = record->CountLeft;
    if (LPowerLeftCountTex != nullptr) LPowerLeftCountTex->text = std::to_string(LPowerLeftCount);
    OnLPowerSet(Result());
    return nullptr;
}

// Shows the new count after 0.4 s, then holds the card page back until the fill has settled, which
// happens only while LPowerUpdate is being called.
engine::Routine LumoraChallengeBar::OnLPowerCountEffect() {
    co_await engine::WaitForSecondsRealtime(kCountDelay);
    if (const auto& record = ClientBase::LumoraChallengeEventData_N; record != nullptr && LPowerLeftCountTex != nullptr)
        LPowerLeftCountTex->text = std::to_string(record->CountLeft);
    while (!LPower.Settled()) co_await engine::WaitForSecondsRealtime(kRetry);
    Run(OnLumoraChallengeCollectProcess());
}

// ---------------------------------------------------------------- card page

engine::Routine LumoraChallengeBar::WaitSpinSeries() {
    // Waits in turn for the spin to end, for a big win's effect to finish and for free spins or
    // re-spins to be over. It follows the one record taken here and does not ask the machine
    // again.
    const auto spin = ServiceSlot<ITopBarMachine>::Get().MachineSpinEventData();
    if (spin == nullptr) co_return;
    const SpinEventData* record = spin.get();
    while (!record->IsSpinningEnd) co_await engine::WaitForSecondsRealtime(kRetry);
    while (record->IsBigWinData && !record->IsBigWinEffectComplete) co_await engine::WaitForSecondsRealtime(kRetry);
    while (InSeries(*record)) co_await engine::WaitForSecondsRealtime(kRetry);
}

// Needs spin data, so it opens the page only in a machine; the Auto variant also opens it when
// there is none, and then has no series to wait for.
engine::Routine LumoraChallengeBar::OnLumoraChallengeCollectProcess() {
    if (ServiceSlot<ITopBarEvents>::Get().IsLumoraEventsOpen() || !RecordPresent()) co_return;
    if (ServiceSlot<ITopBarMachine>::Get().MachineSpinEventData() == nullptr) co_return;
    co_await owner_.StartCoroutine(WaitSpinSeries());
    OpenPage(ViewMain);
}

engine::Routine LumoraChallengeBar::OnLumoraChallengeCollectProcess_Auto() {
    co_await engine::WaitForSecondsRealtime(kAutoDelay);
    if (ServiceSlot<ITopBarEvents>::Get().IsLumoraEventsOpen() || !RecordPresent()) co_return;
    if (ServiceSlot<ITopBarMachine>::Get().MachineSpinEventData() != nullptr)
        co_await owner_.StartCoroutine(WaitSpinSeries());
    OpenPage(ViewMain);
}

// isForce lifts only the ban during free spins and re-spins; an open events screen or a missing
// record still stops the click.
void LumoraChallengeBar::OnLPowerBarClick(bool isForce) {
    if (ServiceSlot<ITopBarEvents>::Get().IsLumoraEventsOpen() || !RecordPresent()) return;
    const auto spin = ServiceSlot<ITopBarMachine>::Get().MachineSpinEventData();
    if (!isForce && spin != nullptr && InSeries(*spin)) return;
    OpenPage(ViewMain);
}

// ---------------------------------------------------------------- hints

engine::Routine LumoraChallengeBar::PopHint(engine::Ref<engine::RectTransform> hint) {
    // The hint is tested again after each wait, because its object can be destroyed meanwhile.
    if (hint == nullptr) co_return;
    engine::Transform* at = hint->transform();
    tween::TweenManager::Kill(at);
    hint->gameObject()->SetActive(true);
    at->SetLocalScale({0.0f, 0.0f, 0.0f});
    tween::ScaleTo(at, 1.0f, kHintPop)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    // The 5 s include the 0.4 s pop, so the hint stands at full size for about 4.6 s.
    co_await engine::WaitForSecondsRealtime(kHintStay);
    if (hint == nullptr) co_return;
    tween::ScaleTo(hint->transform(), 0.0f, kHintPop)->SetEase(tween::Ease::InBack).SetUpdate(true);
    // Waits out the shrink, so that the object is switched off only once it has reached scale 0.
    co_await engine::WaitForSecondsRealtime(kHintPop);
    if (hint != nullptr) hint->gameObject()->SetActive(false);
}

engine::Routine LumoraChallengeBar::LPowerBarTipSpinProcess() {
    if (!LPowerBar_IsNeedShow || IsLPowerBarTipSpinShow || !ServiceSlot<ITopBarMachine>::Get().GamePlayOpen())
        co_return;
    while (!ServiceSlot<ITopBarMachine>::Get().IsGameStartComplete())
        co_await engine::WaitForSecondsRealtime(PageRetrySeconds);
    if (!RecordPresent()) co_return;
    IsLPowerBarTipSpinShow = true;
    co_await engine::WaitForSecondsRealtime(kHintPop);
    co_await owner_.StartCoroutine(PopHint(LPowerBarTipSpinRect));
}

engine::Routine LumoraChallengeBar::LPowerBarTipBetProcess() {
    const auto user = UserModel::Instance();
    if (!LPowerBar_IsNeedShow || !ServiceSlot<ITopBarMachine>::Get().GamePlayOpen() || user == nullptr ||
        user->LaunchCount < kBetHintLaunches || IsLPowerBarTipBetShow)
        co_return;
    while (!ServiceSlot<ITopBarMachine>::Get().IsGameStartComplete())
        co_await engine::WaitForSecondsRealtime(PageRetrySeconds);
    if (!RecordPresent()) co_return;
    co_await engine::WaitForSecondsRealtime(kBetHintSettle);
    while (owner_.SpinCount < kBetHintFirstSpin) co_await engine::WaitForSecondsRealtime(kBetHintSpinRetry);
    // The hint belongs to spins 2 to 99: the loop above waits for the second, and a count of 100
    // or more ends the routine. The wait for a fitting bet comes after this test and has no limit.
    if (owner_.SpinCount > kBetHintLastSpin) co_return;
    while (!IsLPowerBarTipBetNeedShow) co_await engine::WaitForSecondsRealtime(kBetHintNeedRetry);
    IsLPowerBarTipBetShow = true;
    co_await engine::WaitForSecondsRealtime(kHintPop);
    engine::Transform* betField = ServiceSlot<ITopBarMachine>::Get().BetBarRect();
    if (betField != nullptr && LPowerBarTipBetRect != nullptr) {
        engine::Transform* hint = LPowerBarTipBetRect->transform();
        // The world position has to be copied before the local one is read, because the 50 up and
        // 10 right are added in the space of the hint's parent. Without a bet field the hint pops
        // up where it already is.
        hint->SetPosition(betField->position());
        engine::Vector3 local = hint->localPosition();
        local.y += kBetHintUp;
        if (owner_.Type == TopBar::TypeGamePlayVertical && ConfigSceneModel::RatioScreenOriginal() >= 1.0f)
            local.x += kBetHintRight;
        hint->SetLocalPosition(local);
    }
    co_await owner_.StartCoroutine(PopHint(LPowerBarTipBetRect));
}
