/*
 * Runs a machine where keys landing on a reel fill that reel's meter, and a full meter makes the
 * reel wild for a number of spins. The room holds meter records by bet as the working copy:
 * SpinStopIntial spends a wild spin from it, OnSvr_SpinResult compares the reply with it, and
 * SpinStopEnd_Process takes the reply over before the base class may end the spin. Super free
 * spins use their own strips and meter sizes, with pepper_count as the record's key. Free-spin
 * awards light hearts, counted in the room's bonus, which go out when super free spins end.
 */
#include "machines/wheel/SlotMachineController_ZedereVarizedezo.h"

#include <algorithm>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/services/ServiceSlot.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/text/MathHelper.h"
#include "machines/kit/series/FreeSpinsAddedTip.h"
#include "machines/kit/series/SuperFreeSpinBet.h"
#include "machines/kit/reels/WinGroup.h"
#include "machines/wheel/KeyMeters_ZedereVarizedezo.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "protocol/ProtoMessages.h"
#include "app/text/StringFormat.h"
#include "slotdef/Definition.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/tips/FreeSpinLayer_Add.h"

namespace {

using Machine = SlotMachineController_ZedereVarizedezo;
using Record = ProtoMessage::PawSitivelyInfoMsg;

std::string ReelName(std::int32_t reel) { return "reel " + std::to_string(reel + 1); }

void Report(const std::string& text) { engine::ScreenListener::Get().Shown(Machine::ShownMeters, text); }

void PlaySound(const char* name) {
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(name))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

// The keys a key symbol is worth; 0 for any other symbol.
std::int32_t KeysOf(const SymbolController* cell) {
    if (cell == nullptr || !cell->CurSymbolData) return 0;
    return slotdef::Rules_ZedereVarizedezo::KeysOf(cell->CurSymbolData->Id);
}

ProtoMessage::JoinRoomResp* Room(const MachineSession& seat) { return seat.Room().get(); }

// An index past the end reads as 0, so a short or empty list counts as meters with nothing in
// them.
std::int32_t At(const std::vector<std::int32_t>& list, std::size_t i) { return i < list.size() ? list[i] : 0; }

// The pointer leads into the stored reply and is good only while that reply is kept; OnDestroy
// drops it. Null means no reply or one without a meter record.
const Record* ReplyRecord(const MachineSession& seat) {
    const auto& stored = seat.StoredSpin();
    return stored && stored->SpinResp_N ? stored->SpinResp_N->pawSitivelyInfoMsg.get() : nullptr;
}

// The working copy's first record of `bet`.
Record* RecordOf(const MachineSession& seat, std::int64_t bet) {
    const auto& room = seat.Room();
    if (!room) return nullptr;
    for (const auto& record : room->pawSitivelyInfoMsg) {
        if (record && record->bet == bet) return record.get();
    }
    return nullptr;
}

}  // namespace

// The grid is built from *this before the base constructor has run, so OwnGrid's constructor may
// do no more than keep the reference.
SlotMachineController_ZedereVarizedezo::SlotMachineController_ZedereVarizedezo()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    RemoveGameSteps({"ReSpin"});
    // Nothing goes on while the meters take the reply's keys.
    for (HoldList* holds : {&BigWinHolds, &FreeSpinHolds, &AutoSpinHolds})
        holds->Add("MetersUpdate", [this] { return GateHolds(); });
    ResumeTable = FreeSpinsResumePlan;
}

// WildNumFormat must contain "{0}": without it find gives npos and replace throws
// std::out_of_range.
std::string SlotMachineController_ZedereVarizedezo::WildSpriteName(std::int32_t id) {
    std::string name = WildNumFormat;
    name.replace(name.find("{0}"), 3, std::to_string(id));
    return name;
}

// ---------------------------------------------------------------------------------------------------------------
// The working copy

bool SlotMachineController_ZedereVarizedezo::IsSuper() const {
    return SpinEventDataN && SpinEventDataN->IsSuperFreeSpin;
}

// During super free spins the key is pepper_count as long as that is above 0. With a Bet of 500
// and a pepper_count of 200 the key is 200 in super free spins and 500 otherwise.
std::int64_t SlotMachineController_ZedereVarizedezo::MeterKey() const {
    const auto* room = Room(Session());
    return IsSuper() && room && room->pepper_count > 0 ? room->pepper_count : Bet;
}

// Passing false doesn't force the normal sizes; the super sizes still apply while IsSuper holds. A
// reel outside the table has size 0, which also covers a negative index cast to size_t.
std::int32_t SlotMachineController_ZedereVarizedezo::MeterSize(std::size_t r, bool super) const {
    if (r >= static_cast<std::size_t>(RL)) return 0;
    return super || IsSuper() ? TopTipKeysMax_Super[r] : TopTipKeysMax[r];
}

ProtoMessage::PawSitivelyInfoMsg* SlotMachineController_ZedereVarizedezo::CurrentRecord() const {
    return RecordOf(Session(), MeterKey());
}

// The kept flag is asked first because Use_TopTip has already counted the record down to 0 on a
// reel's last wild spin, and that reel must still count as wild with 1.
std::int32_t SlotMachineController_ZedereVarizedezo::WildNum_Get(std::int32_t reelIndex) const {
    const auto k = static_cast<std::size_t>(reelIndex);
    if (reelIndex >= 0 && k < IsKeepWildData.size() && IsKeepWildData[k]) return 1;
    const auto* record = CurrentRecord();
    return record != nullptr && reelIndex >= 0 ? At(record->wildNumList, k) : 0;
}

std::int32_t SlotMachineController_ZedereVarizedezo::GoldNum_Get(std::int32_t reelIndex) const {
    const auto* record = CurrentRecord();
    return record != nullptr && reelIndex >= 0 ? At(record->goldNumList, static_cast<std::size_t>(reelIndex)) : 0;
}

// Reads the counts frozen by Use_TopTip, not the record. Num_Copy may add wild spins to the record
// at the end of a spin, and those must not recolour the reel before the next Use_TopTip takes them
// up.
bool SlotMachineController_ZedereVarizedezo::IsWildReel(std::int32_t reelIndex) const {
    const auto k = static_cast<std::size_t>(reelIndex);
    return reelIndex >= 0 && k < LastWildNum.size() && LastWildNum[k] >= 1;
}

std::string SlotMachineController_ZedereVarizedezo::MetersText(const Record& record) const {
    std::string text;
    for (std::size_t r = 0; r < static_cast<std::size_t>(RL); ++r) {
        text += (r == 0 ? "" : ", ") + std::to_string(At(record.goldNumList, r)) + "/" +
                std::to_string(MeterSize(r, false));
        if (const auto left = At(record.wildNumList, r); left > 0) text += " (" + std::to_string(left) + " wild)";
    }
    return text;
}

// A targetBet below 1 stands for the current Bet, and during super free spins a positive
// pepper_count overrides either. A bet without a record is no error: its meters show 0.
void SlotMachineController_ZedereVarizedezo::Initial_TopTip(std::int64_t targetBet) {
    const auto* room = Room(Session());
    std::int64_t key = targetBet < 1 ? Bet : targetBet;
    if (IsSuper() && room && room->pepper_count > 0) key = room->pepper_count;
    const auto* record = RecordOf(Session(), key);
    // A record of neither one entry per reel in its keys nor in its wild spins leaves the meters as they were.
    if (record != nullptr && record->goldNumList.size() != static_cast<std::size_t>(RL) &&
        record->wildNumList.size() != static_cast<std::size_t>(RL))
        return;
    if (Panels) {
        const bool super = IsSuper();
        Panels->ShowSet(super);
        Panels->Initial_TopTip_Coroutine();
        for (std::int32_t r = 0; r < RL; ++r) {
            const auto k = static_cast<std::size_t>(r);
            Panels->Initial_TopTip_Keys(super, r, record != nullptr ? At(record->goldNumList, k) : 0);
            Panels->Initial_TopTip_Info(super, r, record != nullptr ? At(record->wildNumList, k) : 0);
        }
    }
    Report(std::string(IsSuper() ? "the super meters of the bet of " : "the bet of ") + std::to_string(key) +
           " shows keys " + (record != nullptr ? MetersText(*record) : std::string("0 on every reel")));
}

// Takes one wild spin off each reel that has any and fixes which reels are wild for this spin. A
// count of 3 becomes 2 and the reel is wild; 1 becomes 0, but the reel is still wild through
// IsKeepWildData; 0 leaves the reel plain.
void SlotMachineController_ZedereVarizedezo::Use_TopTip() {
    // Cleared ahead of the null return, so a bet without a record can't inherit wild reels from
    // the spin before.
    IsKeepWildData.assign(static_cast<std::size_t>(RL), false);
    LastWildNum.assign(static_cast<std::size_t>(RL), 0);
    auto* record = CurrentRecord();
    if (record == nullptr) return;
    std::string wild;
    for (std::size_t r = 0; r < record->wildNumList.size() && r < static_cast<std::size_t>(RL); ++r) {
        const auto reel = static_cast<std::int32_t>(r);
        auto& left = record->wildNumList[r];
        if (Panels) {
            Panels->Effect_ReelEffect(reel, left >= 1);
            Panels->Effect_WildEffect(reel, left >= 1);
        }
        if (left < 1) {
            Sprite_Reel(reel, false, false);
        } else {
            Sprite_Reel(reel, true, false);
            --left;
            if (left == 0) {
                // The keys stay in the record during the earlier wild spins and are given up as
                // the last one begins.
                if (r < record->goldNumList.size()) record->goldNumList[r] = 0;
                IsKeepWildData[r] = true;
            }
        }
        // Must follow the flag above: on the last wild spin WildNum_Get would otherwise return the
        // record's 0 and the reel would look plain.
        LastWildNum[r] = WildNum_Get(reel);
        if (Panels && (left > 0 || IsKeepWildData[r])) Panels->Use_TopTip_Info(IsSuper(), reel, left);
        if (LastWildNum[r] >= 1)
            wild += (wild.empty() ? "" : ", ") + ReelName(reel) +
                    (IsKeepWildData[r] ? " (its last wild spin)" : " (" + std::to_string(left) + " more)");
    }
    if (Panels) {
        for (std::int32_t r = 0; r < RL; ++r)
            Panels->Use_TopTip_Keys(IsSuper(), r, At(record->goldNumList, static_cast<std::size_t>(r)));
    }
    if (!wild.empty()) Report("wild reels this spin: " + wild);
}

// Answers whether the reply adds keys to the working copy, and raises wildNumData when a wild
// count reaches the meter size: for a size of 10, a count of 10 does and 9 doesn't. wildNumData is
// never set to false here, so the caller must start it that way. This has to run before Num_Copy,
// which removes the differences it looks for.
bool SlotMachineController_ZedereVarizedezo::Num_Arrive(bool& wildNumData) {
    const auto* reply = ReplyRecord(Session());
    if (reply == nullptr) return false;
    const auto& stored = Session().StoredSpin();
    // Taken from the reply, because for a new award IsSuper isn't set until the free spins start.
    const bool super = stored && stored->SpinResp_N && stored->SpinResp_N->feature_mode >= 1;
    for (std::size_t r = 0; r < reply->wildNumList.size() && r < static_cast<std::size_t>(RL); ++r) {
        if (reply->wildNumList[r] >= MeterSize(r, super)) wildNumData = true;
    }
    if (const auto* copy = RecordOf(Session(), reply->bet)) {
        if (copy->goldNumList.size() != reply->goldNumList.size()) return false;
        for (std::size_t r = 0; r < reply->goldNumList.size(); ++r) {
            if (copy->goldNumList[r] < reply->goldNumList[r]) return true;
        }
        return false;
    }
    const auto& room = Session().Room();
    if (room) {
        // A bet with no record yet gets an empty one here; without it Num_Copy would have nothing
        // to copy into and would return before showing the keys.
        auto added = std::make_shared<Record>();
        added->bet = reply->bet;
        added->goldNumList.assign(static_cast<std::size_t>(RL), 0);
        added->wildNumList.assign(static_cast<std::size_t>(RL), 0);
        room->pawSitivelyInfoMsg.push_back(added);
    }
    return std::any_of(reply->goldNumList.begin(), reply->goldNumList.end(), [](std::int32_t n) { return n > 0; });
}

// Brings the working copy up to the reply and returns whether any count went up. Gains are shown
// and reported; losses are written silently. With 3 keys before and 5 after, the report says 2
// keys. A second call for the same reply finds no gain and returns false.
bool SlotMachineController_ZedereVarizedezo::Num_Copy() {
    const auto* reply = ReplyRecord(Session());
    auto* copy = reply != nullptr ? RecordOf(Session(), reply->bet) : nullptr;
    if (copy == nullptr) return false;
    std::vector<std::string> shown;
    // Keys and wild spins are taken over separately; a list whose length differs from the reply's
    // is left as it was.
    if (copy->goldNumList.size() == reply->goldNumList.size()) {
        for (std::size_t r = 0; r < reply->goldNumList.size(); ++r) {
            const auto before = copy->goldNumList[r], after = reply->goldNumList[r];
            const auto reel = static_cast<std::int32_t>(r);
            if (before < after && Panels) {
                // The flight gets the old count, which is the index of the first slot still empty.
                StartCoroutine(GoldSymbol_Fly_Process(reel, before));
                Panels->Effect_TopTip_Keys(IsSuper(), reel, after, MeterSize(r, false), true, MeterDelaySeconds);
            }
            if (before < after)
                shown.push_back("the meter of " + ReelName(static_cast<std::int32_t>(r)) + " takes " +
                                std::to_string(after - before) + (after - before == 1 ? " key (" : " keys (") +
                                std::to_string(after) + "/" + std::to_string(MeterSize(r, false)) + ")");
            copy->goldNumList[r] = after;
        }
    }
    if (copy->wildNumList.size() == reply->wildNumList.size()) {
        for (std::size_t r = 0; r < reply->wildNumList.size(); ++r) {
            const auto before = copy->wildNumList[r], after = reply->wildNumList[r];
            if (before < after && Panels)
                Panels->Effect_TopTip_Info(IsSuper(), static_cast<std::int32_t>(r), after, MeterSize(r, false), true,
                                           BubbleDelaySeconds);
            if (before < after)
                shown.push_back("the full meter makes " + ReelName(static_cast<std::int32_t>(r)) + " wild for " +
                                std::to_string(after) + " spins");
            copy->wildNumList[r] = after;
        }
    }
    for (const auto& text : shown) Report(text);
    return !shown.empty();
}

// ---------------------------------------------------------------------------------------------------------------
// Build, bet and cells

void SlotMachineController_ZedereVarizedezo::SlotMachineIntial() {
    IsKeepWildData.assign(static_cast<std::size_t>(RL), false);
    LastWildNum.assign(static_cast<std::size_t>(RL), 0);
    // ReadStripSet needs the grid's slot data and its definition; without them both sets stay
    // empty and StripInUse falls back to the base grid's strips.
    ReadStripSet(FreeStripSet, ReelSymbolListDic_FreeSpin);
    ReadStripSet(SuperStripSet, ReelSymbolListDic_SuperFreeSpin);
    const auto* room = Room(Session());
    SlotMachineController::SlotMachineIntial();
    // Free spins left over in the room with feature_mode 1 are super ones. The flag is set before
    // the panels are built and is left alone while IsFreeSpinning holds.
    if (SpinEventDataN && !SpinEventDataN->IsFreeSpinning)
        SpinEventDataN->IsSuperFreeSpin = room && room->left_free_spin_number > 0 && room->feature_mode == 1;
    const std::pair<const char*, EventResult (Machine::*)(EventArg)> handlers[] = {
        {FreeSpinsAddedTip::StartTip, &Machine::OnSpinFreeAddStartTip},
    };
    TakeEvents(this, handlers);
    // Has to follow the base build: PanelsBuild does nothing while the grid has no reel positions.
    PanelsBuild();
    if (Panels) Panels->Initial_RightTip(room ? room->bonus : 0);
    if (room && room->bonus > 0)
        ReportHearts(std::to_string(room->bonus) + (room->bonus == 1 ? " heart" : " hearts") + " lit");
    if (!FreeSpinLayer_Add_N)
        FreeSpinLayer_Add_N = FreeSpinsAddedTip::Find(gameObject(), TipContainer ? TipContainer.get() : gameObject());
}

void SlotMachineController_ZedereVarizedezo::ReadStripSet(std::size_t set, SymbolDic& into) {
    // Cleared first, so an early return leaves an empty set and not an older one.
    into.clear();
    const auto* room = Room(Session());
    if (!room || !Grid().CurSlotData || !Grid().CurSlotData->Definition || room->strip_info.size() <= set ||
        !room->strip_info[set])
        return;
    const auto& strips = room->strip_info[set]->strip;
    for (std::int32_t reel = 0; reel < RL && static_cast<std::size_t>(reel) < strips.size(); ++reel) {
        // Caught per reel, so a refused strip costs only its own reel the set.
        try {
            const auto ids =
                slotdef::ParseStrip(*Grid().CurSlotData->Definition, strips[static_cast<std::size_t>(reel)],
                                    "strip set " + std::to_string(set) + " of reel " + std::to_string(reel));
            // A missing or empty strip leaves that reel out of the set.
            if (!ids.empty()) into[reel] = SpinResultDecoding::StoredStrip(*Grid().CurSlotData, ids);
        } catch (const slotdef::DefinitionError& refused) {
            AppUtilities::Debugger::Warn("ZedereVarizedezo: a room strip is refused: {0}", std::string(refused.what()));
        }
    }
}

const SlotMachineController::SymbolList* SlotMachineController_ZedereVarizedezo::OwnGrid::StripInUse(
    std::int32_t reelIndex) const {
    // A reel that the chosen set lacks goes on with the base grid's strip. The returned pointer
    // leads into the machine's dictionary, so it must not be kept across a ReadStripSet of that
    // set.
    if (SpinEventDataN && SpinEventDataN->IsFreeSpin) {
        const SymbolDic& set =
            Machine().IsSuper() ? Machine().ReelSymbolListDic_SuperFreeSpin : Machine().ReelSymbolListDic_FreeSpin;
        const auto found = set.find(reelIndex);
        if (found != set.end()) return &found->second;
    }
    return ReelGrid::StripInUse(reelIndex);
}

// The cast pointer is taken before data is moved on. A special bet is handled here without the
// base class, so its answer is empty.
SlotMachineController::EventResult SlotMachineController_ZedereVarizedezo::OnBet(EventArg data) {
    auto bet = std::dynamic_pointer_cast<BetEventData>(data);
    EventResult answer;
    if (bet && bet->BetSpecial >= 1) {
        SetBetRecord(bet);
        SuperFreeSpinBet::TakeSpecial(*this, *bet);
    } else {
        answer = SlotMachineController::OnBet(std::move(data));
    }
    // The meters are redrawn only when Bet really changed. Other methods write Bet_Last to steer
    // this: the start of super free spins sets it to the bet about to be applied, and their end
    // sets it to 0.
    if (Bet == Bet_Last) return answer;
    Bet_Last = Bet;
    Initial_TopTip(0);
    if (Panels) {
        Panels->Initial_ReelEffect();
        Panels->Initial_WildEffect();
    }
    return answer;
}

// Gives the cells of one reel the wild or the plain picture. With resultOnly it changes the result
// cells wherever they are; otherwise it takes the moving cells and skips those not far enough
// above the window.
void SlotMachineController_ZedereVarizedezo::Sprite_Reel(std::int32_t reelIndex, bool wildColor, bool resultOnly) {
    if (!Grid().IsReel(reelIndex)) return;
    constexpr std::int32_t rows = Rules::Rows;
    // With 3 rows, a symbol height of 100 and the reel at y 0, the limit is 500: a cell at 500
    // keeps its picture and one at 600 is changed.
    const float above = Grid().CurSlotReelPosList[reelIndex].y + Grid().SymbolHeight() * static_cast<float>(rows + 2);
    const CellList& cells =
        resultOnly ? Grid().CurReelSymbolResultListDic[reelIndex] : Grid().CurReelSymbolListDic[reelIndex];
    for (const auto& cell : cells) {
        if (cell == nullptr || !cell->CurSymbolData) continue;
        // Cells in or near the window keep their picture until they scroll away.
        if (!resultOnly && Grid().CellY(cell.get()) <= above) continue;
        const std::string plain = std::to_string(cell->CurSymbolData->Id);
        cell->SymbolSpriteNameSet = wildColor ? WildSpriteName(cell->CurSymbolData->Id) : std::string();
        cell->SetSymbolIcon(wildColor ? cell->SymbolSpriteNameSet : plain, false);
    }
}

void SlotMachineController_ZedereVarizedezo::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                                bool isSlotMachineIntial) {
    if (!IsReel(reelIndex)) return;
    // Cells from this index on count as new: with 4 cells before the base call and 5 after, just
    // index 4 is painted.
    const std::size_t before = CurReelSymbolListDic[reelIndex].size();
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    // A plain reel leaves with the new cells untouched, which relies on SymbolRemove having
    // cleared the wild picture name of pooled cells.
    if (!Machine().IsWildReel(reelIndex)) return;
    // New cells take the reel's wild state.
    const CellList& cells = CurReelSymbolListDic[reelIndex];
    for (std::size_t i = before; i < cells.size(); ++i) {
        SymbolController* cell = cells[i].get();
        if (cell == nullptr || !cell->CurSymbolData) continue;
        cell->SymbolSpriteNameSet = WildSpriteName(cell->CurSymbolData->Id);
        cell->SetSymbolIcon(cell->SymbolSpriteNameSet, false);
    }
}

void SlotMachineController_ZedereVarizedezo::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    ReelGrid::SymbolRemove(reelIndex);
    if (!IsReel(reelIndex)) return;
    // A cell back in the pool loses its wild-coloured picture.
    for (const auto& cell : CurReelSymbolListDic_Free[reelIndex]) {
        if (cell != nullptr) cell->SymbolSpriteNameSet.clear();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Spin

void SlotMachineController_ZedereVarizedezo::SpinStopIntial() {
    // Both flags belong to one spin. If they stayed set, SpinStopUpdate would not start the end
    // routine again and would let the next spin end without waiting for the meters.
    spinStopEndStarted_ = false;
    spinStopEndReady_ = false;
    SlotMachineController::SpinStopIntial();
    Use_TopTip();
    IsWildNumData = IsGoldNumData = IsGoldNumCompleted = false;
}

// Compares the reply with the meters before the base class gets it; data is read first because it
// is moved away at the end. A reply with an empty element list changes neither the flags nor the
// average bet.
SlotMachineController::EventResult SlotMachineController_ZedereVarizedezo::OnSvr_SpinResult(EventArg data) {
    const auto& stored = SpinReplyOf(data);
    if (stored && stored->SpinResp_N && !stored->SpinResp_N->element.empty()) {
        if (SpinEventDataN && stored->SpinResp_N->average_bet > 0)
            SpinEventDataN->AverageBet = stored->SpinResp_N->average_bet;
        bool wild = false;
        IsGoldNumData = Num_Arrive(wild);
        IsWildNumData = wild;
    }
    return SlotMachineController::OnSvr_SpinResult(std::move(data));
}

void SlotMachineController_ZedereVarizedezo::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone,
                                                               float intialAlpha) {
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    // Painted after the base call and on plain reels too, which clears a wild picture name left on
    // a result cell.
    Machine().Sprite_Reel(reelIndex, Machine().IsWildReel(reelIndex), true);
}

// Holds the base class back once the last reel has finished its stop effect, which for 5 reels is
// an index of 4. The first such update starts SpinStopEnd_Process, and the updates return early
// until that routine sets spinStopEndReady_. Before the last reel is done the base update runs as
// usual.
void SlotMachineController_ZedereVarizedezo::SpinStopUpdate() {
    if (SpinEventDataN && SpinEventDataN->IsSpinning &&
        Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1) {
        if (!spinStopEndStarted_) {
            spinStopEndStarted_ = true;
            StartCoroutine(SpinStopEnd_Process());
        }
        if (!spinStopEndReady_) return;
    }
    SlotMachineController::SpinStopUpdate();
}

engine::Routine SlotMachineController_ZedereVarizedezo::SpinStopEnd_Process() {
    // The spin that wins super free spins in the base game shows its meters when they start.
    const SpinEventData* spin = SpinEventDataN.get();
    const bool superWon = spin && spin->IsFreeSpinData && !spin->IsFreeSpin && spin->FreeSpinType >= 1;
    // A reply that lowers a meter is taken over too, without motion; one that raises keys or wild spins (the
    // server may start a reel's wild spins with no key added) holds the end until its bubble has shown them.
    if (!superWon && Num_Copy())
        co_await engine::WaitForSecondsRealtime(IsWildNumData ? WildHoldSeconds : KeyHoldSeconds);
    // Reached with or without a gain; otherwise SpinStopUpdate would hold the spin forever.
    IsGoldNumCompleted = true;
    spinStopEndReady_ = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

SlotMachineController::EventResult SlotMachineController_ZedereVarizedezo::OnFreeSpinStart(EventArg data) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // The free-spin type stays as the reply set it.
    const auto type = spin.FreeSpinType;
    // A first award goes through the base class; an award during free spins goes to FreeSpinsAdd
    // and the added-spins tip. Either way the type is written back afterwards, whatever the call
    // did to it.
    if (!spin.IsFreeSpin) {
        auto answer = SlotMachineController::OnFreeSpinStart(std::move(data));
        spin.FreeSpinType = type;
        return answer;
    }
    FreeSpinsAdd();
    spin.FreeSpinType = type;
    Dispatcher::Dispatch(FreeSpinsAddedTip::StartTip, SpinEventDataN);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_ZedereVarizedezo::OnSpinFreeAddStartTip(EventArg) {
    StartCoroutine(FreeSpinsAddedTip::Play(FreeSpinLayer_Add_N, FrontContainer, TipContainer, SpinEventDataN));
    return nullptr;
}

void SlotMachineController_ZedereVarizedezo::ReportHearts(const std::string& text) const {
    engine::ScreenListener::Get().Shown(ShownSuper, text);
}

// Resumed free spins light no heart and go straight to the base tip. A new award returns an empty
// answer at once, and the base tip follows from the routine after the heart's delay.
SlotMachineController::EventResult SlotMachineController_ZedereVarizedezo::OnFreeSpinStartStartTip(EventArg data) {
    if (!SpinEventDataN || SpinEventDataN->IsFreeSpinContinue)
        return SlotMachineController::OnFreeSpinStartStartTip(std::move(data));
    StartCoroutine(FreeSpinStartStartTip_Process(std::move(data)));
    return nullptr;
}

// data is taken by value because it must outlive the wait.
engine::Routine SlotMachineController_ZedereVarizedezo::FreeSpinStartStartTip_Process(EventArg data) {
    if (auto* room = Room(Session())) {
        const bool super = SpinEventDataN && SpinEventDataN->FreeSpinType > 0;
        if (super) PlaySound("SuperSpinGet");
        // The panel gets the count before the increase: with 2 hearts lit it is given 2, and the
        // report names heart 3.
        if (Panels) Panels->Effect_RightTip(room->bonus);
        ++room->bonus;
        ReportHearts("heart " + std::to_string(room->bonus) + " lights" + (super ? "; super free spins are won" : ""));
    }
    co_await engine::WaitForSecondsRealtime(HeartSeconds);
    SlotMachineController::OnFreeSpinStartStartTip(std::move(data));
}

SlotMachineController::EventResult SlotMachineController_ZedereVarizedezo::OnFreeSpinStartEndTip(EventArg data) {
    if (!SpinEventDataN) return SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    SpinEventData& spin = *SpinEventDataN;
    // Read ahead of the base call, so that nothing it does to the event data can alter the choices
    // below.
    const bool resumed = spin.IsFreeSpinContinue;
    // The type played: the awarded one, or for resumed free spins the room's (feature_mode 1 = super).
    const bool super = spin.InFreeSpinType >= 1;
    auto answer = SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    // Written for ordinary free spins too, so a super flag from earlier can't stay on.
    spin.IsSuperFreeSpin = super;
    if (!super) return answer;
    spin.FreeSpinType = 0;
    auto* room = Room(Session());
    // Resumed super free spins play at the room's average bet.
    if (resumed && room && room->average_bet > 0) spin.AverageBet = room->average_bet;
    if (!resumed) {
        // The awarding reply's meters, shown as the super meters of its key.
        if (const auto* record = ReplyRecord(Session())) {
            // With IsSuper now true, pepper_count decides the key, so it is set to the reply's bet
            // before the meters are drawn.
            if (room) room->pepper_count = record->bet;
            Initial_TopTip(record->bet);
        }
        // The free spins wait while the awarding reply's keys fly to the super meters.
        IsGoldNumCompleted = false;
        StartCoroutine(SuperMeters_Process());
        // From here the super meters are keyed by the Bet in force at the award. This comes before
        // SuperFreeSpinBet::Apply is given the average bet, so that bet doesn't become the key.
        if (room && Bet > 0) room->pepper_count = static_cast<std::int32_t>(Bet);
    }
    ReportHearts("super free spins start: " + std::to_string(spin.FreeSpinCount) +
                 " spins on the super strips, meters of " + std::to_string(MeterKey()));
    if (spin.AverageBet > 0) {
        // Set ahead of Apply, so an OnBet that ends with this bet counts as no change and leaves
        // the meters alone. AverageBet is zeroed afterwards so that it is applied once.
        Bet_Last = spin.AverageBet;
        SuperFreeSpinBet::Apply(*this, spin.AverageBet);
        spin.AverageBet = 0;
    }
    return answer;
}

// Takes over the reply's keys, which SpinStopEnd_Process left alone for a super win from the base
// game. IsGoldNumCompleted becomes true also when there were no keys, so nothing waits on it for
// good.
engine::Routine SlotMachineController_ZedereVarizedezo::SuperMeters_Process() {
    co_await engine::WaitForSecondsRealtime(SuperMetersDelaySeconds);
    if (IsGoldNumData) {
        Num_Copy();
        co_await engine::WaitForSecondsRealtime(SuperMetersSeconds);
    }
    IsGoldNumCompleted = true;
}

SlotMachineController::EventResult SlotMachineController_ZedereVarizedezo::OnFreeSpinEndEndTip(EventArg data) {
    // Kept in a local because the flag is cleared below; a true value also means SpinEventDataN
    // isn't null.
    const bool super = IsSuper();
    if (super) {
        if (auto* room = Room(Session())) {
            room->bonus = 0;
            room->pepper_count = 0;
        }
        SpinEventDataN->IsSuperFreeSpin = false;
        // With 0 here, an OnBet with any other Bet redraws the meters. The super flag is already
        // off, so they come back as the normal meters of that bet.
        Bet_Last = 0;
        // A negative result of StepOf is raised to 0, so Restore never gets a step below the
        // first.
        if (const auto* record = ReplyRecord(Session()))
            SuperFreeSpinBet::Restore(*this, std::max(0, SuperFreeSpinBet::StepOf(*this, record->bet)));
        if (Panels) Panels->Initial_RightTip(0);
        ReportHearts("super free spins end; the hearts go out");
    }
    return SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
}

// ---------------------------------------------------------------------------------------------------------------
// Panels and effects

void SlotMachineController_ZedereVarizedezo::PanelsBuild() {
    // A second call finds Panels set and does nothing. An object named KeyMeters already under the
    // reels is used again, as is its component.
    if (Panels || Grid().CurSlotReelPosList.empty()) return;
    engine::Transform* area = Grid().CurSlotReels ? Grid().CurSlotReels->transform() : transform();
    engine::Transform* found = area->Find("KeyMeters");
    engine::GameObject* holder = found != nullptr ? found->gameObject() : engine::GameObject::Create("KeyMeters");
    if (found == nullptr) holder->transform()->SetParent(area, false);
    Panels = holder->GetComponent<KeyMeters_ZedereVarizedezo>();
    if (!Panels) Panels = holder->AddComponent<KeyMeters_ZedereVarizedezo>();
    Panels->PlaySound = [](const char* sound) { PlaySound(sound); };
    std::array<float, KeyMeters_ZedereVarizedezo::Reels> reelX{};
    std::array<float, KeyMeters_ZedereVarizedezo::Rows> rowY{};
    const float height = Grid().SymbolHeight();
    // The first reel's y serves all reels. With y -100, height 100 and 3 rows, the rows stand at
    // -100, 0 and 100, and the single height passed to Build is 180.
    const float bottom = Grid().CurSlotReelPosList.begin()->second.y;
    for (std::int32_t r = 0; r < RL; ++r) {
        const auto at = Grid().CurSlotReelPosList.find(r);
        reelX[static_cast<std::size_t>(r)] = at != Grid().CurSlotReelPosList.end() ? at->second.x : 0.0f;
    }
    for (std::int32_t row = 0; row < Rules::Rows; ++row)
        rowY[static_cast<std::size_t>(row)] = bottom + height * static_cast<float>(row);
    Panels->Build(reelX, bottom + height * (static_cast<float>(Rules::Rows) - 0.2f), rowY);
}

// With 8 keys held, a meter of 10 and effectIndex 3, the sum 11 is cut to 9. A size of 0 gives a
// last of -1, which max lifts to 0 so that clamp gets a valid range.
std::int32_t SlotMachineController_ZedereVarizedezo::FlySlot(std::int32_t reelIndex, std::int32_t effectIndex,
                                                             std::int32_t currentNum) const {
    // Keys beyond the meter's last slot aim at that slot.
    const std::int32_t last = MeterSize(static_cast<std::size_t>(std::max(reelIndex, 0)), false) - 1;
    return std::clamp(currentNum + effectIndex, 0, std::max(last, 0));
}

// Returns null for an effect the bundle lacks, so callers must test it. A name is warned about
// once, however often it is asked for.
const engine::GameObject* SlotMachineController_ZedereVarizedezo::EffectTemplate(const std::string& name) const {
    const ABSlotEffectPrefab* effects = Session().Effects();
    const engine::GameObject* found = effects != nullptr ? effects->GetSymbolEffect(name) : nullptr;
    if (found == nullptr && std::find(missingEffects_.begin(), missingEffects_.end(), name) == missingEffects_.end()) {
        missingEffects_.push_back(name);
        AppUtilities::Debugger::Warn("ZedereVarizedezo: the bundle has no effect {0}; it is left out", name);
    }
    return found;
}

engine::Vector3 SlotMachineController_ZedereVarizedezo::GoldSymbol_FlyEnd_Pos(std::int32_t reelIndex,
                                                                            std::int32_t effectIndex,
                                                                            std::int32_t currentNum) const {
    if (!Panels) return transform()->position();
    return Panels->SlotPosition(IsSuper(), reelIndex, FlySlot(reelIndex, effectIndex, currentNum));
}

// Num_Copy starts one of these for each reel that gained keys, while the key cells within a reel
// go one after another. currentNum is this routine's own running count: from 3, a 2-key cell aims
// at slot indices 3 and 4, and the next cell starts at 5.
engine::Routine SlotMachineController_ZedereVarizedezo::GoldSymbol_Fly_Process(std::int32_t reelIndex,
                                                                               std::int32_t currentNum) {
    if (!Grid().IsReel(reelIndex) || !Panels) co_return;
    // The reel's result cells, bottom row first, as they stand when the keys set off. The keys of a cell aim at
    // the slots after those of the cells before it, so two key cells of a reel never aim at the same slot.
    const CellList cells = Grid().CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < cells.size(); ++row) {
        SymbolController* cell = cells[row].get();
        const std::int32_t keys = KeysOf(cell);
        if (keys < 1) continue;
        const std::string suffix = std::to_string(keys);
        if (const auto* effect = EffectTemplate("EffectKey" + suffix))
            cell->EffectOnce(effect, "", -1, KeyEffectSeconds, 1, KeyHideSeconds, 0.0f, -1.0f, true, true, nullptr, 0);
        co_await engine::WaitForSecondsRealtime(KeyLeaveSeconds);
        // The cell or the panels may have gone during the wait, so both are tested again before
        // use.
        if (!Panels || cells[row] == nullptr) co_return;
        PlaySound("KeyFly_AC");
        const engine::Vector3 from = cell->transform()->position();
        std::vector<engine::Ref<engine::GameObject>> flying;
        std::string slots;
        for (std::int32_t j = 0; j < keys; ++j) {
            const engine::Vector3 to = GoldSymbol_FlyEnd_Pos(reelIndex, j, currentNum);
            const engine::GameObject* collect = EffectTemplate("EffectCollect");
            engine::GameObject* copy = collect != nullptr
                                           ? engine::GameObject::Instantiate(collect, Panels->EffectExtra.get())
                                           : engine::GameObject::Create("EffectCollect");
            // Without the bundle's effect a plain particle object flies instead. It runs on
            // unscaled time, like the waits and the tween here, so they keep step whatever the
            // time scale.
            if (collect == nullptr) {
                copy->transform()->SetParent(Panels->EffectExtra.get(), false);
                auto* ps = copy->AddComponent<particles::ParticleSystem>();
                ps->useUnscaledTime = true;
                ps->Play();
            }
            copy->SetActive(true);
            copy->transform()->SetPosition(from);
            const auto bow = MathHelper::FourVector3(from, to, KeyBow);
            tween::CubicPathTo(copy->transform(), bow[0], bow[1], to, KeyFlightSeconds)
                ->SetEase(tween::Ease::InQuad)
                .SetUpdate(true);
            flying.emplace_back(copy);
            slots += (slots.empty() ? "" : ", ") + std::to_string(FlySlot(reelIndex, j, currentNum) + 1);
            // The gap falls between two keys of a cell, not after the last.
            if (j + 1 < keys) co_await engine::WaitForSecondsRealtime(KeyGapSeconds);
        }
        // Cells are stored bottom row first, but rows are named from the top: of 3 cells, index 0
        // is row 3.
        Report(std::to_string(keys) + (keys == 1 ? " key flies" : " keys fly") + " from " + ReelName(reelIndex) +
               " row " + std::to_string(static_cast<std::int32_t>(cells.size() - row)) + " to meter slot" +
               (keys == 1 ? " " : "s ") + slots);
        currentNum += keys;
        co_await engine::WaitForSecondsRealtime(KeyArriveSeconds);
        for (const auto& copy : flying) {
            if (copy == nullptr) continue;
            // The tween is ended before its object is destroyed, so it can't go on moving a
            // transform that is gone.
            tween::TweenManager::Kill(copy->transform());
            engine::Object::Destroy(copy.get());
        }
    }
}

engine::Routine SlotMachineController_ZedereVarizedezo::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    // Keys that land flash on their cells, but not on the last reel.
    if (IsReel(reelIndex) && reelIndex < CurReelDataCount - 1) {
        std::string landed;
        const CellList& cells = CurReelSymbolResultListDic[reelIndex];
        for (std::size_t row = 0; row < cells.size(); ++row) {
            SymbolController* cell = cells[row].get();
            const std::int32_t keys = KeysOf(cell);
            if (keys < 1) continue;
            if (const auto* effect = Machine().EffectTemplate("EffectKeyGet" + std::to_string(keys)))
                cell->EffectOnce(effect, "", -1, KeyLandingSeconds, 1, KeyHideSeconds, 0.0f, -1.0f, true, true, nullptr,
                                 0);
            landed += (landed.empty() ? "" : ", ") + std::string("a ") + std::to_string(keys) + "-key at row " +
                      std::to_string(static_cast<std::int32_t>(cells.size() - row));
        }
        if (!landed.empty()) {
            PlaySound("KeyFall_AC");
            Report(ReelName(reelIndex) + " lands " + landed);
        }
    }
    // The flashes aren't waited for; the base routine starts right after them.
    co_await ReelGrid::SpecialGet(reelIndex);
}

// Compares addresses, not symbols. A cell outside the result lists gives -1, which IsWildReel
// takes as not wild.
std::int32_t SlotMachineController_ZedereVarizedezo::ReelOf(const SymbolController& cell) const {
    for (const auto& [reel, cells] : Grid().CurReelSymbolResultListDic) {
        for (const auto& held : cells) {
            if (held.get() == &cell) return reel;
        }
    }
    return -1;
}

// Id 1 is tested first and so wins over the type. A scatter on a wild reel gives
// "EffectScatter_Ex"; a symbol that matches none of the tests gives an empty name, which
// LightWithExtra turns down.
std::string SlotMachineController_ZedereVarizedezo::WinEffectName(const SymbolData& symbol, bool wildReel) {
    std::string name;
    if (symbol.Id == 1) name = "Effect1";
    else if (symbol.Type == SymbolData::kTypeScatter) name = "EffectScatter";
    else if (symbol.Type == SymbolData::kTypeWild) name = "EffectWild";
    return name.empty() || !wildReel ? name : name + "_Ex";
}

// Returns true only when it has lit the cell itself. IsLineRewardEffect marks the cell as lit, so
// a second call while the mark stands does nothing. On false the cell is unchanged.
bool SlotMachineController_ZedereVarizedezo::LightWithExtra(SymbolController& cell, const std::string& name) {
    const engine::GameObject* extra = name.empty() ? nullptr : EffectTemplate(name);
    if (extra == nullptr || cell.IsLineRewardEffect) return false;
    // The cell's own win display, with the extra effect over it for the group's turn.
    cell.IsLineRewardEffect = true;
    cell.RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
    cell.EffectOnceExtra(extra, "", -1, LineEffectDelaySet, 0, 0.0f, 0.0f, nullptr);
    return true;
}

void SlotMachineController_ZedereVarizedezo::OwnGrid::CellLandingEffectStart(SymbolController& cell,
                                                                             const SymbolData& symbol) {
    const std::string name = Machine().IsWildReel(Machine().ReelOf(cell)) ? "EffectScatterGet_Ex" : "EffectScatterGet";
    const engine::GameObject* effect =
        symbol.Type == SymbolData::kTypeScatter ? Machine().EffectTemplate(name) : nullptr;
    // Symbols other than scatters end up here, and so do scatters whose effect the bundle lacks.
    if (effect == nullptr) {
        ReelGrid::CellLandingEffectStart(cell, symbol);
        return;
    }
    cell.EffectOnce(effect, "", -1, KeyLandingSeconds, 1, KeyHideSeconds, 0.0f, -1.0f, true, true, nullptr, 0);
}

// The scatters are lit before the base call, so they already carry the IsLineRewardEffect mark
// when it runs.
void SlotMachineController_ZedereVarizedezo::ResultLineFreeSpinEffect() {
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        for (const auto& scatter : Grid().CurReelSymbolResultScaterListDic[r]) {
            if (scatter != nullptr && scatter->CurSymbolData)
                LightWithExtra(*scatter, WinEffectName(*scatter->CurSymbolData, IsWildReel(r)));
        }
    }
    SlotMachineController::ResultLineFreeSpinEffect();
}

// Lights the current group's special cells before the base class takes its turn. A wild reel is
// noted for the report only if one of its cells was lit here, and once even when several were.
void SlotMachineController_ZedereVarizedezo::OwnGrid::ResultLineGroupEffectStart() {
    if (const auto group = WinGroup::Current(*this)) {
        std::vector<std::int32_t> wildReels;
        group->Walk(*this, [&](const WinGroup::Cell& c) {
            if (c.Result == nullptr ||
                !Machine().LightWithExtra(*c.Result, WinEffectName(c.Symbol, Machine().IsWildReel(c.Reel))))
                return;
            if (Machine().IsWildReel(c.Reel) &&
                std::find(wildReels.begin(), wildReels.end(), c.Reel) == wildReels.end())
                wildReels.push_back(c.Reel);
        });
        // Said on the first pass through the groups.
        std::string reels;
        for (const auto reel : wildReels) reels += (reels.empty() ? "" : ", ") + ReelName(reel);
        if (!reels.empty() && !LineEffectCircled) Report("the win glows in its wild-reel form on " + reels);
    }
    ReelGrid::ResultLineGroupEffectStart();
}

// With the reply dropped, ReplyRecord gives null, so a later visit can't copy this record into its
// meters.
void SlotMachineController_ZedereVarizedezo::OnDestroy() {
    SlotMachineController::OnDestroy();
    // The last reply's meter record belongs to this visit of the machine.
    if (const auto& stored = Session().StoredSpin()) stored->SpinResp_N = nullptr;
}
