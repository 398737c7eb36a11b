/*
 * Counts and lights wins in which two different symbols pay together as a pair, and reckons
 * scatters by weight instead of by number. DecodeSpinReply corrects the decoded reply first, and
 * the presentation steps then work from those counts. SamePair is the shared test behind decoding,
 * lighting and the wild's effect, so the three agree on what belongs to a win. The two scatter
 * symbols are looked up once in SlotMachineIntial and read by the grid through Machine().
 */
#include "machines/classic/SlotMachineController_Cats.h"

#include <algorithm>

#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/classic/ClassicFrame.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

bool IsWildType(const SymbolData* s) {
    return s != nullptr && (s->Type == SymbolData::kTypeWild || s->Type == SymbolData::kTypeWildScatter);
}

}  // namespace

SlotMachineController_Cats::SlotMachineController_Cats() : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    ClassicFrame::Apply(*this);
}

const slotdef::MachineTraits& SlotMachineController_Cats::Pairs() {
    // The static pointer keeps the traits alive, so the returned reference stays valid; the lookup
    // is done only on the first call.
    static const std::shared_ptr<const slotdef::MachineTraits> traits = slotdef::MachineTraits::Of(Code);
    return *traits;
}

// Copies the symbol ids into the rules' own window type and leaves the counting to Rules_Cats, so
// the client has no second version of the pair rules.
std::int32_t SlotMachineController_Cats::PairCount(const std::vector<SymbolList>& result,
                                                   const std::vector<std::int32_t>& rows, std::int32_t rewardSymbolId) {
    // The result as a window of ids; a reel's missing rows and empty cells hold no symbol.
    std::size_t tallest = 0;
    // The window is a rectangle but reels may differ in height: reels of 3 and 4 rows give a 2 by
    // 4 window, with the last cell of the first reel holding NoSymbol.
    for (const auto& reel : result) tallest = std::max(tallest, reel.size());
    slotdef::Window window(static_cast<int>(result.size()), static_cast<int>(tallest));
    std::fill(window.Cells.begin(), window.Cells.end(), slotdef::Window::NoSymbol);
    for (std::size_t reel = 0; reel < result.size(); ++reel) {
        for (std::size_t row = 0; row < result[reel].size(); ++row) {
            if (const auto& cell = result[reel][row])
                window.At(static_cast<int>(reel), static_cast<int>(row)) = cell->Id;
        }
    }
    return slotdef::Rules_Cats::CountedCells(
        Pairs(), window, rewardSymbolId, rows.data(), rows.size(), [&](int reel, int row) {
            // The window holds ids only, so the wild test goes back to the result for the symbol's
            // type.
            return IsWildType(result[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)].get());
        });
}

void SlotMachineController_Cats::SlotMachineIntial() {
    SlotMachineController::SlotMachineIntial();
    if (!Grid().CurSlotData) return;
    ScaterSymbolData1 = Grid().CurSlotData->SymbolDataGet_Id(DoubleScatterId);
    ScaterSymbolData2 = Grid().CurSlotData->SymbolDataGet_Id(ScatterId);
    Grid().WildSymbolData = Grid().CurSlotData->SymbolDataGet_Id(WildId);
    // The base's single scatter, wild-scatter and big-effect symbols are emptied after the base
    // has run, so nothing it set there remains; this machine uses its own two scatter fields
    // instead.
    Grid().ScaterSymbolData = nullptr;
    Grid().WildScaterSymbolData = nullptr;
    Grid().BigEffectSymbolData = nullptr;
}

void SlotMachineController_Cats::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                          SpinResultDecoding::Decoded& decoded) {
    // Works on a copy, as the reply is const and the line pays may have to be dropped before
    // decoding.
    ProtoMessage::SpinResp shown = reply;
    if (CurSlotData->RewardsData && CurSlotData->RewardsData->IsNoLine) shown.line_pay.clear();
    // Widens the usual match to the other member of the pair; without it a win paid for symbol 1
    // would pass over a cell showing its partner 2.
    const auto match = [](const SymbolData* cell, std::int32_t rewardSymbolId) {
        return SpinResultDecoding::MatchesPaidSymbol(cell, rewardSymbolId) ||
               (cell != nullptr && SamePair(cell->Id, rewardSymbolId));
    };
    SpinResultDecoding::Decode(*CurSlotData, shown, RowCounts(), StripsInUse(), decoded, match,
                               SpinResultDecoding::Deal::ToRoom);
    for (auto& [index, line] : decoded.Records) {
        // Replaces the decoded count by the pair count, which the win bar shows. Records without a
        // line or a list of rows keep theirs.
        if (line && line->IndexList)
            line->RewardSymbolCount = PairCount(decoded.Result, *line->IndexList, line->RewardSymbolId);
    }
    // Each scatter once in the list, counted by its weight (a 15 twice, as the definition's traits say).
    decoded.Scatters.Count = 0;
    const auto traits = Traits();
    // An empty entry counts 1, so a 15 and an empty entry make 3, and two 15s make 4.
    for (const auto& symbol : decoded.Scatters.Symbols)
        decoded.Scatters.Count += symbol ? traits->ScatterWeightOf(symbol->Id) : 1;
    // Must follow the weighting, since it looks up the new count: the spin triggers if either
    // scatter symbol has a reward row for it.
    decoded.IsScatterTrigger =
        SlotData::SymbolRewardDataGet_Count(Machine().ScaterSymbolData1, decoded.Scatters.Count) != nullptr ||
        SlotData::SymbolRewardDataGet_Count(Machine().ScaterSymbolData2, decoded.Scatters.Count) != nullptr;
    // Clears what the decoder may have marked for the big-symbol effect, which this machine does
    // not play.
    decoded.BigEffectSymbols.clear();
    decoded.IsLineBig = false;
}

void SlotMachineController_Cats::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    // The base gets a copy with no re-spins in it; the caller's reply stays as it was.
    ProtoMessage::SpinResp noReSpins = reply;
    noReSpins.re_spin_num = 0;
    SlotMachineController::ApplySpinFeatures(noReSpins);
}

// The weight of a landed symbol for the scatter anticipation: 0 for an empty cell or any symbol
// but the two scatters, so an ordinary stop adds nothing.
std::int32_t SlotMachineController_Cats::OwnGrid::ScatterWatchWeight(const SymbolData* landed) const {
    if (landed == nullptr) return 0;
    const bool scatter = (Machine().ScaterSymbolData1 && landed->Id == Machine().ScaterSymbolData1->Id) ||
                         (Machine().ScaterSymbolData2 && landed->Id == Machine().ScaterSymbolData2->Id);
    return scatter ? Traits()->ScatterWeightOf(landed->Id) : 0;
}

void SlotMachineController_Cats::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    // There is no minimum count here: the highlight and the trigger step run on each call with
    // spin data, and ScatterPayLine decides for itself whether there is a pay to show.
    Grid().ResultLineScaterHighlight();
    ScatterPayLine();
    ResultLineFreeSpinTrigger();
}

void SlotMachineController_Cats::ScatterPayLine() {
    if (!ScaterSymbolData2 || !ScaterSymbolData2->SymbolRewardData || ScaterSymbolData2->SymbolRewardData->empty())
        return;
    const auto pay = SlotData::SymbolRewardDataGet_Count(ScaterSymbolData2, Grid().RewardScaterDataCount);
    const auto& first = ScaterSymbolData2->SymbolRewardData->front();
    // A pay row for the count is not enough, it must also be the first one: with a first row for
    // 3, a weighted count of 4 shows no line even if a later row pays it.
    if (!pay || !first || first->Count != Grid().RewardScaterDataCount) return;
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
        Grid().LineRewardTip_N.get(), std::to_string(pay->Count),
        ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(ScatterId)),
        std::to_string(static_cast<std::int64_t>(pay->BonusAmount) * SpinEventDataN->Bet),
        ReelGrid::SymbolIconScaleSet);
}

bool SlotMachineController_Cats::OwnGrid::GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const {
    // The same widening as in DecodeSpinReply, so that both members of a pair light up in the
    // group.
    return ReelGrid::GroupCellCounts(cell, groupSymbolId) || (cell != nullptr && SamePair(cell->Id, groupSymbolId));
}

// Gives PairWildEffect only to a wild 17 in a win where a real pair symbol lies too. For symbol 3,
// a 17 beside a 4 gets 2; with nothing but wilds in the win's rows it gets 1.
std::int32_t SlotMachineController_Cats::OwnGrid::GroupCellEffect(const SymbolData& cell, const LineRewardData& line,
                                                                  std::int32_t groupSymbolId) const {
    const bool sticky = CurSlotData && CurSlotData->RewardsData && CurSlotData->RewardsData->Sticky;
    // A group symbol outside the pay groups has no pair for the wild to stand in for, so it keeps
    // the plain effect.
    if (sticky || cell.Id != WildId || !line.IndexList || Pairs().PayGroupOf(groupSymbolId) < 0) return 1;
    // Any cell of the win's rows, beyond the counted run too, holding a member of the group symbol's pair.
    const auto& rows = *line.IndexList;
    for (std::size_t reel = 0; reel < rows.size(); ++reel) {
        const auto found = CurReelSymbolResultDataListDic.find(static_cast<std::int32_t>(reel));
        if (found == CurReelSymbolResultDataListDic.end()) continue;
        const auto& data = found->second;
        const std::int32_t row = rows[reel];
        // A negative row, a row beyond the reel's data or an empty cell is passed over, and the
        // search goes on with the next reel.
        if (row < 0 || static_cast<std::size_t>(row) >= data.size() || !data[static_cast<std::size_t>(row)]) continue;
        if (SamePair(data[static_cast<std::size_t>(row)]->Id, groupSymbolId)) return PairWildEffect;
    }
    return 1;
}
