#include "tools/lumora/ClockHold.h"

#include "app/payloads/SpinEventData.h"
#include "app/scenes/LoadingControllers.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/GamePlayControllers.h"
#include "tools/lumora/Player.h"
#include "tools/lumora/SessionExit.h"

namespace {

// A spin of the machine runs (from the tap of Spin to the end of its presentation).
bool SpinRuns() {
    const SlotMachineController* machine = LiveMachine();
    return machine != nullptr && machine->SpinRecord() != nullptr && machine->SpinRecord()->IsSpinning;
}

// The machine screen has asked for its room, once logged in, and has no answer yet.
bool RoomJoinWaits() {
    const ClientGameSlot* client = ClientGameSlot::Instance.get();
    return GamePlayControllers::Instance != nullptr && GamePlayControllers::IsGameRommJoinStart &&
           !GamePlayControllers::IsGameRommJoinDone && client != nullptr && client->IsConnectedLogined;
}

// After the first spin, outside a loading screen: the client awaits the server's answer to a command the screen
// waits on (the reply watchdog is armed, or such a command's answer has not come within AnswerPatience), such as
// the bankrupt bonus's claim or the second of a store's two catalogue requests.
bool ReplyAwaited() {
    const ClientGameSlot* client = ClientGameSlot::Instance.get();
    return client != nullptr && !LoadingControllers::IsLoading &&
           (client->IsConnectLostDetect || client->AwaitsScreenAnswer(ClockHold::AnswerPatience));
}

// Before the first spin, once logged in: a command the client sent awaits its answer (the lobby's and the
// machine's first requests: the inbox, the broadcasts, the pools; the heartbeat's broadcast where the server is
// known to send one), for at most AnswerPatience.
bool AnswerAwaited(bool heartbeatAnswered) {
    const ClientGameSlot* client = ClientGameSlot::Instance.get();
    return client != nullptr && client->IsConnectedLogined &&
           client->AwaitsAnswer(ClockHold::AnswerPatience,
                                heartbeatAnswered ? std::string_view() : ClientBase::AnswerOf("heartbeat"));
}

}  // namespace

bool ClockHold::HoldsForBundles(int spins) const { return seeded_ && spins == 0; }

bool ClockHold::HoldsStartup(int spins) const {
    if (!seeded_ || spins > 0 || SpinRuns()) return false;
    if (startup_.WaitsOnServer() && !ClientBase::DemandsForcedUpdate()) return true;
    return RoomJoinWaits() || AnswerAwaited(heartbeatAnswered_) ||
           !AssetBundles::AssetBundleManager::m_DownloadingWWWs.empty();
}

ClockHold::Frame ClockHold::Next(int spins) const {
    if (!seeded_) return {};
    const bool startup = HoldsStartup(spins);
    // The reply watchdog is asked at most once, and only when the answer decides.
    int reply = -1;
    const auto replyAwaited = [&reply] {
        if (reply < 0) reply = ReplyAwaited() ? 1 : 0;
        return reply == 1;
    };
    Frame frame;
    frame.player = startup || (!SpinRuns() && replyAwaited());
    frame.clock = Player::AwaitingResult() || startup || replyAwaited();
    return frame;
}
