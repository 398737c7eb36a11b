#include "machines/pick/SlotMachineController_DeraVozud.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/kit/JackpotPickScene.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/ScreenListener.h"
#include "protocol/ProtoMessages.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "slotdef/Rules_DeraVozud.h"
#include "slots/engine/ABSlotEffectPrefab.h"
#include "slots/engine/SymbolController.h"
#include "slots/engine/SymbolsData.h"

namespace {

using Rules = slotdef::Rules_DeraVozud;

std::string CellText(std::int32_t reel, std::int32_t rowFromBottom) {
    return "reel " + std::to_string(reel + 1) + " row " + std::to_string(Rules::Rows - rowFromBottom);
}

// A one-shot effect of the bundle on the cell, drawn in front.
void PlayOnce(SymbolController* cell, const char* name, float seconds) {
    if (cell == nullptr) return;
    engine::GameObject* effect =
        ABSlotEffectPrefab::Instance ? ABSlotEffectPrefab::Instance->GetSymbolEffect(name) : nullptr;
    if (effect == nullptr) {
        AppUtilities::Debugger::Warn("DeraVozud: the bundle has no effect {0}", std::string(name));
    } else {
        cell->EffectOnce(effect, "", -1, seconds, 0, 0.0f, 0.0f, -1.0f, true, true, nullptr, 0);
    }
    cell->transform()->SetAsLastSibling();
}

}  // namespace

MachineRegistry::Parts SlotMachineController_DeraVozud::RegistryParts() {
    return PickRegistryParts(PickCommand, SelectReplyEvent);
}

SlotMachineController_DeraVozud::SlotMachineController_DeraVozud()
    : JackpotPickMachine([] {
          auto setup = SetupOf<SlotMachineController_DeraVozud>("DeraVozud", &ClientBase::DeraVozud_Jackpot,
                                      &ClientBase::DeraVozud_JackpotSelect);
          setup.AwardSeconds = AwardSeconds;
          return setup;
      }()) {
    // The jackpot symbols play first, in the frame the pick's start is scheduled.
    for (auto at = GameProcessSteps.begin(); at != GameProcessSteps.end(); ++at) {
        if (at->Name != "JackPot") continue;
        GameProcessSteps.insert(at, GameStep{"JackpotSymbols", [this] { JackpotSymbolsEffect(); }});
        break;
    }
}

void SlotMachineController_DeraVozud::JackpotSymbolsEffect() {
    const auto& spin = SpinEventDataN;
    if (!spin || spin->IsSpinning || !spin->IsGotJackpotResult || spin->IsShownJackpotResult) return;
    if (spin->IsGiftSymbolData && !spin->IsGiftSymbolEffectComplete) return;
    int played = 0;
    for (auto& [reel, cells] : CurReelSymbolResultListDic) {
        for (const auto& cell : cells) {
            if (!cell || !cell->CurSymbolData || cell->CurSymbolData->Id != Rules::JackpotSymbol) continue;
            PlayOnce(cell.get(), "JackpotEffect", JackpotEffectSeconds);
            ++played;
        }
    }
    if (played > 0) {
        engine::ScreenListener::Get().Shown(ShownJackpotSymbols, std::to_string(played) +
                                                                     " play the jackpot effect before the pick");
    }
}

SlotMachineController::EventResult SlotMachineController_DeraVozud::OnBet(EventArg data) {
    JackpotPickMachine::OnBet(data);
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

void SlotMachineController_DeraVozud::SlotMachineIntial() {
    PoolsSceneIntial();
    // Every tier's multiple is the chosen bet over the first option's bet; below the first option it stays 1.
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(ClientBase::JoinRoomResp_N.get(), "DeraVozud");
    JackpotPickMachine::SlotMachineIntial();
    PickIntial();
}

void SlotMachineController_DeraVozud::SpinStopIntial() {
    JackpotPickMachine::SpinStopIntial();
    ReelEffectFlags.fill(false);
}

bool SlotMachineController_DeraVozud::HoldsSpinEnd() const {
    return std::any_of(ReelEffectFlags.begin(), ReelEffectFlags.end(), [](bool on) { return on; });
}

std::vector<std::int32_t> SlotMachineController_DeraVozud::Ids(const SymbolDic& dic, std::int32_t reel) const {
    std::vector<std::int32_t> ids;
    const auto found = dic.find(reel);
    if (found == dic.end()) return ids;
    for (std::size_t row = 0; row < found->second.size() && row < static_cast<std::size_t>(Rules::Rows); ++row)
        ids.push_back(found->second[row] ? found->second[row]->Id : 0);
    return ids;
}

engine::Routine SlotMachineController_DeraVozud::SpecialGet(std::int32_t reelIndex) {
    co_await JackpotPickMachine::SpecialGet(reelIndex);
    if (!SpinEventDataN || CurReelDataCount != Rules::Reels) co_return;
    const auto landed = Ids(CurReelSymbolResultDataExtraDic, reelIndex);
    const auto shown = Ids(CurReelSymbolResultDataListDic, reelIndex);
    if (landed.size() != static_cast<std::size_t>(Rules::Rows) || shown.size() != landed.size()) co_return;
    // Jackpot symbols are announced while a third can still come: the reels after this one and those landed so far
    // make more than two.
    std::int32_t jackpots = 0;
    for (std::int32_t reel = 0; reel <= reelIndex; ++reel) {
        const auto ids = Ids(CurReelSymbolResultDataListDic, reel);
        jackpots += static_cast<std::int32_t>(std::count(ids.begin(), ids.end(), Rules::JackpotSymbol));
    }
    const std::int32_t after = Rules::Reels - 1 - reelIndex;
    if (after > 0 && after + jackpots > JackpotsAnnounced) {
        const auto& cells = CurReelSymbolResultListDic[reelIndex];
        for (std::int32_t row = 0; row < Rules::Rows; ++row) {
            if (shown[static_cast<std::size_t>(row)] != Rules::JackpotSymbol) continue;
            if (static_cast<std::size_t>(row) < cells.size())
                PlayOnce(cells[static_cast<std::size_t>(row)].get(), "JackpotDownEffect", JackpotDownSeconds);
            engine::ScreenListener::Get().Shown(ShownJackpotSymbols, "one lands on " + CellText(reelIndex, row));
        }
    }
    const bool free = SpinEventDataN->IsFreeSpin;
    if (!free && reelIndex < Rules::BlockReels) {
        for (std::int32_t row = 0; row < Rules::Rows; ++row) {
            const auto at = static_cast<std::size_t>(row);
            if (landed[at] == Rules::WildSymbol || shown[at] != Rules::WildSymbol) continue;
            // Rows from the bottom: 2 and 3 are the upper block.
            StartCoroutine(WildCopyEffect(reelIndex, row, row >= Rules::BlockRows));
        }
    }
    const bool grown = std::all_of(shown.begin(), shown.end(), [](std::int32_t id) { return id == Rules::WildSymbol; }) &&
                       !std::all_of(landed.begin(), landed.end(), [](std::int32_t id) { return id == Rules::WildSymbol; });
    if (free && reelIndex >= Rules::FirstBigWildReel && grown) StartCoroutine(WildExpandEffect(reelIndex));
}

void SlotMachineController_DeraVozud::EffectDone(std::int32_t reel) {
    ReelEffectFlags[static_cast<std::size_t>(reel)] = false;
    if (!HoldsSpinEnd() && SpinEndHeld()) SpinEndDispatch();
}

engine::Routine SlotMachineController_DeraVozud::WildCopyEffect(std::int32_t reel, std::int32_t row, bool upwards) {
    ReelEffectFlags[static_cast<std::size_t>(reel)] = true;
    const auto& cells = CurReelSymbolResultListDic[reel];
    SymbolController* cell = static_cast<std::size_t>(row) < cells.size() ? cells[static_cast<std::size_t>(row)].get() : nullptr;
    PlayOnce(cell, upwards ? "WildCopyEffect_Up" : "WildCopyEffect_Down", CopyEffectSeconds);
    engine::ScreenListener::Get().Shown(ShownWilds, "the wild copies " + std::string(upwards ? "up" : "down") +
                                                        " onto " + CellText(reel, row));
    co_await engine::WaitForSecondsRealtime(CopySeconds);
    EffectDone(reel);
}

engine::Routine SlotMachineController_DeraVozud::WildExpandEffect(std::int32_t reel) {
    const auto landed = Ids(CurReelSymbolResultDataExtraDic, reel);
    const auto& cells = CurReelSymbolResultListDic[reel];
    for (std::size_t row = 0; row < cells.size() && row < landed.size(); ++row) {
        if (landed[row] == Rules::WildSymbol) PlayOnce(cells[row].get(), "EffectWild_Light", BigWildLightSeconds);
    }
    co_await engine::WaitForSecondsRealtime(BigWildLightSeconds);
    for (const auto& cell : cells) PlayOnce(cell.get(), "EffectWild_Big_Middle", BigWildSeconds - BigWildLightSeconds);
    engine::ScreenListener::Get().Shown(ShownWilds, "the wild grows over reel " + std::to_string(reel + 1));
}

LUMORA_MACHINE_ENTRY(DeraVozud) {
    auto parts = SlotMachineController_DeraVozud::RegistryParts();
    parts.Transcript.Shown.push_back({SlotMachineController_DeraVozud::ShownWilds, "wilds: "});
    parts.Transcript.Shown.push_back({SlotMachineController_DeraVozud::ShownJackpotSymbols, "jackpot symbols: "});
    // While a wild effect holds a spin's end, the spin's coins show with it, outside a series.
    parts.Capture.CoinsShownLater = [](const SlotMachineController& machine) -> std::int64_t {
        const auto& stored = ClientBase::Svr_SpinEventData_N;
        const SpinEventData* spin = machine.SpinEventDataN.get();
        if (!machine.SpinEndHeld() || !stored || !stored->SpinResp_N || spin == nullptr) return 0;
        const bool series = spin->IsFreeSpinData || spin->IsFreeSpin || spin->IsReSpinData || spin->IsReSpin;
        return series ? 0 : stored->SpinResp_N->win_sum;
    };
    MachineRegistry::Add<SlotMachineController_DeraVozud>(55, SlotMachineController_DeraVozud::ClassName,
                                                          std::move(parts));
    JackpotPickScene::DeclareTemplateClasses();
}
