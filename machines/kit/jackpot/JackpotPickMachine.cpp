/*
 * Joins a bowl, four pool texts and a pick flow to the base slot controller by overriding its
 * steps and calling the base's version in nearly all of them. A spin reply hands its pick result
 * to PickFlow, whose pending state then refuses new spins, while the grid's SpecialGet turns
 * landed wilds into bowl bursts. The order matters: the client commands are made in the
 * constructor before the pools copy theirs, PoolsSceneInit runs before the base build, and
 * PickInit after it.
 */
#include "machines/kit/jackpot/JackpotPickMachine.h"

#include <array>
#include <string_view>
#include <utility>

#include "app/payloads/BetEventData.h"
#include "machines/kit/jackpot/BowlLanding.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/symbols/SymbolController.h"
#include "ui/audio/MusicManager.h"

namespace {

// Ends as soon as it runs: OnBankruptDetect is no coroutine itself and still has to hand its
// caller a routine.
engine::Routine Nothing() { co_return; }

}  // namespace

MachineRegistry::Parts JackpotPickMachine::PickRegistryParts(const char* pickCommand, const char* replyEvent) {
    using Replies = MachineFeatureReplies;
    return {.Replies = {{pickCommand, Replies::JackpotSelect(replyEvent)}},
            .CoinCauses = {{pickCommand, Replies::PickPrize(Replies::PendingPick::Deduzeze)}},
            .Capture = {}};
}

void JackpotPickMachine::ClientCommands() {
    // Without a pool record the AskPools and SendPick that came in with the Setup stay in force.
    if (setup_.Pools == nullptr) return;
    setup_.AskPools = [this, records = setup_.Pools] {
        // The client is looked up at each call and not captured, so a request made while none is
        // up is dropped. The captured record pointers have to outlive the machine.
        if (ClientGameSlot* server = Session().Server()) server->AskPools(*records);
    };
    setup_.SendPick = [this, sendPick = setup_.PickCommand](std::int32_t index) {
        if (ClientGameSlot* server = Session().Server(); server != nullptr && sendPick != nullptr)
            server->SendFeature(*sendPick, {index});
    };
}

// The grid is made before setup_ and the other members exist; OwnGrid's constructor may therefore
// only keep the reference to the machine and not read from it.
JackpotPickMachine::JackpotPickMachine(Setup setup, std::unique_ptr<ReelGrid> grid)
    : SlotMachineController(HandedOr<OwnGrid>(std::move(grid), *this)),
      setup_(std::move(setup)) {
    ClientCommands();
    // The flow's trigger once no spin runs, after the presentation's step.
    JackpotPickScene::AddTrigger(GameProcessSteps, PickFlow);
    for (auto at = GameProcessSteps.begin(); at != GameProcessSteps.end(); ++at) {
        if (at->Name != "SpinStop") continue;
        // The insertion can invalidate the iterator, so the loop has to break right after it. When
        // no step is named "SpinStop", the bursts get no step.
        GameProcessSteps.insert(at + 1, GameStep{"BowlBursts", [this] { Bowl.WildGetParsUpdate(); }});
        break;
    }
    // Copied here, so ClientCommands must have set AskPools by now; a later change to setup_ would
    // not reach the pools.
    JackpotPools.Ask = setup_.AskPools;
    JackpotPools.Show = [this](std::size_t tier, double value) {
        if (tier < JackPotValues.size() && JackPotValues[tier]) JackPotValues[tier]->text = TierPoolTicker::Text(value);
    };
}

void JackpotPickMachine::Intial() {
    SlotMachineController::Intial();
    TakeEvents(JackpotPools.Handlers(setup_.PoolsEvent, setup_.Machine));
}

engine::Routine JackpotPickMachine::IntialSlot() {
    co_await SlotMachineController::IntialSlot();
    // The build ends on the machine's music; a pick resumed at the build has muted it for its own (the pick
    // pop-up), and the music stays muted until the pick's end brings it back.
    if (PickFlow.IsPending() && Session().Music() != nullptr) Session().Music()->Mute();
}

void JackpotPickMachine::PoolsSceneInit() {
    engine::Transform* root = transform();
    // The index is the pool's tier, 0 mini to 3 grand, the reverse of the pick items' tiers, where
    // 0 is grand.
    static constexpr std::array<const char*, TierPoolTicker::MaxTiers> Names = {
        "JackPotMiniValue", "JackPotMinorValue", "JackPotMajorValue", "JackPotGrandValue"};
    for (std::size_t tier = 0; tier < Names.size(); ++tier)
        JackPotValues[tier] = JackpotPickScene::Child<engine::Text>(root, Names[tier]);
    JackpotBgListTransforms = JackpotPickScene::Children(root, "JackpotBgList");
}

void JackpotPickMachine::FirstOptionPoolsInit() {
    PoolsSceneInit();
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(Session().Room().get(), setup_.Machine);
}

SlotMachineController::EventResult JackpotPickMachine::OnBet(EventArg data) {
    // Cast before data is moved into the base call. A payload of another type still gets the
    // base's step, but the pools do not follow it.
    const auto bet = std::dynamic_pointer_cast<BetEventData>(data);
    SlotMachineController::OnBet(std::move(data));
    if (bet) JackpotPools.OnBetStep(bet->BetIndex, Bet);
    return nullptr;
}

void JackpotPickMachine::BgEffectIntial() {
    SlotMachineController::BgEffectIntial();
    // On a screen taller than the reference the pool plaques move up with the reels' frame.
    JackpotPickScene::LiftForTallScreen(JackpotBgListTransforms);
}

void JackpotPickMachine::PickInit() {
    // The bowl is taken from the scene before Wire hands it to the flow. Bind comes before Resume,
    // so that the events of a resumed pick find the flow's handlers.
    JackpotPickScene::TakeBowl(transform(), Bowl);
    JackpotPickScene::Wire(*this, PickFlow, Bowl,
                           {.PickName = setup_.PickName,
                            .WonName = setup_.WonName,
                            .Items = setup_.Items,
                            .SelectReplyEvent = setup_.SelectReplyEvent,
                            .SelectStartEvent = setup_.SelectStartEvent,
                            .SendPick = setup_.SendPick,
                            .WaitForResumedFreeSpins = setup_.WaitForResumedFreeSpins,
                            .AwardSeconds = setup_.AwardSeconds,
                            .ItemLook = setup_.ItemLook,
                            .PickRules = setup_.PickRules,
                            .SelectCompleteSound = setup_.SelectCompleteSound,
                            .Source = setup_.PickSource});
    PickPopup = PickFlow.FlowParts.Pick.get();
    WonPopup = PickFlow.FlowParts.Won.get();
    PickFlow.Bind();
    Bowl.Restore(*this);
    Bowl.IsNoBowOpenEffect = false;
    Bowl.BowEffectSet(true);
    PickFlow.Resume();
}

engine::Routine JackpotPickMachine::FreeSpinStartAfterPick(EventArg data) {
    // With LineEffectDelaySet at 2 the wait is 2 x 0.8 = 1.6 real seconds; a spin that won nothing
    // goes straight to the check for a pick.
    if (SpinEventDataN && SpinEventDataN->SpinResultWin >= 1)
        co_await engine::WaitForSecondsRealtime(LineEffectDelaySet * WonLineShare);
    // A result not yet taken sits in the room reply or the stored spin; once the flow takes it, it
    // leaves both and the pick is pending. Testing the two together leaves no gap in which the
    // free spins could start early.
    const auto stored = [this] {
        const auto& room = Session().Room();
        const auto& spin = Session().StoredSpin();
        return (room && room->deduzeze_jackpot_result) ||
               (spin && spin->SpinResp_N && spin->SpinResp_N->deduzeze_jackpot_result);
    };
    while (stored() || PickFlow.IsPending()) co_await engine::WaitForSecondsRealtime(JackpotPickFlow::ResumeCheckEvery);
    SlotMachineController::OnFreeSpinStartStartTip(data);
}

void JackpotPickMachine::DrawOnTop() {
    static constexpr std::array<std::string_view, 2> OnTop = {"16", "17"};
    for (const auto& [reel, cells] : Grid().CurReelSymbolListDic) {
        for (const auto& cell : cells) {
            if (!cell) continue;
            for (std::string_view name : OnTop) {
                // Only the sibling order changes; the loop walks the grid's own lists, so the move
                // does not disturb it. Of two such cells under one parent, the one visited later
                // draws on top.
                if (cell->SymbolSpriteName == name) cell->transform()->SetAsLastSibling();
            }
        }
    }
}

void JackpotPickMachine::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

SlotMachineController::EventResult JackpotPickMachine::OnSpin(EventArg data) {
    // No spin while a pick waits to be played.
    if (PickFlow.IsPending()) return nullptr;
    return SlotMachineController::OnSpin(data);
}

void JackpotPickMachine::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    // Overwritten by every spin reply, so it speaks for the latest spin only. A pick resumed at
    // the build does not set it.
    pickWithSpin_ = PickFlow.FromSpinReply(reply);
}

engine::Routine JackpotPickMachine::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    // Wilds on every reel but the last fill the bowl.
    bool collected = false;
    // With five reels, reels 0 to 3 can fill the bowl and reel 4 cannot.
    if (reelIndex >= 0 && reelIndex < CurReelDataCount - 1) {
        const auto& cells = CurReelSymbolResultDataListDic[reelIndex];
        for (std::size_t row = 0; row < cells.size(); ++row) {
            if (!cells[row] || !Machine().FillsBowl(*cells[row])) continue;
            collected = true;
            if (!Machine().setup_.BurstsAtCells) {
                // Without bursts each wild is added to the bowl directly.
                Machine().Bowl.BowEffectAdd();
                continue;
            }
            // The burst starts where its cell shows.
            const auto& bursts =
                Machine().Bowl.WildGetEffect_Pars[static_cast<std::size_t>(reelIndex) % JackpotBowlMeter::BurstReels];
            SymbolController* shown = ShownCell(reelIndex, static_cast<std::int32_t>(row));
            if (row < bursts.size() && bursts[row] && shown != nullptr)
                bursts[row]->transform()->SetPosition(shown->transform()->position());
            // Started and not awaited, so the bursts of one reel run side by side and do not hold
            // up the landing.
            StartCoroutine(Machine().Bowl.WildGetEffect(reelIndex, static_cast<std::int32_t>(row)));
        }
    }
    if (Machine().setup_.WildsLandInBowl) {
        BowlLanding::Land(Machine(), reelIndex);
    } else {
        co_await ReelGrid::SpecialGet(reelIndex);
    }
    // A reel without a collected wild adds no settling time. Two wilds on one reel start two
    // effects but share one wait and one BowEffectSet.
    if (!collected) co_return;
    co_await engine::WaitForSecondsRealtime(JackpotBowlMeter::SettleSeconds);
    Machine().Bowl.BowEffectSet(false);
}

engine::Routine JackpotPickMachine::OnBankruptDetect() {
    // The pick's prize comes before any bankrupt offer.
    if (pickWithSpin_) return Nothing();
    return SlotMachineController::OnBankruptDetect();
}

void JackpotPickMachine::OnDestroy() {
    // Unbound first, while the machine that the flow's handlers belong to has not yet been torn
    // down by the base.
    PickFlow.Unbind();
    SlotMachineController::OnDestroy();
}
