/*
 * Drives the views of one page, chosen by the opening argument, mostly from data the client keeps
 * in ClientBase statics. Intial resets the layout and pops in one view; the leader board also
 * starts two coroutines, one that waits for a fresh board and fills the rows and one that redraws
 * the time left. Collecting is split in two: OnCollect only sends the request, and the answer
 * comes back over the bus and starts OnCollectProcess, which ends by closing the scene.
 * OnPageClose therefore means something different in each view.
 */
#include "events/LumoraEventSpinCollectChallenge.h"

#include <cmath>
#include <cstdio>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinCollectChallengeEventData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/text/NumberFormatter.h"
#include "events/LumoraEventsControllers.h"
#include "events/SCChallengeLeaderBoardItemBe.h"
#include "events/SCChallengeLeaderBoardItemManageBe.h"
#include "events/SCChallengePrizeBands.h"
#include "events/SCChallengePrizeItemManageBe.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "ui/effects/mesh/GradientColorPro.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"

namespace {

std::string Grouped(std::int64_t value) { return NumberFormatter::Format(value, "N0"); }

void SetAlpha(engine::Text* text, float alpha) {
    if (text != nullptr) text->color.a = alpha;
}

}  // namespace

void LumoraEventSpinCollectChallenge::Awake() {
    OnClickOf(*gameObject(), "CollectBtn", [this] { OnCollect(); });
    OnClickOf(*gameObject(), "BuyBtn", [this] { OnHomeTipPageBuy(); });
    OnClickOf(*gameObject(), "LeaderBoardBtn", [this] { OnLeaderBoardBtn(); });
    OnClickOf(*gameObject(), "PrizeBtn", [this] { OnPrizeBtn(); });
    OnClickOf(*gameObject(), "HelpBtn", [this] { OnHelpPage(); });
    OnClickOf(*gameObject(), "HelpCloseBtn", [this] { OnHelpPageClose(); });
    OnClickOf(*gameObject(), "CloseBtn", [this] { OnPageClose(); });
    // Paired with the Unregister in OnDestroy, which names the same event, object and method; a
    // change to one must be made to the other, or the bus keeps a handler bound to a destroyed
    // page.
    Dispatcher::Register(NetEvents::Svr_SpinCollectChallenge_CollectReward,
                         {this, &LumoraEventSpinCollectChallenge::OnSvr_SpinCollectChallenge_CollectReward});
}

void LumoraEventSpinCollectChallenge::OnDestroy() {
    Dispatcher::Unregister(NetEvents::Svr_SpinCollectChallenge_CollectReward,
                           {this, &LumoraEventSpinCollectChallenge::OnSvr_SpinCollectChallenge_CollectReward});
}

void LumoraEventSpinCollectChallenge::Intial(std::int32_t inType) {
    // With IsHide set the whole call is dropped, before the base class sees it.
    if (IsHide) return;
    LumoraEventChallengePage::Intial(inType);
    LayoutRoot(ContainerRect.get(), 1);
    SetShown(HomeTipRect.get(), false);
    SetShown(LeaderBoardPrizeRect.get(), false);
    SetShown(HelpRect.get(), false);
    // OnPageClose branches on this value later. An argument other than 1, 2 or 4 is stored too,
    // but pops in no view.
    Type = inType;
    if (inType == 1) {
        OnHomeTipPage();
    } else if (inType == 2) {
        OnLeaderBoardPage();
    } else if (inType == 4) {
        OnCollectPage();
    }
}

void LumoraEventSpinCollectChallenge::OnHomeTipPage() {
    if (Offer && Offer->item) {
        double amount = Offer->item->amount;
        if (!Offer->promotion_list.empty()) {
            // The first entry is a fraction added on top of the amount: 0.5 on 1001 gives 1501.5,
            // which nearbyint turns into 1502 in the default rounding mode (halves go to the even
            // number). It is kept in a field because OnHomeTipPageBuy passes it on with the
            // purchase.
            SpinCollect_Promotion = Offer->promotion_list[0];
            amount = std::nearbyint((SpinCollect_Promotion + 1.0) * amount);
        }
        if (HomeTipAmountTex != nullptr) HomeTipAmountTex->text = Grouped(static_cast<std::int64_t>(amount));
        if (HomeTipPriceTex != nullptr) {
            const std::string price = "$" + NumberFormatter::Format(Offer->item->price);
            HomeTipPriceTex->text = std::string("<size=32>FOR ONLY</size> ") + price;
        }
    }
    SetShown(ContainerRect.get(), true);
    PopIn(HomeTipRect.get());
    if (HomeTipBuyBtn != nullptr) HomeTipBuyBtn->interactable = true;
}

void LumoraEventSpinCollectChallenge::OnHomeTipPageBuy() {
    BuyOffer(Product, Offer.get(), SpinCollect_Promotion, "SpinCollectChallenge", HomeTipBuyBtn.get());
}

void LumoraEventSpinCollectChallenge::OnLeaderBoardPage() {
    SetShown(ContainerRect.get(), true);
    PopIn(LeaderBoardPrizeRect.get());
    // Set directly and followed by a refresh, because OnLeaderBoardBtn returns early when the type
    // is already 1 and would leave the tabs undrawn.
    LeaderBoardPrizeType = 1;
    TopBtnsRefresh();
    StartCoroutine(OnLeaderBoardPageProcess());
    const auto& record = ClientBase::SpinCollectChallengeEventData_N;
    if (record && record->SpinCollectLeaderBoard_N && !record->SpinCollectLeaderBoard_N->prize.empty() &&
        PrizePoolTex != nullptr) {
        PrizePoolTex->text = Grouped(record->SpinCollectLeaderBoard_N->prize[0]);
    }
    // Drawn once by hand, since the coroutine started next waits a second before its first refresh
    // and the layout's own digits would show until then.
    TimeLeftRefresh();
    StartCoroutine(SCChallengeTimeLeftProcess());
}

engine::Routine LumoraEventSpinCollectChallenge::OnLeaderBoardPageProcess() {
    {
        const auto& record = ClientBase::SpinCollectChallengeEventData_N;
        if (record && record->RefreshDelay <= 0.0f) {
            // Raised before the request goes out: raised afterwards, it could overwrite an answer
            // that had already lowered it, and the loop below would go on waiting. This coroutine
            // only raises the flag and never lowers it.
            record->IsNeedRefresh = true;
            if (auto* client = ClientGameSlot::Instance.get()) client->SpinCollectChallenge_Get();
        }
    }
    // The static is read again at each turn, because the record may be replaced or dropped during
    // the sleep; a dropped record ends the wait as well.
    while (ClientBase::SpinCollectChallengeEventData_N && ClientBase::SpinCollectChallengeEventData_N->IsNeedRefresh) {
        co_await engine::WaitForSecondsRealtime(LeaderBoardPollSeconds);
    }
    if (SCChallengeLeaderBoardItemManageBe_N != nullptr)
        SCChallengeLeaderBoardItemManageBe_N->LeaderBoardItemManageIntial();
    const auto& record = ClientBase::SpinCollectChallengeEventData_N;
    const auto board = record ? record->SpinCollectLeaderBoard_N : nullptr;
    if (board && SCChallengeLeaderBoardItemBe_Me != nullptr) {
        auto& me = *SCChallengeLeaderBoardItemBe_Me;
        const auto user = UserModel::Instance();
        const auto& zone = ClientBase::JoinZoneResp_N;
        const std::string profile = zone && zone->user_info ? zone->user_info->name : std::string();
        me.IsMeSticky = true;
        me.Index = board->self_rank;
        // An empty Facebook name counts as missing. The order is Facebook name, then the zone's
        // profile name, then a made-up one: with the user id 42 and neither name the row reads
        // Player42, and without an id just Player.
        if (user && user->FacebookName && !user->FacebookName->empty()) {
            me.PlayerName = *user->FacebookName;
        } else if (!profile.empty()) {
            me.PlayerName = profile;
        } else {
            me.PlayerName = "Player" + (user && user->UserID ? *user->UserID : std::string());
        }
        me.AvatarUrl = user && user->FacebookAvaterUrl ? *user->FacebookAvaterUrl : std::string();
        me.Diamond = board->self_diamond;
        me.Prize = SCChallengePrizeBands::PrizeOfRank(board->prize, board->self_rank);
        // Comes last, after the row's fields have been given their values.
        me.Intial();
    }
    if (board && LeaderBoardPlayerAmountTex != nullptr)
        LeaderBoardPlayerAmountTex->text = std::to_string(board->player_count) + " PLAYERS";
    if (SCChallengePrizeItemManageBe_N != nullptr) SCChallengePrizeItemManageBe_N->PrizeItemManageIntial();
    if (board && PrizePlayerAmountTex != nullptr)
        PrizePlayerAmountTex->text = std::to_string(board->player_count) + " PLAYERS";
}

// Switching tabs asks the client for nothing: both lists are filled by OnLeaderBoardPageProcess,
// and the tabs only decide which of them is visible.
void LumoraEventSpinCollectChallenge::OnLeaderBoardBtn() {
    if (LeaderBoardPrizeType == 1) return;
    LeaderBoardPrizeType = 1;
    TopBtnsRefresh();
}

void LumoraEventSpinCollectChallenge::OnPrizeBtn() {
    if (LeaderBoardPrizeType == 2) return;
    LeaderBoardPrizeType = 2;
    TopBtnsRefresh();
}

// Works out the look of both tabs and both lists from LeaderBoardPrizeType alone, so it can be
// repeated without harm; whoever changes the type must call it afterwards.
void LumoraEventSpinCollectChallenge::TopBtnsRefresh() {
    const bool board = LeaderBoardPrizeType == 1;
    if (LeaderBoardBtn != nullptr) {
        LeaderBoardBtn->sprite = board ? LeaderBoardOnSpr : LeaderBoardOffSpr;
        // The chosen tab goes last among its siblings, which puts it on top of the other one in a
        // layout drawn in sibling order.
        if (board) LeaderBoardBtn->transform()->SetAsLastSibling();
    }
    if (PrizeBtn != nullptr) {
        PrizeBtn->sprite = board ? PrizeOffSpr : PrizeOnSpr;
        if (!board) PrizeBtn->transform()->SetAsLastSibling();
    }
    SetAlpha(LeaderBoardTex.get(), board ? 1.0f : 0.78f);
    SetAlpha(PrizeTex.get(), board ? 0.78f : 1.0f);
    if (LeaderBoardGradientColor != nullptr) LeaderBoardGradientColor->SetEnabled(board);
    if (PrizeGradientColor != nullptr) PrizeGradientColor->SetEnabled(!board);
    SetShown(LeaderBoardRect.get(), board);
    SetShown(PrizeRect.get(), !board);
}

// Hours, minutes and seconds wrap, days do not. 93784 seconds give 1 day, 2 hours, 3 minutes and 4
// seconds, so "01020304"; 100 days give the nine characters "100000000". A negative time counts as
// zero.
std::string LumoraEventSpinCollectChallenge::TimeDigits(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // The largest 64-bit value has 15 day digits, so with the six others and the terminator 22
    // characters are the most that is needed.
    char text[48];
    std::snprintf(text, sizeof text, "%02lld%02lld%02lld%02lld", static_cast<long long>(seconds / 86400),
                  static_cast<long long>(seconds / 3600 % 24), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

void LumoraEventSpinCollectChallenge::TimeLeftRefresh() {
    const auto& record = ClientBase::SpinCollectChallengeEventData_N;
    if (!record) return;
    // The cast drops fractions, so 59.9 seconds left are shown as 59.
    const std::string digits = TimeDigits(std::chrono::duration_cast<std::chrono::seconds>(record->TimeLeft).count());
    // Days may take more than two digits; the texts show the first two of each part.
    const std::size_t dayDigits = digits.size() - 6;
    const auto put = [](engine::Text* text, char digit) {
        if (text != nullptr) text->text = std::string(1, digit);
    };
    put(Day0.get(), digits[0]);
    put(Day1.get(), digits[1]);
    // Found from the real length of the day part: at 100 days dayDigits is 3, and the hour still
    // starts at its own first digit.
    put(Hour0.get(), digits[dayDigits]);
    put(Hour1.get(), digits[dayDigits + 1]);
    put(Min0.get(), digits[dayDigits + 2]);
    put(Min1.get(), digits[dayDigits + 3]);
    put(Sec0.get(), digits[dayDigits + 4]);
    put(Sec1.get(), digits[dayDigits + 5]);
}

// Counts nothing itself: each tick shows whatever TimeLeft the record holds at that moment. Once
// the record is gone, the tick under way draws nothing and the loop ends.
engine::Routine LumoraEventSpinCollectChallenge::SCChallengeTimeLeftProcess() {
    while (ClientBase::SpinCollectChallengeEventData_N) {
        co_await engine::WaitForSecondsRealtime(1.0f);
        TimeLeftRefresh();
    }
}

void LumoraEventSpinCollectChallenge::OnHelpPage() {
    if (HelpRect == nullptr) return;
    SetShown(HelpRect.get(), true);
    engine::Transform* help = HelpRect->transform();
    help->SetLocalScale(engine::Vector3::one());
    HelpRect->anchoredPosition = {0.0f, -800.0f};
    // Opening the help twice in quick succession would otherwise leave two slides writing the same
    // position; only the new one may bring the panel from -800 to 12.
    tween::TweenManager::Kill(HelpRect.get());
    tween::AnchorPosYTo(HelpRect.get(), 12.0f, 0.4f)->SetEase(tween::Ease::OutExpo).SetUpdate(true);
}

void LumoraEventSpinCollectChallenge::OnHelpPageClose() {
    if (HelpRect == nullptr) return;
    // The panel closes at once, without a slide. A slide still running would move it away from the
    // starting position set on the next line.
    tween::TweenManager::Kill(HelpRect.get());
    HelpRect->anchoredPosition = {0.0f, -800.0f};
    SetShown(HelpRect.get(), false);
}

void LumoraEventSpinCollectChallenge::CollectButtonEnable(bool enabled) {
    if (CollectBtn != nullptr) CollectBtn->interactable = enabled;
    if (CollectButton_Press != nullptr) CollectButton_Press->SetEnable(enabled);
    if (CollectButton_Release != nullptr) CollectButton_Release->SetEnable(enabled);
}

void LumoraEventSpinCollectChallenge::OnCollectPage() {
    SetShown(ContainerRect.get(), true);
    PopIn(CollectRect.get());
    const auto& zone = ClientBase::JoinZoneResp_N;
    // Without a positive reward the two texts keep what they held, while the view still opens with
    // its button on.
    if (zone && zone->spin_collect_rewad > 0) {
        if (CollectAmountTex != nullptr) CollectAmountTex->text = Grouped(zone->spin_collect_rewad);
        // The stored rank counts from zero, so rank 0 is shown as 1.
        if (CollectRankTex != nullptr) CollectRankTex->text = std::to_string(zone->spin_collect_rank + 1);
    }
    // Each showing of the view lets OnCollect send once more.
    collectSent_ = false;
    CollectButtonEnable(true);
    SetShown(ShareRect.get(), false);
}

void LumoraEventSpinCollectChallenge::OnCollect() {
    // The button, the view's close and the back key share this guard: one request per collect view.
    if (collectSent_) return;
    collectSent_ = true;
    CollectButtonEnable(false);
    if (auto* client = ClientGameSlot::Instance.get()) client->SpinCollectChallenge_Collect();
}

void LumoraEventSpinCollectChallenge::OnCollectShareCheck() {
    const auto user = UserModel::Instance();
    if (!user) return;
    // The flag is the opposite of the check mark: one press from false sets it to true and hides
    // the mark. It lives in the user model, not in the page.
    user->IsNoShare = !user->IsNoShare;
    SetShown(ShareCheckIma.get(), !user->IsNoShare);
}

std::shared_ptr<IEventData> LumoraEventSpinCollectChallenge::OnSvr_SpinCollectChallenge_CollectReward(
    const std::shared_ptr<IEventData>&) {
    // The registration lasts from Awake to OnDestroy, so an answer can arrive while the page is
    // switched off; acting on it then would play the burst and close the scene.
    if (IsHide || !gameObject()->activeSelf()) return nullptr;
    IsOnSvr_SpinCollectChallenge_CollectReward = true;
    StartCoroutine(OnCollectProcess());
    return nullptr;
}

engine::Routine LumoraEventSpinCollectChallenge::OnCollectProcess() {
    auto* scene = LumoraEventsControllers::Instance;
    // PlaceHolder0 must be on the amount text before the dispatch below, whose handler in the
    // scene controller starts the burst. If any part is missing, only this move is skipped.
    if (scene != nullptr && scene->CoinCollectEffect != nullptr && CollectAmountTex != nullptr &&
        scene->CoinCollectEffect->PlaceHolder0 != nullptr) {
        scene->CoinCollectEffect->PlaceHolder0->transform()->SetPosition(CollectAmountTex->transform()->position());
    }
    Dispatcher::Dispatch("SpinCollectChallenge_Collect");
    co_await engine::WaitForSecondsRealtime(CollectCoinsSeconds);
    const auto& record = ClientBase::SpinCollectChallengeEventData_N;
    // Without a record there is no balance to hand over, so the second wait is skipped too and the
    // scene closes a frame later.
    if (record) {
        const auto& update = record->Svr_ChipsUpdateEventData_N;
        // The balance is taken now, after the wait, so the update carries what the client
        // currently holds and not the figure from when it was stored.
        if (update && update->UpdateChipsResp_N && ClientBase::JoinZoneResp_N)
            update->UpdateChipsResp_N->finalChips = ClientBase::JoinZoneResp_N->chips;
        if (update) Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, update);
        co_await engine::WaitForSecondsRealtime(CollectCloseSeconds);
    }
    co_await engine::NextFrame();
    CloseScene();
}

// In the collect view closing means collecting, and the scene itself goes away only when the
// answer has run OnCollectProcess. On the leader board an open help panel takes the first close,
// and a second one closes the scene.
void LumoraEventSpinCollectChallenge::OnPageClose() {
    if (IsHide) return;
    if (Type == 4) {
        OnCollect();
    } else if (Type == 2 && IsShown(HelpRect.get())) {
        OnHelpPageClose();
    } else {
        CloseScene();
    }
}
