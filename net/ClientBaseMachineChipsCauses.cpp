// The coin-update causes of jackpots and machine features, and the plain coin change for every cause that none
// names. OnChipsUpdateCause hands over each cause it does not name; the stored coins already hold the update's
// final balance. A machine's own causes are in MachineFeatureReplies, added by the machine.
#include <string_view>
#include <unordered_map>

#include "app/bus/Dispatcher.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "net/ClientBase.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "protocol/ProtoMessages.h"

namespace {

using Replies = MachineFeatureReplies;

// The causes every machine shares.
const std::unordered_map<std::string_view, Replies::CoinCause>& SharedCauses() {
    static const std::unordered_map<std::string_view, Replies::CoinCause> causes = {
        {"wheelJackpot",
         [](ClientBase&, const Replies::Update& update) {
             auto& spin = ClientBase::Svr_SpinEventData_N;
             if (!spin) spin = std::make_shared<Svr_SpinEventData>();
             spin->Svr_ChipsUpdateEventData_N = Replies::CoinChange(update, false, false);
         }},
        {"jackpot", Replies::Prize(false)},
    };
    return causes;
}

}  // namespace

bool ClientBase::OnMachineChipsCause(const std::shared_ptr<ProtoMessage::UpdateChipsResp>& update) {
    if (!update) return false;
    const auto& shared = SharedCauses();
    if (const auto found = shared.find(update->command); found != shared.end()) {
        found->second(*this, update);
        return true;
    }
    const auto* cause = Replies::FindCoinCause(update->command);
    if (cause == nullptr) return false;
    (*cause)(*this, update);
    return true;
}

void ClientBase::OnPlainChipsUpdate(const std::shared_ptr<ProtoMessage::UpdateChipsResp>& update) {
    Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, Replies::CoinChange(update, false, false));
}
