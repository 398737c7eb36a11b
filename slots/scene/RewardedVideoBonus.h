#pragma once
// The rewarded video behind every video-bonus button (the machine screen's bottom bar and the lobby's): whether one
// is offered, playing it for a place, claiming it once watched from that place, and crediting the stored reward.
// The place is written into the shared video record (ClientBase::BonusVideoEventData_N) so that only the button
// that started a video claims it and shows its collect. Main thread only.

#include <cstdint>

#include "platform/engine/core/Ref.h"
#include "platform/engine/time/Routine.h"

namespace engine {
class GameObject;
}

namespace RewardedVideoBonus {

// The video bonuses left today (0 without a zone reply).
std::int32_t BonusesLeft();
// The video record says a video is available.
bool VideoAvailable();
// A bonus is left, a video is available and the ad manager can play it.
bool IsOffered();
// Plays the video for `place` when offered and returns true; otherwise logs the first reason it is not
// ("vedio_bonus_left_count", "IsVideoAvailable" or "IsAdPlayable") and returns false.
bool Play(const char* place);
// The last video was started from `place`.
bool IsPlace(const char* place);
// After a video closes: when it was started from `place` and watched, clears the watched mark and sends the claim
// ("claimVideoBonus"); true when the claim went out.
bool Claim(const char* place);
// Dispatches the stored video answer's coin update ("Svr_ChipsUpdate", with its add effect), when there is one.
void CreditReward();

// The wait between the coin flight and the coin update of a collect.
inline constexpr float CoinUpdateSeconds = 1.6f;
// A button's collect once the server has answered its claim: a frame later the buttons are evaluated again
// ("Svr_BonusVideoEnable") and the coins fly from `start` ("BonusVideoCollect"); CoinUpdateSeconds of real time
// later the reward is credited (CreditReward). Run by the button's owner.
engine::Routine Collect(engine::Ref<engine::GameObject> start);

}  // namespace RewardedVideoBonus
