/*
 * Fits one grid's reels to its own rows and puts the chosen face wherever a strip holds the
 * mystery symbol. Build takes a first face from the player's record; ShowMystery then replaces it
 * and rewrites both strip tables, while DealtSymbol makes the same swap for single symbols as they
 * are dealt. Decoding a reply writes the current face back to the record, where a later Build
 * finds it. MysteryFace and WholeReels are the state these steps share.
 */
#include "machines/multi_grid/SlotMachineController_Rezororozo_S.h"

#include <algorithm>
#include <utility>

#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/reels/OwnReelRecords.h"
#include "protocol/ProtoMessages.h"
#include "platform/engine/core/Random.h"
#include "slotdef/multi_grid/Rules_Rezororozo.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/ScatersData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {
using Rules = slotdef::Rules_Rezororozo;

// The face the player's record of the machine keeps from the last result it decoded; 0 for none.
std::int32_t RecordedFace(const std::shared_ptr<const SlotMachineData>& record) {
    if (!record || !record->LastResult_ServerData || record->LastResult_ServerData->empty()) return 0;
    return record->LastResult_ServerData->front();
}
}  // namespace

void SlotMachineController_Rezororozo_S::Build() {
    if (!Grid().CurSlotData) return;
    // The grid's own rows on its own copy of the reel records; the strips and lines stay the definition's.
    OwnReelRecords::Geometry definition;
    if (OwnReelRecords::Take(Grid(), definition)) {
        const auto& rows = Rules::RowsOf(GridIndex == 1);
        auto& reels = *Grid().CurSlotData->ReelsData->ReelData;
        for (std::size_t r = 0; r < reels.size() && r < rows.size(); ++r) {
            // The count is only ever lowered: 6 with 4 own rows becomes 4, while 3 stays 3.
            if (reels[r]) reels[r]->Count = std::min(reels[r]->Count, rows[r]);
        }
    }
    MysteryFace = Rules::Face(0, RecordedFace(Session().Record()));
    // The player's record keeps a face but no reels, so nothing is covered whole until the next
    // ShowMystery.
    WholeReels.clear();
    MultiGridGrid::Build();
}

void SlotMachineController_Rezororozo_S::ShowMystery(std::int32_t face, const std::vector<std::int32_t>& wholeReels) {
    MysteryFace = Rules::Face(face);
    WholeReels = wholeReels;
    if (!Grid().CurSlotData) return;
    // The strips are restored first because the last call overwrote their mystery entries: with
    // face 5 laid on them they would hold symbol 5, and a new face would find nothing to replace.
    SpinResultDecoding::StoreStrips(*Grid().CurSlotData, Grid().CurReelDataCount, Grid().CurReelSymbolDataListDic,
                                    Grid().CurReelSymbolDataListDic_FreeSpin);
    const auto shown = Grid().CurSlotData->SymbolDataGet_Id(MysteryFace);
    if (!shown) return;
    const auto lay = [&](SymbolDic& strips, bool inFree) {
        for (auto& [reel, strip] : strips) {
            // With WholeReels {1}, every entry of reel 1 in the free-spin table takes the face,
            // empty ones too; in the base table only its mystery entries do.
            const bool whole = inFree && Covered(reel);
            for (auto& symbol : strip) {
                if (whole || (symbol && symbol->Id == Rules::MysterySymbol)) symbol = shown;
            }
        }
    };
    lay(Grid().CurReelSymbolDataListDic, false);
    lay(Grid().CurReelSymbolDataListDic_FreeSpin, true);
    if (Plays()) RedealAbove();
}

bool SlotMachineController_Rezororozo_S::Covered(std::int32_t reelIndex) const {
    return std::find(WholeReels.begin(), WholeReels.end(), reelIndex) != WholeReels.end();
}

std::shared_ptr<SymbolData> SlotMachineController_Rezororozo_S::OwnGrid::DealtSymbol(
    std::int32_t reelIndex, const std::shared_ptr<SymbolData>& strip, bool isSlotMachineIntial) {
    // A strip the mystery face is not laid on yet (the build's) still shows the face.
    const bool whole = SpinEventDataN && SpinEventDataN->IsFreeSpin && Machine().Covered(reelIndex);
    if (!CurSlotData || !strip || (!whole && strip->Id != Rules::MysterySymbol)) return strip;
    const auto shown = CurSlotData->SymbolDataGet_Id(Rules::Face(Machine().MysteryFace));
    return shown ? shown : strip;
}

void SlotMachineController_Rezororozo_S::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                  SpinResultDecoding::Decoded& decoded) {
    const bool inFree = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    if (!inFree) {
        MultiGridGrid::OwnGrid::DecodeSpinReply(reply, decoded);
    } else {
        // A free spin's lines are numbered among the free-spin lines.
        ProtoMessage::SpinResp shifted = reply;
        // The copied reply still shares its line objects with the caller's, so each is cloned
        // before its index moves; shifting in place would alter the caller's reply.
        for (auto& pay : shifted.line_pay) {
            if (!pay) continue;
            auto moved = std::make_shared<ProtoMessage::LinePay>(*pay);
            moved->index += Rules::FreeLineOffset;
            pay = std::move(moved);
        }
        MultiGridGrid::OwnGrid::DecodeSpinReply(shifted, decoded);
        // The offset is taken off the decoded wins again, so that PayIndex does not carry it past
        // this point.
        for (auto& entry : decoded.Records) {
            if (entry.Win) entry.Win->PayIndex -= Rules::FreeLineOffset;
        }
    }
    std::vector<std::int32_t> kept;
    // A face out of range is kept as an empty list, which RecordedFace reads as 0.
    if (Machine().MysteryFace >= Rules::LowestFace && Machine().MysteryFace <= Rules::HighestFace)
        kept.push_back(Machine().MysteryFace);
    Session().Keep(&SlotMachineData::LastResult_ServerData, std::move(kept));
}

void SlotMachineController_Rezororozo_S::OwnGrid::AfterReelStop(std::int32_t reelIndex, bool holdsScatter) {
    // With 5 reels, 1 scatter so far and reel index 2 just stopped, the sum is 1 + 5 - 2 - 2 = 2,
    // which allows one more scatter from reel index 3. Against a minimum of 3 that is too few, and
    // the flag is set before the base step runs.
    if (CurSlotData && CurSlotData->ScatersData && SpinEventDataN && SpinEventDataN->IsFreeSpin &&
        ScaterCount + CurReelDataCount - reelIndex - 2 < CurSlotData->ScatersData->FreeSpinMinCount)
        IsScaterNotEnough = true;
    MultiGridGrid::OwnGrid::AfterReelStop(reelIndex, holdsScatter);
}

std::string SlotMachineController_Rezororozo_S::ListedLines(const std::string& text, std::size_t lines) {
    if (lines <= MaxListedLines || text.empty() || text.back() != ')' || text.rfind(" (line ") == std::string::npos)
        return text;
    return text.substr(0, text.size() - 1) + "...)";
}

void SlotMachineController_Rezororozo_S::OwnGrid::ShowGroupLine(
    const std::vector<std::shared_ptr<LineRewardData>>& lines, const std::vector<std::int32_t>& indexes,
    std::int32_t symbolId, std::int64_t product) {
    if (lines.empty() || !lines.front()) return;
    const float scale = symbolId == SmallIconSymbol ? SmallIconScale : IconScale;
    // The text counts every line of the group and lists the first ones.
    const std::vector<std::int32_t> listed(indexes.begin(),
                                           indexes.begin() + static_cast<std::ptrdiff_t>(
                                                                 std::min(indexes.size(), MaxListedLines)));
    // ListedLines gets the full group's size, since the shortened list never exceeds the limit and
    // would never bring up the dots.
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
        LineRewardTip_N.get(), std::to_string(lines.front()->RewardSymbolCount),
        ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(symbolId)),
        ListedLines(GroupLineText(lines, listed, product), indexes.size()), scale);
}
