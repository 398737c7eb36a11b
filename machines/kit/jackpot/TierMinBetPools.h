#pragma once
// The jackpot pools of a pick machine whose four tiers each lock below a minimum bet: the room reply's jackpot
// record (its first zoredi_jackpot_info) gives the pools' multiple at each bet and every tier's minimum bet, the
// lock pictures cover the tiers the bet does not reach, and a tip names the minimum of the lowest locked tier.
// The machine owns one beside its TierPoolTicker, takes its scene parts once, reads the room at its build and
// forwards every "Bet".
//
//   SceneInit  the lock pictures "JackPot<Tier>LockRect", the tip's places "JackpotEnableTipPlaceHolder1" to
//                "..4" (mini to grand), the tip "JackpotEnableTip" and its text "JackpotEnableTipTex".
//   RoomInit   the record's bet options into the ticker with a floor on every tier at its minimum bet (a locked
//                tier shows its pool at its minimum bet), and the tips' texts from the minimums; without a record
//                the multiples are 1, nothing locks and the default texts stay.
//   OnBet        the locks (TierBetLocks::OnBet) applied to the pictures, an owed tip started on the machine, then
//                the ticker's bet step.
//   the tip      TipLead real seconds; a tip owed by the bar's own bet then waits its delay and, while TipHeld
//                returns true (the gold-pays guide is up), TipHeldCheck s more each time; its text is written, it
//                is reported at TierBetLocks::ShownAt and pops in at its tier's place (JackpotTipMotion::Pop).
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessageFwd.h"
#include "ui/jackpot/TierBetLocks.h"
#include "ui/jackpot/TierPoolTicker.h"

class SlotMachineController;

class TierMinBetPools {
public:
    static constexpr std::size_t Tiers = TierBetLocks::Tiers;
    static constexpr float TipLead = 0.1f;
    static constexpr float TipHeldCheck = 0.2f;

    TierBetLocks JackpotLocks;
    // Per tier, mini first: the lock picture and the tip's place.
    std::array<engine::Ref<engine::GameObject>, Tiers> JackPotLockRects;
    std::array<engine::Ref<engine::RectTransform>, Tiers> JackpotEnableTipPlaceHolders;
    engine::Ref<engine::RectTransform> JackpotEnableTip;
    engine::Ref<engine::Text> JackpotEnableTipTex;
    // While it returns true a tip owed by the bar's own bet waits.
    std::function<bool()> TipHeld;

    void SceneInit(engine::Transform* root);
    // True when the room carried a jackpot record.
    bool RoomInit(const ProtoMessage::JoinRoomResp* room, TierPoolTicker& pools);
    void OnBet(SlotMachineController& machine, TierPoolTicker& pools, std::int32_t betIndex, std::int64_t bet,
               std::int32_t userBetType, bool stepChanged);

private:
    void ShowLocks(const TierBetLocks::Shown& shown);
    engine::Routine TipShowProcess(float delay);
};
