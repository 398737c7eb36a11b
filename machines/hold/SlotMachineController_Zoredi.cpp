#include "machines/hold/SlotMachineController_Zoredi.h"

#include <algorithm>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/configrecords/JackpotsConfig.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/replies/Svr_ZorediMiniGameEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "machines/hold/TipFreeSpinStartStart_Zoredi.h"
#include "machines/kit/ChildParts.h"
#include "machines/kit/HoldChipLanding.h"
#include "machines/kit/MachineRegistry.h"
#include "machines/kit/StickyWilds.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/SymbolController.h"
#include "slots/engine/SymbolsData.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/TipJackpotGot.h"
#include "ui/UiEvents.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Cell = HoldCollection::Cell;

constexpr const char* kReSpinsShown = SlotMachineController_Zoredi::ShownReSpins;
constexpr const char* kCollectionShown = SlotMachineController_Zoredi::ShownCollection;

void ShowRect(const engine::Ref<engine::RectTransform>& rect, bool shown) {
    if (rect) rect->gameObject()->SetActive(shown);
}

void BottomBarEnable(bool enable) {
    auto data = std::make_shared<BottomOpEventData>();
    data->IsEnable = enable;
    Dispatcher::Dispatch(UiEvents::BottomOpEnable, data);
}

}  // namespace

HoldChipTable::Layout SlotMachineController_Zoredi::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = 16;
    layout.LastChip = 28;
    layout.JackpotChips = {26, 27, 28};
    layout.LockedChip = 28;
    return layout;
}

MachineRegistry::Parts SlotMachineController_Zoredi::RegistryParts() {
    MachineRegistry::Parts parts;
    parts.Replies.push_back({"zorediMiniGame", MachineFeatureReplies::Decoded<ProtoMessage::ZorediMiniGameResp>(
                                                   "ZorediMiniGameResult",
                                                   [](const std::shared_ptr<ProtoMessage::ZorediMiniGameResp>& reply) {
                                                       auto data = std::make_shared<Svr_ZorediMiniGameEventData>();
                                                       data->Svr_ZorediMiniGameResp_N = reply;
                                                       return data;
                                                   })});
    parts.Capture = CollectionJackpots();
    return parts;
}

MachineRegistry::RoundCheckCapture SlotMachineController_Zoredi::CollectionJackpots() {
    MachineRegistry::RoundCheckCapture capture;
    capture.WinPaidApart = [](const SlotMachineController& machine) -> std::int64_t {
        const auto* hold = dynamic_cast<const SlotMachineController_Zoredi*>(&machine);
        return hold != nullptr ? hold->ReplyJackpotCoins() : 0;
    };
    capture.JackpotsInSpinCoins = [] { return true; };
    return capture;
}

SlotMachineController_Zoredi::SlotMachineController_Zoredi() {
    StickyLayer = HoldStickyLayer(Reels, Rows,
                                  {.Make = [this](const Cell& cell, bool landed) { MakeCopy(cell, landed); },
                                   .Drop = [this](const Cell& cell) { DropCopy(cell); }});
    JackpotPools.Ask = [] {
        if (ClientGameSlot::Instance) ClientGameSlot::Instance->Zoredi_Jackpot();
    };
    JackpotPools.Show = [this](std::size_t tier, double value) { ShowPool(tier, value); };
    const auto before = [this](const char* name) {
        return std::find_if(GameProcessSteps.begin(), GameProcessSteps.end(),
                            [name](const GameStep& step) { return step.Name == name; });
    };
    // The collection runs ahead of the reel stop, so it starts on the frame after the reels have settled: the
    // settled grid is on screen before the first chip is visited.
    GameProcessSteps.insert(before("SpinStop"), {CollectionStep, [this] { RunCollection(); }});
    GameProcessSteps.insert(before("ResultEffect"), {JackpotWinStep, [this] { RunJackpotWin(); }});
}

// ---------------------------------------------------------------------------------------------------------------
// Build and teardown

void SlotMachineController_Zoredi::Awake() {
    SlotMachineController::Awake();
    // The collection holds the re-spin loop, the big win, the level-up and both spin loops.
    ReSpinLoop.Install(*this, [this] { return IsCollecting(); });
    for (HoldList* list : {&BigWinHolds, &LevelUpHolds, &AutoSpinHolds, &FreeSpinHolds})
        list->Add(HoldReSpinLoop::CollectionHold, [this] { return IsCollecting(); });
    // The box pick has no time limit: it stays until the player has opened a box and its prize is taken; after a
    // re-spin prize its opening is over without a free-spin start.
    HeldTipHolds.Add("BoxPick", [this] {
        return boxPickReSpinTaken_ || (FreeSpinStartStartTip_Zoredi && FreeSpinStartStartTip_Zoredi->activeSelf());
    });
}

void SlotMachineController_Zoredi::Intial() {
    SlotMachineController::Intial();
    HandlersSet(true);
}

void SlotMachineController_Zoredi::OnDestroy() {
    HandlersSet(false);
    SlotMachineController::OnDestroy();
}

void SlotMachineController_Zoredi::HandlersSet(bool add) {
    if (add == handlersSet_) return;
    handlersSet_ = add;
    using Self = SlotMachineController_Zoredi;
    const std::pair<const char*, EventResult (Self::*)(EventArg)> handlers[] = {
        {UiEvents::SpinEnd, &Self::OnSpinEnd},
        {TipJackpotGot::ClosedEvent, &Self::OnTipJackpotClosed},
        {TipFreeSpinStartStart_Zoredi::ReSpinChosenEvent, &Self::OnFreeSpinStartEndTip_ZorediRespin},
    };
    Dispatcher::Listen(this, handlers, add);
    JackpotPools.Listen(PoolEvent(), "Zoredi", add);
}

const char* SlotMachineController_Zoredi::PoolEvent() const { return NetEvents::ZorediGetJackPot; }

void SlotMachineController_Zoredi::LinkScene() {
    engine::Transform* root = transform();
    JackPotMiniValue = ChildParts::Part<engine::Text>(root, "JackPotMiniValue");
    JackPotMinorValue = ChildParts::Part<engine::Text>(root, "JackPotMinorValue");
    JackPotMajorValue = ChildParts::Part<engine::Text>(root, "JackPotMajorValue");
    JackPotGrandValue = ChildParts::Part<engine::Text>(root, "JackPotGrandValue");
    JackPotMajorLockRect = ChildParts::Part<engine::RectTransform>(root, "JackPotMajorLockRect");
    JackPotGrandLockRect = ChildParts::Part<engine::RectTransform>(root, "JackPotGrandLockRect");
    JackpotEnableTip = ChildParts::Part<engine::RectTransform>(root, "JackpotEnableTip");
    JackpotEnableTipTex = ChildParts::Part<engine::Text>(root, "JackpotEnableTip/Text");
    CurSlotStickyReelsMask = ChildParts::Part<engine::RectTransform>(root, "ReelsStickyMask");
    RespinFrameEffect = ChildParts::Part<engine::RectTransform>(root, "RespinFrameEffect");
    RespinTipRect = ChildParts::Part<engine::RectTransform>(root, "RespinTip");
    RespinCountTipRect = ChildParts::Part<engine::RectTransform>(root, "RespinTip/Count");
    RespinCountTex = ChildParts::Part<engine::Text>(root, "RespinTip/Count/Text");
    RespinRewardAmountTipRect = ChildParts::Part<engine::RectTransform>(root, "RespinTip/RewardAmount");
    RespinRewardAmountTex = ChildParts::Part<engine::Text>(root, "RespinTip/RewardAmount/Text");
    RespinRewardAmountAnimatorRect = ChildParts::Part<engine::RectTransform>(root, "RespinTip/RewardAmount/Flash");
    RespinCountAddEffectRect = ChildParts::Part<engine::RectTransform>(root, "RespinTip/CountAddEffect");
    if (!TipJackpotGot_N) TipJackpotGot_N = ChildParts::Part<TipJackpotGot>(root, "TipJackpotGot");
    if (!TipJackpotGot_N && GamePlayControllers::Instance != nullptr)
        TipJackpotGot_N = GamePlayControllers::Instance->TipJackpotGot_N;
    JackpotBgListTransforms.clear();
    if (engine::Transform* list = root->Find("JackpotBgList")) {
        for (int i = 0; i < list->childCount(); ++i) JackpotBgListTransforms.push_back(list->GetChild(i));
    }
    if (engine::Transform* sticky = root->Find("ReelsSticky"))
        CurSlotStickyReels = sticky->gameObject()->GetComponent<SlotReelsController>();
    StickyWilds::LinkContainerTemplate(*this);
    LinkFreeSpinTips();
    for (const auto& rect : {CurSlotStickyReelsMask, RespinFrameEffect, RespinTipRect, JackpotEnableTip,
                             RespinRewardAmountAnimatorRect, RespinCountAddEffectRect})
        ShowRect(rect, false);
}

void SlotMachineController_Zoredi::LinkFreeSpinTips() {
    for (TipFreeSpinStartStart_Zoredi* tip :
         gameObject()->GetComponentsInChildren<TipFreeSpinStartStart_Zoredi>(true)) {
        if (tip->IsSpecial()) {
            if (!FreeSpinStartStartTip_Zoredi) FreeSpinStartStartTip_Zoredi = tip->gameObject();
        } else if (!FreeSpinStartStartTip) {
            FreeSpinStartStartTip = tip->gameObject();
        }
    }
    if (!FreeSpinFrameEffectContainer) {
        if (engine::Transform* frame = transform()->Find("FreeSpinFrameEffectContainer"))
            FreeSpinFrameEffectContainer = frame->gameObject();
    }
    if (FreeSpinFrameEffectContainer) FreeSpinFrameEffectContainer->SetActive(false);
}

void SlotMachineController_Zoredi::SlotMachineIntial() {
    if (!CurSlotData) {
        SlotMachineController::SlotMachineIntial();
        return;
    }
    LinkScene();
    // The table feeds the reels the base fills below.
    RedidiChipSymbolStatistics_N.Build(*CurSlotData);
    ChipGiftSymbolData = CurSlotData->SymbolDataGet_Id(GiftChipId());
    ChipDataCount = 0;
    const auto& room = ClientBase::JoinRoomResp_N;
    JackpotPools.JackpotInfo.reset();
    if (room && !room->zoredi_jackpot_info.empty() && room->zoredi_jackpot_info.front()) {
        const auto& info = *room->zoredi_jackpot_info.front();
        TierPoolTicker::Info pools;
        for (const auto& option : info.bet_options) {
            if (option) pools.BetOptions.push_back({option->bet, option->multiplier});
        }
        // The major and grand pools show at least at their size at their minimum bets.
        pools.FloorBets[2] = info.major_min_bet;
        pools.FloorBets[3] = info.grand_min_bet;
        JackpotPools.JackpotInfo = std::move(pools);
        JackpotLock.SetMinBets(info.major_min_bet, info.grand_min_bet);
    }
    FreeSpinSetsIntial();
    SlotMachineController::SlotMachineIntial();
    FreeSpinStripsUse();
    if (hasModeSets_ && !FreeSpinStartStartTip_Zoredi)
        AppUtilities::Debugger::Error(
            "Zoredi: the machine has no box pick; its free spins start as won, and the "
            "server opens the box with the first of them");
    // The sticky and gift maps, one slot per row, whatever the definition says of sticky machines.
    CurReelSymbolResultStickyListDic.emplace();
    CurReelSymbolResultGiftSymbolListDic.emplace();
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        const auto rows = static_cast<std::size_t>(std::max(0, RowCount(r)));
        (*CurReelSymbolResultStickyListDic)[r] = CellList(rows);
        (*CurReelSymbolResultGiftSymbolListDic)[r] = CellList(rows);
        // Until the first spin a reel's result cells are its first cells, so that a resumed series can cover them.
        const CellList& cells = CurReelSymbolListDic[r];
        CellList& result = CurReelSymbolResultListDic[r];
        if (result.empty())
            result.assign(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(std::min(rows, cells.size())));
    }
    if (SpinEventDataN && SpinEventDataN->IsReSpin) SpinEventDataN->IsReSpinStart = true;
    LastResultShow();
}

void SlotMachineController_Zoredi::LastResultShow() {
    const auto& record = ClientBase::SlotMachineData_N;
    if (record && record->LastResult_ServerData) {
        // The window opens on the last spin the server played here, its chips labelled at the current bet.
        for (const Cell& at : HoldReSpinLoop::Grid(*record->LastResult_ServerData, Reels, Rows)) {
            SymbolController* cell = ResultCell(at.Reel, at.Row);
            const auto symbol = CurSlotData->SymbolDataGet_Id(at.SymbolId);
            if (cell == nullptr || !symbol) {
                AppUtilities::Debugger::Warn(
                    "Zoredi: the stored last result's symbol {0} on reel {1}, row {2} is "
                    "not shown",
                    at.SymbolId, at.Reel, at.Row);
                continue;
            }
            cell->SymbolSpriteNameSet.clear();
            cell->Intial(symbol, symbol, SpinEventDataN, false, at.Reel, false, nullptr, -1);
            cell->SetSymbolIconAlpha(1.0f);
            Label(*cell);
        }
    }
    // Before the bottom bar's first bet the labels wait for it.
    lastResultBetDue_ = record && record->LastResult_ServerData && CurrentBet() <= 0;
    // The gift map holds the chips the window opens on.
    for (std::int32_t reel = 0; reel < CurReelDataCount; ++reel) {
        auto& gifts = (*CurReelSymbolResultGiftSymbolListDic)[reel];
        for (std::size_t row = 0; row < gifts.size(); ++row) {
            const auto& cell = CurReelSymbolResultListDic[reel];
            const bool chip = row < cell.size() && cell[row] && cell[row]->CurSymbolData &&
                              RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell[row]->CurSymbolData->Id);
            gifts[row] = chip ? cell[row] : CellList::value_type{};
        }
    }
}

void SlotMachineController_Zoredi::BgEffectIntial() {
    SlotMachineController::BgEffectIntial();
    // On a screen taller than the reference the pool backgrounds move up with the reels' frame.
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    if (ratio <= 1.0f) return;
    const float lift = (ratio - 1.0f) * 0.5f + 1.0f;
    for (engine::Transform* node : JackpotBgListTransforms) {
        if (node == nullptr) continue;
        const engine::Vector3 at = node->localPosition();
        node->SetLocalPosition(engine::Vector3(at.x, at.y * lift, 0.0f));
    }
}

SlotMachineController::EventResult SlotMachineController_Zoredi::OnBet(EventArg data) {
    SlotMachineController::OnBet(data);
    if (!BetEventDataN) return nullptr;
    JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    if (lastResultBetDue_ && Bet > 0) {
        lastResultBetDue_ = false;
        for (std::int32_t reel = 0; reel < Reels; ++reel) {
            for (std::int32_t row = 0; row < Rows; ++row) {
                SymbolController* cell = ResultCell(reel, row);
                if (cell != nullptr && !StickyLayer.Covers(reel, row)) Label(*cell);
            }
        }
    }
    std::int32_t type = BetEventDataN->UserBetType;
    ApplyLock(JackpotLock.OnBet(Bet, type));
    BetEventDataN->UserBetType = type;
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Zoredi::OnBackToHome(EventArg data) {
    // Leaving waits for the collection to end the series.
    if (IsCollecting()) return nullptr;
    return SlotMachineController::OnBackToHome(data);
}

// ---------------------------------------------------------------------------------------------------------------
// Chips on the reels

std::int64_t SlotMachineController_Zoredi::CurrentBet() const {
    if (SpinEventDataN && SpinEventDataN->Bet > 0) return SpinEventDataN->Bet;
    return Bet;
}

bool SlotMachineController_Zoredi::GrandLocked() const {
    return JackPotGrandLockRect ? JackPotGrandLockRect->gameObject()->activeInHierarchy() : JackpotLock.GrandLocked;
}

std::shared_ptr<SymbolData> SlotMachineController_Zoredi::DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const {
    if (!symbol || symbol->Id != GiftChipId() || !CurSlotData) return symbol;
    // While the reels turn a locked grand tier stays off them; a landed 12 may be any chip.
    const bool feeding = SpinEventDataN == nullptr || !SpinEventDataN->IsSpinResult;
    const auto chip = RedidiChipSymbolStatistics_N.FeedDraw(feeding && GrandLocked(), ChipDrawBySecondWeights());
    if (!chip) return symbol;
    const auto drawn = CurSlotData->SymbolDataGet_Id(chip->Id);
    return drawn ? drawn : symbol;
}

IconNumberAuto* SlotMachineController_Zoredi::LabelOf(const SymbolController& cell) {
    const engine::RectTransform* icon = cell.SymbolIconRect.get();
    if (icon == nullptr) return nullptr;
    const engine::Transform* parent = icon->transform();
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        if (child->activeSelf() && child->name() == LabelName) return child->GetComponent<IconNumberAuto>();
    }
    return nullptr;
}

void SlotMachineController_Zoredi::Label(SymbolController& cell) {
    RedidiChipSymbolStatistics_N.LabelCell(cell, CurrentBet(), ChipFace(), LabelName);
}

void SlotMachineController_Zoredi::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                             bool isSlotMachineIntial) {
    const std::size_t before = IsReel(reelIndex) ? CurReelSymbolListDic[reelIndex].size() : 0;
    SlotMachineController::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    if (!IsReel(reelIndex)) return;
    CellList& cells = CurReelSymbolListDic[reelIndex];
    for (std::size_t i = before; i < cells.size(); ++i) {
        if (cells[i] != nullptr) Label(*cells[i]);
    }
}

void SlotMachineController_Zoredi::SymbolRemove(std::int32_t reelIndex) {
    if (!IsReel(reelIndex)) return;
    const CellList before = CurReelSymbolListDic[reelIndex];
    SlotMachineController::SymbolRemove(reelIndex);
    // The cells that left for the pool lose their chip look.
    for (std::int32_t i = 0; i < symbolRemoveCount && static_cast<std::size_t>(i) < before.size(); ++i) {
        SymbolController* cell = before[static_cast<std::size_t>(i)].get();
        if (cell == nullptr) continue;
        cell->SymbolSpriteNameSet.clear();
        cell->SymbolIcon_ClearChildren();
    }
}

void SlotMachineController_Zoredi::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    SlotMachineController::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (!IsReel(reelIndex)) return;
    // The landed cells and the one above the window show their chips' labels.
    CellList& cells = CurReelSymbolListDic[reelIndex];
    const CellList& result = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < result.size(); ++row) {
        SymbolController* cell = result[row].get();
        if (cell == nullptr) continue;
        if (StickyLayer.Covers(reelIndex, static_cast<std::int32_t>(row))) {
            // The copy above shows the chip; the cell under it turns on unseen.
            cell->SymbolIcon_ClearChildren();
            cell->StickySet(0.0f);
        } else {
            Label(*cell);
        }
    }
    if (!result.empty() && result.back() != nullptr) {
        const auto top = std::find(cells.begin(), cells.end(), result.back());
        if (top != cells.end() && top + 1 != cells.end() && *(top + 1) != nullptr) Label(**(top + 1));
    }
}

engine::Routine SlotMachineController_Zoredi::SpecialGet(std::int32_t reelIndex) {
    if (IsReel(reelIndex) && SpinEventDataN && !SpinEventDataN->IsReSpinStart) {
        // Outside the re-spins a landed chip pulses unless the reel is too late for it to matter; during them the
        // chips that join the sticky layer pulse when the reels have settled.
        std::int32_t chipsSoFar = 0;
        for (std::int32_t reel = 0; reel <= reelIndex; ++reel) {
            for (std::int32_t row = 0; row < Rows; ++row) {
                const SymbolController* cell = ResultCell(reel, row);
                if (cell != nullptr && cell->CurSymbolData &&
                    RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell->CurSymbolData->Id))
                    ++chipsSoFar;
            }
        }
        bool landed = false;
        for (std::int32_t row = 0; row < Rows; ++row) {
            SymbolController* cell = ResultCell(reelIndex, row);
            if (cell == nullptr || !cell->CurSymbolData ||
                !RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell->CurSymbolData->Id) ||
                !HoldChipLanding::Pulses(reelIndex, chipsSoFar, Reels))
                continue;
            HoldChipLanding::Pulse(cell->transform(), CellScale(reelIndex));
            landed = true;
        }
        if (landed) Play(ChipGetInNormalAu);
    }
    co_await StartCoroutine(SlotMachineController::SpecialGet(reelIndex));
}

void SlotMachineController_Zoredi::Play(const char* sound) const {
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(sound))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

SymbolController* SlotMachineController_Zoredi::ResultCell(std::int32_t reel, std::int32_t row) const {
    const auto found = CurReelSymbolResultListDic.find(reel);
    if (found == CurReelSymbolResultListDic.end() || row < 0 || static_cast<std::size_t>(row) >= found->second.size())
        return nullptr;
    return found->second[static_cast<std::size_t>(row)].get();
}

// ---------------------------------------------------------------------------------------------------------------
// The sticky layer's copies

void SlotMachineController_Zoredi::MakeCopy(const Cell& cell, bool landed) {
    SymbolController* covered = ResultCell(cell.Reel, cell.Row);
    const auto symbol = CurSlotData ? CurSlotData->SymbolDataGet_Id(cell.SymbolId) : nullptr;
    if (covered == nullptr || !symbol) {
        AppUtilities::Debugger::Warn("Zoredi: no cell or symbol for the held chip {0} on reel {1}, row {2}",
                                     cell.SymbolId, cell.Reel, cell.Row);
        return;
    }
    SymbolController* copy = StickyCopyAt(cell.Reel, cell.Row, covered->transform()->position());
    if (copy == nullptr) return;
    copy->transform()->SetAsLastSibling();
    copy->Intial(symbol, symbol, SpinEventDataN, false, cell.Reel, false, nullptr, -1);
    copy->IsSticky = true;
    copy->SetSymbolIconAlpha(1.0f);
    const float scale = CellScale(cell.Reel);
    copy->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    CopyLabel(*copy, cell);
    if (landed) {
        HoldChipLanding::Pulse(copy->transform(), CellScale(cell.Reel));
    } else {
        copy->StickyEffectStart("", StickyEffectPlayIndex, StickyEffectPlayTime, false, 0.0f, true);
    }
    CopyShown(*copy, landed);
    covered->StickySet(0.0f);
}

void SlotMachineController_Zoredi::DropCopy(const Cell& cell) {
    if (!CurReelSymbolResultStickyListDic) return;
    auto& slots = (*CurReelSymbolResultStickyListDic)[cell.Reel];
    if (cell.Row < 0 || static_cast<std::size_t>(cell.Row) >= slots.size()) return;
    auto& slot = slots[static_cast<std::size_t>(cell.Row)];
    if (slot != nullptr) {
        slot->gameObject()->SetActive(false);
        engine::Object::Destroy(slot->gameObject());
    }
    slot = nullptr;
    if (SymbolController* covered = ResultCell(cell.Reel, cell.Row)) covered->StickyReset();
}

std::vector<Cell> SlotMachineController_Zoredi::SeriesChips() const {
    return IsNoNeedChipSticky_Start ? std::vector<Cell>{} : ChipsShown();
}

std::vector<Cell> SlotMachineController_Zoredi::ChipsShown() const {
    const auto& spin = SpinEventDataN;
    const auto& room = ClientBase::JoinRoomResp_N;
    // A resumed series holds the room's sticky chips until its first re-spin has landed.
    if (spin && spin->IsReSpinContinue && room && !room->sticky_list.empty())
        return HoldReSpinLoop::Chips(room->sticky_list, RedidiChipSymbolStatistics_N, Reels, Rows);
    const auto& stored = ClientBase::Svr_SpinEventData_N;
    if (stored && stored->SpinResp_N)
        return HoldReSpinLoop::Chips(stored->SpinResp_N->element, RedidiChipSymbolStatistics_N, Reels, Rows);
    return {};
}

// ---------------------------------------------------------------------------------------------------------------
// The spin

void SlotMachineController_Zoredi::SpinStartIntial() {
    if (IsOnReSpinEndEndTip) {
        // The layer of the finished series leaves with the first spin after it.
        StickyLayer.Clear();
        if (CurSlotStickyReelsContainer) {
            CurSlotStickyReelsContainer->gameObject()->SetActive(false);
            engine::Object::Destroy(CurSlotStickyReelsContainer->gameObject());
        }
        CurSlotStickyReelsContainer = nullptr;
        for (const auto& rect : {CurSlotStickyReelsMask, RespinTipRect}) ShowRect(rect, false);
        IsOnReSpinEndEndTip = false;
    }
    IsReSpinEndingCollectData = IsReSpinEndingCollectEffect = false;
    IsReSpinEndingCollectChipEffectComplete = IsReSpinEndingCollectEffectComplete = false;
    collectionDue_.reset();
    // The spin's jackpots are those its own reply lists.
    replyJackpotCoins_ = 0;
    IsRespinCountAddEffect = false;
    IsNoNeedChipSticky_Start = false;
    SlotMachineController::SpinStartIntial();
}

SlotMachineController::EventResult SlotMachineController_Zoredi::OnSpin(EventArg data) {
    if (IsCollecting()) return nullptr;
    return SlotMachineController::OnSpin(data);
}

void SlotMachineController_Zoredi::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                   SpinResultDecoding::Decoded& decoded) {
    SlotMachineController::DecodeSpinReply(reply, decoded);
    if (SpinEventDataN && SpinEventDataN->IsReSpinStart) decoded.IsScatterTrigger = false;
}

void SlotMachineController_Zoredi::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SpinEventData& spin = *SpinEventDataN;
    const std::int32_t held = spin.ReSpinCount;
    SlotMachineController::ApplySpinFeatures(reply);
    // The player's machine record keeps the window as the server sent it, for the next visit to open on.
    if (ClientBase::SlotMachineData_N) ClientBase::SlotMachineData_N->LastResult_ServerData = reply.element;
    // The reply says how many re-spins are left; what it adds is the step from what the machine holds.
    if (reply.re_spin_num > 0) spin.ReSpinCountAdd = reply.re_spin_num - held;
    spin.JackpotResultList.emplace();
    replyJackpotCoins_ = 0;
    for (const auto& result : reply.jackpot_result) {
        if (!result) continue;
        spin.JackpotResultList->push_back(result);
        replyJackpotCoins_ += result->value;
    }
}

void SlotMachineController_Zoredi::SpinStopUpdate() {
    if (SpinEventDataN && SpinEventDataN->IsSpinning && CurReelDataCount > 0 &&
        CurReelStopEffectCompleteIndex >= CurReelDataCount - 1) {
        if (SettleWaits()) return;
        ReelsSettled();
        return;
    }
    SlotMachineController::SpinStopUpdate();
}

void SlotMachineController_Zoredi::ReelsSettled() {
    SpinEventData& spin = *SpinEventDataN;
    spin.IsSpinning = false;
    IsReelStopEffectComplete = true;
    // A spin that got no answer of its own shows the last reply's window again: no chip of it is new, and its coin
    // update is not this spin's.
    const auto& stored = ClientBase::Svr_SpinEventData_N;
    const auto reply = stored ? stored->SpinResp_N : nullptr;
    const bool answered = reply != nullptr && reply != lastSettledReply_;
    lastSettledReply_ = reply;
    const auto shown = answered ? ChipsShown() : std::vector<Cell>{};
    if (spin.IsReSpinStart && ReSpinLoop.IsOpen()) {
        const auto added = ReSpinLoop.Land(shown);
        for (const auto& cell : added) StickyLayer.Land(cell);
        if (!added.empty()) Play(ChipGetInRespinAu);
        const bool reset = ReSpinLanded(added);
        if (reset) {
            // The counter is back to its start at once, with its effect once per spin; the reply's count follows
            // with its correction.
            if (!IsRespinCountAddEffect) {
                ShowRect(RespinCountAddEffectRect, true);
                StartCoroutine(CountAddEffectRoutine(++countAddShowing_));
            }
            IsRespinCountAddEffect = true;
            if (RespinCountTex) RespinCountTex->text = std::to_string(ReSpinLoop.Counter());
        } else if (RespinCountTex) {
            RespinCountTex->text = std::to_string(std::max(0, spin.ReSpinCount));
        }
        ChipDataCount = static_cast<std::int32_t>(ReSpinLoop.Held().size());
        engine::ScreenListener::Get().Shown(
            kReSpinsShown, std::to_string(ChipDataCount) + " chips held, " +
                               (added.empty() ? std::string("no new chip") : std::to_string(added.size()) + " new") +
                               (reset ? ", counter back to 3" : ""));
        if (ChipDataCount > Reels * Rows - 1) {
            spin.IsReSpinEffectComplete = true;
            spin.ReSpinCount = 0;
        }
        if ((!spin.IsReSpinData || spin.IsReSpinEffectComplete) && spin.ReSpinCount < 1 &&
            (ChipDataCount > Reels * Rows - 1 || !EndWaits()))
            IsReSpinEndingCollectData = true;
    } else {
        ChipDataCount = static_cast<std::int32_t>(shown.size());
        if (ChipDataCount > Reels * Rows - 1 && CollectsFullGridAtOnce()) {
            spin.IsReSpinData = spin.IsReSpinEffectComplete = spin.IsReSpin = spin.IsReSpinning = true;
            IsReSpinEndingCollectData = true;
        }
    }
    if (IsReSpinEndingCollectData) {
        IsReSpinEndingCollectEffect = IsReSpinEndingCollectChipEffectComplete = IsReSpinEndingCollectEffectComplete =
            false;
        IsLineEffectReSpinNeed = IsLineEffectReSpin = false;
        collectionDue_ = spin.IsReSpinStart && StickyLayer.IsShown();
        return;
    }
    Dispatcher::Dispatch(UiEvents::SpinEnd, SpinEventDataN);
    const bool series = spin.IsFreeSpinData || spin.IsFreeSpin || spin.IsReSpinData || spin.IsReSpin;
    const bool jackpot = !spin.JackpotResultList || !spin.JackpotResultList->empty();
    if (answered && !series && !jackpot) {
        if (stored->Svr_ChipsUpdateEventData_N)
            Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, stored->Svr_ChipsUpdateEventData_N);
    }
    if (spin.IsBigWinSmall && BigWinSmallAu) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BigWinSmallAu, 1.0f);
}

void SlotMachineController_Zoredi::ResultEffectUpdate() {
    if (IsCollecting()) return;
    SlotMachineController::ResultEffectUpdate();
}

// ---------------------------------------------------------------------------------------------------------------
// The collection

std::int64_t SlotMachineController_Zoredi::CollectionBet(const SpinEventData& spin) const { return spin.Bet; }

HoldCollection::Tally SlotMachineController_Zoredi::CollectionPlan(const std::vector<Cell>& cells, std::int64_t bet,
                                                                   HoldCollection::Results& results) const {
    return HoldCollection::Plan(RedidiChipSymbolStatistics_N, HoldCollection::Order(cells), bet, results);
}

void SlotMachineController_Zoredi::CollectionStart(bool stickyPath) {
    SpinEventData& spin = *SpinEventDataN;
    IsReSpinEndingCollectData = IsReSpinEndingCollectEffect = true;
    BottomBarEnable(false);
    ShowRect(RespinTipRect, true);
    ShowRect(RespinCountTipRect, false);
    ShowRect(RespinRewardAmountTipRect, true);
    ShowRect(RespinRewardAmountAnimatorRect, false);
    RespinRewardAmount = 0;
    if (RespinRewardAmountTex) RespinRewardAmountTex->text = "0";
    const std::vector<Cell> cells = stickyPath ? ReSpinLoop.Held() : ChipsShown();
    HoldCollection::Results results = spin.JackpotResultList.value_or(HoldCollection::Results{});
    tally_ = CollectionPlan(cells, CollectionBet(spin), results);
    spin.JackpotResultList = std::move(results);
    CollectionStarting(cells);
    collection_.emplace(*tally_, stickyPath);
    // A chip may be visited twice (its value, then its pool).
    std::size_t chips = 0;
    for (std::size_t i = 0; i < tally_->Visits.size(); ++i) {
        const Cell& at = tally_->Visits[i].At;
        if (i == 0 || at.Reel != tally_->Visits[i - 1].At.Reel || at.Row != tally_->Visits[i - 1].At.Row) ++chips;
    }
    engine::ScreenListener::Get().Shown(kCollectionShown, "collecting " + std::to_string(chips) + " chips");
}

void SlotMachineController_Zoredi::RunCollection() {
    if (collectionDue_ && SpinEventDataN) {
        CollectionStart(*collectionDue_);
        collectionDue_.reset();
    }
    if (!collection_ || !tally_ || !SpinEventDataN || CollectionWaits()) return;
    SpinEventData& spin = *SpinEventDataN;
    for (const auto& event : collection_->Advance(engine::Time::unscaledDeltaTime())) {
        using Cue = HoldCollection::Run::Cue;
        switch (event.What) {
        case Cue::Visit: {
            const auto& visit = tally_->Visits[event.VisitIndex];
            RespinRewardAmount = visit.Total;
            const std::string total = NumberFormatter::Format(RespinRewardAmount, "N0");
            if (RespinRewardAmountTex) RespinRewardAmountTex->text = total;
            if (visit.HasRecord) engine::ScreenListener::Get().Shown(kCollectionShown, "total " + total);
            CollectionVisited(visit);
            break;
        }
        case Cue::ChipsDone:
            IsReSpinEndingCollectChipEffectComplete = true;
            spin.IsGotJackpotResult = false;
            break;
        case Cue::PopupOpen:
            spin.IsGotJackpotResult = true;
            JackpotWin.FromCollection(tally_->Popup);
            break;
        case Cue::End:
            IsReSpinEndingCollectEffectComplete = true;
            ShowRect(RespinRewardAmountAnimatorRect, false);
            // A series' total holds its opening spin's win and every re-spin's, this one's included by its
            // reply; a full grid outside the re-spins is its own total.
            if (!spin.IsReSpinStart) spin.ReSpinAmountSum = spin.SpinResultWin;
            collection_.reset();
            tally_.reset();
            CollectionEnding(spin);
            Dispatcher::Dispatch(UiEvents::SpinEnd, SpinEventDataN);
            if (spin.IsBigWinSmall && BigWinSmallAu)
                ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(BigWinSmallAu, 1.0f);
            return;
        case Cue::FlashOn:
            ShowRect(RespinRewardAmountAnimatorRect, true);
            // Each chip sounds as it is collected; the flash for the pop-up does not.
            if (!IsReSpinEndingCollectChipEffectComplete) Play(ChipCollectInRespinAu);
            break;
        case Cue::FlashOff: ShowRect(RespinRewardAmountAnimatorRect, false); break;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The jackpot-won pop-up

SlotMachineController::EventResult SlotMachineController_Zoredi::OnSpinEnd(EventArg) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    JackpotWin.SpinEnd(spin.JackpotResultList.value_or(HoldCollection::Results{}), spin.IsReSpin);
    if (JackpotWin.IsDue()) spin.IsGotJackpotResult = true;
    return nullptr;
}

void SlotMachineController_Zoredi::RunJackpotWin() {
    if (!SpinEventDataN) return;
    const SpinEventData& spin = *SpinEventDataN;
    if (!JackpotWin.Advance(engine::Time::unscaledDeltaTime(), spin.IsSpinningEnd && !spin.IsSpinning)) return;
    if (!TipJackpotGot_N) {
        AppUtilities::Debugger::Warn("Zoredi: no jackpot-won pop-up; the jackpot of {0} closes at once",
                                     JackpotWin.Popup().Value);
        auto closed = std::make_shared<FeatureGameEventData>();
        Dispatcher::Dispatch(TipJackpotGot::ClosedEvent, closed);
        return;
    }
    TipJackpotGot& tip = *TipJackpotGot_N;
    // The reply numbers the tiers from the mini up (3 the full grid's grand), the pop-up's pictures from the grand
    // down.
    const std::int32_t type = JackpotWin.Popup().Type;
    tip.Type = type >= 0 && type <= 3 ? 3 - type : type;
    tip.Value = JackpotWin.Popup().Value;
    engine::Transform* t = tip.transform();
    if (FrontContainer) t->SetParent(FrontContainer->transform(), true);
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    tip.gameObject()->SetActive(true);
    tip.OnShow();
}

SlotMachineController::EventResult SlotMachineController_Zoredi::OnTipJackpotClosed(EventArg) {
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    JackpotWin.Closed(free);
    if (SpinEventDataN) SpinEventDataN->IsGotJackpotResult = false;
    if (collection_) collection_->PopupClosed();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Re-spins

SlotMachineController::EventResult SlotMachineController_Zoredi::OnReSpinStart(EventArg data) {
    const bool running = SpinEventDataN && (SpinEventDataN->IsReSpinStart || SpinEventDataN->IsReSpinning);
    SlotMachineController::OnReSpinStart(data);
    // A running series shows the count the reply holds.
    if (running && RespinCountTex) RespinCountTex->text = std::to_string(SpinEventDataN->ReSpinCount);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Zoredi::OnReSpinStartStartTip(EventArg) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // No pop-up opens and the clock keeps running.
    ShowRect(CurSlotStickyReelsMask, true);
    if (StickyLayer.IsShown()) StickyLayer.Clear();
    if (CurSlotStickyReelsContainer) {
        CurSlotStickyReelsContainer->gameObject()->SetActive(false);
        engine::Object::Destroy(CurSlotStickyReelsContainer->gameObject());
        CurSlotStickyReelsContainer = nullptr;
    }
    spin.IsReSpin = spin.IsReSpinStart = true;
    ReSpinLoop.Open(SeriesChips(), spin.ReSpinCount);
    StickyLayer.Start(ReSpinLoop.Held(), !IsNoNeedChipSticky_Start);
    ChipDataCount = static_cast<std::int32_t>(ReSpinLoop.Held().size());
    ShowRect(RespinTipRect, true);
    ShowRect(RespinCountTipRect, true);
    ShowRect(RespinRewardAmountTipRect, false);
    ShowRect(RespinFrameEffect, true);
    if (RespinCountTex) RespinCountTex->text = std::to_string(spin.ReSpinCount);
    RespinRewardAmount = 0;
    if (RespinRewardAmountTex) RespinRewardAmountTex->text = "0";
    spin.IsReSpinContinue = false;
    ReSpinDelay = 0.0f;
    engine::ScreenListener::Get().Shown(kReSpinsShown, std::to_string(spin.ReSpinCount) + " re-spins, " +
                                                           std::to_string(ChipDataCount) + " chips held");
    Play(OnReSpinStartEnterAu);
    StartCoroutine(ReSpinStartRoutine());
    return nullptr;
}

engine::Routine SlotMachineController_Zoredi::ReSpinStartRoutine() {
    co_await engine::WaitForSecondsRealtime(1.0f);
    Dispatcher::Dispatch(SlotEvents::SpinReStartEndTip);
}

engine::Routine SlotMachineController_Zoredi::CountAddEffectRoutine(std::uint64_t showing) {
    co_await engine::WaitForSecondsRealtime(1.5f);
    if (showing == countAddShowing_) ShowRect(RespinCountAddEffectRect, false);
}

SlotMachineController::EventResult SlotMachineController_Zoredi::OnReSpinEndStartTip(EventArg) {
    // No end pop-up: the series ends at once.
    Dispatcher::Dispatch("SpinReEndEndTip");
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Zoredi::OnReSpinEndEndTip(EventArg data) {
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    if (!free) {
        // The coin display takes the player's balance once the series is over.
        const auto& stored = ClientBase::Svr_SpinEventData_N;
        const auto& zone = ClientBase::JoinZoneResp_N;
        if (stored && stored->Svr_ChipsUpdateEventData_N && stored->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N &&
            zone)
            stored->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips = zone->chips;
    }
    SlotMachineController::OnReSpinEndEndTip(data);
    ShowRect(RespinFrameEffect, false);
    ReSpinLoop.Close();
    IsOnReSpinEndEndTip = true;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// The box pick and free spins

void SlotMachineController_Zoredi::FreeSpinSetsIntial() {
    const auto& room = ClientBase::JoinRoomResp_N;
    SymbolDic* sets[] = {&CurReelSymbolDataListDic_FreeSpin_1, &CurReelSymbolDataListDic_FreeSpin_2,
                         &CurReelSymbolDataListDic_FreeSpin_3};
    for (SymbolDic* set : sets) set->clear();
    // A room of fewer strip entries has no mode sets: its free spins keep the single set the base builds.
    hasModeSets_ = room && room->strip_info.size() > FreeSpinModeSets && CurSlotData && CurSlotData->Definition;
    if (!hasModeSets_) return;
    std::vector<std::vector<std::int32_t>> resumedStrips;
    const std::int32_t resumedMode = room->left_free_spin_number > 0 ? room->feature_mode : 0;
    for (std::size_t set = 0; set < std::size(sets); ++set) {
        const std::size_t entry = set + 1;
        if (!room->strip_info[entry]) continue;
        const auto& strips = room->strip_info[entry]->strip;
        const bool resumed = resumedMode == static_cast<std::int32_t>(entry) + 1;
        for (std::size_t reel = 0; reel < strips.size() && reel < static_cast<std::size_t>(Reels); ++reel) {
            if (strips[reel].empty()) continue;
            try {
                const auto ids =
                    slotdef::ParseStrip(*CurSlotData->Definition, strips[reel],
                                        "free-spin set " + std::to_string(entry) + " of reel " + std::to_string(reel));
                (*sets[set])[static_cast<std::int32_t>(reel)] = SpinResultDecoding::StoredStrip(*CurSlotData, ids);
                if (resumed) {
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
    slotdef::Definition played = *CurSlotData->Definition;
    const bool whole =
        resumedStrips.size() == played.Reels.size() &&
        std::none_of(resumedStrips.begin(), resumedStrips.end(), [](const auto& strip) { return strip.empty(); });
    for (std::size_t reel = 0; reel < played.Reels.size(); ++reel)
        played.Reels[reel].FreeStrip = whole ? resumedStrips[reel] : std::vector<std::int32_t>{};
    CurSlotData->Definition = std::make_shared<const slotdef::Definition>(std::move(played));
}

void SlotMachineController_Zoredi::FreeSpinStripsUse() {
    if (!hasModeSets_) return;
    const std::int32_t mode = SpinEventDataN ? SpinEventDataN->InFreeSpinType : 0;
    const SymbolDic* sets[] = {&CurReelSymbolDataListDic_FreeSpin_1, &CurReelSymbolDataListDic_FreeSpin_2,
                               &CurReelSymbolDataListDic_FreeSpin_3};
    const SymbolDic* set = mode >= 2 && mode <= 4 ? sets[mode - 2] : nullptr;
    bool whole = set != nullptr;
    for (std::int32_t reel = 0; whole && reel < CurReelDataCount; ++reel) {
        const auto found = set->find(reel);
        whole = found != set->end() && !found->second.empty();
    }
    CurReelSymbolDataListDic_FreeSpin = whole ? *set : SymbolDic{};
}

void SlotMachineController_Zoredi::HideStartTips() {
    for (const auto& tip : {FreeSpinStartStartTip, FreeSpinStartStartTip_Zoredi}) {
        if (!tip || !tip->activeSelf()) continue;
        tip->transform()->SetParent(TipContainer ? TipContainer->transform() : nullptr, false);
        tip->SetActive(false);
    }
}

SlotMachineController::EventResult SlotMachineController_Zoredi::OnFreeSpinStart(EventArg data) {
    const bool retrigger = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    SlotMachineController::OnFreeSpinStart(data);
    if (!SpinEventDataN || retrigger) return nullptr;
    // The free spins' total counts their own wins; their strips wait for the box's mode.
    SpinEventDataN->FreeSpinAmountSum = 0;
    FreeSpinStripsUse();
    return nullptr;
}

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
    boxPickReSpinTaken_ = false;
    engine::Transform* t = pick->transform();
    if (FrontContainer) t->SetParent(FrontContainer->transform(), true);
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    pick->gameObject()->SetActive(true);
    pick->Show(SpinEventDataN);
    if (FreeSpinStartStartClip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(FreeSpinStartStartClip, 1.0f);
    return true;
}

SlotMachineController::EventResult SlotMachineController_Zoredi::OnFreeSpinStartEndTip(EventArg data) {
    if (SpinEventDataN && !SpinEventDataN->IsFreeSpin) {
        AppUtilities::Debugger::Warn("Zoredi: a free-spin start closed with no free spins won; it is ignored");
        return nullptr;
    }
    HideStartTips();
    // Re-spins resumed inside the free spins start with them (the base step), so that they play out first.
    SlotMachineController::OnFreeSpinStartEndTip(data);
    FreeSpinStripsUse();
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Zoredi::OnFreeSpinStartEndTip_ZorediRespin(EventArg) {
    engine::Time::SetTimeScale(1.0f);
    HideStartTips();
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    spin.IsFreeSpinning = false;
    spin.IsFreeSpinEffectComplete = true;
    IsFreeSpinEndStartTip = false;
    spin.IsLineBigData = spin.IsBigWinData = false;
    if (!spin.IsReSpinData) return nullptr;
    boxPickReSpinTaken_ = true;
    // The won free spins give way to the re-spins.
    spin.IsFreeSpinNew = spin.IsFreeSpin = spin.IsFreeSpinning = false;
    spin.FreeSpinCount = spin.FreeSpinCountSum = 0;
    spin.FreeSpinAmountSum = 0;
    spin.ReSpinCountAdd = 0;
    spin.IsReSpin = spin.IsReSpinStart = true;
    spin.ReSpinCount = spin.ReSpinCountSum = BoxPickReSpins;
    spin.ReSpinAmountSum = 0;
    if (BottomBar::Instance) BottomBar::Instance->WinIntial();
    // The chips now on the reels are not lifted: the re-spins start on a clear grid.
    IsNoNeedChipSticky_Start = true;
    Dispatcher::Dispatch(SlotEvents::SpinReStartStartTip, SpinEventDataN);
    ServiceSlot<ISlotMachineStage>::Get().PlayMusic(ServiceSlot<ISlotMachineBundle>::Get().Sound("BgAu"));
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Jackpot pools

void SlotMachineController_Zoredi::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

void SlotMachineController_Zoredi::ShowPool(std::size_t tier, double value) {
    const engine::Ref<engine::Text>* texts[] = {&JackPotMiniValue, &JackPotMinorValue, &JackPotMajorValue,
                                                &JackPotGrandValue};
    if (tier < std::size(texts) && *texts[tier]) (*texts[tier])->text = TierPoolTicker::Text(value);
}

void SlotMachineController_Zoredi::ApplyLock(const JackpotBetLock::Shown& shown) {
    if (!shown.Applies) return;
    ShowRect(JackPotMajorLockRect, shown.MajorLocked);
    ShowRect(JackPotGrandLockRect, shown.GrandLocked);
    if (shown.Tip != JackpotBetLock::TipText::None) {
        if (JackpotEnableTipTex) JackpotEnableTipTex->text = shown.Text;
        ShowRect(JackpotEnableTip, true);
        StartCoroutine(LockTipRoutine(++lockTipShowing_));
    }
}

engine::Routine SlotMachineController_Zoredi::LockTipRoutine(std::uint64_t showing) {
    // In for 0.4 s, read for 2.4 s, then gone; a later tip takes over.
    co_await engine::WaitForSecondsRealtime(0.4f + 2.4f);
    if (showing == lockTipShowing_) ShowRect(JackpotEnableTip, false);
}

LUMORA_MACHINE_ENTRY(Zoredi) {
    auto parts = SlotMachineController_Zoredi::RegistryParts();
    parts.Transcript = {.Shown = {{SlotMachineController_Zoredi::ShownReSpins, "re-spins: "},
                                  {SlotMachineController_Zoredi::ShownCollection, "chip collection: "},
                                  {TipFreeSpinStartStart_Zoredi::ShownAt, "box pick: "}}};
    parts.Tap = TipFreeSpinStartStart_Zoredi::PlayerTap;
    // The machine shows its pools' coins by itself.
    parts.CoinCauses.push_back({"zorediJackpot", MachineFeatureReplies::Nothing()});
    MachineRegistry::Add<SlotMachineController_Zoredi>(33, SlotMachineController_Zoredi::ClassName, std::move(parts));
    engine::TemplateFields::Declare<TipFreeSpinStartStart_Zoredi>(
        TipFreeSpinStartStart_Zoredi::ClassName, [](engine::FieldTable<TipFreeSpinStartStart_Zoredi>& f) {
            f.Field("Type", &TipFreeSpinStartStart_Zoredi::Type);
        });
}
