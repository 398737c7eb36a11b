/*
 * Links the lock overlays and the unlock tip of four pools to the player's bet. SceneInit finds
 * the scene objects, RoomInit gives the room's minimum bets to both the ticker and JackpotLocks,
 * and OnBet asks JackpotLocks what to show before passing the bet on to the pools. A tip runs as a
 * routine on the machine. Tier indexes run mini, minor, major, grand throughout, so the arrays
 * must keep that order.
 */
#include "machines/kit/jackpot/TierMinBetPools.h"

#include <algorithm>
#include <string>
#include <utility>

#include "machines/kit/jackpot/JackpotPickScene.h"
#include "platform/engine/objects/ScreenListener.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/JackpotTipMotion.h"

void TierMinBetPools::SceneInit(engine::Transform* root) {
    static constexpr std::array<const char*, Tiers> Tier = {"Mini", "Minor", "Major", "Grand"};
    for (std::size_t tier = 0; tier < Tier.size(); ++tier) {
        const std::string name(Tier[tier]);
        engine::Transform* lock = root != nullptr ? root->Find("JackPot" + name + "LockRect") : nullptr;
        JackPotLockRects[tier] = lock != nullptr ? lock->gameObject() : nullptr;
        // The placeholders are numbered from 1, so tier 0 takes "JackpotEnableTipPlaceHolder1".
        JackpotEnableTipPlaceHolders[tier] = JackpotPickScene::Child<engine::RectTransform>(
            root, "JackpotEnableTipPlaceHolder" + std::to_string(tier + 1));
    }
    JackpotEnableTip = JackpotPickScene::Child<engine::RectTransform>(root, "JackpotEnableTip");
    JackpotEnableTipTex = JackpotPickScene::Child<engine::Text>(root, "JackpotEnableTipTex");
}

bool TierMinBetPools::RoomInit(const ProtoMessage::JoinRoomResp* room, TierPoolTicker& pools) {
    pools.JackpotInfo = TierPoolTicker::RoomJackpotRecord(room);
    // Without a record the minimum bets in JackpotLocks stay as they were, and the caller learns
    // it from the false.
    if (!pools.JackpotInfo) return false;
    const auto& info = *room->zoredi_jackpot_info.front();
    const std::array<std::int64_t, Tiers> minBets = {info.mini_min_bet, info.minor_min_bet, info.major_min_bet,
                                                     info.grand_min_bet};
    for (std::size_t tier = 0; tier < minBets.size(); ++tier) pools.JackpotInfo->FloorBets[tier] = minBets[tier];
    JackpotLocks.SetMinBets(minBets);
    return true;
}

void TierMinBetPools::OnBet(SlotMachineController& machine, TierPoolTicker& pools, std::int32_t betIndex,
                            std::int64_t bet, std::int32_t userBetType, bool stepChanged) {
    const auto shown = JackpotLocks.OnBet(bet, userBetType, stepChanged);
    ShowLocks(shown);
    // An empty TipDelay means no tip, while a delay of 0 still opens one after TipLead.
    if (shown.TipDelay) machine.StartCoroutine(TipShowProcess(*shown.TipDelay));
    pools.OnBetStep(betIndex, bet);
}

void TierMinBetPools::ShowLocks(const TierBetLocks::Shown& shown) {
    // When no locks were set, Locked is not read and the overlays keep their present state.
    if (!shown.LocksSet) return;
    for (std::size_t tier = 0; tier < JackPotLockRects.size(); ++tier) {
        if (JackPotLockRects[tier]) JackPotLockRects[tier]->SetActive(shown.Locked[tier]);
    }
}

engine::Routine TierMinBetPools::TipShowProcess(float delay) {
    co_await engine::WaitForSecondsRealtime(TipLead);
    // Only a delayed tip waits for TipHeld to let go; one with a delay of 0 opens straight after
    // TipLead.
    if (delay > 0.0f) {
        co_await engine::WaitForSecondsRealtime(delay);
        while (TipHeld && TipHeld()) co_await engine::WaitForSecondsRealtime(TipHeldCheck);
    }
    JackpotLocks.Opened();
    // The text is read after the waits, so it follows the state of JackpotLocks at opening time,
    // not at the bet that started the routine. The listener is told even when the scene has no tip
    // object.
    if (JackpotEnableTipTex) JackpotEnableTipTex->text = JackpotLocks.TipText();
    engine::ScreenListener::Get().Shown(TierBetLocks::ShownAt, JackpotLocks.PlainTip());
    if (!JackpotEnableTip) co_return;
    // The clamp keeps the index inside the four placeholders: -1 becomes 0 and 7 becomes 3.
    const auto tier = static_cast<std::size_t>(
        std::clamp<std::int32_t>(JackpotLocks.JackpotEnableShowType, 0, static_cast<std::int32_t>(Tiers) - 1));
    JackpotTipMotion::Pop(*JackpotEnableTip, JackpotEnableTipPlaceHolders[tier].get());
}
