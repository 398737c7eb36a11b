/*
 * Runs a hold-and-spin machine whose chips come in three colours and whose middle row pays during
 * free spins. The constructor hands the kit its settings and hooks; from then on the kit drives
 * the machine through those hooks and the overridden methods. While a spin settles, the kit's wait
 * hook asks MiddleRowWaits, which starts the MiddleRowPay coroutine at most once per spin and
 * holds the spin until it ends. Two flags link them: one says a pay is running, the other that
 * this spin has had its turn, and the latter is cleared at each spin start.
 */
#include "machines/hold/SlotMachineController_Vivuve.h"

#include <algorithm>
#include <utility>

#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/hold/HoldChipLanding.h"
#include "machines/kit/hold/HoldCollection.h"
#include "machines/kit/replay/ReplayChips.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "slotdef/ChipJackpotTypes.h"
#include "slotdef/hold/Rules_Vivuve.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "slots/scene/BottomBar.h"
#include "ui/effects/numbers/NumberStepWin.h"

namespace {
constexpr std::int32_t kFirstChip = 13;
constexpr std::int32_t kLastChip = 28;
// The first chip of each colour after the first.
constexpr std::int32_t kSecondColour = 18;
// Both colour bounds are the first id of their colour, so they are compared with "less than".
constexpr std::int32_t kThirdColour = 23;
}  // namespace

HoldChipTable::Layout SlotMachineController_Vivuve::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = kFirstChip;
    layout.LastChip = kLastChip;
    // The order matters: MiddleRowPay takes a chip's index in this list as its jackpot tier, so
    // Mini is 0, Minor 1 and Major 2.
    layout.JackpotChips = {slotdef::Rules_Vivuve::MiniChip, slotdef::Rules_Vivuve::MinorChip,
                           slotdef::Rules_Vivuve::MajorChip};
    return layout;
}

std::int32_t SlotMachineController_Vivuve::ChipColour(std::int32_t id) {
    if (id < kFirstChip || id > kLastChip) return -1;
    // Chip 17 gives 0, 18 and 22 give 1, and 23 gives 2. The last colour needs no upper test,
    // since ids above the band have already left.
    return id < kSecondColour ? 0 : id < kThirdColour ? 1 : 2;
}

std::string SlotMachineController_Vivuve::ChipSpriteNameGet(std::int32_t id) {
    const std::int32_t colour = ChipColour(id);
    // Chip 24 has colour 2 and gets "12_2". The blank chip lies below the band, so it keeps its
    // plain id as the sprite name.
    return colour < 0 ? std::to_string(ChipGiftSymbolId) : "12_" + std::to_string(colour);
}

std::string SlotMachineController_Vivuve::ChipEffectNameGet(std::int32_t id) {
    const std::int32_t colour = ChipColour(id);
    // Unlike the face, the effect has no name for ids outside the band, so they borrow colour 0.
    return "Effect12_" + std::to_string(colour < 0 ? 0 : colour);
}

SlotMachineController_Vivuve::SlotMachineController_Vivuve()
    : HoldAndSpinMachine({.Machine = "Vivuve",
                          .Chips = ChipBand(),
                          .GiftChip = ChipGiftSymbolId,
                          .JackpotsInSpinWin = true,
                          .PoolsEvent = slotdef::Rules_Vivuve::JackpotPools.Event,
                          .AskPools =
                              [this] {
                                  // The server is looked up at each call and may be absent, in
                                  // which case no pools are asked for.
                                  if (ClientGameSlot* server = Session().Server())
                                      server->AskPools(slotdef::Rules_Vivuve::JackpotPools);
                              },
                          .CollectsFullGridAtOnce = true,
                          .CollectEffect = {},
                          .CollectEffectAnimation = "animation1",
                          .JackpotTypeOfTier = slotdef::ChipJackpotTypes::TypeOfTier,
                          .JackpotCells = HoldCollection::KeyedCells{Reels, Rows},
                          .PoolsAtFirstBetStep = true,
                          .CountGrowDelay = 0.4f,
                          .CountGrowSeconds = 0.4f,
                          .CollectPacing = {.Flash = 0.6},
                          .LandedEffectAnimation = "animation2",
                          .LandedLineDelay = 0.6f,
                          .FreeSpins = {.HandOver = 1.2f,
                                        .HandOverInFreeSpins = 1.2f,
                                        .StartTotal = FreeSpinPacing::Total::TriggerWinUnlessReSpins}}) {
    Steps.ChipFace = [](const SymbolController& cell) {
        // A cell that holds no symbol data is treated as the blank chip and gets its face.
        return ChipSpriteNameGet(cell.CurSymbolData ? cell.CurSymbolData->Id : ChipGiftSymbolId);
    };
    Steps.CollectEffect = [](std::int32_t chipId) { return ChipEffectNameGet(chipId); };
    // This is more than a question: the first ask after a landing may start the middle row's pay,
    // and the later ones wait for its end.
    Steps.SettleWaits = [this] { return MiddleRowWaits(); };
    Steps.CountReset = [this](std::int32_t restored) { CountReset.Start(restored); };
    // Start only begins the reset; this step moves it on. It uses unscaled time, so a changed time
    // scale neither slows nor stops it.
    GameProcessSteps.push_back({CountResetStep, [this] { CountReset.Advance(engine::Time::unscaledDeltaTime()); }});
}

void SlotMachineController_Vivuve::SlotMachineIntial() {
    HoldAndSpinMachine::SlotMachineIntial();
    // Without slot data neither the count panel nor the frame is linked. BgFrame_Middle then stays
    // null, which MiddleFrameShow allows for.
    if (!Grid().CurSlotData) return;
    CountReset.Link(transform(), RespinCountTex.get());
    if (engine::Transform* frame = transform()->Find(MiddleFrameName)) BgFrame_Middle = frame->gameObject();
    MiddleFrameShow(false);
}

void SlotMachineController_Vivuve::SpinStartIntial() {
    // Lets the coming reply pay its middle row. Without this, only the first free spin with an
    // answer would pay.
    middleRowPaid_ = false;
    HoldAndSpinMachine::SpinStartIntial();
}

SlotMachineController::EventResult SlotMachineController_Vivuve::OnFreeSpinStartEndTip(EventArg data) {
    HoldAndSpinMachine::OnFreeSpinStartEndTip(data);
    // Both flags are read after the base has handled the tip, and so is the total that is
    // reported.
    if (SpinEventDataN && SpinEventDataN->IsFreeSpin && SpinEventDataN->IsFreeSpinning) {
        engine::ScreenListener::Get().Shown(
            ShownFreeSpinTotal, "opens at " + NumberFormatter::Format(SpinEventDataN->FreeSpinAmountSum, "N0"));
        MiddleFrameShow(true);
    }
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Vivuve::OnFreeSpinEndEndTip(EventArg data) {
    HoldAndSpinMachine::OnFreeSpinEndEndTip(data);
    MiddleFrameShow(false);
    return nullptr;
}

void SlotMachineController_Vivuve::MiddleFrameShow(bool on) {
    // The old state is read before SetActive, so only a change is reported and hiding a hidden
    // frame stays silent. A missing frame counts as hidden.
    const bool was = BgFrame_Middle && BgFrame_Middle->activeSelf();
    if (BgFrame_Middle) BgFrame_Middle->SetActive(on);
    if (on != was) engine::ScreenListener::Get().Shown(ShownMiddleFrame, on ? "framed" : "no longer framed");
}

bool SlotMachineController_Vivuve::MiddleRowWaits() {
    // Asked first, because the paid flag is already set while the coroutine runs and the tests
    // below would let the spin go on too early.
    if (middleRowPaying_) return true;
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin || SpinEventDataN->IsReSpinStart) return false;
    // Once per reply: a spin that got no answer of its own shows the last one again and pays nothing more.
    if (middleRowPaid_ || !SpinAnswered()) return false;
    // Set before the row is searched, so a row without chips is also done with for this spin and
    // is not searched again on the next ask.
    middleRowPaid_ = true;
    bool any = false;
    for (std::int32_t reel = 0; reel < Reels && !any; ++reel) {
        const SymbolController* cell = Grid().ResultCell(reel, MiddleRow);
        // A chip is whatever the chip table knows by the symbol's id; one is enough to start the
        // pay.
        any = cell != nullptr && cell->CurSymbolData &&
              RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell->CurSymbolData->Id) != nullptr;
    }
    if (!any) return false;
    // Raised before the coroutine starts, because the coroutine is what lowers it at its end.
    middleRowPaying_ = true;
    StartCoroutine(MiddleRowPay());
    return true;
}

engine::Routine SlotMachineController_Vivuve::MiddleRowPay() {
    const auto& jackpotChips = RedidiChipSymbolStatistics_N.Band().JackpotChips;
    // The bar is fetched anew at each use, since the coroutine runs over several seconds and the
    // bar or its counter may be absent by then.
    const auto counter = [this] {
        BottomBar* bar = Session().Bar();
        return bar ? bar->WinNumberStep.get() : nullptr;
    };
    std::int64_t paid = 0;
    for (std::int32_t reel = 0; reel < Reels; ++reel) {
        SymbolController* cell = Grid().ResultCell(reel, MiddleRow);
        // The spin data is tested again for each reel, as it may change during the waits. Such
        // reels are skipped with continue rather than by leaving, so the end of the coroutine is
        // still reached.
        if (cell == nullptr || !cell->CurSymbolData || !SpinEventDataN) continue;
        const auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell->CurSymbolData->Id);
        // A reel without a chip costs no time: the wait at the end of the loop is for chips only.
        if (!chip) continue;
        cell->transform()->SetAsLastSibling();
        if (const ABSlotEffectPrefab* effects = Session().Effects()) {
            if (const auto* effect = effects->GetSymbolEffect(ChipEffectNameGet(chip->Id))) {
                const auto* player = effect->GetComponent<SymbolEffectController>();
                // The effect lasts as long as its own player says, or the fallback time when the
                // prefab has no player.
                cell->EffectOnce(effect, "animation1", -1,
                                 player != nullptr ? player->EffectTime : ChipEffectFallbackSeconds, 0, 0.0f, 0.0f,
                                 -1.0f, true, true, nullptr, 0);
            }
        }
        HoldChipLanding::Pulse(cell->transform(), CellScale(reel));
        std::int64_t value = 0;
        const auto tier = std::find(jackpotChips.begin(), jackpotChips.end(), chip->Id);
        if (tier != jackpotChips.end()) {
            // The result of its own cell; none counts 0.
            auto& results = SpinEventDataN->JackpotResultList;
            // The chip's index in the band's list is its tier: the Minor chip is at index 1, and
            // JackpotTypeOfTier turns 1 into the type searched for. The cell key uses the same
            // Reels and Rows as the constructor's JackpotCells, and the two must agree.
            const auto type = JackpotTypeOfTier(static_cast<int>(std::distance(jackpotChips.begin(), tier)));
            const auto result = results ? HoldCollection::PopAt(*results, type, reel, MiddleRow,
                                                                HoldCollection::KeyedCells{Reels, Rows})
                                        : nullptr;
            value = result ? result->value : 0;
        } else {
            value = RedidiChipSymbolStatistics_N.Value(*chip, CollectionBet(*SpinEventDataN));
        }
        // A chip worth 0 leaves the counter and the report alone, yet still plays its sound and
        // takes its full turn.
        if (value > 0) {
            paid += value;
            // The counter builds on its own target, while paid serves only the report. Chips of
            // 200 and 500 on reels 1 and 3 raise the target by 700 and report "200 so far", then
            // "700 so far".
            if (auto* win = counter()) win->SetTar(win->TarNumber + value, BetEventDataN.get(), SpinEventDataN.get());
            engine::ScreenListener::Get().Shown(ShownMiddleRow, "reel " + std::to_string(reel + 1) + " pays " +
                                                                    NumberFormatter::Format(value, "N0") + ", " +
                                                                    NumberFormatter::Format(paid, "N0") + " so far");
        }
        Play(ChipGetInNormalAu);
        // Real time, so the pace ignores the time scale. Three chips take 3 x 1.0 seconds, and the
        // two closing waits of 0.5 bring the row to about 4 seconds.
        co_await engine::WaitForSecondsRealtime(MiddleChipSeconds);
    }
    co_await engine::WaitForSecondsRealtime(MiddleRowSettleSeconds);
    if (auto* win = counter()) win->SetToTar(win->TarNumber);
    co_await engine::WaitForSecondsRealtime(MiddleRowEndSeconds);
    // Releases the spin, which waits as long as this flag is set. Any new way out of the coroutine
    // must clear it too, or MiddleRowWaits would go on answering true.
    middleRowPaying_ = false;
}
