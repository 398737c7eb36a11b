/*
 * Hands the feature replies and coin causes of the staged machines to the shared reply handlers;
 * with an empty Staged list, Declare adds nothing.
 */
#include "machines/upcoming/UpcomingMachines.h"

#include <utility>
#include <vector>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "net/ClientBase.h"
#include "net/MachineFeatureReplies.h"
#include "protocol/ProtoMessages.h"

namespace {

using namespace ProtoMessage;
using Replies = MachineFeatureReplies;
using Params = realtime::ParamObjectPtr;

// A feature answer whose payload is a FeatureGameEventData with the amounts picked from the reply.
template <class T, class Fill>
Replies::Handler FeatureGame(std::string event, Fill fill) {
    // The handler holds fill by value because it runs long after this call, and every reply gets a
    // FeatureGameEventData of its own.
    return Replies::Decoded<T>(std::move(event), [fill](const std::shared_ptr<T>& reply) {
        auto data = std::make_shared<FeatureGameEventData>();
        fill(*reply, *data);
        return data;
    });
}

}  // namespace

void UpcomingMachines::ResetAll() {}

void UpcomingMachines::Declare() {
    for (auto& machine : Staged()) {
        // Staged builds a new list on each call, so moving the commands and handlers out of it
        // takes nothing from a later call.
        for (auto& reply : machine.Replies) Replies::Add(std::move(reply.Command), std::move(reply.Handler));
        for (auto& cause : machine.CoinCauses) Replies::AddCoinCause(std::move(cause.Cause), std::move(cause.Handler));
    }
}

std::vector<UpcomingMachines::Machine> UpcomingMachines::Staged() {
    std::vector<Machine> staged;
    return staged;
}
