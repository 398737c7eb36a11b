// The causes of the coin update "updatechips" that belong to bonuses, purchases, spins, level-ups and challenges:
// each files the change with the record of its feature (the stored coins have already taken the final balance), and
// the changes taken beside a spin carry into the spin's change still to be shown.
// The machine causes and the plain coin change for every other cause follow in OnMachineChipsCause and
// OnPlainChipsUpdate.
#include "app/bus/Dispatcher.h"
#include "app/payloads/LuckyEggsChallengeEventData.h"
#include "app/payloads/LumoraChallengeEventData.h"
#include "app/payloads/SpinCollectChallengeEventData.h"
#include "app/replies/Svr_BonusBankruptEventData.h"
#include "app/replies/Svr_BonusDailyCollectEventData.h"
#include "app/replies/Svr_BonusFacebookEventData.h"
#include "app/replies/Svr_BonusFreeCoinsEventData.h"
#include "app/replies/Svr_BonusHourlyEventData.h"
#include "app/replies/Svr_BonusHourlySpinEventData.h"
#include "app/replies/Svr_BonusVideoEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_ExpsLevelUpEventData.h"
#include "app/replies/Svr_InboxMessageUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/replies/Svr_WheelSaleOfferSpinEventData.h"
#include "app/services/IAttribution.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "protocol/ProtoMessages.h"

namespace {

using UpdatePtr = std::shared_ptr<ProtoMessage::UpdateChipsResp>;

// A new coin change for the update; IsToTar is false for every cause here.
std::shared_ptr<Svr_ChipsUpdateEventData> Change(const UpdatePtr& update, bool amountAddEffect) {
    auto change = std::make_shared<Svr_ChipsUpdateEventData>();
    change->UpdateChipsResp_N = update;
    change->IsToTar = false;
    change->IsAmountAddEffect = amountAddEffect;
    return change;
}

template <class T>
std::shared_ptr<T>& Kept(std::shared_ptr<T>& record) {
    if (!record) record = std::make_shared<T>();
    return record;
}

// The kept record of the cause with the new coin change in its Svr_ChipsUpdateEventData_N.
template <class T>
std::shared_ptr<T>& Attach(std::shared_ptr<T>& record, const UpdatePtr& update, bool amountAddEffect = true) {
    Kept(record)->Svr_ChipsUpdateEventData_N = Change(update, amountAddEffect);
    return record;
}

// A change the player takes beside the spin (a bonus, a purchase, a challenge prize, a plain change shown at once)
// is stored after the spin's own change, which the machine shows only when its reels have stopped: the spin's final
// balance takes this change too, so that showing it does not take the coin counter back below the balance the
// server stored. The machine's own pays (its jackpots and features, the level-up bonus) are shown after the spin's
// coins and stay out of them.
void CarryIntoTheSpinsChange(const UpdatePtr& update) {
    const auto& spin = ClientBase::Svr_SpinEventData_N;
    if (!spin || !spin->Svr_ChipsUpdateEventData_N || !spin->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N) return;
    spin->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips += update->changeChips;
}

bool IsPurchaseCause(const std::string& cause) {
    return cause == "androidOrder" || cause == "amazonOrder" || cause == "huaWeiOrder" || cause == "huaWeiNewOrder" ||
           cause == "iosOrder" || cause == "wsaOrder" || cause == "voduvOrder" || cause == "webglOrder" ||
           cause == "huaWeiRestore";
}

}  // namespace

void ClientBase::OnChipsUpdateCause(const std::shared_ptr<ProtoMessage::UpdateChipsResp>& update) {
    if (!update) return;
    const std::string& cause = update->command;
    const auto& zone = JoinZoneResp_N;

    if (cause == "facebookBindingBonus") {
        Kept(Svr_BonusFacebookEventData_N)->IsBonusFacebook = true;
        Dispatcher::Dispatch("Svr_BonusFacebookCollect", Attach(Svr_BonusFacebookEventData_N, update));
    } else if (cause == "freeCoins") {
        Kept(Svr_BonusFreeCoinsEventData_N)->IsBonusFreeCoins = true;
        Dispatcher::Dispatch("Svr_BonusFreeCoinsCollect", Attach(Svr_BonusFreeCoinsEventData_N, update));
    } else if (cause == "dailyBonusCollect") {
        AnswerAhead(cause);
        Dispatcher::Dispatch(NetEvents::Svr_BonusDailyCollect, Attach(Svr_BonusDailyCollectEventData_N, update));
        IsDailyBonusCollect = true;
    } else if (cause == "hourlyBonus") {
        Attach(Svr_BonusHourlyEventData_N, update);
    } else if (cause == "hourlyBonusSpin") {
        Attach(Svr_BonusHourlySpinEventData_N, update);
    } else if (cause == "claimVideoBonus") {
        AnswerAhead(cause);
        Dispatcher::Dispatch(NetEvents::Svr_BonusVideoCollect, Attach(Svr_BonusVideoEventData_N, update));
        if (zone) zone->vedio_bonus_left_count -= 1;
        ServiceSlot<IAttribution>::Get().Track_Rewardedvideo();
    } else if (cause == "claimBankruptBonus") {
        AnswerAhead(cause);
        Dispatcher::Dispatch(NetEvents::Svr_BonusBankruptCollect, Attach(Svr_BonusBankruptEventData_N, update));
        if (zone) zone->bankrupt_bonus_left_count -= 1;
        ServiceSlot<IAttribution>::Get().Track_BankruptBonus();
    } else if (IsPurchaseCause(cause)) {
        Attach(Svr_StoreBuySucessEventData_N, update);
    } else if (cause == "dailyBonusPromote") {
        Attach(Svr_WheelSaleOfferSpinEventData_N, update);
    } else if (cause == "inboxMessageUpdate") {
        Attach(Svr_InboxMessageUpdateEventData_N, update);
    } else if (cause == "spin") {
        Attach(Svr_SpinEventData_N, update, false);
        return;
    } else if (cause == "levelUpBonus") {
        Attach(Svr_ExpsLevelUpEventData_N, update);
        return;
    } else if (cause == "spinCollectReward") {
        if (zone) zone->spin_collect_rewad = 0;
        Attach(SpinCollectChallengeEventData_N, update);
        Dispatcher::Dispatch(NetEvents::Svr_SpinCollectChallenge_CollectReward);
    } else if (cause == "eggBreak") {
        Attach(LuckyEggsChallengeEventData_N, update);
        Dispatcher::Dispatch(NetEvents::Svr_LuckyEggsChallenge_CollectReward);
        LuckyEggsChallengeEventData_N->EggBreakProgressNeedRefresh = true;
        LuckyEggsChallenge_Get();
    } else if (cause == "lumoraChallenge") {
        Attach(LumoraChallengeEventData_N, update);
        Dispatcher::Dispatch(NetEvents::Svr_LumoraChallenge_OpenCardResult);
    } else if (cause == "lumoraChallengeFinal") {
        Kept(LumoraChallengeEventData_N)->Svr_FinalChipsUpdateEventData_N = Change(update, true);
    } else if (OnMachineChipsCause(update)) {
        return;
    } else {
        OnPlainChipsUpdate(update);
    }
    CarryIntoTheSpinsChange(update);
}
