/*
 * Runs the bowl machine's client side on top of JackpotPickMachine: it builds the scene parts,
 * passes bet and spin events on to BetStep and flies landed wilds into the bowl. SlotMachineIntial
 * prepares one particle effect per cell; later OwnGrid::SpecialGet asks FillsBowl about a landed
 * reel's cells and starts WildGetEffect for the matches. A free-spin start waits in a coroutine of
 * its own until PickFlow has nothing pending. The flights' moves and waits run on real time, so
 * the game's time scale does not stretch them.
 */
#include "machines/pick/SlotMachineController_88zuzevadu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Definition.h"
#include "slotdef/pick/Rules_88zuzevadu.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/jackpot/JackpotTipMotion.h"

namespace {

JackpotPickMachine::Setup PickSetup() {
    auto setup = JackpotPickMachine::SetupOf<SlotMachineController_88zuzevadu>(
        "88zuzevadu", slotdef::Rules_88zuzevadu::JackpotPools, slotdef::Rules_88zuzevadu::JackpotSelect);
    // The pick comes first; resumed free spins wait for it.
    setup.WaitForResumedFreeSpins = false;
    setup.WildsLandInBowl = true;
    // Face down at rest, and left so at the end.
    setup.ItemLook = JackpotPickItem::Look{.AtEnd = JackpotPickItem::FaceDownEnd::Untouched};
    // Its wilds fly into the bowl.
    setup.BurstsAtCells = false;
    return setup;
}

}  // namespace

// The grid is made as an argument, before the base part of this machine is constructed. OwnGrid's
// constructor may therefore keep the reference but must not call into the machine.
SlotMachineController_88zuzevadu::SlotMachineController_88zuzevadu()
    : JackpotPickMachine(PickSetup(), std::make_unique<OwnGrid>(*this)) {}

bool SlotMachineController_88zuzevadu::FillsBowl(const SymbolData& cell) const {
    return cell.Type == SymbolData::kTypeWild || cell.Type == SymbolData::kTypeWildScatter;
}

void SlotMachineController_88zuzevadu::SceneInit() {
    PoolsSceneInit();
    engine::Transform* root = transform();
    // The bar has to exist before BetStep.SceneInit, which is handed its raw pointer.
    L88zuzevaduGoldPaysBar_N = GoldPaysBar::TakeOrMake<L88zuzevaduGoldPaysBar>(root, GoldPaysName, gameObject());
    BetStep.SceneInit(root, L88zuzevaduGoldPaysBar_N.get());
}

// Needs the reels to be built, because the number of effects comes from CurReelDataCount and
// RowCount. Each list is emptied first, so a second run does not append to the old one.
void SlotMachineController_88zuzevadu::WildFlightsInit() {
    engine::Transform* root = transform();
    engine::GameObject* layer = FrontEffectContainer != nullptr ? FrontEffectContainer.get() : gameObject();
    // The bowl above the reels: the scene's "BowlEffect", else a plain place where its picture would be.
    engine::Transform* bowl = root->Find("BowlEffect");
    if (bowl == nullptr) {
        bowl = engine::GameObject::Create("BowlEffect", gameObject())->transform();
        bowl->SetLocalPosition(BowlPlace);
    }
    if (Bowl.BowlEffect == nullptr) Bowl.BowlEffect = bowl->gameObject()->GetComponent<skeleton::SkeletonGraphic>();
    WildFlightTarget = bowl;
    for (std::int32_t reel = 0; reel < ReelTypeCount; ++reel) {
        auto& flights = WildGetEffect_Pars[static_cast<std::size_t>(reel)];
        flights.clear();
        // The last reel keeps an empty list: with five reels only 0 to 3 get effects. SpecialGet
        // applies the same limit, and WildGetEffect returns on a row its list does not have.
        if (reel >= Grid().CurReelDataCount - 1) continue;
        for (std::int32_t row = 0; row < Grid().RowCount(reel); ++row) {
            const std::string name = "WildGetEffect_Pars_" + std::to_string(reel) + "_" + std::to_string(row);
            auto* flight = ChildParts::Part<particles::ParticleSystem>(root, name);
            if (flight == nullptr) flight = ChildParts::Part<particles::ParticleSystem>(layer->transform(), name);
            if (flight == nullptr) {
                engine::GameObject* made = engine::GameObject::Create(name, layer);
                flight = made->AddComponent<particles::ParticleSystem>();
                flight->looping = false;
                flight->playOnAwake = false;
            }
            flight->useUnscaledTime = true;
            flight->gameObject()->SetActive(false);
            flights.emplace_back(flight);
        }
    }
}

// The flights are started, not awaited, so several wilds of a reel fly at once and the base's
// landing step does not wait for them.
engine::Routine SlotMachineController_88zuzevadu::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    if (reelIndex >= 0 && reelIndex < CurReelDataCount - 1) {
        const auto& cells = CurReelSymbolResultDataListDic[reelIndex];
        for (std::size_t row = 0; row < cells.size(); ++row) {
            if (cells[row] && Machine().FillsBowl(*cells[row]))
                StartCoroutine(Machine().WildGetEffect(reelIndex, static_cast<std::int32_t>(row)));
        }
    }
    co_await JackpotPickMachine::OwnGrid::SpecialGet(reelIndex);
}

engine::Routine SlotMachineController_88zuzevadu::WildGetEffect(std::int32_t reelIndex, std::int32_t row) {
    // The clamp only keeps the array access in range; the row check on the next line is what ends
    // the call for a cell without an effect.
    const auto& flights = WildGetEffect_Pars[static_cast<std::size_t>(std::clamp(reelIndex, 0, ReelTypeCount - 1))];
    if (row < 0 || static_cast<std::size_t>(row) >= flights.size() || !flights[static_cast<std::size_t>(row)]) co_return;
    particles::ParticleSystem* flight = flights[static_cast<std::size_t>(row)].get();
    engine::Transform* moving = flight->transform();
    SymbolController* cell = Grid().ShownCell(reelIndex, row);
    if (cell != nullptr) moving->SetPosition(cell->transform()->position());
    // The effect is shrunk on a ratio above 1 and never enlarged: 1.25 gives a scale of 0.8, while
    // 0.9 leaves it at 1.
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    const float scale = ratio > 1.0f ? 1.0f / ratio : 1.0f;
    moving->SetLocalScale(engine::Vector3(scale, scale, scale));
    flight->gameObject()->SetActive(true);
    flight->Simulate(engine::Time::unscaledDeltaTime(), true, true);
    flight->Play();
    // A move left from an earlier flight of this cell is ended first, or two tweens would pull the
    // same transform.
    tween::TweenManager::Kill(moving);
    if (auto* bowl = WildFlightTarget.get())
        tween::MoveTo(moving, bowl->position(), WildFlightMoveSeconds)->SetUpdate(true);
    ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(Bowl.BowlGetAu, 1.0f);
    // Rows count from the bottom inside a reel; the line names them from the top, as the window reads.
    engine::ScreenListener::Get().Shown(WildFlightShownAt, "reel " + std::to_string(reelIndex + 1) + " row " +
                                                               std::to_string(Grid().RowCount(reelIndex) - row));
    // The move takes 1.2 of these 2.0 seconds, so the effect stays at the bowl for the last 0.8
    // before it is switched off.
    co_await engine::WaitForSecondsRealtime(WildFlightSeconds);
    tween::TweenManager::Kill(moving);
    flight->gameObject()->SetActive(false);
}

// The order matters: the room's bet data and the scene parts come before the base build, and
// everything that reads the slot data or the grid comes after it. Without slot data the rest is
// skipped, so neither the flights nor the pick are set up.
void SlotMachineController_88zuzevadu::SlotMachineIntial() {
    BetStep.RoomInit(*this, JackpotPools);
    SceneInit();
    JackpotPickMachine::SlotMachineIntial();
    if (!Grid().CurSlotData) return;
    // The wild counts as the wild-scatter.
    auto wild = Grid().CurSlotData->SymbolDataGet_Type(SymbolData::kTypeWild);
    if (!wild) wild = Grid().CurSlotData->SymbolDataGet_Type(SymbolData::kTypeWildScatter);
    Grid().WildScaterSymbolData = wild;
    if (!Grid().WildSymbolData) Grid().WildSymbolData = wild;
    BetStep.StripsInit(*this, false);
    DrawOnTop();
    WildFlightsInit();
    PickInit();
    // A visit that resumes a pick or free spins shows no gold-pays guide.
    const auto& room = Session().Room();
    // Asked only after PickInit. Both flags are set on the bar, for a pending pick as well as for
    // at least one free spin left.
    if (PickFlow.IsPending() || (room && room->left_free_spin_number >= 1)) {
        L88zuzevaduGoldPaysBar_N->IsShowEver = true;
        L88zuzevaduGoldPaysBar_N->IsNotShowGuide = true;
    }
}

SlotMachineController::EventResult SlotMachineController_88zuzevadu::OnBet(EventArg data) {
    JackpotPickMachine::OnBet(data);
    BetStep.OnBet(*this, JackpotPools, data);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_88zuzevadu::OnSpin(EventArg data) {
    const auto result = JackpotPickMachine::OnSpin(data);
    BetStep.OnSpin(*this);
    return result;
}

SlotMachineController::EventResult SlotMachineController_88zuzevadu::OnFreeSpinStartStartTip(EventArg data) {
    StartCoroutine(FreeSpinStartAfterPick(data));
    return nullptr;
}

// The pending check follows the wait for the win, so a pick that becomes pending during that wait
// still holds the pop-up. The base handler runs last and its result is dropped, since
// OnFreeSpinStartStartTip has already returned.
engine::Routine SlotMachineController_88zuzevadu::FreeSpinStartAfterPick(EventArg data) {
    if (SpinEventDataN && SpinEventDataN->SpinResultWin >= 1)
        co_await engine::WaitForSecondsRealtime(FreeSpinTipAfterWin * LineEffectDelaySet);
    while (PickFlow.IsPending()) co_await engine::WaitForSecondsRealtime(JackpotPickFlow::ResumeCheckEvery);
    JackpotPickMachine::OnFreeSpinStartStartTip(data);
}
