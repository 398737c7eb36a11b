/*
 * Runs a machine with two reel layouts and a choice between two kinds of free spins: one doubles
 * the number of spins, the other moves play to taller reels. Set-up stores the definition's
 * geometry and both sets of free-spin strips, so that the layout can be switched in either
 * direction later. A trigger leads through a delayed pop-up to the chosen type, which is sent to
 * the server and applied to the counts or the layout; the close of the end pop-up brings the
 * normal layout back. The grid reads the symbol scale, the gold scatter chances and the free-spin
 * mode from the controller, so those must be current before cells are added or wins presented.
 */
#include "machines/freespin/SlotMachineController_Zuvudederive.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/reels/OwnReelRecords.h"
#include "machines/kit/reels/WinGroup.h"
#include "machines/kit/registry/WinText.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/freespin/Rules_Zuvudederive.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"

using slotdef::Rules_Zuvudederive;
using Machine = SlotMachineController_Zuvudederive;

namespace {

// Both wild types count alike here, and a null cell counts as no wild.
bool IsWildKind(const SymbolData* symbol) {
    return symbol != nullptr && (symbol->Type == SymbolData::kTypeWild || symbol->Type == SymbolData::kTypeWildScatter);
}

// The choice pop-up when the bundle links none: the base pop-up with the two type buttons (button i picks type
// i + 1 once the pop-up lets the player pick), the doubled count's text and the awarded count's.
engine::GameObject* PlainChoiceDialog(engine::GameObject* parent) {
    auto* object = ChildParts::Plain(Machine::SpecialTipName, parent);
    // Kept inactive while its parts are added, so a half-built pop-up is not on screen.
    object->SetActive(false);
    auto* dialog = object->AddComponent<TipFreeSpinStartStart>();
    dialog->bgRect = ChildParts::Plain("Bg", object)->GetComponent<engine::RectTransform>();
    engine::GameObject* panel = dialog->bgRect->gameObject();
    dialog->CountText = ChildParts::Plain("Count", panel)->AddComponent<engine::Text>();
    dialog->BonusTxt = ChildParts::Plain("DoubledCount", panel)->AddComponent<engine::Text>();
    // The button callbacks keep this reference and test it at click time, so they do not depend on
    // a bare pointer to the dialog.
    engine::Ref<TipFreeSpinStartStart> owner(dialog);
    for (std::int32_t type = Rules_Zuvudederive::DoubledType; type <= Rules_Zuvudederive::SuperType; ++type) {
        auto* button = ChildParts::PlainButton("Type" + std::to_string(type), panel, [owner, type] {
            if (owner && owner->IsEnableSelect) owner->OnOkForQin(type);
        });
        // Button and image are added in the same pass, so one index means the same type in both
        // lists.
        dialog->TypeSelectBtns.push_back(button);
        dialog->TypeSelectImgs.push_back(button->gameObject()->GetComponent<engine::Image>());
    }
    return object;
}

}  // namespace

SlotMachineController_Zuvudederive::SlotMachineController_Zuvudederive()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    // The session's server is looked up when a choice is sent, not when the machine is built. With
    // no server nothing goes out and the local flow carries on.
    SendChoice = [this](std::int32_t type) {
        if (ClientGameSlot* server = Session().Server())
            server->SendFeature(slotdef::Rules_Zuvudederive::FreeSpinFeature, {type});
    };
    // No background effects and no re-spins.
    RemoveGameSteps({"BgEffect", "ReSpin"});
}

// ---------------------------------------------------------------------------------------------------------------
// Set-up and layout

void SlotMachineController_Zuvudederive::LinkScene() {
    // A link that is already set wins, then a child with the expected name; failing both, a plain
    // pop-up is built under the tip container or, without one, under the machine itself.
    if (!FreeSpinStartStartSpecialTip) {
        if (engine::Transform* found = transform()->Find(SpecialTipName)) FreeSpinStartStartSpecialTip = found->gameObject();
    }
    if (!FreeSpinStartStartSpecialTip) {
        engine::GameObject* tips = TipContainer.get() != nullptr ? TipContainer.get() : gameObject();
        FreeSpinStartStartSpecialTip = PlainChoiceDialog(tips);
    }
    // Taken only while nothing is stored. The start handler later puts the special pop-up into the
    // same field, and a repeated set-up would otherwise store that one as the base.
    if (!baseTip_) {
        baseTip_ = FreeSpinStartStartTip;
        baseClip_ = FreeSpinStartStartClip;
    }
}

void SlotMachineController_Zuvudederive::SlotMachineIntial() {
    OwnReelRecords::Geometry geometry;
    // When the grid's geometry cannot be taken, the base set-up runs alone and none of the layout,
    // gold scatter or strip fields below are filled.
    if (!OwnReelRecords::Take(Grid(), geometry)) {
        SlotMachineController::SlotMachineIntial();
        return;
    }
    // The definition's own geometry is the way back from the super layout, which overwrites the
    // row counts and the pitch in the grid's data.
    defXs_ = std::move(geometry.Xs);
    defYs_ = std::move(geometry.Ys);
    defCounts_ = std::move(geometry.Counts);
    defPitch_ = geometry.Pitch;
    IsFreeSpining = false;
    // Reset by hand, so that the layout call at the end of set-up sees no change and reports none.
    superLayout_ = false;
    if (const auto& room = Session().Room()) {
        // Used as a percentage against a draw that starts at 0: clamped to 0, no draw is below it
        // and no scatter turns gold.
        GoldProb = std::clamp(room->whales_gold_probability, 0, 100);
        GoldFreeSpinProb = std::clamp(room->whales_free_spin_gold_probability, 0, 100);
    }
    ScaterSymbolData1 = Grid().CurSlotData->SymbolDataGet_Id(ScatterId);
    ScaterSymbolData2 = Grid().CurSlotData->SymbolDataGet_Id(GoldScatterId);
    // Without a gold scatter in the definition the plain one stands in, so a successful draw sets
    // the same symbol again.
    if (!ScaterSymbolData2) ScaterSymbolData2 = ScaterSymbolData1;
    LinkScene();
    SlotMachineController::SlotMachineIntial();
    // Set after the base set-up so that this choice stands: one symbol serves as both the wild and
    // the wild-scatter.
    Grid().WildSymbolData = Grid().WildScaterSymbolData = Grid().CurSlotData->SymbolDataGet_Id(WildId);
    // Saved now because the layout switch overwrites the grid's list; without the copy the first
    // strips would be lost after a super run.
    CurReelSymbolDataListDic_FreeSpin_1 = Grid().CurReelSymbolDataListDic_FreeSpin;
    CurReelSymbolDataListDic_FreeSpin_2 = OwnReelRecords::ThirdStrips(Grid(), "Zuvudederive");
    // With no third strips, super free spins run on the same strips as the doubled ones.
    if (CurReelSymbolDataListDic_FreeSpin_2.empty()) CurReelSymbolDataListDic_FreeSpin_2 = CurReelSymbolDataListDic_FreeSpin_1;
    if (engine::Transform* extra = transform()->Find("EffectExtra")) extra->gameObject()->SetActive(false);
    // Comes last because it reads the default geometry and both strip sets stored above.
    ChangeReelsFeature(false);
}

// Switches everything that depends on the layout together: row counts, positions, pitch, symbol
// scale, free-spin strips and the per-reel lists. A call with the layout already in use rebuilds
// all of it but reports nothing.
void SlotMachineController_Zuvudederive::ChangeReelsFeature(bool isSuperFreeSpin) {
    if (!Grid().CurSlotData || !Grid().CurSlotData->ReelsData) return;
    // Compared before the flag is updated below; the other way round no change would be reported.
    if (superLayout_ != isSuperFreeSpin) {
        engine::ScreenListener::Get().Shown(ShownLayout, isSuperFreeSpin ? "five reels of four rows, super free spins"
                                                                         : "five reels of three rows");
    }
    superLayout_ = isSuperFreeSpin;
    const auto reels = static_cast<std::size_t>(Grid().CurReelDataCount);
    // Filled with zeros first, so a reel that the chosen table does not cover ends up with no rows
    // at the origin.
    Xs.assign(reels, 0.0f);
    Ys.assign(reels, 0.0f);
    Counts.assign(reels, 0);
    for (std::size_t r = 0; r < reels; ++r) {
        if (isSuperFreeSpin && r < X1.size()) {
            Xs[r] = X1[r];
            Ys[r] = Y1[r];
            Counts[r] = Count1[r];
        } else if (!isSuperFreeSpin && r < defXs_.size()) {
            Xs[r] = defXs_[r];
            Ys[r] = defYs_[r];
            Counts[r] = defCounts_[r];
        }
        // The reel records are the machine's own: every step that reads a reel's rows reads the layout.
        if (r < Grid().CurReelDataList.size() && Grid().CurReelDataList[r])
            Grid().CurReelDataList[r]->Count = Counts[r];
    }
    Grid().CurSlotData->ReelsData->SymbolHeight = isSuperFreeSpin ? SymbolHeight1 : defPitch_;
    // Symbols shrink or grow with the row pitch: if the default pitch were 2.0 and the super one
    // 1.5, the scale would be 0.75. A default pitch of 0 keeps the scale at 1 and avoids the
    // division.
    const float scale = isSuperFreeSpin && defPitch_ > 0.0f ? SymbolHeight1 / defPitch_ : 1.0f;
    SymbolScale = engine::Vector3(scale, scale, scale);
    Grid().CurReelSymbolDataListDic_FreeSpin =
        isSuperFreeSpin ? CurReelSymbolDataListDic_FreeSpin_2 : CurReelSymbolDataListDic_FreeSpin_1;
    Grid().CurSlotReelPosList.clear();
    // The old lists have the other layout's number of slots, three where four are needed or the
    // reverse, so they are dropped and made anew with one slot per row.
    Grid().CurReelSymbolResultScaterListDic.clear();
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const auto at = static_cast<std::size_t>(r);
        Grid().CurSlotReelPosList[r] = engine::Vector2(Xs[at], Ys[at]);
        Grid().CurReelSymbolResultScaterListDic[r] = CellList(static_cast<std::size_t>(std::max(0, Counts[at])));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Reels

void SlotMachineController_Zuvudederive::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                            bool isSlotMachineIntial) {
    // The count before the base call separates new cells from old ones. Only the new ones are
    // scaled and drawn for, so a scatter already on the reel does not get a second chance to turn
    // gold.
    const std::size_t before = IsReel(reelIndex) ? CurReelSymbolListDic[reelIndex].size() : 0;
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    if (!IsReel(reelIndex)) return;
    CellList& cells = CurReelSymbolListDic[reelIndex];
    const std::int32_t percent = Machine().IsFreeSpining ? Machine().GoldFreeSpinProb : Machine().GoldProb;
    // The smaller of the two sizes is the start, so a list that came out of the base call shorter
    // than before gives an empty loop.
    for (std::size_t i = std::min(before, cells.size()); i < cells.size(); ++i) {
        SymbolController* cell = cells[i].get();
        if (cell == nullptr) continue;
        cell->transform()->SetLocalScale(Machine().SymbolScale);
        // The gold scatter rule: one draw per first-reel scatter placed.
        if (reelIndex != 0 || !cell->CurSymbolData || cell->CurSymbolData->Id != ScatterId ||
            !Machine().ScaterSymbolData2)
            continue;
        // At 30 percent the draws 0 to 29 turn the scatter gold. The cell is then set up again as
        // the other symbol and given the caller's alpha once more.
        if (engine::Random::Range(0, 100) < percent) {
            cell->Intial(Machine().ScaterSymbolData2, nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
            cell->SetSymbolIconAlpha(intialAlpha);
        }
    }
}

void SlotMachineController_Zuvudederive::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (!IsReel(reelIndex)) return;
    // Scaled again after the base stop, so the cells the reel holds by then fit the current row
    // pitch.
    for (const auto& cell : CurReelSymbolListDic[reelIndex])
        if (cell != nullptr) cell->transform()->SetLocalScale(Machine().SymbolScale);
}

std::int32_t SlotMachineController_Zuvudederive::OwnGrid::ScatterWatchWeight(const SymbolData* landed) const {
    if (landed == nullptr) return 0;
    // The plain scatter, the gold scatter and the wild weigh 1 apiece; other symbols and an empty
    // cell weigh 0.
    return landed->Id == ScatterId || landed->Id == GoldScatterId || landed->Id == WildId ? 1 : 0;
}

void SlotMachineController_Zuvudederive::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                  SpinResultDecoding::Decoded& decoded) {
    SpinResultDecoding::Decode(*CurSlotData, reply, RowCounts(), StripsInUse(), decoded,
                               SpinResultDecoding::MatchesPaidSymbol, SpinResultDecoding::Deal::ToRoom);
    // Replaces only the groups, and builds them from the decoded board and records, so it has to
    // follow the decode.
    Machine().RebuildGroupKeys(decoded);
}

void SlotMachineController_Zuvudederive::RebuildGroupKeys(SpinResultDecoding::Decoded& decoded) const {
    // A group per pay symbol and number of wilds on the way's cells, counted or not.
    decoded.Groups = SpinResultDecoding::GroupKeyDic();
    for (const auto& [index, record] : decoded.Records) {
        // A win without a row list joins no group.
        if (!record || !record->IndexList) continue;
        std::string key = std::to_string(record->RewardSymbolId) + "_";
        const auto& rows = *record->IndexList;
        for (std::size_t reel = 0; reel < rows.size() && reel < decoded.Result.size(); ++reel) {
            const auto& column = decoded.Result[reel];
            const std::int32_t row = rows[reel];
            // The row is checked against the reel before it is used as an index; a negative or too
            // large one adds nothing. A win of symbol 5 through one wild ends with the key
            // "5__wild", one without wilds with "5_", so they are presented apart.
            if (row >= 0 && static_cast<std::size_t>(row) < column.size() &&
                IsWildKind(column[static_cast<std::size_t>(row)].get()))
                key += "_wild";
        }
        decoded.Groups[key].push_back(index);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Win groups

std::int64_t SlotMachineController_Zuvudederive::PayMultiple(const LineRewardData& line) const {
    // Recovers the multiplier hidden in a win by dividing its amount by the table pay for the same
    // symbol and count: 60 against a table pay of 12 gives 5.
    const auto symbol = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(line.RewardSymbolId) : nullptr;
    const auto pay = symbol ? SlotData::SymbolRewardDataGet_Count(symbol, line.RewardSymbolCount) : nullptr;
    if (!pay || pay->BonusAmount <= 0) return 1;
    const std::int64_t e = static_cast<std::int64_t>(line.RewardBonusAmount) / static_cast<std::int64_t>(pay->BonusAmount);
    // The result is at least 1 on all paths, which lets the group presentation divide by it.
    return e < 2 ? 1 : e;
}

std::int32_t SlotMachineController_Zuvudederive::WildEffectGroup(std::int64_t multiple, std::int32_t position) const {
    // The order of the tests decides. Outside free spins the answer is 1; multiples 4 and 16 then
    // give 2 at any position; position 1 gives 3 for the rest; only position 3 looks further. So
    // 20 gives 3 at position 1 but 2 at position 3, and 8 gives 3 and 4.
    if (!IsFreeSpining) return 1;
    if (multiple == 4 || multiple == 16) return 2;
    if (position == 1) return 3;
    if (position != 3) return 1;
    if (multiple == 20) return 2;
    if (multiple == 5 || multiple == 25) return 3;
    if (multiple == 8 || multiple == 40) return 4;
    return 1;
}

void SlotMachineController_Zuvudederive::OwnGrid::ResultLineGroupEffectStart() {
    auto group = WinGroup::Current(*this);
    if (!group) return;
    // The first win stands for the whole group: its amount and multiple feed the tip, and the
    // number of wins enters as a separate factor.
    const LineRewardData& first = *group->Lines.front();
    const std::int64_t e = Machine().PayMultiple(first);
    std::int64_t c = 1;
    std::vector<std::int32_t> multiplierReels;
    bool wild = false;
    group->Walk(*this, [&](const WinGroup::Cell& cell) {
        // Ordinary cells play group 1, and those already lit by another win are left alone.
        if (!cell.Wild) {
            if (cell.Result != nullptr && !cell.Result->IsLineRewardEffect) {
                cell.Result->IsLineRewardEffect = true;
                cell.Result->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
            }
            return;
        }
        wild = true;
        std::int32_t effect = e >= 2 ? Machine().WildEffectGroup(e, cell.Reel) : 1;
        // A wild with a multiplier of its own plays group 1 whatever the win's multiple says. Its
        // factor enters once per reel, so a second win through the same reel does not multiply it
        // again.
        if (cell.WildMultiplier) {
            effect = 1;
            if (std::find(multiplierReels.begin(), multiplierReels.end(), cell.Reel) == multiplierReels.end()) {
                multiplierReels.push_back(cell.Reel);
                c *= *cell.WildMultiplier;
            }
        }
        if (cell.Result != nullptr && !cell.Result->IsLineRewardEffect) {
            cell.Result->IsLineRewardEffect = true;
            cell.Result->RewardLineEffectRefresh(effect, false, false, nullptr, false, 0, 0);
        }
    });
    WinGroup::PlaySound(*this, group->SymbolId, wild, WinGroup::SoundRule::WildWhenPresent);
    const std::int64_t multiplier = SpinEventDataN ? SpinEventDataN->BetMultiplier : 1;
    const std::int64_t pay = static_cast<std::int64_t>(first.RewardBonusAmount);
    const auto n = static_cast<std::int64_t>(group->Lines.size());
    const bool showsCount = n > 1 && WinGroup::ShowsLines(*this);
    std::vector<std::int64_t> factors;
    if (e > 1) factors.push_back(e);
    if (c > 1) factors.push_back(c);
    if (showsCount) factors.push_back(n);
    const std::optional<std::vector<std::int32_t>> lineNumbers =
        WinGroup::IsLineMachine(*this) ? std::optional(group->Indexes) : std::nullopt;
    // The multiple is divided out because it is listed as a factor. With a bet multiplier of 2, an
    // amount of 60, a multiple of 5 and two wins counted, the unit is 24, the factors are 5 and 2,
    // and the total is 240.
    const std::int64_t unit = multiplier * (pay / e);
    // The total is worked out from the undivided amount, so a remainder lost in the unit does not
    // reach it.
    const std::string text = factors.empty() ? WinText::Compose(unit, {}, lineNumbers)
                                             : WinText::Compose(unit, factors, multiplier * (showsCount ? n : 1) * c * pay,
                                                                lineNumbers);
    group->ShowTip(*this, text);
    WinGroup::Advance(Machine());
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

void SlotMachineController_Zuvudederive::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    // Ends only the mode that picks the gold chance and the wild effects; the layout is put back
    // separately, when the end pop-up closes.
    if (IsFreeSpining && SpinEventDataN && !SpinEventDataN->IsFreeSpinning) IsFreeSpining = false;
}

void SlotMachineController_Zuvudederive::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    std::int64_t m = 1;
    if (ScaterSymbolData1) {
        if (const auto pay = SlotData::SymbolRewardDataGet_Count(ScaterSymbolData1, Grid().RewardScaterDataCount)) {
            const std::int64_t u = static_cast<std::int64_t>(pay->BonusAmount) * SpinEventDataN->Bet;
            const auto& stored = Session().StoredSpin();
            const std::int64_t win = stored && stored->SpinResp_N ? stored->SpinResp_N->scatter_win : 0;
            // The multiple comes from what the server paid: a win of 1000 on a unit of 200 gives
            // 5. A unit of 0 skips the division, and with no stored reply the win counts as 0; in
            // both cases the tip shows the bare unit.
            m = u != 0 ? win / u : 0;
            const std::string text = m > 1 ? WinText::Compose(u, {m}, win, std::nullopt) : std::to_string(u);
            ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
                Grid().LineRewardTip_N.get(), std::to_string(pay->Count), WinGroup::Sprite(ScatterId), text, 0.14f);
        }
    }
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        CellList& slots = Grid().CurReelSymbolResultScaterListDic[r];
        for (auto row = static_cast<std::int32_t>(slots.size()) - 1; row >= 0; --row) {
            SymbolController* cell = slots[static_cast<std::size_t>(row)].get();
            if (cell == nullptr || cell->IsLineRewardEffect) continue;
            cell->IsLineRewardEffect = true;
            // The wild is recognised by its sprite name, which is compared with its symbol id as
            // text; the other trigger cells play group 1.
            const bool wildScatter = cell->SymbolSpriteName == std::to_string(WildId);
            cell->RewardLineEffectRefresh(wildScatter ? WildEffectGroup(m, row) : 1, false, false, nullptr,
                                          false, 0, 0);
        }
    }
    ResultLineFreeSpinTrigger();
}

engine::Routine SlotMachineController_Zuvudederive::ResultLineFreeSpin() {
    // The delay comes first, then a poll that lasts while the jackpot flag is set, so the start
    // event goes out after both.
    co_await engine::WaitForSecondsRealtime(FreeSpinStartDelay);
    while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) co_await engine::WaitForSecondsRealtime(JackpotWait);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
}

SlotMachineController::EventResult SlotMachineController_Zuvudederive::OnFreeSpinStart(EventArg data) {
    if (!SpinEventDataN) return nullptr;
    // A trigger during the free spins adds its spins in the running type and layout.
    if (SpinEventDataN->IsFreeSpin) return SlotMachineController::OnFreeSpinStart(std::move(data));
    FreeSpinsBegin();
    // The pop-up opens from a coroutine, so this handler returns at once and the start tip is
    // dispatched after the delay.
    StartCoroutine(DelayShowTips());
    return nullptr;
}

engine::Routine SlotMachineController_Zuvudederive::DelayShowTips() {
    co_await engine::WaitForSecondsRealtime(TipDelay);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
}

SlotMachineController::EventResult SlotMachineController_Zuvudederive::OnFreeSpinStartStartTip(EventArg data) {
    // A run of doubled free spins resumed shows the base pop-up; any other start asks or shows the super type.
    const bool doubled = SpinEventDataN && SpinEventDataN->InFreeSpinType == Rules_Zuvudederive::DoubledType;
    // Pop-up and clip are set as a pair on both branches, because the fields still hold whatever
    // the previous start chose.
    if (doubled || !FreeSpinStartStartSpecialTip) {
        FreeSpinStartStartTip = baseTip_;
        FreeSpinStartStartClip = baseClip_;
    } else {
        FreeSpinStartStartTip = FreeSpinStartStartSpecialTip;
        FreeSpinStartStartClip = FreeSpinStartStartSpecialClip;
    }
    return SlotMachineController::OnFreeSpinStartStartTip(std::move(data));
}

void SlotMachineController_Zuvudederive::TakeFreeSpinType(SpinEventData& spin) {
    IsFreeSpining = true;
    const std::int32_t type = spin.FreeSpinType;
    // With no type picked the running type stays as it is, and the layout call at the end still
    // follows it.
    if (type > 0) {
        spin.InFreeSpinType = type;
        // A continued run had its choice applied earlier, so it is neither sent nor doubled again;
        // the field is cleared instead.
        if (spin.IsFreeSpinContinue) {
            spin.FreeSpinType = 0;
        } else {
            // The picked type stays in FreeSpinType so that the first free spin's request carries it too.
            if (SendChoice) SendChoice(type);
            if (type == Rules_Zuvudederive::DoubledType) {
                // The count left and the count won are both doubled, 8 becoming 16, and the sum
                // saturates where a plain addition would overflow. The super type leaves both
                // counts alone.
                spin.FreeSpinCount = SaturatingSum::Add(spin.FreeSpinCount, spin.FreeSpinCount, "free spins left");
                spin.FreeSpinCountSum =
                    SaturatingSum::Add(spin.FreeSpinCountSum, spin.FreeSpinCountSum, "free spins won");
            }
        }
    }
    // Reached on all paths and after the running type is set, so a doubled run gets the normal
    // layout and a super run, resumed or new, the tall one.
    ChangeReelsFeature(spin.InFreeSpinType == Rules_Zuvudederive::SuperType);
}

SlotMachineController::EventResult SlotMachineController_Zuvudederive::OnFreeSpinEndEndTip(EventArg data) {
    // The base handler finishes the free spins while the run's layout is still in place; only then
    // do the normal rows and strips return.
    SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
    ChangeReelsFeature(false);
    return nullptr;
}
