/*
 * Supplies the diamond challenge's side of TimedChallengeBar and repaints the bar from the
 * client's record. The base's start routine waits for the record and the page, then calls Refresh
 * and AfterStart in that order, because the routines started last read the show flag that Refresh
 * sets. Later repaints come from the time-end event and count updates from the diamond event.
 */
#include "ui/topbar/challenges/SpinCollectChallengeBar.h"

#include "app/payloads/SpinCollectChallengeEventData.h"
#include "app/player/LumoraEventData_SpinCollectChallenge.h"
#include "app/player/UserModel.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "protocol/ProtoMessages.h"
#include "ui/UiEvents.h"
#include "ui/topbar/ITopBarMachine.h"
#include "ui/topbar/TopBar.h"

namespace {

constexpr float kAddTexStartY = -58.0f;

// A null sprite is assigned too and leaves the image without art; only a missing image is skipped.
void Show(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (image != nullptr) image->sprite = sprite;
}

}  // namespace

void SpinCollectChallengeBar::ListenOwn() {
    ListenTo(NetEvents::SpinCollectChallenge_TimeEnd, &SpinCollectChallengeBar::SpinCollectChallengeRefresh);
    ListenTo(UiEvents::SpinCollectChallenge_GetDiamondComplete,
             &SpinCollectChallengeBar::OnSpinCollectChallenge_GetDiamondComplete);
}

// The leader board is required as well because MinBet reads min_bet from it; until both exist the
// start routine keeps waiting.
bool SpinCollectChallengeBar::RecordPresent() const {
    const auto& record = ClientBase::SpinCollectChallengeEventData_N;
    return record != nullptr && record->SpinCollectLeaderBoard_N != nullptr;
}

// An empty result makes BetCheck leave the art and the tip as they are.
std::optional<std::int64_t> SpinCollectChallengeBar::MinBet() const {
    if (!RecordPresent()) return std::nullopt;
    return ClientBase::SpinCollectChallengeEventData_N->SpinCollectLeaderBoard_N->min_bet;
}

void SpinCollectChallengeBar::SendRequest() {
    if (ClientGameSlot* client = ClientGameSlot::Instance) client->SpinCollectChallenge_Get();
}

void SpinCollectChallengeBar::TakeRecord() {
    if (const auto user = UserModel::Instance())
        LumoraEventData_SpinCollectChallenge = user->LumoraEventData_SpinCollectChallenge_GetRefresh();
}

void SpinCollectChallengeBar::WriteRecordVersion(std::int32_t version) {
    if (LumoraEventData_SpinCollectChallenge != nullptr)
        LumoraEventData_SpinCollectChallenge->DownloadVersion = version;
}

// Both lists hold one entry at the same index, and either entry may be null until TakeOffers has
// run.
void SpinCollectChallengeBar::FillOpening(ITopBarChallengePages::Opening& opening) const {
    opening.SpinCollectData = LumoraEventData_SpinCollectChallenge;
    opening.Offers = {PromoteInfo_SpinCollect};
    opening.Products = {MarketProduct_SpinCollect};
}

void SpinCollectChallengeBar::AfterStart() {
    Run(BarEffect());
    Run(OfferPageProcess());
    Run(CollectRewardProcess());
}

bool SpinCollectChallengeBar::RewardWaits() const {
    const auto& zone = ClientBase::JoinZoneResp_N;
    return zone != nullptr && zone->spin_collect_rewad >= 1;
}

// TipProcess grows the tip to the first value and places it at the second, so in a vertical game
// it ends at 0.9 size and 70 further left.
std::pair<float, std::optional<engine::Vector2>> SpinCollectChallengeBar::TipPose() const {
    if (ServiceSlot<ITopBarMachine>::Get().IsGameVertical()) return {0.9f, engine::Vector2{-70.0f, -20.0f}};
    return {1.0f, engine::Vector2{0.0f, -20.0f}};
}

void SpinCollectChallengeBar::SetArt(bool on) {
    Show(DiamondBtnIma, on ? DiamondBtnOnSpr : DiamondBtnOffSpr);
    Show(DiamondIconIma, on ? DiamondIconOnSpr : DiamondIconOffSpr);
}

TimedChallengeBar::Result SpinCollectChallengeBar::SpinCollectChallengeRefresh(const Result&) {
    Refresh();
    return nullptr;
}

void SpinCollectChallengeBar::Refresh() {
    const auto& record = ClientBase::SpinCollectChallengeEventData_N;
    DiamondBar_IsNeedShow = ShowFlag(record != nullptr, record != nullptr && record->TimeLeft.count() > 0);
    // Must come before SetArt, which paints from these fields; a sprite the page lacks leaves the
    // bar's earlier one in place.
    if (Page != nullptr) {
        const auto art = ServiceSlot<ITopBarChallengePages>::Get().ArtOf(Page.get());
        if (art.TopBar_Bg_Area) DiamondBtnOnSpr = art.TopBar_Bg_Area;
        if (art.TopBar_Bg_Area_Off) DiamondBtnOffSpr = art.TopBar_Bg_Area_Off;
        if (art.TopBar_Ico_Diamon_Small) DiamondIconOnSpr = art.TopBar_Ico_Diamon_Small;
        if (art.TopBar_Ico_Diamon_Small_Off) DiamondIconOffSpr = art.TopBar_Ico_Diamon_Small_Off;
        if (art.TopBar_Ico_Diamon_Small_Pivot && IconRect != nullptr)
            IconRect->pivot = *art.TopBar_Ico_Diamon_Small_Pivot;
    }
    owner_.ChallengeBarIntial();
    if (DiamondBar_IsNeedShow) {
        owner_.ShowLevelSmall(true);
        if (BarRect != nullptr) BarRect->gameObject()->SetActive(true);
        SetArt(true);
        // Runs after the "on" art is set, because a bet below the minimum has to turn it off
        // again.
        BetCheckInMachine();
        // Done once the sprites are assigned, since the native size is that of the sprite in use.
        if (DiamondIconIma != nullptr) DiamondIconIma->SetNativeSize();
        if (DiamondTex != nullptr && record != nullptr) DiamondTex->text = std::to_string(record->Diamond);
        if (AddTexRect != nullptr) AddTexRect->gameObject()->SetActive(false);
    } else {
        SetArt(false);
        if (DiamondIconIma != nullptr) DiamondIconIma->SetNativeSize();
    }
    if (TipRect != nullptr) TipRect->gameObject()->SetActive(false);
    IsDiamondBarTipShow = false;
    Report();
}

// Reads the count from the text widget, so it has to be called after the text is set; with 12 on
// the widget the line is "diamonds 12".
void SpinCollectChallengeBar::Report() {
    if (!DiamondBar_IsNeedShow) {
        shown_.Show(ShownPlace(), "hidden");
        return;
    }
    shown_.Show(ShownPlace(), "diamonds " + (DiamondTex != nullptr ? DiamondTex->text : std::string()));
}

// Writes the record's total instead of adding one, so repeated or late events cannot make the
// count drift; the "+1" is animation only.
TimedChallengeBar::Result SpinCollectChallengeBar::OnSpinCollectChallenge_GetDiamondComplete(const Result&) {
    const auto& record = ClientBase::SpinCollectChallengeEventData_N;
    if (DiamondTex != nullptr && record != nullptr) DiamondTex->text = std::to_string(record->Diamond);
    if (DiamondBar_IsNeedShow) Report();
    if (OwnerActive()) Run(AddTexEffect(kAddTexStartY));
    return nullptr;
}
