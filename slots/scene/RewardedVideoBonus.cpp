/*
 * Carries a video bonus from button to coins through records shared in ClientBase: Play starts the
 * video and notes the place, Claim turns a watched video into one server request, and Collect
 * shows the flight before CreditReward announces the new balance. The zone reply supplies the
 * bonuses left, and the ad manager has the last word on whether a video can play.
 */
#include "slots/scene/RewardedVideoBonus.h"

#include <string>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BonusVideoEventData.h"
#include "app/payloads/CoinGetEffectEventData.h"
#include "app/replies/Svr_BonusVideoEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/IRewardedVideos.h"

using AppUtilities::Debugger;

namespace RewardedVideoBonus {

std::int32_t BonusesLeft() {
    const auto& zone = ClientBase::JoinZoneResp_N;
    return zone != nullptr ? zone->vedio_bonus_left_count : 0;
}

bool VideoAvailable() {
    const auto& video = ClientBase::BonusVideoEventData_N;
    return video != nullptr && video->IsVideoAvailable;
}

bool IsOffered() {
    return BonusesLeft() >= 1 && VideoAvailable() && ServiceSlot<IRewardedVideos>::Get().IsVideoPlayable();
}

bool Play(const char* place) {
    if (!IsOffered()) {
        // Tests in the same order as IsOffered, so the log names the condition that stopped it.
        // The last branch is reached only when the ad manager refused, hence the literal false.
        if (BonusesLeft() < 1) {
            Debugger::Warn("vedio_bonus_left_count {0} ", BonusesLeft());
        } else if (!VideoAvailable()) {
            Debugger::Warn("IsVideoAvailable {0} ", VideoAvailable());
        } else {
            Debugger::Warn("IsAdPlayable {0} ", false);
        }
        return false;
    }
    ServiceSlot<IRewardedVideos>::Get().RewardedVideoPlayAd();
    // IsOffered has already proved the record non-null. A refused press returns earlier and leaves
    // the previous place in the record.
    ClientBase::BonusVideoEventData_N->VideoViewedPlace = std::string(place);
    return true;
}

bool IsPlace(const char* place) {
    const auto& video = ClientBase::BonusVideoEventData_N;
    return video != nullptr && video->VideoViewedPlace.value_or("") == place;
}

bool Claim(const char* place) {
    if (!IsPlace(place)) return false;
    // IsPlace returns true only with a record present, so no second null check is needed here.
    const auto& video = ClientBase::BonusVideoEventData_N;
    if (!video->IsVideoViewed) return false;
    // Cleared before the request goes out, so a repeated close event finds no mark and one viewing
    // cannot be claimed twice.
    video->IsVideoViewed = false;
    if (ClientGameSlot::Instance == nullptr) {
        Debugger::Error("no game-server client to claim the video bonus");
        return false;
    }
    ClientGameSlot::Instance->Bonus_VideoClaim();
    return true;
}

void CreditReward() {
    const auto& reward = ClientBase::Svr_BonusVideoEventData_N;
    if (reward == nullptr || reward->Svr_ChipsUpdateEventData_N == nullptr) return;
    // Set on the stored update itself before it is dispatched, so listeners see the flag. The
    // stored answer is not cleared here; a second call would dispatch it again.
    reward->Svr_ChipsUpdateEventData_N->IsAmountAddEffect = true;
    Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, reward->Svr_ChipsUpdateEventData_N);
}

engine::Routine Collect(engine::Ref<engine::GameObject> start) {
    co_await engine::NextFrame();
    Dispatcher::Dispatch(SlotEvents::Svr_BonusVideoEnable);
    auto flight = std::make_shared<CoinGetEffectEventData>();
    // Checked after the frame's wait, when the start object may be gone; the flight then keeps its
    // default start position.
    if (start != nullptr) flight->StartPosition = start->transform()->position();
    Dispatcher::Dispatch(SlotEvents::BonusVideoCollect, flight);
    co_await engine::WaitForSecondsRealtime(CoinUpdateSeconds);
    // Reads the stored answer now, not when the collect began, so an answer that arrived during
    // the 1.6 s is the one credited.
    CreditReward();
}

}  // namespace RewardedVideoBonus
