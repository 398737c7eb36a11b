/*
 * Shows this machine's jackpots and steps the scatter borders through raising, turning and
 * collecting, as coroutines spaced by real-time waits. A pushed award is stored, waits for the
 * reels to stop and then opens the jackpot layer; the close step hands its coins to the session
 * and refreshes the pools. IsGotJackpotResult on the spin data ties the two sides together: the
 * push raises it, the close lowers it, and in between the collect pauses and pool broadcasts are
 * held back.
 */
#include "machines/progressive/SlotMachineController_Rurozeror.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "protocol/ProtoMessages.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "slotdef/progressive/Rules_Rurozeror.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"
#include "slots/scene/tips/JackpotLayer_Get.h"
#include "ui/UiEvents.h"

namespace {

using Self = SlotMachineController_Rurozeror;

// The machine's asks go to the game server its seat hands it.
BorderCollectMachine::Setup RurozerorSetup(SlotMachineController_Rurozeror* machine) {
    auto setup = BorderCollectMachine::RulesSetup<Self::Shared>();
    setup.Machine = "Rurozeror";
    setup.TriggerBordersOnClose = true;
    setup.FeatureEvent = Self::FeatureEvent;
    setup.PoolEvent = slotdef::Rules_Rurozeror::JackpotPools.Event;
    // The lambda only stores the pointer here. The setup is built as an argument of the base
    // constructor, before the machine itself exists, so the seat may be read only when the ask
    // runs. With no server at the seat the ask does nothing.
    setup.AskPools = [machine] {
        if (ClientGameSlot* server = machine->Session().Server()) server->AskPools(slotdef::Rules_Rurozeror::JackpotPools);
    };
    setup.AskFeature = [machine] {
        if (ClientGameSlot* server = machine->Session().Server())
            server->SendFeature(slotdef::Rules_Rurozeror::Feature);
    };
    // The address of the static pointer is handed over, not its present value, so an update stored
    // there later is the one found through it. Being static, the slot is shared by every instance
    // of the class.
    setup.Parked = &Self::RurozErorChipsUpdate;
    setup.ShownBorders = Self::ShownBorders;
    setup.ShownCollect = Self::ShownCollect;
    return setup;
}

}  // namespace

SlotMachineController_Rurozeror::SlotMachineController_Rurozeror()
    : BorderCollectMachine(RurozerorSetup(this), std::make_unique<OwnGrid>(*this)) {
    // The margin is how many scatters short of the need a stop may be and still start the
    // anticipation: 0 waits for the full need, so 3 in the base game, while 1 starts it one
    // scatter earlier in free spins.
    Grid().ScatterAnticipationMarginSet = 0;
    Grid().ScatterAnticipationMarginSet_FreeSpin = 1;
    // A bet change retargets the pools from the last answer; a broadcast while a jackpot shows is only kept.
    JackpotPools.RetargetFromReply = true;
    // Asked anew at each broadcast, so it follows the flag as it stands then; no spin data counts
    // as no jackpot showing.
    JackpotPools.BroadcastHeld = [this] { return SpinEventDataN && SpinEventDataN->IsGotJackpotResult; };
    JackpotPools.Broadcast = [this](const JackpotBroadcastEventData& won) {
        JackpotBroadcast_N = std::make_shared<JackpotBroadcastEventData>(won);
    };
}

void SlotMachineController_Rurozeror::SlotMachineIntial() {
    // Searched only once slot data is present and while no layer is held, so a repeated call keeps
    // the layer already found.
    if (Grid().CurSlotData && !JackpotLayer_Get_N) {
        JackpotLayer_Get_N = JackpotPickScene::Child<JackpotLayer_Get>(transform(), "JackpotLayer_Get");
        // A bundle without a layer of its own shows the plain one.
        if (!JackpotLayer_Get_N)
            JackpotLayer_Get_N = JackpotPickScene::PlainJackpotLayer("JackpotLayer_Get",
                                                                     TipContainer ? TipContainer.get() : gameObject());
    }
    // The base step runs before the flag below is set, so whatever it leaves there, true is the
    // value that stands.
    BorderCollectMachine::SlotMachineIntial();
    // Nothing turns before the first spin: an award pushed then shows at once.
    if (SpinEventDataN) SpinEventDataN->IsSpinningEnd = true;
}

void SlotMachineController_Rurozeror::SpinStartIntial() {
    // The stored award outlives the spin: the layer's closing pays it.
    auto award = JackpotBonusEventData_N;
    BorderCollectMachine::SpinStartIntial();
    // Put back after the base step, so the field holds the same award whatever that step did to
    // it; with none stored it is simply null again.
    JackpotBonusEventData_N = std::move(award);
}

// The flag goes up on arrival, not when the layer opens, so the collect already holds while the
// reels are still turning. A payload of another type casts to null: the layer is still shown, but
// its closing then has no coins to pay.
SlotMachineController::EventResult SlotMachineController_Rurozeror::OnJackpotBonusCollect(EventArg data) {
    JackpotBonusEventData_N = std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(data);
    if (SpinEventDataN) SpinEventDataN->IsGotJackpotResult = true;
    StartCoroutine(DelayShowJackpot(nullptr));
    return nullptr;
}

// The jackpot is taken by value, so the coroutine's own reference keeps it alive across the wait.
engine::Routine SlotMachineController_Rurozeror::DelayShowJackpot(
    std::shared_ptr<ProtoMessage::JackpotResult> jackpot) {
    co_await StartCoroutine(WaitForReelsStopped());
    // Looked up after the wait, so a pushed award, which passes null, takes the spin's jackpot as
    // it stands once the reels have stopped.
    if (!jackpot) jackpot = SpinJackpot();
    JackpotLayer_Get* layer = JackpotLayer_Get_N.get();
    // With no layer nothing would ever report a closing, so the closed event is sent from here;
    // CollectLevels polls for as long as the jackpot flag stays up.
    if (layer == nullptr) {
        AppUtilities::Debugger::Warn("Rurozeror: no jackpot layer to show; the jackpot closes at once");
        Dispatcher::Dispatch(JackpotLayer_Get::ClosedEvent);
        co_return;
    }
    // The clock keeps running: the layer's waits are real time.
    ShowInFront(*layer->gameObject());
    if (jackpot) {
        layer->Type = jackpot->type;
        layer->Value = jackpot->value;
    }
    const int type = layer->Type;
    // Only types 0 to 3 index the name table; a type of -1 or 4 falls back to the plain word
    // instead of reading outside it.
    const char* tier = type >= 0 && type < 4 ? JackpotStr[static_cast<std::size_t>(type)] : "Jackpot";
    Report(ShownJackpot, std::string(tier) + " jackpot, " + std::to_string(layer->Value) + " coins");
    // OnShow takes no arguments, so Type and Value must be on the layer before this call.
    layer->OnShow();
    Play(JackpotShowClip);
}

SlotMachineController::EventResult SlotMachineController_Rurozeror::OnTipJackpotClosed(EventArg) {
    // Lowering the flag lets a waiting CollectLevels go on at its next poll.
    if (SpinEventDataN) SpinEventDataN->IsGotJackpotResult = false;
    // The award's coins are shown once: sent again at a later close, its older balance would roll the coins back.
    if (const auto award = std::exchange(JackpotBonusEventData_N, nullptr))
        Session().ShowCoins(award->Svr_ChipsUpdateEventData_N);
    auto enable = std::make_shared<BottomOpEventData>();
    enable->IsEnable = true;
    Dispatcher::Dispatch(UiEvents::BottomOpEnable, enable);
    // A pool that was won drops at once.
    JackpotPools.OnBroadcast(TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Borders and the collect

engine::Routine SlotMachineController_Rurozeror::DelayBorderEffectUpdate(std::vector<Cell> cells) {
    // The cells come level 0 first; each level is one group.
    std::array<std::vector<Cell>, MaxEffectCount + 1> groups;
    // Grouped before the first wait, so a cell whose level changes during the run stays in the
    // group it started in. A level must lie in 0 to MaxEffectCount, the last index of the array.
    for (const Cell& cell : cells) groups[static_cast<std::size_t>(Level(cell.Reel, cell.Row))].push_back(cell);
    for (std::size_t level = 0; level < groups.size(); ++level) {
        const auto& group = groups[level];
        // An empty level costs no time: cells at levels 0, 0 and 2 make two raises, with no pause
        // for level 1.
        if (group.empty()) continue;
        co_await engine::WaitForSecondsRealtime(BorderStartWait);
        if (level < static_cast<std::size_t>(MaxEffectCount)) {
            Play(BorderGetClip);
            for (const Cell& cell : group) RaiseBorder(cell);
            ReportBorders();
            co_await engine::WaitForSecondsRealtime(BorderRaiseWait);
            continue;
        }
        // Full borders rise no further. Their value objects are gathered so that one wait serves
        // the whole group and all are destroyed together; a cell that gives no object is left out.
        std::vector<engine::GameObject*> shown;
        for (const Cell& cell : group) {
            if (engine::GameObject* value = ShowValuedScatter(cell)) shown.push_back(value);
        }
        co_await engine::WaitForSecondsRealtime(FullBorderGroupWait);
        for (engine::GameObject* value : shown) engine::Object::Destroy(value);
    }
    // Both flags change after the last group with no wait between them, so other main-thread code
    // sees them change together. An empty cell list gets here at once.
    IsProductBorderCompleted = true;
    IsProductBorderProcessing = false;
}

engine::Routine SlotMachineController_Rurozeror::TurnBorders() {
    std::vector<Cell> bordered;
    for (std::int32_t reel = 0; reel < Reels; ++reel) {
        for (std::int32_t row = 0; row < Rows; ++row) {
            if (Level(reel, row) > 0 && CurReelSymbolEffectObjListDic[reel][static_cast<std::size_t>(row)])
                bordered.push_back({reel, row});
        }
    }
    // Each drawn cell is erased from the list, so every border turns exactly once. Five borders
    // take 5 x 0.4 + 1.2 = 3.2 seconds; none takes just the closing 1.2.
    while (!bordered.empty()) {
        const auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(bordered.size())));
        const Cell cell = bordered[at];
        bordered.erase(bordered.begin() + static_cast<std::ptrdiff_t>(at));
        // Fetched again at its turn, since earlier waits have passed since the list was made; if
        // the object is gone, the sound and the pause still keep the rhythm.
        if (engine::GameObject* border =
                CurReelSymbolEffectObjListDic[cell.Reel][static_cast<std::size_t>(cell.Row)].get()) {
            if (engine::Transform* image = border->transform()->Find("Image")) image->gameObject()->SetActive(false);
            if (engine::Transform* effect = border->transform()->Find("Effect")) effect->gameObject()->SetActive(true);
        }
        Play(BorderChangeScatterClip);
        co_await engine::WaitForSecondsRealtime(TurnWait);
    }
    co_await engine::WaitForSecondsRealtime(TurnEndWait);
}

engine::Routine SlotMachineController_Rurozeror::CollectLevels() {
    for (std::int32_t level = 1; level <= MaxEffectCount; ++level) {
        // By reel from the left, each reel from the top row down.
        std::vector<Cell> group;
        for (std::int32_t reel = 0; reel < Reels; ++reel) {
            for (std::int32_t row = Rows - 1; row >= 0; --row) {
                if (Level(reel, row) == level) group.push_back({reel, row});
            }
        }
        if (group.empty()) continue;
        for (const Cell& cell : group) {
            // Started without being awaited, so the next cell begins 0.4 seconds later even if
            // this one is still collecting.
            StartCoroutine(CollectCell(cell.Reel, cell.Row));
            co_await engine::WaitForSecondsRealtime(CellStartWait);
        }
        // The first wait lets a jackpot from these cells close before the group's pause; the
        // second, after the pause, catches one that came up during it. Without spin data neither
        // waits.
        while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult)
            co_await engine::WaitForSecondsRealtime(JackpotPollWait);
        co_await engine::WaitForSecondsRealtime(GroupEndWait);
        while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult)
            co_await engine::WaitForSecondsRealtime(JackpotPollWait);
    }
    co_await engine::WaitForSecondsRealtime(CollectEndWait);
}
