// The coin-update causes of machine jackpots and features, and the plain coin change for every cause that no
// feature names. OnChipsUpdateCause hands over each cause it does not name; the stored coins already hold the
// update's final balance.
#include <functional>
#include <string_view>
#include <unordered_map>

#include "app/bus/Dispatcher.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/replies/Svr_RivaveRizeBoughtGameBonusEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/replies/Svr_ViradaFeatureEventData.h"
#include "net/ClientBase.h"
#include "net/MachineReplyState.h"
#include "net/NetEvents.h"
#include "protocol/ProtoMessages.h"

namespace {

using Update = std::shared_ptr<ProtoMessage::UpdateChipsResp>;

std::shared_ptr<Svr_ChipsUpdateEventData> CoinChange(const Update& update, bool isToTar, bool isAmountAddEffect) {
    auto change = std::make_shared<Svr_ChipsUpdateEventData>();
    change->UpdateChipsResp_N = update;
    change->IsToTar = isToTar;
    change->IsAmountAddEffect = isAmountAddEffect;
    return change;
}

void JackpotPrize(const Update& update, bool isAmountAddEffect) {
    auto prize = std::make_shared<Svr_JackpotBonusEventData>();
    prize->Svr_ChipsUpdateEventData_N = CoinChange(update, false, isAmountAddEffect);
    Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect, prize);
}

enum class PendingPick { Deduzeze, Select };

// The pick has been paid: its pending result goes from the stored room reply and from the last spin result.
void ClearPendingPick(PendingPick pick) {
    const auto clear = [pick](auto& message) {
        if (pick == PendingPick::Deduzeze) {
            message.deduzeze_jackpot_result.reset();
        } else {
            message.jackpot_select_result.reset();
        }
    };
    if (ClientBase::JoinRoomResp_N) clear(*ClientBase::JoinRoomResp_N);
    if (ClientBase::Svr_SpinEventData_N && ClientBase::Svr_SpinEventData_N->SpinResp_N) {
        clear(*ClientBase::Svr_SpinEventData_N->SpinResp_N);
    }
}

using Cause = std::function<void(ClientBase&, const Update&)>;

Cause Prize(bool isAmountAddEffect) {
    return [isAmountAddEffect](ClientBase&, const Update& update) { JackpotPrize(update, isAmountAddEffect); };
}

Cause PickPrize(PendingPick pick) {
    return [pick](ClientBase&, const Update& update) {
        ClearPendingPick(pick);
        JackpotPrize(update, true);
    };
}

Cause Nothing() {
    return [](ClientBase&, const Update&) {};
}

const std::unordered_map<std::string_view, Cause>& MachineCauses() {
    static const std::unordered_map<std::string_view, Cause> causes = {
        {"deduzezeJackpotSelect",
         [](ClientBase& client, const Update& update) {
             JackpotPrize(update, false);
             ClearPendingPick(PendingPick::Deduzeze);
             client.Didaverurida_Jackpot();
         }},
        {"toothJackpot", Prize(false)},
        {"revevoJackpot", Prize(false)},
        {"zorediJackpot", Nothing()},
        {"reriDoviJackpot", Prize(false)},
        {"rozivoZazazJackpot", Nothing()},
        {"diceMiniGame", Nothing()},
        {"dadivaruvaJackpot", Nothing()},
        {"bullJackpot", Prize(false)},
        {"viradaJackpot",
         [](ClientBase&, const Update& update) {
             auto& kept = MachineReplyState::Svr_ViradaFeatureEventData_N;
             if (!kept) kept = std::make_shared<Svr_ViradaFeatureEventData>();
             kept->Svr_ChipsUpdateEventData_N = CoinChange(update, false, true);
         }},
        {"diamondJackpot", Prize(true)},
        {"duzEzareJackpot", Prize(false)},
        {"duzEzareFeature",
         [](ClientBase&, const Update& update) {
             MachineReplyState::DuzezareFeature = CoinChange(update, false, false);
         }},
        {"hatJackpot", Prize(false)},
        {"hatFeature",
         [](ClientBase&, const Update& update) {
             MachineReplyState::RevaviveDerChipsUpdate = CoinChange(update, false, false);
         }},
        {"bowlJackpotSelect", PickPrize(PendingPick::Deduzeze)},
        {"zidudJackpotSelect", PickPrize(PendingPick::Deduzeze)},
        {"zeduzaJackpot", Nothing()},
        {"dozivuvJackpot", Nothing()},
        {"blessingJackpotSelect", PickPrize(PendingPick::Deduzeze)},
        {"queenJackpotSelect", PickPrize(PendingPick::Deduzeze)},
        {"tigerJackpot", Prize(true)},
        {"treeJackpotSelect", PickPrize(PendingPick::Deduzeze)},
        {"eternityJackpotSelect", PickPrize(PendingPick::Deduzeze)},
        {"starBoughtGame",
         [](ClientBase&, const Update& update) {
             auto bonus = std::make_shared<Svr_RivaveRizeBoughtGameBonusEventData>();
             bonus->Svr_ChipsUpdateEventData_N = CoinChange(update, false, true);
             Dispatcher::Dispatch("RivaveRizeBoughtGameBonus", bonus);
         }},
        {"phoenixJackpotSelect", PickPrize(PendingPick::Deduzeze)},
        {"risingJackpotSelect", PickPrize(PendingPick::Select)},
        {"risingJackpot", Prize(true)},
        {"evilJackpotSelect", PickPrize(PendingPick::Deduzeze)},
        {"davevuJackpot", Prize(true)},
        {"underGoldJackpot", Prize(true)},
        {"zoveDovoJackpot", Nothing()},
        {"zoveDovoFeature",
         [](ClientBase&, const Update& update) {
             MachineReplyState::RurozErorChipsUpdate = CoinChange(update, false, true);
         }},
        {"vuzadOredeJackpot", Nothing()},
        {"northKingJackpot", Nothing()},
        {"lightningJackpot", Prize(false)},
        {"wheelJackpot",
         [](ClientBase&, const Update& update) {
             auto& spin = ClientBase::Svr_SpinEventData_N;
             if (!spin) spin = std::make_shared<Svr_SpinEventData>();
             spin->Svr_ChipsUpdateEventData_N = CoinChange(update, false, false);
         }},
        {"jackpot", Prize(false)},
    };
    return causes;
}

}  // namespace

bool ClientBase::OnMachineChipsCause(const std::shared_ptr<ProtoMessage::UpdateChipsResp>& update) {
    if (!update) return false;
    const auto& causes = MachineCauses();
    const auto found = causes.find(update->command);
    if (found == causes.end()) return false;
    found->second(*this, update);
    return true;
}

void ClientBase::OnPlainChipsUpdate(const std::shared_ptr<ProtoMessage::UpdateChipsResp>& update) {
    Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, CoinChange(update, false, false));
}
