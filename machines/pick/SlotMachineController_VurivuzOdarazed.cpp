#include "machines/pick/SlotMachineController_VurivuzOdarazed.h"

#include <iterator>
#include <string>
#include <string_view>

#include "app/bus/Dispatcher.h"
#include "app/configrecords/JackpotsConfig.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "machines/kit/JackpotPickMachine.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "slots/engine/SymbolController.h"
#include "slots/engine/SlotData.h"
#include "slots/engine/SymbolsData.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"

namespace {

template <class T>
T* SceneChild(engine::Transform* root, const char* name) {
    engine::Transform* found = root != nullptr ? root->Find(name) : nullptr;
    return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

engine::Routine Nothing() { co_return; }

}  // namespace

MachineRegistry::Parts SlotMachineController_VurivuzOdarazed::RegistryParts() {
    using Replies = MachineFeatureReplies;
    return {.Replies = {{PickCommand, Replies::JackpotSelect(SelectReplyEvent)}},
            .CoinCauses = {{PickCommand, Replies::PickPrize(Replies::PendingPick::Deduzeze)}},
            .Capture = {}};
}

SlotMachineController_VurivuzOdarazed::SlotMachineController_VurivuzOdarazed() {
    JackpotPickMachine::AddTrigger(*this, PickFlow);
    JackpotPools.Ask = [] {
        if (ClientGameSlot::Instance) ClientGameSlot::Instance->VurivuzOdarazed_Jackpot();
    };
    JackpotPools.Show = [this](std::size_t tier, double value) { ShowPool(tier, value); };
}

void SlotMachineController_VurivuzOdarazed::Intial() {
    SlotMachineController::Intial();
    HandlersSet(true);
}

void SlotMachineController_VurivuzOdarazed::HandlersSet(bool add) {
    if (add == handlersSet_) return;
    handlersSet_ = add;
    JackpotPools.Listen(PoolsEvent, "VurivuzOdarazed", add);
}

void SlotMachineController_VurivuzOdarazed::PoolsIntial() {
    engine::Transform* root = transform();
    const auto text = [root](const char* name) {
        return engine::Ref<engine::Text>(SceneChild<engine::Text>(root, name));
    };
    JackPotMiniValue = text("JackPotMiniValue");
    JackPotMinorValue = text("JackPotMinorValue");
    JackPotMajorValue = text("JackPotMajorValue");
    JackPotGrandValue = text("JackPotGrandValue");
    JackpotBgListTransforms.clear();
    if (engine::Transform* list = root != nullptr ? root->Find("JackpotBgList") : nullptr) {
        for (int i = 0; i < list->childCount(); ++i) JackpotBgListTransforms.push_back(list->GetChild(i));
    }
    // Every tier's multiple is the chosen bet over the first option's bet; below the first option it stays 1.
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(ClientBase::JoinRoomResp_N.get(), "VurivuzOdarazed");
}

SlotMachineController::EventResult SlotMachineController_VurivuzOdarazed::OnBet(EventArg data) {
    SlotMachineController::OnBet(data);
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

void SlotMachineController_VurivuzOdarazed::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

void SlotMachineController_VurivuzOdarazed::ShowPool(std::size_t tier, double value) {
    const engine::Ref<engine::Text>* texts[] = {&JackPotMiniValue, &JackPotMinorValue, &JackPotMajorValue,
                                                &JackPotGrandValue};
    if (tier < std::size(texts) && *texts[tier]) (*texts[tier])->text = TierPoolTicker::Text(value);
}

void SlotMachineController_VurivuzOdarazed::BgEffectIntial() {
    SlotMachineController::BgEffectIntial();
    // On a screen taller than the reference the pool plaques move up with the reels' frame.
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    if (ratio <= 1.0f) return;
    const float lift = (ratio - 1.0f) * 0.5f + 1.0f;
    for (engine::Transform* node : JackpotBgListTransforms) {
        if (node == nullptr) continue;
        const engine::Vector3 at = node->localPosition();
        node->SetLocalPosition(engine::Vector3(at.x, at.y * lift, 0.0f));
    }
}

void SlotMachineController_VurivuzOdarazed::PopupsIntial() {
    JackpotPickMachine::Wire(*this, PickFlow, Bowl, {PickName, WonName, SelectReplyEvent, SelectStartEvent, PickItems},
                             [](std::int32_t index) {
                                 if (ClientGameSlot::Instance)
                                     ClientGameSlot::Instance->VurivuzOdarazed_JackpotSelect(index);
                             });
    TipJackpotSelect_VurivuzOdarazed_N = PickFlow.FlowParts.Pick.get();
    TipJackpotGot_VurivuzOdarazed = PickFlow.FlowParts.Won.get();
}

void SlotMachineController_VurivuzOdarazed::SlotMachineIntial() {
    PoolsIntial();
    SlotMachineController::SlotMachineIntial();
    for (const auto& [reel, cells] : CurReelSymbolListDic) {
        for (const auto& cell : cells) {
            if (!cell) continue;
            for (std::string_view name : DrawnOnTop) {
                if (cell->SymbolSpriteName == name) cell->transform()->SetAsLastSibling();
            }
        }
    }
    PopupsIntial();
    PickFlow.Bind();
    Bowl.Restore();
    Bowl.IsNoBowOpenEffect = false;
    Bowl.BowEffectSet(true);
    PickFlow.Resume();
}

SlotMachineController::EventResult SlotMachineController_VurivuzOdarazed::OnSpin(EventArg data) {
    // No spin while a pick waits to be played.
    if (PickFlow.IsPending()) return nullptr;
    return SlotMachineController::OnSpin(data);
}

void SlotMachineController_VurivuzOdarazed::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                            SpinResultDecoding::Decoded& decoded) {
    SlotMachineController::DecodeSpinReply(reply, decoded);
    SpinResultDecoding::ScatterCount count;
    for (const auto& reel : decoded.Result) {
        std::int32_t onReel = 0;
        for (const auto& cell : reel) {
            if (!cell) continue;
            const std::int32_t adds = (cell->Id == CollectedWildId ? 1 : 0) +
                                      (cell->Type == SymbolData::kTypeScatter || cell->Type == SymbolData::kTypeWildScatter ? 1 : 0);
            if (adds == 0) continue;
            onReel += adds;
            count.Symbols.push_back(cell);
        }
        count.Count += onReel;
        if (onReel == 0) break;
    }
    decoded.Scatters = std::move(count);
    const auto scatter = CurSlotData->SymbolDataGet_Type(SymbolData::kTypeScatter);
    decoded.IsScatterTrigger = scatter && SlotData::SymbolRewardDataGet_Count(scatter, decoded.Scatters.Count) != nullptr;
}

void SlotMachineController_VurivuzOdarazed::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    pickWithSpin_ = reply.deduzeze_jackpot_result != nullptr;
    PickFlow.FromSpin(reply.deduzeze_jackpot_result);
}

engine::Routine SlotMachineController_VurivuzOdarazed::SpecialGet(std::int32_t reelIndex) {
    // Wilds on every reel but the last fill the bowl.
    bool collected = false;
    if (reelIndex >= 0 && reelIndex < CurReelDataCount - 1) {
        for (const auto& cell : CurReelSymbolResultDataListDic[reelIndex]) {
            if (!cell || cell->Id != CollectedWildId) continue;
            Bowl.BowEffectAdd();
            collected = true;
        }
    }
    co_await SlotMachineController::SpecialGet(reelIndex);
    if (!collected) co_return;
    co_await engine::WaitForSecondsRealtime(JackpotBowlMeter::SettleSeconds);
    Bowl.BowEffectSet(false);
}

engine::Routine SlotMachineController_VurivuzOdarazed::OnBankruptDetect() {
    // The pick's prize comes before any bankrupt offer.
    if (pickWithSpin_) return Nothing();
    return SlotMachineController::OnBankruptDetect();
}

void SlotMachineController_VurivuzOdarazed::OnDestroy() {
    HandlersSet(false);
    PickFlow.Unbind();
    SlotMachineController::OnDestroy();
}
