#pragma once
// VaraVaviv's bingo wheel: a vertical strip of eight prize places that rolls back a little, speeds up, runs at full
// speed for BlankSpiningTime, slows down and stops on one prize, which then pulses; CloseSeconds after the stop the
// pop-up closes itself (deactivates), which the bingo sequence waits for. The prize is the server's (the card's wheel
// win, or a jackpot tier) and is given, as the strip slows below ReelEnd, to the first place at or above
// SymbolProductLPos; a jackpot also turns the places beside it into coin prizes of the strip, so that it never
// shows beside another jackpot. The strip's entries come from the room's third strip set ("." between entries: a
// whole number is a coin prize of that many bets, another text a jackpot's name).
//
// Speeds change per frame (their deltas), not per second; the moves take the frame time capped at MaxFrameSeconds, on
// real time when IsRealTime, else on game time. Places that leave below SymbolDisapperLPos are reused at the top with
// the next entry. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"
#include "protocol/ProtoMessages.h"

class TipBingoWheel_VaraVaviv : public engine::Component {
public:
    static constexpr const char* ShownAt = "BingoWheel";
    static constexpr float SymbolHeight = 199.0f;
    static constexpr float SymbolFirstLPos = -196.0f;
    static constexpr float SymbolRollbackLPos = -68.6f;
    static constexpr float SymbolRewardLPos = 3.0f;
    static constexpr float SymbolDisapperLPos = -395.0f;
    static constexpr float SymbolProductLPos = 600.0f;
    static constexpr int MaxInital = 8;
    static constexpr float ReelStartRollBack = 1200.0f, ReelStartRollBackDelta = 100.0f;
    static constexpr float ReelStart = 4000.0f, ReelStartDelta = 200.0f;
    static constexpr float ReelEnd = 400.0f, ReelEndDelta = 20.0f;
    static constexpr float ReelEndRollBack = 300.0f, ReelEndRollBackDelta = 10.0f;
    static constexpr float MaxFrameSeconds = 0.1f;
    // The sequence's real-time waits: before the sound, before the motion, before the stop is looked at, between
    // the looks, and from the stop to the close.
    static constexpr float ShowSoundSeconds = 0.1f, MotionDelaySeconds = 2.0f, FirstLookSeconds = 2.0f,
                           LookSeconds = 0.2f, CloseSeconds = 2.0f, FullSpeedSeconds = 2.5f;

    // One entry of the strip.
    struct Prize {
        bool IsJackpot = false;
        std::string JackpotType;
        std::int32_t JackpotIndex = -1;
        std::int64_t Multiplier = 0;
        std::int64_t FinalAmount = 0;
    };
    // One of the eight places: its height, the entry it shows (its position in the strip) and what it shows.
    struct Place {
        float Y = 0.0f;
        std::size_t Entry = 0;
        Prize Shown;
    };

    // Show's properties.
    std::string CellReelInfo;
    std::int64_t BetN = 0;
    std::optional<ProtoMessage::JackpotResult> JackpotResult;
    std::string JackpotResultType;
    std::int64_t WheelWin = 0;
    bool IsRealTime = false;
    bool IsSpinEnd = false;

    std::vector<Prize> chipDatas;
    std::vector<std::int64_t> numDatas;
    // Lowest first.
    std::vector<Place> numSpriteAdaptives;
    // The place that carries the result, once chosen (an index of numSpriteAdaptives).
    std::optional<std::size_t> numSpriteAdaptive_Reward;
    std::int32_t SpiningState = 0;
    float ReelSpeedY = 0.0f;
    float BlankSpiningTime = 0.0f;
    float blankSpiningDelta = 0.0f;
    bool IsSpinFind = false;

    // Opens the pop-up and runs the whole spin; targetIndex -1 starts at a random entry.
    void Show(const std::string& cellReelInfo, std::int64_t bet, std::int64_t wheelWin,
              std::optional<ProtoMessage::JackpotResult> jackpotResult, std::int32_t targetIndex, bool realTime);
    void Close();
    // What the stopped strip shows in the middle: the result place's prize.
    const Prize* Result() const;
    // The text of a prize ("MAJOR", or the coins).
    static std::string Text(const Prize& prize);

    void Update() override;
    void SymbolMoveUpdate(float frameSeconds);
    void SymbolCombineUpdate();

private:
    void InitialChipData();
    void InitialSpriteAdaptive(std::int32_t targetIndex);
    void MoveAll(float dy);
    bool ResultStillCarried() const;
    void GiveResult(std::size_t place);
    engine::Routine ShowProcess();
};
