/*
 * Runs the prize strip from its text to the closing of the pop-up, shared between a coroutine and
 * the frame update. Show builds the entries and their places, then starts ShowProcess, which sets
 * SpiningState to 1 and waits for IsSpinEnd. Each frame SymbolMoveUpdate steps through states 1 to
 * 6 and moves the places, then SymbolCombineUpdate sends the fallen ones back to the top. Both
 * keep numSpriteAdaptive_Reward, a list index that has to follow its place whenever the list
 * shifts. State 6 sets IsSpinEnd, and the coroutine then reports the prize and closes.
 */
#include "machines/cell_value/TipBingoWheel_VaraVaviv.h"

#include <algorithm>
#include <charconv>

#include "app/log/Debugger.h"
#include "app/text/NumberFormatter.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "slotdef/cell_value/Rules_VaraVaviv.h"

namespace {

using Rules = slotdef::Rules_VaraVaviv;

// Takes the text only if all of it is one number: "12x" fails the end check, and a value beyond 32
// bits is an error. InitialChipData treats both as a jackpot's name.
std::optional<std::int32_t> WholeNumber(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string TipBingoWheel_VaraVaviv::Text(const Prize& prize) {
    return prize.IsJackpot ? prize.JackpotType : NumberFormatter::Format(prize.FinalAmount, "N0");
}

void TipBingoWheel_VaraVaviv::Show(const std::string& cellReelInfo, std::int64_t bet, std::int64_t wheelWin,
                                   std::optional<ProtoMessage::JackpotResult> jackpotResult, std::int32_t targetIndex,
                                   bool realTime) {
    CellReelInfo = cellReelInfo;
    BetN = bet;
    WheelWin = wheelWin;
    JackpotResult = std::move(jackpotResult);
    JackpotResultType = JackpotResult ? std::string(Rules::WheelTierName(JackpotResult->type)) : std::string();
    IsRealTime = realTime;
    IsSpinEnd = false;
    // State 0 keeps Update idle through ShowProcess's opening waits, 0.1 s and then 2 s.
    SpiningState = 0;
    // The entries have to come first: the places copy their prizes from chipDatas and take their
    // positions modulo its size, which must not be 0.
    InitialChipData();
    InitialSpriteAdaptive(targetIndex);
    gameObject()->SetActive(true);
    engine::ScreenListener::Get().Shown(ShownAt, std::to_string(chipDatas.size()) + " prizes, " +
                                                     (JackpotResult ? JackpotResultType + " jackpot"
                                                                    : NumberFormatter::Format(WheelWin, "N0")) +
                                                     " to stop on");
    StartCoroutine(ShowProcess());
}

void TipBingoWheel_VaraVaviv::InitialChipData() {
    chipDatas.clear();
    numDatas.clear();
    std::size_t start = 0;
    while (!CellReelInfo.empty() && start <= CellReelInfo.size()) {
        // After the last "." find gives npos, which min cuts to the text's end; start then lands
        // one past the end and the loop stops. With BetN 100, "5.MAJOR.10" gives 500 coins, the
        // jackpot MAJOR and 1000 coins.
        const std::size_t end = std::min(CellReelInfo.find('.', start), CellReelInfo.size());
        const std::string part = CellReelInfo.substr(start, end - start);
        Prize& prize = chipDatas.emplace_back();
        if (const auto number = WholeNumber(part)) {
            prize.Multiplier = *number;
            prize.FinalAmount = *number * BetN;
            // Only coin prizes are gathered here; GiveResult draws from them for the places beside
            // a jackpot.
            numDatas.push_back(prize.FinalAmount);
        } else {
            prize.IsJackpot = true;
            prize.JackpotType = part;
            prize.JackpotIndex = std::max(0, Rules::TierOfWheelName(part));
        }
        start = end + 1;
    }
    // A strip that does not come leaves one place to show the result on.
    if (chipDatas.empty()) {
        AppUtilities::Debugger::Warn("VaraVaviv: the bingo wheel has no strip; it shows the result alone");
        chipDatas.emplace_back();
    }
}

void TipBingoWheel_VaraVaviv::InitialSpriteAdaptive(std::int32_t targetIndex) {
    numSpriteAdaptives.clear();
    numSpriteAdaptive_Reward.reset();
    const auto count = static_cast<std::int32_t>(chipDatas.size());
    if (targetIndex < 0 || targetIndex >= count) targetIndex = engine::Random::Range(0, count);
    for (int k = 0; k < MaxInital; ++k) {
        Place& place = numSpriteAdaptives.emplace_back();
        // The target entry takes the lowest place, and the modulo repeats a strip of fewer than
        // eight entries.
        place.Entry = static_cast<std::size_t>((targetIndex + k) % count);
        place.Shown = chipDatas[place.Entry];
        // The heights run from -395 through -196 and 3 up to 998, so the first place starts
        // exactly on the limit and does not yet count as gone.
        place.Y = static_cast<float>(k - 1) * SymbolHeight + SymbolFirstLPos;
    }
}

// Null until a place has been chosen. The pointer goes into numSpriteAdaptives, so it must not be
// kept across a frame in which SymbolCombineUpdate shifts the list.
const TipBingoWheel_VaraVaviv::Prize* TipBingoWheel_VaraVaviv::Result() const {
    if (!numSpriteAdaptive_Reward || *numSpriteAdaptive_Reward >= numSpriteAdaptives.size()) return nullptr;
    return &numSpriteAdaptives[*numSpriteAdaptive_Reward].Shown;
}

void TipBingoWheel_VaraVaviv::Close() {
    engine::ScreenListener::Get().Closed(ShownAt);
    gameObject()->SetActive(false);
}

engine::Routine TipBingoWheel_VaraVaviv::ShowProcess() {
    co_await engine::WaitForSecondsRealtime(ShowSoundSeconds);
    co_await engine::WaitForSecondsRealtime(MotionDelaySeconds);
    IsSpinFind = IsSpinEnd = false;
    SpiningState = 1;
    ReelSpeedY = ReelStartRollBack;
    BlankSpiningTime = FullSpeedSeconds;
    blankSpiningDelta = 0.0f;
    numSpriteAdaptive_Reward.reset();
    co_await engine::WaitForSecondsRealtime(FirstLookSeconds);
    while (!IsSpinEnd) co_await engine::WaitForSecondsRealtime(LookSeconds);
    if (const Prize* shown = Result())
        engine::ScreenListener::Get().Shown(ShownAt, "stops on " + Text(*shown));
    co_await engine::WaitForSecondsRealtime(CloseSeconds);
    Close();
}

void TipBingoWheel_VaraVaviv::Update() {
    if (SpiningState < 1 || SpiningState > 6) return;
    const float frame = std::min(IsRealTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime(),
                                 MaxFrameSeconds);
    SymbolMoveUpdate(frame);
    SymbolCombineUpdate();
}

void TipBingoWheel_VaraVaviv::MoveAll(float dy) {
    for (auto& place : numSpriteAdaptives) place.Y += dy;
}

// Tells whether the chosen place still shows the jackpot's name or coins equal to WheelWin. With
// neither a jackpot nor a win any prize will do, because GiveResult then leaves the strip's own.
bool TipBingoWheel_VaraVaviv::ResultStillCarried() const {
    const Prize* shown = Result();
    if (!shown) return false;
    return (shown->IsJackpot && shown->JackpotType == JackpotResultType) ||
           (!shown->IsJackpot && !JackpotResult && shown->FinalAmount == WheelWin) ||
           (!JackpotResult && WheelWin <= 0);
}

void TipBingoWheel_VaraVaviv::GiveResult(std::size_t index) {
    numSpriteAdaptive_Reward = index;
    Place& place = numSpriteAdaptives[index];
    if (!JackpotResult) {
        if (WheelWin > 0) {
            place.Shown = Prize{};
            place.Shown.FinalAmount = WheelWin;
            place.Shown.Multiplier = BetN > 0 ? WheelWin / BetN : 0;
        }
    } else {
        place.Shown = Prize{};
        place.Shown.IsJackpot = true;
        place.Shown.JackpotType = JackpotResultType;
        place.Shown.JackpotIndex = JackpotResult->type;
        // Its neighbours show coins of the strip, so that no jackpot stands beside it.
        for (const std::size_t beside : {index - 1, index + 1}) {
            // For index 0, index - 1 wraps to the largest size_t and is skipped by the size check,
            // like a place above the top one.
            if (beside >= numSpriteAdaptives.size() || numDatas.empty()) continue;
            Prize coins;
            coins.FinalAmount = numDatas[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(numDatas.size())))];
            numSpriteAdaptives[beside].Shown = coins;
        }
    }
    IsSpinFind = true;
}

void TipBingoWheel_VaraVaviv::SymbolMoveUpdate(float frame) {
    // A chosen place that lost its result sends the strip back to state 4, where another place is
    // given it.
    if (IsSpinFind && !ResultStillCarried()) {
        IsSpinFind = false;
        numSpriteAdaptive_Reward.reset();
        SpiningState = 4;
    }
    switch (SpiningState) {
        case 1: {
            float move = ReelSpeedY * frame;
            const float lowest = numSpriteAdaptives.front().Y;
            // The roll back stops with the lowest place at -68.6; the inner max keeps the move
            // from turning downwards if it is already higher.
            move = std::min(move, std::max(0.0f, SymbolRollbackLPos - lowest));
            MoveAll(move);
            ReelSpeedY -= ReelStartRollBackDelta;
            if (ReelSpeedY <= 0.0f) {
                ReelSpeedY = 0.0f;
                SpiningState = 2;
            }
            break;
        }
        case 2:
            MoveAll(-ReelSpeedY * frame);
            ReelSpeedY += ReelStartDelta;
            if (ReelSpeedY >= ReelStart) {
                ReelSpeedY = ReelStart;
                SpiningState = 3;
            }
            break;
        case 3:
            MoveAll(-ReelSpeedY * frame);
            blankSpiningDelta += frame;
            if (blankSpiningDelta >= BlankSpiningTime) {
                blankSpiningDelta = 0.0f;
                SpiningState = 4;
            }
            break;
        case 4: {
            MoveAll(-ReelSpeedY * frame);
            ReelSpeedY -= ReelEndDelta;
            // Starting from 4000 and losing 20 a frame, the speed first drops below 400 on frame
            // 181. From then on each frame takes it to 380 and this puts it back to 400, so the
            // strip keeps rolling while a place is chosen and comes down.
            if (ReelSpeedY >= ReelEnd) break;
            ReelSpeedY = ReelEnd;
            if (!IsSpinFind) {
                for (std::size_t i = 0; i < numSpriteAdaptives.size(); ++i) {
                    // The list is lowest first, so this takes the lowest place at or above 600.
                    // One is there: the lowest place is kept at -395 or higher, the top one stands
                    // 7 * 199 = 1393 above it, and a frame at this speed moves at most 40.
                    if (numSpriteAdaptives[i].Y >= SymbolProductLPos) {
                        GiveResult(i);
                        break;
                    }
                }
            }
            // The result is let past the middle on purpose; state 5 then lifts it back.
            if (numSpriteAdaptive_Reward && numSpriteAdaptives[*numSpriteAdaptive_Reward].Y < SymbolRollbackLPos)
                SpiningState = 5;
            break;
        }
        case 5: {
            if (!numSpriteAdaptive_Reward) {
                SpiningState = 4;
                break;
            }
            Place& reward = numSpriteAdaptives[*numSpriteAdaptive_Reward];
            if (reward.Y >= SymbolRewardLPos) {
                SpiningState = 3;
                IsSpinFind = false;
                numSpriteAdaptive_Reward.reset();
                break;
            }
            float move = ReelSpeedY * frame;
            if (ReelSpeedY > ReelEndRollBack) ReelSpeedY -= ReelEndRollBackDelta;
            // The last move is cut so that the prize rests at exactly 0: from -4, a move of 6
            // becomes 4.
            if (reward.Y + move >= 0.0f) {
                move = -reward.Y;
                SpiningState = 6;
            }
            MoveAll(move);
            break;
        }
        case 6:
            IsSpinEnd = true;
            SpiningState = 7;
            break;
        default:
            break;
    }
}

void TipBingoWheel_VaraVaviv::SymbolCombineUpdate() {
    if (numSpriteAdaptives.empty()) return;
    std::size_t gone = 0;
    while (gone < numSpriteAdaptives.size() && numSpriteAdaptives[gone].Y < SymbolDisapperLPos) ++gone;
    // Several places can leave in one frame: a capped frame at full speed moves 400, which takes
    // places at -395, -196 and 3 to -795, -596 and -397, all below the limit.
    for (std::size_t n = 0; n < gone; ++n) {
        Place place = numSpriteAdaptives.front();
        numSpriteAdaptives.erase(numSpriteAdaptives.begin());
        const Place& highest = numSpriteAdaptives.back();
        place.Entry = (highest.Entry + 1) % chipDatas.size();
        place.Shown = chipDatas[place.Entry];
        // Stacking on the current highest place keeps the spacing at 199 and the list lowest
        // first, which the search in state 4 and the count above rely on.
        place.Y = highest.Y + SymbolHeight;
        numSpriteAdaptives.push_back(place);
        if (numSpriteAdaptive_Reward) {
            // The list moved down by one; the result place, if it left, has been taken back.
            if (*numSpriteAdaptive_Reward == 0) {
                numSpriteAdaptive_Reward.reset();
                IsSpinFind = false;
            } else {
                --*numSpriteAdaptive_Reward;
            }
        }
    }
}
