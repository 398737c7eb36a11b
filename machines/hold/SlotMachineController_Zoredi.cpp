/*
 * Drives the machine from build to bonus. At the build the room's strip entries become one reel
 * set per free-spin mode, and the machine definition is swapped for a copy that carries the strips
 * of resumed spins. When free spins are won, the controller opens a pop-up, which writes its
 * outcome into the shared spin record SpinEventDataN and dispatches an event. The handler of that
 * event either picks the mode's strips or turns the record into re-spins. The order counts: tips
 * are linked and sets parsed before the base build, and the active set is chosen after it.
 */
#include "machines/hold/SlotMachineController_Zoredi.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ZorediMiniGameEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/hold/TipFreeSpinStartStart_Zoredi.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayChips.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/hold/Rules_Zoredi.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/data/SlotData.h"
#include "slots/scene/BottomBar.h"

// The constructor and the registry entry's replay drawing both take the band from here, so live
// reels and still picture agree on which symbols are chips. Symbol 28 is at once the last chip, a
// jackpot chip and the locked chip, so moving the upper end of the band touches three fields.
HoldChipTable::Layout SlotMachineController_Zoredi::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = 16;
    layout.LastChip = 28;
    layout.JackpotChips = {26, 27, 28};
    layout.LockedChip = 28;
    return layout;
}

// The traits are designated initialisers, so a new one has to stand in the order in which the
// base's structures declare their members. The pool callback captures this and must not be called
// after the controller is gone.
SlotMachineController_Zoredi::SlotMachineController_Zoredi()
    : HoldAndSpinMachine(
          {.Machine = "Zoredi",
           .Chips = ChipBand(),
           .GiftChip = ChipGiftSymbolId,
           .JackpotsInSpinWin = true,
           .PoolsEvent = slotdef::Rules_Zoredi::JackpotPools.Event,
           .AskPools =
               [this] {
                   // The server is looked up at each call rather than kept; with no client the
                   // request is simply not made.
                   if (ClientGameSlot* server = Session().Server())
                       server->AskPools(slotdef::Rules_Zoredi::JackpotPools);
               },
           .CollectsFullGridAtOnce = true,
           .CollectEffect = "Effect12",
           .CollectEffectAnimation = "animation1",
           // The hand-over waits 0.9 of the line delay inside free spins as well.
           .FreeSpins = {.HandOver = 0.9f, .HandOverInFreeSpins = 0.9f, .StartTotal = FreeSpinPacing::Total::Zero}}) {}

// The hold's condition reads the pop-up reference each time it is asked, so it can be registered
// before LinkFreeSpinTips has found the pop-up; until then it answers false.
void SlotMachineController_Zoredi::Awake() {
    HoldAndSpinMachine::Awake();
    // The box pick has no time limit: it stays until the player has opened a box and its prize is taken.
    HeldTipHolds.Add("BoxPick",
                     [this] { return FreeSpinStartStartTip_Zoredi && FreeSpinStartStartTip_Zoredi->activeSelf(); });
}

// The re-spin prize arrives as an event of this machine alone, so its handler gets its own row
// here. A further event of the machine needs one more row of name and member function.
void SlotMachineController_Zoredi::Intial() {
    HoldAndSpinMachine::Intial();
    using Self = SlotMachineController_Zoredi;
    const std::pair<const char*, EventResult (Self::*)(EventArg)> handlers[] = {
        {TipFreeSpinStartStart_Zoredi::ReSpinChosenEvent, &Self::OnFreeSpinStartEndTip_ZorediRespin},
    };
    TakeEvents(this, handlers);
}

void SlotMachineController_Zoredi::LinkFreeSpinTips() {
    for (TipFreeSpinStartStart_Zoredi* tip :
         gameObject()->GetComponentsInChildren<TipFreeSpinStartStart_Zoredi>(true)) {
        // Every tip found is linked, also one that is not kept below, because a tip reaches the
        // server and the music through its machine.
        tip->LinkMachine(*this);
        if (tip->IsSpecial()) {
            // The first tip of each kind wins and a reference already filled stays. With two
            // special tips, the first in child order becomes the box pick.
            if (!FreeSpinStartStartTip_Zoredi) FreeSpinStartStartTip_Zoredi = tip->gameObject();
        } else if (!FreeSpinStartStartTip) {
            FreeSpinStartStartTip = tip->gameObject();
        }
    }
}

void SlotMachineController_Zoredi::SlotMachineIntial() {
    // Without slot data there is no definition to parse the room's strips against, so only the
    // base's build runs.
    if (!Grid().CurSlotData) {
        HoldAndSpinMachine::SlotMachineIntial();
        return;
    }
    LinkFreeSpinTips();
    // This has to come before the base build: it replaces the definition's free-spin strips, which
    // that build reads.
    FreeSpinSetsInit();
    HoldAndSpinMachine::SlotMachineIntial();
    // This has to come after the base build, since it overwrites the active free-spin dictionary
    // with the set of the current mode or with an empty one.
    FreeSpinStripsUse();
    // The lack of a box pick is only logged, since ShowFreeSpinStart falls back to the common
    // start pop-up.
    if (hasModeSets_ && !FreeSpinStartStartTip_Zoredi)
        AppUtilities::Debugger::Error(
            "Zoredi: the machine has no box pick; its free spins start as won, and the "
            "server opens the box with the first of them");
}

// ---------------------------------------------------------------------------------------------------------------
// The box pick and free spins

void SlotMachineController_Zoredi::FreeSpinSetsInit() {
    // Works in two passes. The first parses each mode's strips into that mode's dictionary and
    // keeps the raw ids of a resumed mode; the second copies the definition and gives its reels
    // either all of those ids or none.
    const auto& room = Session().Room();
    SymbolDic* sets[] = {&CurReelSymbolDataListDic_FreeSpin_1, &CurReelSymbolDataListDic_FreeSpin_2,
                         &CurReelSymbolDataListDic_FreeSpin_3};
    // The sets are emptied ahead of the early return, so a rebuild for a room without mode sets
    // keeps nothing from the build before.
    for (SymbolDic* set : sets) set->clear();
    // A room of fewer strip entries has no mode sets: its free spins keep the single set the base builds.
    hasModeSets_ =
        room && room->strip_info.size() > FreeSpinModeSets && Grid().CurSlotData && Grid().CurSlotData->Definition;
    // Entry 0 is not a mode set, so the three sets need entries 0 to 3: a room with three entries
    // stops here, one with four goes on.
    if (!hasModeSets_) return;
    std::vector<std::vector<std::int32_t>> resumedStrips;
    // The room's mode counts only while free spins are left; otherwise 0 is used, which matches no
    // set.
    const std::int32_t resumedMode = room->left_free_spin_number > 0 ? room->feature_mode : 0;
    for (std::size_t set = 0; set < std::size(sets); ++set) {
        // Three numberings meet here: set index 1 is room entry 2 and free-spin mode 3.
        const std::size_t entry = set + 1;
        // A null entry leaves its dictionary empty, and FreeSpinStripsUse then turns that set
        // down.
        if (!room->strip_info[entry]) continue;
        const auto& strips = room->strip_info[entry]->strip;
        const bool resumed = resumedMode == static_cast<std::int32_t>(entry) + 1;
        for (std::size_t reel = 0; reel < strips.size() && reel < static_cast<std::size_t>(Reels); ++reel) {
            if (strips[reel].empty()) continue;
            // A strip that cannot be parsed costs only its own reel and a warning, and the loop
            // goes on. The gap still makes the whole set unusable when its mode is played.
            try {
                const auto ids =
                    slotdef::ParseStrip(*Grid().CurSlotData->Definition, strips[reel],
                                        "free-spin set " + std::to_string(entry) + " of reel " + std::to_string(reel));
                (*sets[set])[static_cast<std::int32_t>(reel)] =
                    SpinResultDecoding::StoredStrip(*Grid().CurSlotData, ids);
                if (resumed) {
                    // Growing to the current reel leaves empty vectors for reels that were
                    // skipped. If reels 0 and 2 parse and reel 1 does not, the size is 3 and slot
                    // 1 is empty, which the check below detects.
                    resumedStrips.resize(reel + 1);
                    resumedStrips[reel] = ids;
                }
            } catch (const slotdef::DefinitionError& refused) {
                AppUtilities::Debugger::Warn("Zoredi: a room strip is refused: {0}", std::string(refused.what()));
            }
        }
    }
    // The reels of resumed free spins are fed from their mode's set from the first cell on (the base build takes
    // the definition's free-spin strips); any other build's free spins wait for their mode.
    slotdef::Definition played = *Grid().CurSlotData->Definition;
    // Resumed strips are used all together or not at all: their number must equal the definition's
    // reels and none may be empty, so reels of the mode are never mixed with others.
    const bool whole =
        resumedStrips.size() == played.Reels.size() &&
        std::none_of(resumedStrips.begin(), resumedStrips.end(), [](const auto& strip) { return strip.empty(); });
    // Without a whole resumed set the loop still runs and clears each reel's free-spin strip, so
    // the definition's own strips are not used while the mode is unknown.
    for (std::size_t reel = 0; reel < played.Reels.size(); ++reel)
        played.Reels[reel].FreeStrip = whole ? resumedStrips[reel] : std::vector<std::int32_t>{};
    // The definition is shared and constant, so a changed copy takes its place; a holder of the
    // earlier pointer keeps the earlier definition.
    Grid().CurSlotData->Definition = std::make_shared<const slotdef::Definition>(std::move(played));
}

void SlotMachineController_Zoredi::FreeSpinStripsUse() {
    if (!hasModeSets_) return;
    // With no spin record the mode is 0, which selects no set.
    const std::int32_t mode = SpinEventDataN ? SpinEventDataN->InFreeSpinType : 0;
    const SymbolDic* sets[] = {&CurReelSymbolDataListDic_FreeSpin_1, &CurReelSymbolDataListDic_FreeSpin_2,
                               &CurReelSymbolDataListDic_FreeSpin_3};
    // Mode 2 takes the first set and mode 4 the third; a mode outside 2 to 4 gives a null pointer
    // and ends in the empty dictionary.
    const SymbolDic* set = mode >= 2 && mode <= 4 ? sets[mode - 2] : nullptr;
    bool whole = set != nullptr;
    // One reel without a strip rejects the whole set, so the reels of a spin all come from the
    // same source.
    for (std::int32_t reel = 0; whole && reel < Grid().CurReelDataCount; ++reel) {
        const auto found = set->find(reel);
        whole = found != set->end() && !found->second.empty();
    }
    // The set is copied, which leaves the three parsed sets intact for a later series in another
    // mode.
    Grid().CurReelSymbolDataListDic_FreeSpin = whole ? *set : SymbolDic{};
}

SlotMachineController::EventResult SlotMachineController_Zoredi::OnFreeSpinStart(EventArg data) {
    // Read before the base handler runs, so that nothing it does to the record can change the
    // answer. A retrigger inside running free spins must keep the strips already in use.
    const bool retrigger = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    HoldAndSpinMachine::OnFreeSpinStart(data);
    // The free spins' strips wait for the box's mode.
    if (SpinEventDataN && !retrigger) FreeSpinStripsUse();
    return nullptr;
}

// Answers whether a pop-up was opened, so a call without a spin record gives false. Resumed spins
// with a known type get the plain tip, other starts the box pick, and a lacking tip hands over to
// the base's pop-up.
bool SlotMachineController_Zoredi::ShowFreeSpinStart() {
    if (!SpinEventDataN) return false;
    const SpinEventData& spin = *SpinEventDataN;
    auto* plain = FreeSpinStartStartTip ? FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart_Zoredi>() : nullptr;
    if (spin.IsFreeSpinContinue && spin.FreeSpinType > 0) {
        // Free spins resumed with their mode: the plain tip with the count.
        if (plain == nullptr) return SlotMachineController::ShowFreeSpinStart();
        plain->ShowNormal(SpinEventDataN);
        return true;
    }
    HideStartTips();
    auto* pick = FreeSpinStartStartTip_Zoredi
                     ? FreeSpinStartStartTip_Zoredi->GetComponent<TipFreeSpinStartStart_Zoredi>()
                     : nullptr;
    // A machine of the family without a box pick opens its free spins with the common start pop-up.
    if (pick == nullptr) return SlotMachineController::ShowFreeSpinStart();
    engine::Transform* t = pick->transform();
    // The local scale and position are set after the new parent, because they are measured against
    // it.
    if (FrontContainer) t->SetParent(FrontContainer->transform(), true);
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    // The pop-up is activated before Show: its Awake links the panel, boxes and title that Show
    // animates, and a box answer is accepted only while the object is active.
    pick->gameObject()->SetActive(true);
    pick->Show(SpinEventDataN);
    if (FreeSpinStartStartClip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(FreeSpinStartStartClip, 1.0f);
    return true;
}

SlotMachineController::EventResult SlotMachineController_Zoredi::OnFreeSpinStartEndTip(EventArg data) {
    // Taken before the base call, which receives the same event and may change the record. An
    // event that comes while the record is not in free spins leaves the strips alone.
    const bool ignored = SpinEventDataN && !SpinEventDataN->IsFreeSpin;
    HoldAndSpinMachine::OnFreeSpinStartEndTip(data);
    // The pop-up wrote the mode into InFreeSpinType before it dispatched this event. A prize of
    // mode 3, for example, puts the second set on the reels here.
    if (!ignored) FreeSpinStripsUse();
    return nullptr;
}

// Reached through the event the box pick dispatches after setting IsReSpinData. The argument is
// not used: the pick was shown with SpinEventDataN, so the prize is already marked in the
// controller's record.
SlotMachineController::EventResult SlotMachineController_Zoredi::OnFreeSpinStartEndTip_ZorediRespin(EventArg) {
    // The pick's opening is over without a free-spin start.
    FreeSpinStartClosedWithoutSeries();
    HideStartTips();
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    spin.IsFreeSpinning = false;
    spin.IsFreeSpinEffectComplete = true;
    IsFreeSpinEndStartTip = false;
    spin.IsLineBigData = spin.IsBigWinData = false;
    // Up to here the free-spin opening is only closed; without the pick's re-spin mark no counts
    // are touched.
    if (!spin.IsReSpinData) return nullptr;
    // The won free spins give way to the re-spins.
    spin.IsFreeSpinNew = spin.IsFreeSpin = spin.IsFreeSpinning = false;
    spin.FreeSpinCount = spin.FreeSpinCountSum = 0;
    spin.FreeSpinAmountSum = 0;
    spin.ReSpinCountAdd = 0;
    spin.IsReSpin = spin.IsReSpinStart = true;
    // Played count and total both start at 3, whatever number of free spins the trigger had
    // awarded.
    spin.ReSpinCount = spin.ReSpinCountSum = BoxPickReSpins;
    spin.ReSpinAmountSum = 0;
    if (BottomBar* bar = Session().Bar()) bar->WinIntial();
    // The chips now on the reels are not lifted: the re-spins start on a clear grid.
    IsNoNeedChipSticky_Start = true;
    // Dispatched once the record and the sticky-chip flag are complete, because listeners receive
    // this same record.
    Dispatcher::Dispatch(SlotEvents::SpinReStartStartTip, SpinEventDataN);
    // Opening a box stopped the music, so the re-spins start their own here.
    ServiceSlot<ISlotMachineStage>::Get().PlayMusic(ServiceSlot<ISlotMachineBundle>::Get().Sound("BgAu"));
    return nullptr;
}
