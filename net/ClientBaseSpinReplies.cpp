// The spin and machine feature replies of the game-server client. The spin is kept in the shared server state;
// a machine's feature answer runs the handler its machine added to MachineFeatureReplies.
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/IAttribution.h"
#include "app/scenes/LoadingControllers.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "net/ReplyPayload.h"
#include "protocol/ProtoMessages.h"

void ClientBase::OnSpinReply(const std::string& cmd, const ParamObjectPtr& params) {
    if (cmd == "spin") {
        const auto reply = ReplyPayload::Message(params, SpinResp_Spare);
        if (!reply) {
            OnSpinFailed("the answer holds no result");
            return;
        }
        if (!Svr_SpinEventData_N) Svr_SpinEventData_N = std::make_shared<Svr_SpinEventData>();
        SpinResp_Spare = std::exchange(Svr_SpinEventData_N->SpinResp_N, reply);
        Dispatcher::Dispatch(NetEvents::Svr_SpinResult, Svr_SpinEventData_N);
        ServiceSlot<IAttribution>::Get().Track_FirstSpinSuccess();
        return;
    }
    if (const auto* handler = MachineFeatureReplies::Find(cmd)) (*handler)(params);
}

void ClientBase::OnSpinFailed(const std::string& reason) {
    AppUtilities::Debugger::Warn("spin failed: {0}; the spin ends with the coins the server last sent", reason);
    // The machine ends a spin that waits for its result when the lost-connection screen shows.
    if (LoadingControllers::IsLoading && LoadingControllers::LoadingType == LoadingControllers::LoadingLoginLost)
        return;
    LoadingControllers::IsLoginLostNeedLoadingBg = LoadingControllers::IsLoading;
    ShowLoginLost();
}
