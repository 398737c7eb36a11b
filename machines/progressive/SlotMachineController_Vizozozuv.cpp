/*
 * Carries a spin from the server's reply to its jackpot pop-up. OwnGrid regroups the reply's win
 * lines, decides at each landing reel whether the next one gets the anticipation, and reaches back
 * into the machine when the win presentation begins. Two flags join the steps: IsFreeSpining,
 * which is the grid's own EveryCellTakesMultiplier under another name, and isShowTigerEffect,
 * which holds a jackpot award back until that presentation starts. SpinStartIntial has to run
 * before each spin, as it drops the last award and lets the multipliers be reported again.
 */
#include "machines/progressive/SlotMachineController_Vizozozuv.h"

#include <string>
#include <utility>

#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "platform/engine/objects/ScreenListener.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/progressive/Rules_Vizozozuv.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/tips/TipJackpotGot.h"

namespace {

// Out-of-range reels and rows count as no scatter, so reels of uneven height need no check by the
// caller.
bool Has(const std::vector<std::vector<bool>>& scatterAt, int reel, int row) {
    return reel >= 0 && static_cast<std::size_t>(reel) < scatterAt.size() && row >= 0 &&
           static_cast<std::size_t>(row) < scatterAt[static_cast<std::size_t>(reel)].size() &&
           scatterAt[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)];
}

// The scatter of this reel's row `row` and the earlier reels' scatters follow `pattern` (one row per reel up to
// this one).
template <std::size_t N>
bool Follows(const std::vector<std::vector<bool>>& scatterAt, int row, const int (&pattern)[N]) {
    // The landing cell is compared by row number only, not looked up in scatterAt: the caller
    // passes only rows that hold a scatter.
    if (pattern[N - 1] != row) return false;
    // Stops one short of N, the last entry being the landing reel. For {0, 1, 2} it asks for
    // scatters at reel 0 row 0 and reel 1 row 1.
    for (std::size_t reel = 0; reel + 1 < N; ++reel) {
        if (!Has(scatterAt, static_cast<int>(reel), pattern[reel])) return false;
    }
    return true;
}

}  // namespace

// Reel 0 has nothing before it and reels past 3 have no pattern, so both give false and never
// start the anticipation.
bool SlotMachineController_Vizozozuv::PatternQualifies(const std::vector<std::vector<bool>>& scatterAt, int reel,
                                                       int row, int earlier) {
    // Wants as many earlier scatters as there are earlier reels. The count alone can still
    // mislead: with none on reel 0 and two on reel 1, the second one sees earlier = 1, and only
    // the pattern's look at reel 0 turns it down.
    if (reel != earlier) return false;
    switch (reel) {
    // The diagonals both end in the middle: a scatter in row 1 accepts reel 0's row 0, 1 or 2,
    // while one in row 0 or 2 accepts only its own row.
    case 1: {
        const int same[] = {row, row}, up[] = {0, 1}, down[] = {2, 1};
        return Follows(scatterAt, row, same) || Follows(scatterAt, row, up) || Follows(scatterAt, row, down);
    }
    case 2: {
        const int same[] = {row, row, row}, up[] = {0, 1, 2}, down[] = {2, 1, 0};
        return Follows(scatterAt, row, same) || Follows(scatterAt, row, up) || Follows(scatterAt, row, down);
    }
    // The diagonals bend back here: 0, 1, 2, 1 and 2, 1, 0, 1, so apart from straight rows only
    // row 1 can qualify.
    case 3: {
        const int same[] = {row, row, row, row}, up[] = {0, 1, 2, 1}, down[] = {2, 1, 0, 1};
        return Follows(scatterAt, row, same) || Follows(scatterAt, row, up) || Follows(scatterAt, row, down);
    }
    default: return false;
    }
}

// The grid receives *this while the base is still being built, so OwnGrid's constructor may store
// the reference but must not use the machine. IsFreeSpining binds to the grid after the base is
// complete and would dangle if the grid were ever replaced.
SlotMachineController_Vizozozuv::SlotMachineController_Vizozozuv()
    : ProgressiveLineMachine({.Machine = Machine,
                              .Pools = &slotdef::Rules_Vizozozuv::JackpotPools,
                              .PoolTexts = {"MinorValue", "MajorValue", "GrandValue"},
                              .FreeSpinStartDelay = FreeSpinStartDelay},
                             {.Machine = Machine,
                              .WonDelay = AwardWonSeconds,
                              .PlainDelay = AwardPlainSeconds,
                              .StopRecheckSeconds = AwardRecheckSeconds,
                              .FirstWaitSeconds = AwardFirstWaitSeconds,
                              .QueueAwards = false,
                              .SoundAtSpinEnd = false,
                              .SpinUpdateToCurrentCoins = false,
                              .PopupType = {},
                              .ShownLater = JackpotAwardSequence::HeldCoins::LastAward},
                             std::make_unique<OwnGrid>(*this)) {
    // The scatters' wins show first.
    Grid().FirstShownSymbolId = ScatterId;
    // A float holds whole numbers exactly only up to 16,777,216, so larger pool amounts may come
    // out rounded.
    JackpotPools.SinglePrecisionPools = true;
    JackpotPools.Broadcast = [this](const JackpotBroadcastEventData& broadcast) { KeepOwnBroadcast(broadcast); };
    // Raised by OwnGrid::ResultLineGroupEffectStart and lowered by OnJackpotBonusCollect, so an
    // award waits for a presentation that begins after it arrived.
    JackpotAward.ReadyToShow = [this] { return isShowTigerEffect; };
    // The player's own broadcast names the tier and the coins; without one the pop-up keeps what it showed.
    JackpotAward.Shown = [this](std::int32_t& type, std::int64_t& value) {
        if (!JackpotBroadcast_N) return false;
        type = JackpotBroadcast_N->Type;
        value = JackpotBroadcast_N->Jackpot;
        return true;
    };
}

TipJackpotGot* SlotMachineController_Vizozozuv::FindPopup() {
    if (TipContainer) {
        if (auto* tip = JackpotPickScene::Child<TipJackpotGot>(TipContainer->transform(), "TipJackpot")) return tip;
    }
    return ProgressiveLineMachine::FindPopup();
}

// The IDs are compared as text because the player's is a string and the broadcast's a number.
// Without a known player, or for someone else's win, the broadcast kept before stays. The copy is
// needed since the pop-up reads it long after this call.
void SlotMachineController_Vizozozuv::KeepOwnBroadcast(const JackpotBroadcastEventData& broadcast) {
    const auto user = Session().Player();
    if (user && user->UserID && *user->UserID == std::to_string(broadcast.UserID))
        JackpotBroadcast_N = std::make_shared<JackpotBroadcastEventData>(broadcast);
}

// ---------------------------------------------------------------------------------------------------------------
// Spin and reply

void SlotMachineController_Vizozozuv::SpinStartIntial() {
    ProgressiveLineMachine::SpinStartIntial();
    JackpotBonusEventData_N.reset();
    multipliersReported_ = false;
    // A free spin leaves the flag alone, so it lasts through the whole series once the start
    // pop-up has set it.
    if (SpinEventDataN && !SpinEventDataN->IsFreeSpinning) IsFreeSpining = false;
}

void SlotMachineController_Vizozozuv::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                               SpinResultDecoding::Decoded& decoded) {
    SpinResultDecoding::Decode(*CurSlotData, reply, RowCounts(), StripsInUse(), decoded,
                               SpinResultDecoding::MatchesPaidSymbol, SpinResultDecoding::Deal::ToRoom);
    // Only free spins the reply grants open the free-spin step; a scatter pay alone does not.
    decoded.IsScatterTrigger = false;
    // A line with multipliers is grouped with the lines of its cells and the same multipliers only.
    SpinResultDecoding::GroupKeyDic groups;
    for (const auto& [key, lines] : decoded.Groups) {
        for (const auto line : lines) {
            const auto* record = decoded.Records.Find(line);
            std::string group = key;
            if (record != nullptr && *record && (*record)->WildMultipliers && !(*record)->WildMultipliers->empty()) {
                group += "_";
                for (const std::int32_t multiplier : *(*record)->WildMultipliers) group += std::to_string(multiplier);
            }
            groups[group].push_back(line);
        }
    }
    decoded.Groups = std::move(groups);
}

// Replaces the grid's step without calling it, so the left-to-right bookkeeping of ScaterReelIndex
// and IsScaterBreak is kept here too.
void SlotMachineController_Vizozozuv::OwnGrid::AfterReelStop(std::int32_t reelIndex, bool holdsScatter) {
    if (!CurSlotData || !SpinEventDataN) return;
    // The landing reel qualifies when one of its scatters follows a pattern of the reels before it.
    bool qualified = false;
    if (!IsScaterBreak) {
        std::vector<std::vector<bool>> scatterAt(static_cast<std::size_t>(reelIndex) + 1);
        std::int32_t onReel = 0;
        for (std::int32_t reel = 0; reel <= reelIndex; ++reel) {
            for (const auto& symbol : CurReelSymbolResultDataListDic[reel]) {
                const bool scatter = ScatterWatchWeight(symbol.get()) > 0;
                scatterAt[static_cast<std::size_t>(reel)].push_back(scatter);
                if (scatter && reel == reelIndex) ++onReel;
            }
        }
        // ScaterCount is taken to include the landing reel already, so that reel's own scatters
        // come off first. With 3 counted and 1 on reel 2, earlier is 2 and matches the reel index.
        std::int32_t earlier = ScaterCount - onReel;
        const auto& cells = scatterAt[static_cast<std::size_t>(reelIndex)];
        for (std::size_t row = 0; row < cells.size(); ++row) {
            if (!cells[row]) continue;
            qualified = qualified || PatternQualifies(scatterAt, reelIndex, static_cast<int>(row), earlier);
            // Scatters lower on the same reel count as earlier ones for those above, so a second
            // scatter no longer matches the reel index once the first one did.
            ++earlier;
        }
    }
    const float shortHold = ReelStopFastDelaySet * 0.001f;
    // Left to right, scatters must land on neighbouring reels from the start. With ScaterReelIndex
    // at 1, a scatter on reel 2 moves it to 2; a reel 2 without one sets the break, and later
    // reels then skip the pattern check above.
    if (CurSlotData->ScatersData && !IsScaterBreak && CurSlotData->ScatersData->IsLeftToRight) {
        if (holdsScatter && reelIndex == ScaterReelIndex + 1) {
            ScaterReelIndex = reelIndex;
        } else {
            IsScaterBreak = true;
            ScaterBreakReelIndex = reelIndex;
        }
    }
    // The break is tested again because the block above may have set it for this very reel.
    if (!qualified || IsScaterBreak) {
        ReelStopDelay = shortHold;
        return;
    }
    const auto& scatters = CurSlotData->ScatersData;
    // The trigger count differs between free and paid spins. Without scatter data it is 0, which
    // any count satisfies.
    const std::int32_t need = !scatters                    ? 0
                              : SpinEventDataN->IsFreeSpin ? scatters->FreeSpinMinCount
                                                           : scatters->MinCount;
    // With a need of 3, two scatters are enough, and three or more keep the effect going on the
    // following reels. The last reel is left out because no reel follows it.
    if (reelIndex < CurReelDataCount - 1 && ScaterCount >= need - 1) {
        IsScaterReelEffect = IsScaterReelEffectEver = true;
        ReelStopDelay = ReelStopFastDelaySet;
        StartCoroutine(SpinFastEffect(reelIndex));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Presentation

void SlotMachineController_Vizozozuv::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    // Read once before the trigger step, so that the pay shown before it and the delay cleared
    // after it follow the same answer.
    const bool due = SpinEventDataN->IsFreeSpinData && !SpinEventDataN->IsFreeSpinEffect;
    // The scatters' pay still shows, so that their coins are accounted for; the cells are not highlighted.
    if (due) ResultLineScaterPayTip();
    ResultLineFreeSpinTrigger();
    // The win presentation goes on at once.
    if (due) Grid().LineEffectDelay = 0.0f;
}

void SlotMachineController_Vizozozuv::OwnGrid::ResultLineGroupEffectStart() {
    // Set before the grid's own presentation starts, since the award sequence polls this flag
    // through ReadyToShow.
    if (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) Machine().isShowTigerEffect = true;
    if (!Machine().multipliersReported_) Machine().ReportMultipliers();
    ReelGrid::ResultLineGroupEffectStart();
}

void SlotMachineController_Vizozozuv::ReportMultipliers() {
    // Marked even when nothing gets reported, so the later line groups of the same spin do not
    // come back here.
    multipliersReported_ = true;
    if (!IsFreeSpining) return;
    // Each line's counted cells take its multipliers in reel order: "line 4: x2 x1 x3, the win x6".
    std::string shown;
    for (const auto& [at, line] : Grid().CurLineRewardDataDic) {
        if (!line || !line->WildMultipliers) continue;
        std::string cells;
        std::int64_t product = 1;
        const auto& multipliers = *line->WildMultipliers;
        // Only as many multipliers as the line has counted cells are used. The list 2, 1, 3, 2 on
        // a win of three symbols gives x2 x1 x3 and a product of 6; the fourth is ignored.
        for (std::size_t k = 0; k < multipliers.size() && k < static_cast<std::size_t>(line->RewardSymbolCount); ++k) {
            cells += " x" + std::to_string(multipliers[k]);
            product *= multipliers[k];
        }
        // Lines whose multipliers are all 1 gain nothing and stay out of the report.
        if (product <= 1) continue;
        if (!shown.empty()) shown += "; ";
        shown += "line " + std::to_string(line->PayIndex + 1) + ":" + cells + ", the win x" + std::to_string(product);
    }
    if (!shown.empty()) engine::ScreenListener::Get().Shown(ShownMultipliers, shown);
}

SlotMachineController::EventResult SlotMachineController_Vizozozuv::OnFreeSpinStartEndTip(EventArg data) {
    // Set before the base continues, so whatever it starts already sees every counted cell taking
    // a multiplier.
    IsFreeSpining = true;
    return ProgressiveLineMachine::OnFreeSpinStartEndTip(data);
}

SlotMachineController::EventResult SlotMachineController_Vizozozuv::OnFreeSpinEndEndTip(EventArg data) {
    // A jackpot of the last free spin is part of the coin update that ends the series.
    const auto& stored = Session().StoredSpin();
    // Null when any link of the chain is absent. SpinStartIntial clears the award at each spin, so
    // one found here belongs to the last spin of the series.
    const auto* award = JackpotBonusEventData_N && JackpotBonusEventData_N->Svr_ChipsUpdateEventData_N
                            ? JackpotBonusEventData_N->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N.get()
                            : nullptr;
    // Runs before the base ends the series, and only when an award of more than zero chips and a
    // stored coin update both exist; otherwise the base goes on alone.
    if (award != nullptr && award->changeChips > 0 && stored && stored->Svr_ChipsUpdateEventData_N &&
        stored->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N)
        Session().ShowCoins(stored->Svr_ChipsUpdateEventData_N, {.Now = false, .Added = award->changeChips});
    return ProgressiveLineMachine::OnFreeSpinEndEndTip(data);
}

SlotMachineController::EventResult SlotMachineController_Vizozozuv::OnJackpotBonusCollect(EventArg data) {
    isShowTigerEffect = false;
    // An event of another type leaves this null, which OnFreeSpinEndEndTip reads as no award.
    JackpotBonusEventData_N = std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(data);
    return ProgressiveLineMachine::OnJackpotBonusCollect(data);
}
