#include "machines/wheel/SlotMachineController_Davevu.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/wheel/FreeSpinLayer_Select_Davevu.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/BetData.h"
#include "slots/engine/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SymbolController.h"
#include "slots/engine/SymbolsData.h"

namespace {

using Self = SlotMachineController_Davevu;
using Shared = slotdef::Rules_Davevu;
using Handler = SlotMachineController::EventResult (Self::*)(SlotMachineController::EventArg);

constexpr std::pair<const char*, Handler> kOwnHandlers[] = {
    {Self::ChooseStartEvent, &Self::OnSpinFreeChooseStartTip},
    {FreeSpinLayer_Select_Davevu::EndEvent, &Self::OnSpinFreeChooseEndTip},
};

void Report(const char* what, const std::string& text) { engine::ScreenListener::Get().Shown(what, text); }

std::string HeightsText(const std::vector<std::int32_t>& heights) {
    std::string text;
    for (const auto h : heights) text += std::to_string(h);
    return text;
}

}  // namespace

MachineRegistry::Parts SlotMachineController_Davevu::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Replies.push_back({Shared::PickCommand, MachineFeatureReplies::Decoded<ProtoMessage::CommonInteger>(
                                                      FreeSpinLayer_Select_Davevu::ReplyEvent,
                                                      [](const std::shared_ptr<ProtoMessage::CommonInteger>& reply) {
                                                          auto data = std::make_shared<FeatureGameEventData>();
                                                          data->Amount1 = reply->value;
                                                          return data;
                                                      })});
    return parts;
}

// The player turns the first hidden tile of a pick that takes a tap.
bool SlotMachineController_Davevu::PlayerTap(SlotMachineController& machine) {
    auto* davevu = dynamic_cast<SlotMachineController_Davevu*>(&machine);
    FreeSpinLayer_Select_Davevu* pick = davevu != nullptr ? davevu->FreeSpinChooseLayer.get() : nullptr;
    if (pick == nullptr || !pick->TakesPick()) return false;
    for (const auto& tile : pick->ChooseItems) {
        if (!tile.IsSelected && tile.Btn && tile.Btn->IsInteractable() && tile.Btn->Press()) return true;
    }
    return false;
}

SlotMachineController_Davevu::SlotMachineController_Davevu() {
    for (std::size_t type = 0; type < FreeSpinReels.size(); ++type) {
        FreeSpinReels[type] = std::string(Shared::Layouts[type]);
        FreeSpinWays[type] = std::string(Shared::WaysTexts[type]);
    }
    SuperFreeSpinReel = std::string(Shared::Layouts[Shared::SuperType - 1]);
    SuperFreeSpinWay = std::string(Shared::WaysTexts[Shared::SuperType - 1]);
    // Free spins left resume from the start-up routine, a second after the machine is built.
    ResumeTable = [](const ProtoMessage::JoinRoomResp& room) {
        ResumePlan plan;
        plan.FreeSpins = room.left_free_spin_number > 0;
        return plan;
    };
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up and teardown

engine::Routine SlotMachineController_Davevu::IntialSlot() {
    if (auto& record = ClientBase::SlotMachineData_N; record && !record->LastResult_ServerData)
        record->LastResult_ServerData = std::vector<std::int32_t>{};
    LinkScene();
    HandlersSet(true);
    co_await SlotMachineController::IntialSlot();
    StartCoroutine(ResumeAfterStart());
}

engine::Routine SlotMachineController_Davevu::ResumeAfterStart() {
    co_await engine::NextFrame();
    while (!SpinEventDataN) co_await engine::WaitForSecondsRealtime(0.1f);
    SpinEventData& spin = *SpinEventDataN;
    const auto& room = ClientBase::JoinRoomResp_N;
    const bool pick = spin.WildReels && !spin.WildReels->empty();
    if (spin.FreeSpinType > 0 || pick || (room && room->left_free_spin_number > 0)) {
        co_await engine::WaitForSecondsRealtime(ResumeDelay);
        Dispatcher::Dispatch(spin.FreeSpinType <= 0 && pick ? ChooseStartEvent : SlotEvents::SpinFreeStartStartTip,
                             SpinEventDataN);
        co_return;
    }
    if (auto& record = ClientBase::SlotMachineData_N; record && record->EnterCount <= 5) ++record->EnterCount;
}

void SlotMachineController_Davevu::OnDestroy() {
    HandlersSet(false);
    SlotMachineController::OnDestroy();
}

void SlotMachineController_Davevu::HandlersSet(bool add) {
    if (add == handlersSet_) return;
    handlersSet_ = add;
    Dispatcher::Listen(this, kOwnHandlers, add);
}

void SlotMachineController_Davevu::LinkScene() {
    engine::Transform* root = transform();
    ReelItemTop.clear();
    for (int reel = 0; reel < Shared::Reels; ++reel) {
        const std::string name = "ReelItemTop_" + std::to_string(reel + 1);
        engine::Transform* cover = root->Find(name);
        if (cover == nullptr) {
            auto* made = engine::GameObject::Create(name);
            made->transform()->SetParent(root, false);
            cover = made->transform();
        }
        ReelItemTop.emplace_back(cover);
    }
    if (!FreeSpinChooseLayer) {
        engine::Transform* layer = root->Find("FreeSpinChooseLayer");
        if (layer != nullptr) FreeSpinChooseLayer = layer->gameObject()->GetComponent<FreeSpinLayer_Select_Davevu>();
        if (!FreeSpinChooseLayer) {
            auto* made = layer != nullptr ? layer->gameObject() : engine::GameObject::Create("FreeSpinChooseLayer");
            if (layer == nullptr) made->transform()->SetParent(root, false);
            FreeSpinChooseLayer = made->AddComponent<FreeSpinLayer_Select_Davevu>();
        }
        FreeSpinChooseLayer->Build(Shared::Tiles, Shared::Types);
        FreeSpinChooseLayer->gameObject()->SetActive(false);
    }
}

void SlotMachineController_Davevu::SlotMachineIntial() {
    SlotMachineController::SlotMachineIntial();
    if (!CurSlotData) return;
    WildSymbolData = CurSlotData->SymbolDataGet_Id(WID);
    ScaterSymbolData = CurSlotData->SymbolDataGet_Id(SID);
    const auto& room = ClientBase::JoinRoomResp_N;
    if (room) RandIds = room->rand_element;
    if (SpinEventDataN && room) {
        SpinEventData& spin = *SpinEventDataN;
        if (room->left_free_spin_number > 0) {
            spin.WildReels = room->sticky_list;
            spin.WildReels_Normal = room->panda_jkq;
        }
        spin.GameCount = spin.FreeSpinType == SuperType ? SuperLimit : room->pepper_count;
        Report(ShownLamps, std::to_string(spin.GameCount) + " of " + std::to_string(SuperLimit) + " lamps lit");
    }
    InitialTop();
}

SlotMachineController::EventResult SlotMachineController_Davevu::OnBet(EventArg data) {
    auto bet = std::dynamic_pointer_cast<BetEventData>(data);
    if (!bet || bet->BetSpecial < 1) return SlotMachineController::OnBet(std::move(data));
    BetEventDataN = bet;
    Bet = bet->BetSpecial;
    bet->Bet = bet->BetSpecial;
    const std::int32_t base = CurSlotData && CurSlotData->BetData ? CurSlotData->BetData->BaseBet : 0;
    BetMultiplier = base != 0 ? bet->BetSpecial / base : 0;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Heights and covers

std::vector<std::int32_t> SlotMachineController_Davevu::Heights() const {
    const auto& record = ClientBase::SlotMachineData_N;
    if (record && record->LastResult_ServerData && record->LastResult_ServerData->size() == ReelItemTop.size())
        return *record->LastResult_ServerData;
    return std::vector<std::int32_t>(ReelItemTop.size(), Shared::MinHeight);
}

void SlotMachineController_Davevu::RecordHeights(const std::vector<std::int32_t>& heights) {
    auto& record = ClientBase::SlotMachineData_N;
    if (!record) record = std::make_shared<SlotMachineData>();
    record->LastResult_ServerData = heights;
}

void SlotMachineController_Davevu::InitialTop() {
    const auto heights = Heights();
    for (std::size_t r = 0; r < ReelItemTop.size(); ++r) {
        if (!ReelItemTop[r]) continue;
        auto at = ReelItemTop[r]->localPosition();
        at.y = ReelTableHeight * static_cast<float>(heights[r]);
        ReelItemTop[r]->SetLocalPosition(at);
    }
}

std::vector<float> SlotMachineController_Davevu::CoverRows() const {
    std::vector<float> rows;
    for (const auto& cover : ReelItemTop)
        rows.push_back(cover && ReelTableHeight > 0 ? cover->localPosition().y / ReelTableHeight : 0.0f);
    return rows;
}

void SlotMachineController_Davevu::ResultTop() {
    std::vector<std::int32_t> heights;
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        const SymbolList& rows = CurReelSymbolResultDataListDic[r];
        std::int32_t h = 0;
        while (static_cast<std::size_t>(h) < rows.size() && rows[static_cast<std::size_t>(h)]) ++h;
        heights.push_back(h);
    }
    RecordHeights(heights);
    StartCoroutine(EffectTop());
}

engine::Routine SlotMachineController_Davevu::EffectTop() {
    const auto heights = Heights();
    for (std::size_t r = 0; r < ReelItemTop.size(); ++r) {
        if (!ReelItemTop[r]) continue;
        const float target = ReelTableHeight * static_cast<float>(heights[r]);
        auto at = ReelItemTop[r]->localPosition();
        if (std::fabs(at.y - target) < 0.1f) continue;
        const bool rises = at.y < target;
        at.y = target;
        ReelItemTop[r]->SetLocalPosition(at);
        Report(ShownCovers, "reel " + std::to_string(r + 1) + (rises ? " rises to " : " falls to ") +
                                std::to_string(heights[r]) + " rows");
        co_await engine::WaitForSeconds(CoverStep);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Spin, result and stop

std::int32_t SlotMachineController_Davevu::GetRandId() const { return RandIds.empty() ? 1 : RandIds.front(); }

std::shared_ptr<SymbolData> SlotMachineController_Davevu::GetRandSymbol() const {
    return CurSlotData ? CurSlotData->SymbolDataGet_Id(GetRandId()) : nullptr;
}

std::shared_ptr<SymbolData> SlotMachineController_Davevu::DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const {
    if (symbol && symbol->Id == RID) {
        if (auto shown = GetRandSymbol()) return SlotMachineController::DrawnSymbol(shown);
    }
    return SlotMachineController::DrawnSymbol(symbol);
}

void SlotMachineController_Davevu::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    const auto& stored = ClientBase::Svr_SpinEventData_N;
    if (stored && stored->SpinResp_N && !stored->SpinResp_N->rand_element.empty())
        RandIds = stored->SpinResp_N->rand_element;
}

void SlotMachineController_Davevu::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    AppUtilities::Debugger::WarnElement(reply.element, Shared::Reels);
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    // In free spins the covers keep the layout, unless the series started without one.
    if (!spin.IsFreeSpin || !freeLayoutSet_) ResultTop();
    if (reply.average_bet > 0) spin.AverageBet = reply.average_bet;
    if (reply.free_spin_num > 0) {
        spin.FreeSpinType = reply.feature_mode;
        spin.WildReels = reply.sticky_list;
    }
}

void SlotMachineController_Davevu::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    SlotMachineController::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (!IsReel(reelIndex)) return;
    // The rows above the reel's height: strip symbols under the cover, not result cells.
    const SymbolList& symbols = CurReelSymbolResultDataListDic[reelIndex];
    const SymbolList& extra = CurReelSymbolResultDataExtraDic[reelIndex];
    CellList& result = CurReelSymbolResultListDic[reelIndex];
    std::size_t height = 0;
    while (height < symbols.size() && symbols[height]) ++height;
    for (std::size_t row = height; row < result.size(); ++row) {
        if (result[row] == nullptr) continue;
        const auto shown = row < extra.size() ? extra[row] : nullptr;
        if (shown) result[row]->Intial(DrawnSymbol(shown), nullptr, SpinEventDataN, false, reelIndex, false, {}, -1);
    }
    if (result.size() > height) result.resize(height);
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

SlotMachineController::EventResult SlotMachineController_Davevu::OnFreeSpinStart(EventArg data) {
    if (!SpinEventDataN) return nullptr;
    if (SpinEventDataN->IsFreeSpin) return SlotMachineController::OnFreeSpinStart(std::move(data));
    StartCoroutine(FreeSpinStartDelay());
    return nullptr;
}

engine::Routine SlotMachineController_Davevu::FreeSpinStartDelay() {
    SpinEventData& spin = *SpinEventDataN;
    const std::int32_t type = spin.FreeSpinType;
    FreeSpinsBegin();
    spin.FreeSpinType = type;
    ++spin.GameCount;
    Report(ShownLamps, "lamp " + std::to_string(spin.GameCount) + " of " + std::to_string(SuperLimit) + " lights");
    co_await engine::WaitForSecondsRealtime(ChooseDelay);
    if (spin.GameCount < SuperLimit) {
        Dispatcher::Dispatch(ChooseStartEvent, SpinEventDataN);
    } else {
        spin.FreeSpinType = SuperType;
        Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
    }
}

SlotMachineController::EventResult SlotMachineController_Davevu::OnSpinFreeChooseStartTip(EventArg) {
    if (!SpinEventDataN || !FreeSpinChooseLayer) return nullptr;
    // The clock stands from the pick's opening until the free-spin start closes.
    engine::Time::SetTimeScale(0.0f);
    IsLineEffectFreeSpinNeed = false;
    FreeSpinChooseLayer->gameObject()->SetActive(true);
    FreeSpinChooseLayer->Reels.assign(FreeSpinReels.begin(), FreeSpinReels.end());
    FreeSpinChooseLayer->Ways.assign(FreeSpinWays.begin(), FreeSpinWays.end());
    if (!FreeSpinChooseLayer->Show(*SpinEventDataN)) {
        // A pick that cannot be shown is not left standing: the free spins start, and the server settles their
        // type with the first of them.
        AppUtilities::Debugger::Error("Davevu: the free-spin pick cannot be shown; the free spins start without it");
        FreeSpinChooseLayer->gameObject()->SetActive(false);
        Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
    }
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Davevu::OnSpinFreeChooseEndTip(EventArg data) {
    auto chosen = std::dynamic_pointer_cast<FeatureGameEventData>(data);
    if (!chosen || chosen->Amount1 == 0 || !SpinEventDataN) return nullptr;
    SpinEventDataN->FreeSpinType = chosen->Amount1;
    const auto layout = static_cast<std::size_t>(std::max(0, chosen->Amount2));
    if (layout < FreeSpinReels.size()) {
        const auto heights = Shared::HeightsOf(FreeSpinReels[layout]);
        if (heights.size() == ReelItemTop.size()) RecordHeights(heights);
    }
    if (FreeSpinChooseLayer) FreeSpinChooseLayer->gameObject()->SetActive(false);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Davevu::OnFreeSpinStartStartTip(EventArg data) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    spin.WildReels.reset();
    spin.WildReels_Normal.reset();
    std::string ways;
    if (spin.FreeSpinType > 0) {
        if (spin.AverageBet > 0) {
            auto bet = std::make_shared<BetEventData>();
            bet->BetIndex = BetEventDataN ? BetEventDataN->BetIndex : 0;
            bet->Line = BetEventDataN ? BetEventDataN->Line : 0;
            bet->BetSpecial = spin.AverageBet;
            spin.AverageBet = 0;
            Dispatcher::Dispatch(SlotEvents::BetSet, bet);
        }
        if (spin.FreeSpinType == SuperType) {
            spin.IsFreeSpinFeature = true;
            RecordHeights(Shared::HeightsOf(SuperFreeSpinReel));
            ways = SuperFreeSpinWay;
        } else if (spin.FreeSpinType >= 1 && static_cast<std::size_t>(spin.FreeSpinType) <= FreeSpinReels.size()) {
            const auto layout = static_cast<std::size_t>(spin.FreeSpinType - 1);
            if (spin.IsFreeSpinContinue) RecordHeights(Shared::HeightsOf(FreeSpinReels[layout]));
            ways = FreeSpinWays[layout];
        }
        StartCoroutine(EffectTop());
    }
    freeLayoutSet_ = !ways.empty();
    Report(ShownWays, std::string(spin.FreeSpinType == SuperType ? "super free spins" : "free spins") + " on reels " +
                          HeightsText(Heights()) + (ways.empty() ? "" : ", " + ways + " ways"));
    SlotMachineController::OnFreeSpinStartStartTip(std::move(data));
    StartCoroutine(StartLayerAutoClose(spin.FreeSpinType == SuperType ? SuperStartClose : StartClose));
    return nullptr;
}

engine::Routine SlotMachineController_Davevu::StartLayerAutoClose(float seconds) {
    const std::uint64_t opening = ++startOpening_;
    co_await engine::WaitForSecondsRealtime(seconds);
    // The start closes by itself once, unless the player has closed it or another start has opened since.
    if (opening != startOpening_ || !SpinEventDataN || SpinEventDataN->IsFreeSpinning) co_return;
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventDataN);
}

void SlotMachineController_Davevu::TakeFreeSpinType(SpinEventData& spin) { spin.FreeSpinType = 0; }

SlotMachineController::EventResult SlotMachineController_Davevu::OnFreeSpinEndEndTip(EventArg data) {
    if (SpinEventDataN) {
        SpinEventData& spin = *SpinEventDataN;
        spin.IsFreeSpinFeature = false;
        freeLayoutSet_ = false;
        if (spin.GameCount >= SuperLimit) {
            spin.GameCount = 0;
            Report(ShownLamps, "the lamps empty");
        }
    }
    return SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
}
