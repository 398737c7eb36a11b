#include "machines/pick/SlotMachineController_88zuzevadu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/ChildParts.h"
#include "machines/kit/JackpotPickScene.h"
#include "machines/kit/MachineRegistry.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Definition.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotData.h"
#include "slots/engine/SymbolController.h"
#include "slots/engine/SymbolsData.h"
#include "ui/jackpot/JackpotTipMotion.h"

MachineRegistry::Parts SlotMachineController_88zuzevadu::RegistryParts() {
    return PickRegistryParts(PickCommand, SelectReplyEvent);
}

namespace {

JackpotPickMachine::Setup PickSetup() {
    auto setup = JackpotPickMachine::SetupOf<SlotMachineController_88zuzevadu>(
        "88zuzevadu", &ClientBase::L88zuzevadu_Jackpot, &ClientBase::L88zuzevadu_JackpotSelect);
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

SlotMachineController_88zuzevadu::SlotMachineController_88zuzevadu() : JackpotPickMachine(PickSetup()) {}

bool SlotMachineController_88zuzevadu::FillsBowl(const SymbolData& cell) const {
    return cell.Type == SymbolData::kTypeWild || cell.Type == SymbolData::kTypeWildScatter;
}

void SlotMachineController_88zuzevadu::SceneIntial() {
    PoolsSceneIntial();
    engine::Transform* root = transform();
    static constexpr std::array<const char*, TierBetLocks::Tiers> Tier = {"Mini", "Minor", "Major", "Grand"};
    for (std::size_t tier = 0; tier < Tier.size(); ++tier) {
        const std::string name(Tier[tier]);
        engine::Transform* lock = root != nullptr ? root->Find("JackPot" + name + "LockRect") : nullptr;
        JackPotLockRects[tier] = lock != nullptr ? lock->gameObject() : nullptr;
        JackpotEnableTipPlaceHolders[tier] = JackpotPickScene::Child<engine::RectTransform>(
            root, "JackpotEnableTipPlaceHolder" + std::to_string(tier + 1));
    }
    JackpotEnableTip = JackpotPickScene::Child<engine::RectTransform>(root, "JackpotEnableTip");
    JackpotEnableTipTex = JackpotPickScene::Child<engine::Text>(root, "JackpotEnableTipTex");
    auto* bar = JackpotPickScene::Child<L88zuzevaduGoldPaysBar>(root, GoldPaysName);
    if (bar == nullptr) {
        // A bar without pictures whose guide is an empty panel.
        auto* object = engine::GameObject::Create(GoldPaysName, gameObject());
        object->SetActive(false);
        bar = object->AddComponent<L88zuzevaduGoldPaysBar>();
        auto* guide = engine::GameObject::Create("GoldPaysTipRect", object);
        bar->GoldPaysTipRect() = guide->AddComponent<engine::RectTransform>();
        guide->SetActive(false);
        object->SetActive(true);
    }
    L88zuzevaduGoldPaysBar_N = bar;
}

void SlotMachineController_88zuzevadu::PoolsIntial() {
    JackpotPools.JackpotInfo.reset();
    const auto& room = ClientBase::JoinRoomResp_N;
    if (!room || room->zoredi_jackpot_info.empty() || !room->zoredi_jackpot_info.front()) return;
    const auto& info = *room->zoredi_jackpot_info.front();
    TierPoolTicker::Info pools;
    for (const auto& option : info.bet_options) {
        if (option) pools.BetOptions.push_back({option->bet, option->multiplier});
    }
    const std::array<std::int64_t, TierBetLocks::Tiers> minBets = {info.mini_min_bet, info.minor_min_bet,
                                                                   info.major_min_bet, info.grand_min_bet};
    for (std::size_t tier = 0; tier < minBets.size(); ++tier) pools.FloorBets[tier] = minBets[tier];
    JackpotPools.JackpotInfo = std::move(pools);
    JackpotLocks.SetMinBets(minBets);
}

void SlotMachineController_88zuzevadu::WildFlightsIntial() {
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
        if (reel >= CurReelDataCount - 1) continue;
        for (std::int32_t row = 0; row < RowCount(reel); ++row) {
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

engine::Routine SlotMachineController_88zuzevadu::SpecialGet(std::int32_t reelIndex) {
    if (reelIndex >= 0 && reelIndex < CurReelDataCount - 1) {
        const auto& cells = CurReelSymbolResultDataListDic[reelIndex];
        for (std::size_t row = 0; row < cells.size(); ++row) {
            if (cells[row] && FillsBowl(*cells[row])) StartCoroutine(WildGetEffect(reelIndex, static_cast<std::int32_t>(row)));
        }
    }
    co_await JackpotPickMachine::SpecialGet(reelIndex);
}

engine::Routine SlotMachineController_88zuzevadu::WildGetEffect(std::int32_t reelIndex, std::int32_t row) {
    const auto& flights = WildGetEffect_Pars[static_cast<std::size_t>(std::clamp(reelIndex, 0, ReelTypeCount - 1))];
    if (row < 0 || static_cast<std::size_t>(row) >= flights.size() || !flights[static_cast<std::size_t>(row)]) co_return;
    particles::ParticleSystem* flight = flights[static_cast<std::size_t>(row)].get();
    engine::Transform* moving = flight->transform();
    SymbolController* cell = ShownCell(reelIndex, row);
    if (cell != nullptr) moving->SetPosition(cell->transform()->position());
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    const float scale = ratio > 1.0f ? 1.0f / ratio : 1.0f;
    moving->SetLocalScale(engine::Vector3(scale, scale, scale));
    flight->gameObject()->SetActive(true);
    flight->Simulate(engine::Time::unscaledDeltaTime(), true, true);
    flight->Play();
    tween::TweenManager::Kill(moving);
    if (auto* bowl = WildFlightTarget.get())
        tween::MoveTo(moving, bowl->position(), WildFlightMoveSeconds)->SetUpdate(true);
    ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(Bowl.BowlGetAu, 1.0f);
    // Rows count from the bottom inside a reel; the line names them from the top, as the window reads.
    engine::ScreenListener::Get().Shown(WildFlightShownAt, "reel " + std::to_string(reelIndex + 1) + " row " +
                                                               std::to_string(RowCount(reelIndex) - row));
    co_await engine::WaitForSecondsRealtime(WildFlightSeconds);
    tween::TweenManager::Kill(moving);
    flight->gameObject()->SetActive(false);
}

void SlotMachineController_88zuzevadu::ReadStripTable() {
    AllSymbolData.clear();
    const auto& room = ClientBase::JoinRoomResp_N;
    if (!room || !CurSlotData || !CurSlotData->Definition) return;
    const auto& info = room->strip_info;
    for (std::int32_t bet = 0; bet < BetTypeCount; ++bet) {
        for (std::int32_t spin = 0; spin < SpinTypeCount; ++spin) {
            const auto entry = static_cast<std::size_t>(SpinTypeCount * bet + spin);
            if (entry >= info.size() || !info[entry] || info[entry]->strip.size() < ReelTypeCount) {
                AppUtilities::Debugger::Warn("88zuzevadu: the room's strips end before set {0}",
                                             static_cast<std::int64_t>(entry));
                return;
            }
            SymbolDic strips;
            for (std::int32_t reel = 0; reel < ReelTypeCount; ++reel) {
                try {
                    const auto ids = slotdef::ParseStrip(*CurSlotData->Definition,
                                                         info[entry]->strip[static_cast<std::size_t>(reel)],
                                                         "room strip set " + std::to_string(entry));
                    strips[reel] = SpinResultDecoding::StoredStrip(*CurSlotData, ids);
                } catch (const slotdef::DefinitionError& refused) {
                    AppUtilities::Debugger::Warn("88zuzevadu: {0}", std::string(refused.what()));
                    return;
                }
            }
            AllSymbolData[bet][spin] = std::move(strips);
        }
    }
}

std::int32_t SlotMachineController_88zuzevadu::BaseBetOf(std::int32_t betIndex) const {
    if (!CurSlotData || !CurSlotData->BetData) return 0;
    const auto& betData = *CurSlotData->BetData;
    if (!betData.BetItem || betData.BetItem->empty()) return betData.BaseBet;
    const auto last = static_cast<std::int32_t>(betData.BetItem->size()) - 1;
    return (*betData.BetItem)[static_cast<std::size_t>(std::clamp(betIndex, 0, last))];
}

void SlotMachineController_88zuzevadu::BetLevelSet(std::int32_t betIndex) {
    BetIndex = std::max(betIndex, 0);
    BaseBet = BaseBetOf(BetIndex);
    BetMultiplier = BaseBet == 0 ? 0 : Bet / BaseBet;
    if (BetMultiplierTex) BetMultiplierTex->text = BetMultiplierString + std::to_string(BetMultiplier);
}

void SlotMachineController_88zuzevadu::SetReelSymbolData() {
    const std::int32_t level = std::clamp(BetIndex, 0, BetTypeCount - 1);
    const auto found = AllSymbolData.find(level);
    if (found == AllSymbolData.end()) {
        AppUtilities::Debugger::Warn("88zuzevadu: bet level {0} has no strips; the reels keep theirs",
                                     static_cast<std::int64_t>(level));
        return;
    }
    CurReelSymbolDataListDic = found->second[0];
    CurReelSymbolDataListDic_FreeSpin = found->second[1];
}

void SlotMachineController_88zuzevadu::SlotMachineIntial() {
    PoolsIntial();
    SceneIntial();
    JackpotPickMachine::SlotMachineIntial();
    if (!CurSlotData) return;
    // The wild counts as the wild-scatter.
    auto wild = CurSlotData->SymbolDataGet_Type(SymbolData::kTypeWild);
    if (!wild) wild = CurSlotData->SymbolDataGet_Type(SymbolData::kTypeWildScatter);
    WildScaterSymbolData = wild;
    if (!WildSymbolData) WildSymbolData = wild;
    ReadStripTable();
    const auto& record = ClientBase::SlotMachineData_N;
    BetLevelSet(record ? record->LastBetindex : 0);
    SetReelSymbolData();
    if (SpinEventDataN) SpinEventDataN->BetBase = BaseBet;
    DrawOnTop();
    WildFlightsIntial();
    PickIntial();
    // A visit that resumes a pick or free spins shows no gold-pays guide.
    const auto& room = ClientBase::JoinRoomResp_N;
    if (PickFlow.IsPending() || (room && room->left_free_spin_number >= 1)) {
        L88zuzevaduGoldPaysBar_N->IsShowEver = true;
        L88zuzevaduGoldPaysBar_N->IsNotShowGuide = true;
    }
}

SlotMachineController::EventResult SlotMachineController_88zuzevadu::OnBet(EventArg data) {
    const auto bet = std::dynamic_pointer_cast<BetEventData>(data);
    JackpotPickMachine::OnBet(data);
    if (!bet) return nullptr;
    const bool changed = bet->BetIndex != BetIndex;
    BetLevelSet(bet->BetIndex);
    if (changed) SetReelSymbolData();
    const auto shown = JackpotLocks.OnBet(Bet, bet->UserBetType, changed);
    ShowLocks(shown);
    if (shown.TipDelay) StartCoroutine(JackpotEnableTipShowProcess(*shown.TipDelay));
    return nullptr;
}

void SlotMachineController_88zuzevadu::ShowLocks(const TierBetLocks::Shown& shown) {
    if (!shown.LocksSet) return;
    for (std::size_t tier = 0; tier < JackPotLockRects.size(); ++tier) {
        if (JackPotLockRects[tier]) JackPotLockRects[tier]->SetActive(shown.Locked[tier]);
    }
}

engine::Routine SlotMachineController_88zuzevadu::JackpotEnableTipShowProcess(float delay) {
    co_await engine::WaitForSecondsRealtime(TipLead);
    if (delay > 0.0f) {
        co_await engine::WaitForSecondsRealtime(delay);
        while (L88zuzevaduGoldPaysBar_N && L88zuzevaduGoldPaysBar_N->IsGuideShowing())
            co_await engine::WaitForSecondsRealtime(TipGuideCheck);
    }
    JackpotLocks.Opened();
    const std::string& text = JackpotLocks.TipText();
    if (JackpotEnableTipTex) JackpotEnableTipTex->text = text;
    engine::ScreenListener::Get().Shown(TierBetLocks::ShownAt, JackpotLocks.PlainTip());
    if (!JackpotEnableTip) co_return;
    const auto tier = static_cast<std::size_t>(
        std::clamp<std::int32_t>(JackpotLocks.JackpotEnableShowType, 0, TierBetLocks::Tiers - 1));
    JackpotTipMotion::Pop(*JackpotEnableTip, JackpotEnableTipPlaceHolders[tier].get());
}

SlotMachineController::EventResult SlotMachineController_88zuzevadu::OnSpin(EventArg data) {
    const auto result = JackpotPickMachine::OnSpin(data);
    if (SpinEventDataN) SpinEventDataN->BetBase = BaseBet;
    return result;
}

SlotMachineController::EventResult SlotMachineController_88zuzevadu::OnFreeSpinStartStartTip(EventArg data) {
    StartCoroutine(FreeSpinStartAfterPick(data));
    return nullptr;
}

engine::Routine SlotMachineController_88zuzevadu::FreeSpinStartAfterPick(EventArg data) {
    if (SpinEventDataN && SpinEventDataN->SpinResultWin >= 1)
        co_await engine::WaitForSecondsRealtime(FreeSpinTipAfterWin * LineEffectDelaySet);
    while (PickFlow.IsPending()) co_await engine::WaitForSecondsRealtime(JackpotPickFlow::ResumeCheckEvery);
    JackpotPickMachine::OnFreeSpinStartStartTip(data);
}

LUMORA_MACHINE_ENTRY(88zuzevadu) {
    auto parts = SlotMachineController_88zuzevadu::RegistryParts();
    parts.Transcript.Shown.push_back({SlotMachineController_88zuzevadu::WildFlightShownAt, "wild flies into the bowl: "});
    MachineRegistry::Add<SlotMachineController_88zuzevadu>(17, SlotMachineController_88zuzevadu::ClassName,
                                                           std::move(parts));
    JackpotPickScene::DeclareTemplateClasses();
}
