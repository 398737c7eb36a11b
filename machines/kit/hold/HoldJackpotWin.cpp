#include "machines/kit/hold/HoldJackpotWin.h"

#include <memory>

#include "app/bus/Dispatcher.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "net/NetEvents.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/MachineSession.h"

namespace {

// Steps of a fixed frame length add up to the wait with rounding left over; that much is taken as reached.
constexpr double Reached = 1e-6;

void BarEnabled(bool enable) {
    auto data = std::make_shared<BottomOpEventData>();
    data->IsEnable = enable;
    Dispatcher::Dispatch("BottomOpEnable", data);
}

}  // namespace

void HoldJackpotWin::SpinEnd(const HoldCollection::Results& results, bool inReSpin) {
    if (!results.empty() && !inReSpin) due_ = true;
    if (!due_) return;
    BarEnabled(false);
    Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect);
    if (!inReSpin && !waiting_ && !open_) Begin(results.empty() ? nullptr : results.front());
}

void HoldJackpotWin::FromCollection(const Result& result) {
    if (!result || waiting_ || open_) return;
    due_ = true;
    Begin(result);
}

void HoldJackpotWin::Begin(const Result& result) {
    // Without a result the pop-up keeps what it showed last.
    if (result) shown_ = Shown{result->type, result->value};
    waiting_ = true;
    checkDue_ = true;
    stoppedNoted_ = false;
    wait_ = 0.0;
}

bool HoldJackpotWin::Advance(double realSeconds, bool reelsStopped) {
    if (!waiting_) return false;
    if (checkDue_) {
        stoppedNoted_ = reelsStopped;
        checkDue_ = false;
        wait_ = CheckEvery;
    }
    wait_ -= realSeconds;
    if (wait_ > Reached) return false;
    if (!stoppedNoted_) {
        // The next check happens now; its wait starts over.
        stoppedNoted_ = reelsStopped;
        wait_ = CheckEvery;
        return false;
    }
    waiting_ = false;
    open_ = true;
    engine::Time::SetTimeScale(0.0f);
    return true;
}

void HoldJackpotWin::Closed(const MachineSession& seat, bool inFreeSpin) {
    // The clock runs again whatever closed; a close without an open pop-up moves no coins.
    engine::Time::SetTimeScale(1.0f);
    if (!open_) return;
    open_ = false;
    due_ = false;
    const auto& stored = seat.StoredSpin();
    if (stored) seat.ShowCoins(stored->Svr_ChipsUpdateEventData_N, {.AtBalance = true});
    if (!inFreeSpin) BarEnabled(true);
}
