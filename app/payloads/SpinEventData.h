#pragma once
// The spin record of the open machine. The slot engine keeps one per machine, resets it with Intial() each time
// the machine opens, and passes the same object with the spin, free-spin and re-spin events.

#include "app/bus/IEventData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ProtoMessage {
class JackpotResult;
}

class SpinEventData : public IEventData {
public:
    std::optional<std::string> GameName;
    std::int32_t BetIndex = 0;
    std::int64_t Bet = 0;
    std::int64_t BetMultiplier = 0;
    std::int32_t BetLine = 0;
    std::int32_t BetBase = 0;
    bool IsSpinning = false;
    bool IsSpinResult = false;
    std::int64_t SpinResultWin = 0;
    bool IsSpinningEnd = false;
    bool IsGiftSymbolData = false;
    std::int64_t GiftBonus = 0;
    bool IsGiftSymbolEffect = false;
    bool IsGiftSymbolEffectComplete = false;
    bool IsFreeSpinData = false;
    std::int32_t InFreeSpinType = 0;
    std::int32_t FreeSpinType = 0;
    std::int32_t FreeSpinCountAdd = 0;
    bool IsFreeSpinEffect = false;
    bool IsFreeSpinEffectComplete = false;
    bool IsFreeSpinFeature = false;
    std::optional<std::vector<std::shared_ptr<ProtoMessage::JackpotResult>>> JackpotResultList;
    bool IsLineBigData = false;
    bool IsLineBigEffect = false;
    bool IsLineBigEffectComplete = false;
    bool IsBigWinSmall = false;
    std::int32_t BigWinSmallType = 0;
    bool IsBigWinData = false;
    bool IsBigWinEffect = false;
    std::int32_t BigWinType = 0;
    std::int64_t BigWinAmount = 0;
    bool IsBigWinEffectComplete = false;
    bool IsLevelUpData = false;
    bool IsLevelUpEffect = false;
    bool IsLevelUpEffectComplete = false;
    bool IsBankruptData = false;
    bool IsBankruptEffectComplete = false;
    bool IsFreeSpinContinue = false;
    bool IsFreeSpinEver = false;
    bool IsFreeSpinNew = false;
    bool IsFreeSpin = false;
    std::int32_t FreeSpinCount = 0;
    std::int32_t FreeSpinCountEx = 0;
    std::int32_t FreeSpinCountSum = 0;
    std::int32_t FreeSpinCountSumEx = 0;
    std::int64_t FreeSpinAmountSum = 0;
    bool IsFreeSpinning = false;
    bool IsAutoSpin = false;
    std::int32_t AutoSpinCount = 0;
    bool IsSuperFreeSpin = false;
    bool IsSuperSpinData = false;
    bool IsSuperSpinWaiting = false;
    bool IsSuperSpinContinue = false;
    std::int32_t SuperSpinCount = 0;
    std::int32_t SuperSpinCountSum = 0;
    std::int64_t SuperSpinAmountSum = 0;
    std::int32_t SuperSpinType = 0;
    bool IsSuperSpinBtnEnable = false;
    std::int32_t ScatterCount = 0;
    std::int32_t WildCount = 0;
    bool IsIntialAlpha = false;
    float IntialAlpha = 0.0f;
    bool IsReSpinData = false;
    std::int32_t InReSpinType = 0;
    std::int32_t ReSpinType = 0;
    std::int32_t ReSpinCountAdd = 0;
    bool IsReSpinEffect = false;
    bool IsReSpinEffectComplete = false;
    bool IsReSpin = false;
    bool IsReSpinStart = false;
    bool IsReSpinContinue = false;
    std::int32_t ReSpinCount = 0;
    std::int32_t ReSpinCountSum = 0;
    std::int64_t ReSpinAmountSum = 0;
    bool IsReSpinning = false;
    bool IsReSpinShowEffectSameWithFreeSpin = false;
    std::optional<std::vector<std::int32_t>> JackpotResultTypes;
    std::optional<std::vector<std::int32_t>> JackpotResultSelected;
    bool IsGotJackpotResult = false;
    bool IsShownJackpotResult = false;
    std::optional<std::vector<std::int32_t>> FreeGameTypes;
    std::optional<std::vector<std::int64_t>> BonusValue;
    std::int32_t FeatureType = 0;
    bool IsFeature = false;
    std::optional<std::vector<std::int32_t>> WildReels;
    std::optional<std::vector<std::int32_t>> WildReels_Normal;
    std::int32_t GameCount = 0;
    std::int32_t ChipCount = 0;
    bool IsResultEffectChipShow = false;
    bool IsJackpotData = false;
    std::int32_t AverageBet = 0;
    bool IsWheeling = false;

    // Resets the per-visit state: spin, free-spin, re-spin, presentation and jackpot fields go back to their
    // starting values (BetLine and BetBase 1, empty name and lists, no jackpot results). Super-spin progress,
    // running sums, feature state and the wild reels carry over.
    void Intial();
};
