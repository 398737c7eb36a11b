/*
 * Runs a slot machine whose free-spin scatters put borders on cells and raise them level by level.
 * Scatters found in a spin reply are kept for the start of a series or, inside one, go to the
 * border step. When the series ends, the feature reply gives the bordered cells coins or jackpots,
 * and coroutines turn and collect them one after another. Per-reel tables indexed by row, with row
 * 0 at the bottom, carry the levels, objects and prizes between these stages. Flags on the machine
 * and on the spin data hold back the win lines, the spin's end and the end pop-up meanwhile.
 */
#include "machines/kit/hold/BorderCollectMachine.h"

#include <algorithm>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/data/ScatersData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "ui/UiEvents.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Self = BorderCollectMachine;

// A null root and a missing child both give an empty reference, so LinkScene can link a scene that
// lacks some of the effects and the users test the reference instead.
engine::Ref<engine::GameObject> ChildObject(engine::Transform* root, std::string_view name) {
    engine::Transform* found = root != nullptr ? root->Find(name) : nullptr;
    return found != nullptr ? engine::Ref<engine::GameObject>(found->gameObject()) : engine::Ref<engine::GameObject>();
}

// Null objects and missing children are passed over, which lets TurnBorders call this for a cell
// whose border object could not be made.
void ShowChild(engine::GameObject* object, std::string_view name, bool shown) {
    if (object == nullptr) return;
    if (engine::Transform* child = object->transform()->Find(name)) child->gameObject()->SetActive(shown);
}

// A plain child object of `name` under `parent`.
engine::GameObject* PlainChild(engine::Transform* parent, const std::string& name) {
    return engine::GameObject::Create(name, parent != nullptr ? parent->gameObject() : nullptr);
}

}  // namespace

// Builds the registry entries for one machine: the feature command's reply and coin update, and
// the pool command's coin cause. The coin handler keeps the address of the caller's shared
// pointer, so that pointer must outlive the returned parts; a local variable would leave the
// handler with a dangling address.
MachineRegistry::Parts BorderCollectMachine::BorderParts(const char* featureCommand, const char* featureEvent,
                                                         std::shared_ptr<Svr_ChipsUpdateEventData>& parked,
                                                         bool addEffect, const char* poolCommand,
                                                         MachineFeatureReplies::CoinCause poolCause) {
    using Replies = MachineFeatureReplies;
    MachineRegistry::Parts parts;
    parts.Replies.push_back({featureCommand, Replies::HatFeature(featureEvent)});
    parts.CoinCauses.push_back({featureCommand, [park = Replies::Parked(parked, addEffect),
                                                 kept = &parked](ClientBase& client, const Replies::Update& update) {
                                    // Parking comes before the dispatch because the slot is read
                                    // at that moment: the listeners get what it holds after this
                                    // update, not what it held when the parts were built.
                                    park(client, update);
                                    Dispatcher::Dispatch(CollectCoinsEvent, *kept);
                                }});
    parts.CoinCauses.push_back({poolCommand, std::move(poolCause)});
    return parts;
}

// Pools and process steps are wired here, before any scene object is linked. The callbacks capture
// this, so they are valid just as long as the machine itself.
BorderCollectMachine::BorderCollectMachine(const Setup& setup, std::unique_ptr<ReelGrid> grid)
    : SlotMachineController(std::move(grid)), setup_(setup) {
    JackpotPools.Ask = setup_.AskPools;
    JackpotPools.Show = [this](std::size_t tier, double value) { ShowPool(tier, value); };
    // The border step stands in for the background effects; the machine has no re-spins.
    for (auto& step : GameProcessSteps) {
        // The entry is overwritten where it stands instead of being removed and added, so the
        // border step keeps the place of the replaced step in the processing order.
        if (step.Name == "BgEffect") step = {BorderStepName, [this] { BorderEffectUpdate(); }};
    }
    RemoveGameSteps({"ReSpin"});
}

// ---------------------------------------------------------------------------------------------------------------
// Build and teardown

void BorderCollectMachine::Awake() {
    SlotMachineController::Awake();
    const auto border = [this] { return BorderPending(); };
    const auto collect = [this] { return CollectPending(); };
    // The predicates are asked again at each check of a list, so big-win, level-up and auto-spin
    // handling can wait for both the raising of borders and the collect without being told when
    // they finish.
    for (HoldList* list : {&BigWinHolds, &LevelUpHolds, &AutoSpinHolds}) {
        list->Add("BorderStep", border);
        list->Add("BorderCollect", collect);
    }
    // Free spins wait for the border step alone. The collect is started from the end of the series
    // itself, in OnFreeSpinEndStartTip.
    FreeSpinHolds.Add("BorderStep", border);
}

void BorderCollectMachine::Intial() {
    // Before the build, whose background step lifts the plaques.
    BgListTransforms = JackpotPickScene::Children(transform(), "JackpotBgList");
    SlotMachineController::Intial();
    // The feature and pool event names come from the setup, so machines sharing this class can
    // each listen to their own replies. CollectCoinsEvent is the one dispatched by the coin
    // handler made in BorderParts.
    const std::pair<const char*, EventResult (Self::*)(EventArg)> handlers[] = {
        {setup_.FeatureEvent, &Self::OnGetFeature},
        {TipJackpotGot::ClosedEvent, &Self::OnTipJackpotClosed},
        {NetEvents::Svr_JackpotBonusCollect, &Self::OnJackpotBonusCollect},
        {UiEvents::SpinEnd, &Self::OnSpinEnd},
        {CollectCoinsEvent, &Self::OnCollectCoins},
    };
    TakeEvents(this, handlers);
    TakeEvents(JackpotPools.Handlers(setup_.PoolEvent, setup_.Machine));
}

// Fills the scene references by child name. The pop-up and the effect templates are looked up just
// when still empty, so references set beforehand win; the four pool labels are looked up afresh on
// each call.
void BorderCollectMachine::LinkScene() {
    engine::Transform* root = transform();
    JackPotMiniValue = ChildParts::Part<engine::Text>(root, "JackPotMiniValue");
    JackPotMinorValue = ChildParts::Part<engine::Text>(root, "JackPotMinorValue");
    JackPotMajorValue = ChildParts::Part<engine::Text>(root, "JackPotMajorValue");
    JackPotGrandValue = ChildParts::Part<engine::Text>(root, "JackPotGrandValue");
    if (!TipJackpotGot_N) TipJackpotGot_N = ChildParts::Part<TipJackpotGot>(root, "TipJackpotGot");
    // A machine without a pop-up of its own borrows the one of the game-play scene. If that is
    // missing too, DelayShowJackpot closes the jackpot at once.
    if (!TipJackpotGot_N && Session().GamePlay() != nullptr) TipJackpotGot_N = Session().GamePlay()->TipJackpotGot_N;
    IconNumberAuto_Duzezare_N = ChildParts::Part<engine::RectTransform>(root, "IconNumberAuto_Duzezare");
    if (IconNumberAuto_Duzezare_N) IconNumberAuto_Duzezare_N->gameObject()->SetActive(false);
    for (std::size_t level = 0; level < EffectBorders.size(); ++level) {
        // Child names count from 1 while the arrays count from 0: index 0 holds "EffectBorder1",
        // the template of level 1. Code that picks a template therefore uses level - 1.
        const std::string n = std::to_string(level + 1);
        if (!EffectBorders[level]) EffectBorders[level] = ChildObject(root, "EffectBorder" + n);
        if (!EffectGolds[level]) EffectGolds[level] = ChildObject(root, "EffectGold" + n);
        if (!EffectJackpots[level]) EffectJackpots[level] = ChildObject(root, "EffectJackpot" + n);
        for (const auto* templates : {&EffectBorders, &EffectGolds, &EffectJackpots}) {
            // Templates stay hidden because they are just sources for copies; MakeAt switches each
            // copy on.
            if ((*templates)[level]) (*templates)[level]->SetActive(false);
        }
    }
}

void BorderCollectMachine::SlotMachineIntial() {
    // Without a slot definition there are no symbols to look up and no grid to size, so the base
    // runs alone and neither the tables nor the borders are set up.
    if (!Grid().CurSlotData) {
        SlotMachineController::SlotMachineIntial();
        return;
    }
    LinkScene();
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(Session().Room().get(), setup_.Machine);
    // A saved border list resumes the series even when it has no free spins left: its collect is still due.
    ResumeTable = [](const ProtoMessage::JoinRoomResp& room) {
        // Starts from the usual plan and changes it just when that plan has no free spins but
        // borders were saved. The series then continues at the start tip event, which leads on
        // towards the collect. A plan that already resumes free spins is returned as it is.
        ResumePlan plan = FreeSpinsResumePlan(room);
        if (!room.sticky_list.empty() && !plan.FreeSpins) {
            plan.FreeSpins = true;
            plan.Continue = SlotEvents::SpinFreeStartStartTip;
        }
        return plan;
    };
    SlotMachineController::SlotMachineIntial();
    Grid().WildSymbolData = Grid().CurSlotData->SymbolDataGet_Id(setup_.WildSymbol);
    Grid().ScaterSymbolData = Grid().CurSlotData->SymbolDataGet_Id(setup_.ScatterSymbol);
    Grid().WildScaterSymbolData = nullptr;
    // The sticky table, one slot per row, whatever the definition says of sticky machines.
    Grid().CurReelSymbolResultStickyListDic.emplace();
    // RowCount is clamped at zero before the cast, since a negative count turned into size_t would
    // ask for a huge vector. A reel with no rows gets an empty list.
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r)
        (*Grid().CurReelSymbolResultStickyListDic)[r].resize(static_cast<std::size_t>(std::max(0, Grid().RowCount(r))));
    // The tables are cleared first and the saved borders placed second; the other way round would
    // wipe the restored levels.
    TablesInit();
    RestoreBorders();
}

void BorderCollectMachine::BgEffectIntial() {
    SlotMachineController::BgEffectIntial();
    JackpotPickScene::LiftForTallScreen(BgListTransforms);
}

// Gives each reel fresh tables of Rows entries: level 0, no objects, prize index -1, no jackpot
// and 0 coins, which together read as a bare cell without a prize. The old references are dropped
// without destroying what they point to, so ResetBorders destroys the objects before it calls
// this.
void BorderCollectMachine::TablesInit() {
    for (std::int32_t reel = 0; reel < Reels; ++reel) {
        CurReelSymbolEffectTypeListDic[reel].assign(Rows, 0);
        CurReelSymbolEffectObjListDic[reel].assign(Rows, {});
        PrizeCells[reel].assign(Rows, {});
        auto prizes = std::make_shared<FeatureGameEventData>();
        // -1 marks a cell that has been given no prize index, since 0 could be taken for the first
        // index of a list.
        prizes->AmountIntList1 = std::vector<std::int32_t>(Rows, -1);
        prizes->JackpotResult = std::vector<std::shared_ptr<ProtoMessage::JackpotResult>>(Rows);
        prizes->AmountLongList1 = std::vector<std::int64_t>(Rows, 0);
        CurReelScaterRewardListDic[reel] = std::move(prizes);
    }
}

// Rebuilds the borders of an interrupted series from the room reply. The saved list runs from the
// top row down and from left to right within a row, while the tables count rows from the bottom.
void BorderCollectMachine::RestoreBorders() {
    const auto& room = Session().Room();
    if (!room || room->sticky_list.empty()) return;
    const auto& saved = room->sticky_list;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (i >= static_cast<std::size_t>(Cells)) {
            AppUtilities::Debugger::Warn("{0}: the saved border list has {1} entries; those past {2} are skipped",
                                         setup_.Machine, saved.size(), Cells);
            break;
        }
        // The setup translates a saved value into a level; 0 means the cell has no border. Levels
        // outside 1 to MaxEffectCount are turned away by PlaceBorder.
        const std::int32_t level = setup_.LevelOfSaved(saved[i]);
        if (level == 0) continue;
        const auto cell = static_cast<std::int32_t>(i);
        // With 5 reels and 3 rows, for example, entry 7 gives reel 7 % 5 = 2 and row 3 - 1 - 7 / 5
        // = 1, the middle row; entry 0 gives reel 0 and row 2, the top left cell.
        PlaceBorder(cell % Reels, Rows - 1 - cell / Reels, level);
    }
    ReportBorders();
}

// Returns the parent of borders, prize cells and effects, making it on first use. The result is
// kept until ResetBorders destroys it, after which the next call builds a new one, so callers
// should ask again rather than keep the pointer across a reset.
engine::Transform* BorderCollectMachine::Layer() {
    if (!Grid().CurSlotStickyReelsContainer && Grid().CurSlotStickyReelsContainerSet && Grid().CurSlotStickyReels) {
        engine::GameObject* made = engine::GameObject::Instantiate(Grid().CurSlotStickyReelsContainerSet->gameObject(),
                                                                   Grid().CurSlotStickyReels->transform());
        Grid().CurSlotStickyReelsContainer = made != nullptr ? made->GetComponent<engine::RectTransform>() : nullptr;
        // The copy is switched on explicitly because a copied object takes over the active state
        // of its source.
        if (made != nullptr) made->SetActive(true);
    }
    if (Grid().CurSlotStickyReelsContainer) return Grid().CurSlotStickyReelsContainer->transform();
    // Without the scene's sticky layer the borders go to a plain one of the machine's own.
    if (!BorderLayer) BorderLayer = PlainChild(transform(), "BorderLayer");
    return BorderLayer->transform();
}

// Row 0 sits at the reel's own position and each further row one symbol height above it. With a
// height of 150 and a reel at y = -150, row 2 lies at -150 + 150 * 2 = 150. An unknown reel gives
// the origin.
engine::Vector3 BorderCollectMachine::CellPosition(std::int32_t reel, std::int32_t row) const {
    const auto at = Grid().CurSlotReelPosList.find(reel);
    if (at == Grid().CurSlotReelPosList.end()) return engine::Vector3(0.0f, 0.0f, 0.0f);
    return engine::Vector3(at->second.x, at->second.y + Grid().SymbolHeight() * static_cast<float>(row), 0.0f);
}

// Makes one object on the shared layer at a cell, either a copy of the template or, when the
// template reference is empty, a bare object, so a scene without that effect still runs. The layer
// owns the result; callers that need it gone earlier destroy it themselves. Null comes back if the
// copy fails.
engine::GameObject* BorderCollectMachine::MakeAt(const engine::Ref<engine::GameObject>& made, const std::string& name,
                                                 std::int32_t reel, std::int32_t row) {
    engine::Transform* layer = Layer();
    engine::GameObject* object = made ? engine::GameObject::Instantiate(made.get(), layer) : PlainChild(layer, name);
    if (object == nullptr) return nullptr;
    object->SetName(name);
    object->SetActive(true);
    // Scale and position are set after parenting, since both are relative to the layer.
    object->transform()->SetLocalScale(engine::Vector3::one());
    object->transform()->SetLocalPosition(CellPosition(reel, row));
    return object;
}

// ---------------------------------------------------------------------------------------------------------------
// Pools

void BorderCollectMachine::ShowPool(std::size_t tier, double value) {
    // The tier is the index into this list: 0 Mini, 1 Minor, 2 Major, 3 Grand. Higher tiers and
    // labels absent from the scene are ignored.
    engine::Text* labels[] = {JackPotMiniValue.get(), JackPotMinorValue.get(), JackPotMajorValue.get(),
                              JackPotGrandValue.get()};
    if (tier < std::size(labels) && labels[tier] != nullptr) labels[tier]->text = TierPoolTicker::Text(value);
}

void BorderCollectMachine::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

SlotMachineController::EventResult BorderCollectMachine::OnBet(EventArg data) {
    SlotMachineController::OnBet(data);
    // The bet data and Bet are read after the base has handled the event, so the pools are given
    // the values as they stand once the bet has changed.
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Spin

void BorderCollectMachine::SpinStartIntial() {
    // Worked out before the base call, which may change the spin data. IsFreeSpining is the
    // machine's own flag and stays true through the collect; the spin data's flag is already false
    // when the next ordinary spin starts. The two differing is how the first spin after a series
    // is recognised.
    const bool seriesOver = IsFreeSpining && SpinEventDataN && !SpinEventDataN->IsFreeSpinning;
    if (seriesOver) {
        // The collect hid the result cells under the borders.
        for (auto& [reel, cells] : Grid().CurReelSymbolResultListDic) {
            for (auto& cell : cells) {
                if (cell) cell->gameObject()->SetActive(true);
            }
        }
    }
    SlotMachineController::SpinStartIntial();
    // The bonus reply belongs to the spin before, so it is let go before the new spin can receive
    // its own.
    JackpotBonusEventData_N.reset();
    if (seriesOver) {
        IsFreeSpining = false;
        // Borders last for the whole series and through its collect, and go at the first spin
        // after it. Between free spins they are left alone, which is what lets levels build up.
        ResetBorders();
    }
    // The flags describe one spin. Leaving Need or Processing set from the last one would keep the
    // holds closed or stop BorderEffectUpdate from starting its coroutine.
    IsProductBorderNeed = IsProductBorderProcessing = IsProductBorderCompleted = false;
    IsProductScaterNeed = IsProductScaterCompleted = IsProductScaterFeature = false;
    IsLastFreeSpinGetWin = IsLastFreeSpinGetWinWating = false;
}

// Destroys the borders and prize symbols while the tables still point to them, then the layers,
// and clears the tables last. Calling TablesInit first would lose the references needed here.
void BorderCollectMachine::ResetBorders() {
    for (auto& [reel, objects] : CurReelSymbolEffectObjListDic) {
        for (auto& object : objects) {
            if (object) engine::Object::Destroy(object.get());
        }
    }
    for (auto& [reel, cells] : PrizeCells) {
        for (auto& cell : cells) {
            if (cell) engine::Object::Destroy(cell->gameObject());
        }
    }
    if (Grid().CurSlotStickyReelsContainer) {
        engine::Object::Destroy(Grid().CurSlotStickyReelsContainer->gameObject());
        // The reference is emptied along with the destroy, so that Layer makes a new container
        // instead of handing out the destroyed one.
        Grid().CurSlotStickyReelsContainer = nullptr;
    }
    if (BorderLayer) {
        engine::Object::Destroy(BorderLayer.get());
        BorderLayer = nullptr;
    }
    TablesInit();
    ReportBorders();
}

SlotMachineController::EventResult BorderCollectMachine::OnSvr_SpinResult(EventArg data) {
    // The base goes first because the scan below reads the result symbols of this reply.
    SlotMachineController::OnSvr_SpinResult(std::move(data));
    std::vector<Cell> scatters;
    for (std::int32_t reel = 0; reel < Reels; ++reel) {
        const auto found = Grid().CurReelSymbolResultDataListDic.find(reel);
        if (found == Grid().CurReelSymbolResultDataListDic.end()) continue;
        // Rows beyond the border tables are left out, since a scatter there would have no cell to
        // carry a border.
        for (std::size_t row = 0; row < found->second.size() && row < static_cast<std::size_t>(Rows); ++row) {
            const auto& symbol = found->second[row];
            if (symbol && symbol->Id == setup_.ScatterSymbol)
                scatters.push_back({reel, static_cast<std::int32_t>(row)});
        }
    }
    // Inside a series a scatter asks for the border step. This test must stay ahead of the move
    // below, which empties the list.
    if (!scatters.empty() && IsFreeSpining) IsProductBorderNeed = true;
    // An ordinary spin replaces the remembered scatters even with an empty list, so a later series
    // start cannot raise borders from an older spin. They are used just if free spins really
    // begin, in PlaceTriggerBorders.
    if (!IsFreeSpining) triggerScatters_ = std::move(scatters);
    return nullptr;
}

// The hold begins with the last reel's stop effect: with 5 reels, at index 4. Until then the base
// keeps running, because the reels need it to come to a stop.
void BorderCollectMachine::SpinStopUpdate() {
    // The reels have stopped, but the spin is not declared ended while the borders are raised or collected.
    if (SpinEventDataN && SpinEventDataN->IsSpinning &&
        Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1 && (BorderPending() || CollectPending()))
        return;
    SlotMachineController::SpinStopUpdate();
}

void BorderCollectMachine::ResultEffectUpdate() {
    // Win lines wait for the borders. After a winning last free spin both flags are true and the
    // lines may play; once DelayCollectBoom clears the waiting flag, this condition shuts them off
    // for the collect.
    if (BorderPending() || (IsLastFreeSpinGetWin && !IsLastFreeSpinGetWinWating)) return;
    SlotMachineController::ResultEffectUpdate();
}

// ---------------------------------------------------------------------------------------------------------------
// Borders

std::int32_t BorderCollectMachine::Level(std::int32_t reel, std::int32_t row) const {
    // A cell outside the tables counts as level 0, the same as a bare one, so the scanning loops
    // need no range checks of their own.
    const auto found = CurReelSymbolEffectTypeListDic.find(reel);
    if (found == CurReelSymbolEffectTypeListDic.end() || row < 0 ||
        row >= static_cast<std::int32_t>(found->second.size()))
        return 0;
    return found->second[static_cast<std::size_t>(row)];
}

std::int64_t BorderCollectMachine::ValuedScatterCoins() const {
    return Grid().CurSlotData ? ValuedScatterCoins(*Grid().CurSlotData, Bet) : 0;
}

// The pay is the entry's Param2 times the bet: a Param2 of 2 at a bet of 500 gives 1000. The
// factor is widened to 64 bits before the multiplication, so large bets do not overflow 32-bit
// arithmetic. A definition without the entry gives 0.
std::int64_t BorderCollectMachine::ValuedScatterCoins(const SlotData& definition, std::int64_t bet) {
    const auto entry = definition.ScaterSpecialDataGet_IndexType_Revaviveder(ValuedScatterIndex, ValuedScatterType);
    return entry ? static_cast<std::int64_t>(entry->Param2) * bet : 0;
}

// Sets a cell to exactly the given level, replacing any border there. Cells outside the grid and
// levels outside 1 to MaxEffectCount change nothing. The level is stored even when no object could
// be made, so prizes depend on the table and not on the visuals.
void BorderCollectMachine::PlaceBorder(std::int32_t reel, std::int32_t row, std::int32_t level) {
    if (reel < 0 || reel >= Reels || row < 0 || row >= Rows || level < 1 || level > MaxEffectCount) return;
    // If the tables have not been sized yet, all of them are built here, as the indexing below
    // relies on Rows entries.
    if (CurReelSymbolEffectTypeListDic[reel].size() != static_cast<std::size_t>(Rows)) TablesInit();
    auto& slot = CurReelSymbolEffectObjListDic[reel][static_cast<std::size_t>(row)];
    // The lower border is destroyed before its successor is made; otherwise both would lie on the
    // same cell.
    if (slot) engine::Object::Destroy(slot.get());
    engine::GameObject* border =
        MakeAt(EffectBorders[static_cast<std::size_t>(level - 1)], "Border" + std::to_string(level), reel, row);
    if (border != nullptr) {
        // A template may lack these two children, so bare ones are added. The border shows Image
        // for now, and TurnBorders later swaps it for Effect.
        if (!border->transform()->Find("Image")) PlainChild(border->transform(), "Image");
        if (!border->transform()->Find("Effect")) PlainChild(border->transform(), "Effect");
        ShowChild(border, "Effect", false);
        ShowChild(border, "Image", true);
    }
    slot = border;
    CurReelSymbolEffectTypeListDic[reel][static_cast<std::size_t>(row)] = level;
}

// Starts the border coroutine at most once per spin: the reels must have ended, a scatter must
// have landed in this free spin, and neither a running nor a finished pass may be recorded.
void BorderCollectMachine::BorderEffectUpdate() {
    if (!SpinEventDataN) return;
    const SpinEventData& spin = *SpinEventDataN;
    if (!spin.IsFreeSpin || !spin.IsSpinningEnd || !IsProductBorderNeed || IsProductBorderProcessing ||
        IsProductBorderCompleted)
        return;
    // Level 0 first, then 1, 2 and 3; within a level by reel from the left, each reel from the top row down.
    std::vector<Cell> cells;
    // The cells are listed before any is raised. Raising during the scan would make a cell go from
    // level 0 to 1 and then be found again in the pass for level 1.
    for (std::int32_t level = 0; level <= MaxEffectCount; ++level) {
        for (std::int32_t reel = 0; reel < Reels; ++reel) {
            const auto found = Grid().CurReelSymbolResultDataListDic.find(reel);
            if (found == Grid().CurReelSymbolResultDataListDic.end()) continue;
            for (std::int32_t row = Rows - 1; row >= 0; --row) {
                if (static_cast<std::size_t>(row) >= found->second.size()) continue;
                const auto& symbol = found->second[static_cast<std::size_t>(row)];
                if (symbol && symbol->Id == setup_.ScatterSymbol && Level(reel, row) == level)
                    cells.push_back({reel, row});
            }
        }
    }
    // Set ahead of the coroutine, which begins with a wait: the next run of this step would
    // otherwise start a second one and raise the same cells twice.
    IsProductBorderProcessing = true;
    StartCoroutine(DelayBorderEffectUpdate(std::move(cells)));
}

// Takes the list by value because it is still read after waits, long after the caller has
// returned. Cells below the top level are raised one at a time with a pause; full ones follow at
// the end of the list and show their coins together.
engine::Routine BorderCollectMachine::DelayBorderEffectUpdate(std::vector<Cell> cells) {
    co_await engine::WaitForSecondsRealtime(BorderStartWait);
    std::vector<engine::GameObject*> shownValues;
    for (const Cell& cell : cells) {
        if (Level(cell.Reel, cell.Row) < MaxEffectCount) {
            Play(BorderGetClip);
            RaiseBorder(cell);
            ReportBorders();
            co_await engine::WaitForSecondsRealtime(BorderRaiseWait);
            continue;
        }
        if (engine::GameObject* group = ShowValuedScatter(cell)) shownValues.push_back(group);
    }
    if (!shownValues.empty()) {
        // One wait serves all full cells, after which their labels are removed together. A spin
        // without full cells skips it.
        co_await engine::WaitForSecondsRealtime(ValuedScatterShow);
        for (engine::GameObject* group : shownValues) engine::Object::Destroy(group);
    }
    // Completed stops the step from starting again in this spin, and clearing Processing marks the
    // pass as over. SpinStartIntial resets both.
    IsProductBorderCompleted = true;
    IsProductBorderProcessing = false;
}

// Moves a cell up one level: a bare cell gets border 1, a level 1 border becomes 2, and a full one
// stays as it is.
void BorderCollectMachine::RaiseBorder(const Cell& cell) {
    const std::int32_t level = Level(cell.Reel, cell.Row);
    if (level < MaxEffectCount) PlaceBorder(cell.Reel, cell.Row, level + 1);
}

// Plays the scatter's effect and puts a coin label over the cell. It just displays the amount and
// adds nothing to a total. The caller owns the returned group and destroys it after the show; null
// means there is nothing to remove.
engine::GameObject* BorderCollectMachine::ShowValuedScatter(const Cell& cell) {
    // A full border: the scatter shows the coins it pays with the spin.
    const std::int64_t coins = ValuedScatterCoins();
    if (SymbolController* scatter = Grid().ShownCell(cell.Reel, cell.Row)) {
        scatter->SpecialGetEffectReset();
        scatter->IsLineRewardEffect = true;
        scatter->RewardLineEffectRefresh(1, false, false, nullptr, true, 0, 0);
    }
    // The empty template makes MakeAt create a bare object to hold the label.
    engine::GameObject* group = MakeAt({}, "containerGroup", cell.Reel, cell.Row);
    if (group != nullptr) {
        engine::GameObject* label =
            IconNumberAuto_Duzezare_N
                ? engine::GameObject::Instantiate(IconNumberAuto_Duzezare_N->gameObject(), group->transform())
                : PlainChild(group->transform(), "IconNumberAuto");
        label->SetName("IconNumberAuto");
        label->SetActive(true);
        auto* number = label->GetComponent<IconNumberAuto>();
        // The number component is added when the copied or bare label does not bring one, so
        // NumberSet has a target either way.
        if (number == nullptr) number = label->AddComponent<IconNumberAuto>();
        number->NumberSet(coins, false);
    }
    Report(setup_.ShownBorders, CellName(cell.Reel, cell.Row) + " full border: scatter worth " + std::to_string(coins));
    return group;
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

engine::Routine BorderCollectMachine::ResultLineFreeSpin() {
    // Gives the triggering win time to show, then waits for an open jackpot pop-up, whose closing
    // clears the flag in OnTipJackpotClosed, before announcing the free spins.
    co_await engine::WaitForSecondsRealtime(TriggerWait);
    while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult)
        co_await engine::WaitForSecondsRealtime(TriggerJackpotPoll);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
}

SlotMachineController::EventResult BorderCollectMachine::OnFreeSpinStart(EventArg data) {
    // Free spins won during free spins, and a missing spin, take the base's path. Just the start
    // from an ordinary spin uses the delayed tip below.
    if (!SpinEventDataN || SpinEventDataN->IsFreeSpin) return SlotMachineController::OnFreeSpinStart(std::move(data));
    FreeSpinsBegin();
    StartCoroutine(DelayStartTip());
    return nullptr;
}

engine::Routine BorderCollectMachine::DelayStartTip() {
    co_await engine::WaitForSecondsRealtime(StartTipDelay);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
}

// Turns the scatters remembered by OnSvr_SpinResult into level 1 borders. The IsFreeSpining test
// keeps scatters of a running series out, since the border step handles those.
void BorderCollectMachine::PlaceTriggerBorders() {
    // The triggering scatters get their borders; a resumed series has its own from the room reply.
    if (SpinEventDataN && !SpinEventDataN->IsFreeSpinContinue && !IsFreeSpining) {
        for (const Cell& cell : triggerScatters_) RaiseBorder(cell);
        if (!triggerScatters_.empty()) {
            if (setup_.TriggerBordersOnClose) Play(BorderGetClip);
            ReportBorders();
        }
    }
    // Emptied whether or not borders were placed, so a repeated start event cannot raise the same
    // cells to level 2.
    triggerScatters_.clear();
}

SlotMachineController::EventResult BorderCollectMachine::OnFreeSpinStartStartTip(EventArg data) {
    // The setup picks one of two moments for the trigger borders: here as the start tip opens, or
    // in OnFreeSpinStartEndTip as it closes. The opposite tests make sure just one of the two
    // handlers places them.
    if (!setup_.TriggerBordersOnClose) PlaceTriggerBorders();
    return SlotMachineController::OnFreeSpinStartStartTip(std::move(data));
}

SlotMachineController::EventResult BorderCollectMachine::OnFreeSpinStartEndTip(EventArg data) {
    // Must come before IsFreeSpining is set, because PlaceTriggerBorders does nothing once the
    // series counts as running.
    if (setup_.TriggerBordersOnClose) PlaceTriggerBorders();
    IsFreeSpining = true;
    return SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
}

// Runs the collect in place of opening the end pop-up; DelayCollectBoom opens it when the last
// prize is done.
SlotMachineController::EventResult BorderCollectMachine::OnFreeSpinEndStartTip(EventArg) {
    IsProductScaterNeed = true;
    // Cleared before the request below, so that the flag can be raised by this request's reply and
    // not be left over from an earlier one or wiped after an early answer.
    IsProductScaterCompleted = IsProductScaterFeature = false;
    // This collect's coin update is the one the end pays: an earlier series' is not paid twice.
    setup_.Parked->reset();
    Recorded.SeriesEndCredit = 0;
    if (setup_.AskFeature) setup_.AskFeature();
    // Set together when the last free spin won something: the first asks for the longer start
    // wait, the second lets its win lines play during that wait.
    if (SpinEventDataN && SpinEventDataN->SpinResultWin > 0) IsLastFreeSpinGetWin = IsLastFreeSpinGetWinWating = true;
    StartCoroutine(DelayCollectBoom());
    return nullptr;
}

// Hands the reply's prize indexes to the bordered cells and stores the outcome per cell for
// CollectCell. Data of another type is ignored and leaves the collect waiting.
SlotMachineController::EventResult BorderCollectMachine::OnGetFeature(EventArg data) {
    const auto reply = std::dynamic_pointer_cast<FeatureGameEventData>(data);
    if (!reply) return nullptr;
    const std::vector<std::int32_t> entries = reply->AmountIntList1.value_or(std::vector<std::int32_t>{});
    const auto jackpots = reply->JackpotResult.value_or(std::vector<std::shared_ptr<ProtoMessage::JackpotResult>>{});
    // Two cursors, since the jackpot list has entries just for jackpot cells. With three borders
    // where the second index is a jackpot, entry runs 0, 1, 2 while that second cell takes jackpot
    // 0.
    std::size_t entry = 0, jackpot = 0;
    bool shortReply = false;
    // Row by row from the top row, each row from the first reel.
    for (std::int32_t row = Rows - 1; row >= 0; --row) {
        for (std::int32_t reel = 0; reel < Reels; ++reel) {
            const std::int32_t level = Level(reel, row);
            if (level < 1) continue;
            auto& prizes = *CurReelScaterRewardListDic[reel];
            const auto r = static_cast<std::size_t>(row);
            if (entry >= entries.size()) {
                shortReply = true;
                continue;
            }
            const std::int32_t index = entries[entry];
            (*prizes.AmountIntList1)[r] = index;
            // The same index can mean different prizes by level: the level, written as text, is
            // the second half of the key.
            const auto found = Grid().CurSlotData ? Grid().CurSlotData->ScaterSpecialDataGet_IndexType_Revaviveder(
                                                        index, std::to_string(level))
                                                  : nullptr;
            // The entry cursor is not moved here, so the same index is looked up again with the
            // level of the next bordered cell. This cell keeps 0 coins and no jackpot.
            if (!found) {
                AppUtilities::Debugger::Warn("{0}: no prize {1} of level {2}; the entry goes to the next bordered cell",
                                             setup_.Machine, index, level);
                continue;
            }
            ++entry;
            // A Param2 of at least 1 is a coin factor: 5 with a prize unit of 200 gives 1000
            // coins. Anything lower marks a jackpot, whose value comes from the reply.
            if (found->Param2 >= 1) {
                (*prizes.AmountLongList1)[r] = static_cast<std::int64_t>(found->Param2) * PrizeUnit();
            } else if (jackpot < jackpots.size()) {
                (*prizes.JackpotResult)[r] = jackpots[jackpot++];
            } else {
                shortReply = true;
            }
        }
    }
    if (shortReply)
        AppUtilities::Debugger::Warn(
            "{0}: the feature reply lists fewer prizes than the borders need; the cells left over show none",
            setup_.Machine);
    // Raised after the tables are filled, because DelayCollectBoom starts paying out as soon as it
    // sees this.
    IsProductScaterFeature = true;
    return nullptr;
}

// Runs the whole collect in order: end the win lines, turn the borders, hide the symbols below,
// wait for the prizes, collect the cells, then open the end pop-up. The waits use real time, so
// they go on while a jackpot pop-up has stopped the game clock.
engine::Routine BorderCollectMachine::DelayCollectBoom() {
    co_await engine::WaitForSecondsRealtime(IsLastFreeSpinGetWin ? CollectStartWaitAfterWin : CollectStartWait);
    if (IsLastFreeSpinGetWin) {
        // The last free spin's win lines stop here.
        IsLastFreeSpinGetWinWating = false;
        for (std::int32_t reel = 0; reel < Reels; ++reel) {
            for (std::int32_t row = 0; row < Rows; ++row) {
                if (Level(reel, row) < 1) continue;
                if (SymbolController* cell = Grid().ShownCell(reel, row)) cell->RewardEffectClear(false, false, false);
            }
        }
    }
    co_await StartCoroutine(TurnBorders());
    // The result symbols go after the turn, when the prize symbols cover their cells. They stay
    // hidden until SpinStartIntial shows them again for the next ordinary spin.
    for (std::int32_t reel = 0; reel < Reels; ++reel) {
        for (std::int32_t row = 0; row < Rows; ++row) {
            if (Level(reel, row) < 1) continue;
            const auto found = Grid().CurReelSymbolResultListDic.find(reel);
            if (found == Grid().CurReelSymbolResultListDic.end() ||
                static_cast<std::size_t>(row) >= found->second.size())
                continue;
            if (auto& cell = found->second[static_cast<std::size_t>(row)]) cell->gameObject()->SetActive(false);
        }
    }
    while (!IsProductScaterFeature) co_await engine::WaitForSecondsRealtime(PollWait);
    // Reached just after the feature reply has been stored; before that each cell would read as
    // having no prize.
    co_await StartCoroutine(CollectLevels());
    // Wait for the last Grand or Major pop-up before the end pop-up opens.
    while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) co_await engine::WaitForSecondsRealtime(PollWait);
    StartCoroutine(OnFreeSpinEndStartTipProcess());
}

engine::Routine BorderCollectMachine::TurnBorders() {
    // Every border turns into its level's prize symbol.
    Play(BorderChangeScatterClip);
    for (std::int32_t reel = 0; reel < Reels; ++reel) {
        for (std::int32_t row = 0; row < Rows; ++row) {
            const std::int32_t level = Level(reel, row);
            if (level < 1) continue;
            // May be null when the border could not be made; the prize symbol is still placed.
            engine::GameObject* border = CurReelSymbolEffectObjListDic[reel][static_cast<std::size_t>(row)].get();
            ShowChild(border, "Image", false);
            ShowChild(border, "Effect", true);
            // A setup without a PrizeSymbol function shows just the border's Effect child, and
            // CollectCell accepts the missing prize cell in that case.
            if (setup_.PrizeSymbol == nullptr) continue;
            SymbolController* prize = Grid().InstantiateCell(Layer());
            if (prize == nullptr) continue;
            prize->transform()->SetLocalPosition(CellPosition(reel, row));
            const auto symbol =
                Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(setup_.PrizeSymbol(level)) : nullptr;
            prize->Intial(symbol, nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
            // Kept so that CollectCell can play this symbol's effect and ResetBorders can destroy
            // it.
            PrizeCells[reel][static_cast<std::size_t>(row)] = prize;
        }
    }
    // All borders turn in the same pass, so a single wait covers them.
    co_await engine::WaitForSecondsRealtime(PrizeTurnWait);
}

engine::Routine BorderCollectMachine::CollectLevels() {
    // Level 1 first, then 2 and 3; within a level by reel from the left, each reel from the top row down.
    for (std::int32_t level = 1; level <= MaxEffectCount; ++level) {
        for (std::int32_t reel = 0; reel < Reels; ++reel) {
            for (std::int32_t row = Rows - 1; row >= 0; --row) {
                if (Level(reel, row) == level) co_await StartCoroutine(CollectCell(reel, row));
            }
        }
    }
}

// Plays one cell's prize and adds it to the series total. A jackpot pop-up from an earlier cell
// must close first, because there is one pop-up for all of them.
engine::Routine BorderCollectMachine::CollectCell(std::int32_t reel, std::int32_t row) {
    const std::int32_t level = Level(reel, row);
    if (level < 1) co_return;
    while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) co_await engine::WaitForSecondsRealtime(PollWait);
    const auto r = static_cast<std::size_t>(row);
    if (auto& border = CurReelSymbolEffectObjListDic[reel][r]) border->SetActive(false);
    SymbolController* prize = PrizeCells[reel][r].get();
    if (prize == nullptr && setup_.PrizeSymbol != nullptr) co_return;
    Play(ScatterGetBoomClip);
    if (prize != nullptr) {
        // The last sibling is drawn on top, so the growing symbol is not covered by its
        // neighbours.
        prize->transform()->SetAsLastSibling();
        prize->SpecialGetEffectReset();
        prize->IsLineRewardEffect = true;
        prize->RewardLineEffectRefresh(2, false, false, nullptr, true, 0, 0);
    }
    co_await engine::WaitForSecondsRealtime(PrizeBoomWait);
    const auto& prizes = *CurReelScaterRewardListDic[reel];
    const std::int64_t coins = (*prizes.AmountLongList1)[r];
    const auto jackpot = (*prizes.JackpotResult)[r];
    // Coins come first and the jackpot counts just without them: 5000 coins give 5000, while 0
    // coins with a jackpot of 20000 give 20000. With neither, the cell is reported as empty below.
    const std::int64_t won = coins >= 1 ? coins : jackpot ? jackpot->value : 0;
    // A jackpot worth 0 still passes this test, so its name and effect are shown.
    if (won < 1 && !jackpot) {
        Report(setup_.ShownCollect, CellName(reel, row) + " level " + std::to_string(level) + ": no prize");
        co_return;
    }
    const auto& made = coins >= 1 ? EffectGolds : EffectJackpots;
    engine::GameObject* effect =
        MakeAt(made[static_cast<std::size_t>(level - 1)], coins >= 1 ? "Gold" : "Jackpot", reel, row);
    IconNumberAuto* number = nullptr;
    if (effect != nullptr) {
        // Uses the group and number label that the effect template brings and creates whichever is
        // missing, so a bare effect object can show its amount too.
        engine::Transform* group = effect->transform()->Find("containerGroup");
        if (group == nullptr) group = PlainChild(effect->transform(), "containerGroup")->transform();
        engine::Transform* label = group->Find("IconNumberAuto");
        if (label == nullptr) label = PlainChild(group, "IconNumberAuto")->transform();
        number = label->gameObject()->GetComponent<IconNumberAuto>();
        if (number == nullptr) number = label->gameObject()->AddComponent<IconNumberAuto>();
    }
    std::string text = CellName(reel, row) + " level " + std::to_string(level) + ": ";
    if (coins >= 1) {
        if (number != nullptr) number->NumberSet(coins, false);
        text += std::to_string(coins) + " coins";
    } else {
        const std::int32_t type = jackpot->type;
        // Types outside 0 to 3 have no entry in the name table and get the general word instead of
        // reading past its end.
        const char* name = type >= 0 && type < 4 ? JackpotStr[static_cast<std::size_t>(type)] : "Jackpot";
        if (number != nullptr) number->JackpotSet(name, 0.0f);
        text += std::string(name) + " jackpot, " + std::to_string(jackpot->value) + " coins";
    }
    Report(setup_.ShownCollect, text);
    if (Session().Bar()) Session().Bar()->WinSetByValue(won, true, false);
    // The sum grows cell by cell on top of what the free spins won, and OnFreeSpinEndEndTip shows
    // it as the final total. SaturatingSum is used instead of a plain addition to deal with sums
    // beyond the range.
    if (SpinEventDataN)
        SpinEventDataN->FreeSpinAmountSum = SaturatingSum::Add(SpinEventDataN->FreeSpinAmountSum, won, "free-spin total");
    co_await engine::WaitForSecondsRealtime(PrizeShowWait);
    // Jackpots of type 0 and 1 also open the full pop-up; the other types end with the effect on
    // their cell.
    if (coins < 1 && jackpot && (jackpot->type == 0 || jackpot->type == 1)) {
        // Cells collected side by side take their turns at the jackpot display.
        while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) co_await engine::WaitForSecondsRealtime(PollWait);
        // Set before the coroutine starts, since that one waits before showing anything. The next
        // CollectCell and the end of DelayCollectBoom see the flag at once and hold until the
        // pop-up has closed.
        if (SpinEventDataN) SpinEventDataN->IsGotJackpotResult = true;
        StartCoroutine(DelayShowJackpot(jackpot));
    }
}

engine::Routine BorderCollectMachine::WaitForReelsStopped() {
    // The test comes before the wait: a show waits at least once.
    for (;;) {
        // The flag is sampled before the wait and used after it, so the routine returns one
        // JackpotPollWait after the end was first seen. Without spin data it goes on polling.
        const bool ended = SpinEventDataN && SpinEventDataN->IsSpinningEnd;
        co_await engine::WaitForSecondsRealtime(JackpotPollWait);
        if (ended) break;
    }
}

// The first jackpot of the spin, used when DelayShowJackpot is not given one. Missing data and an
// empty list both give null.
std::shared_ptr<ProtoMessage::JackpotResult> BorderCollectMachine::SpinJackpot() const {
    if (!SpinEventDataN || !SpinEventDataN->JackpotResultList || SpinEventDataN->JackpotResultList->empty())
        return nullptr;
    return SpinEventDataN->JackpotResultList->front();
}

void BorderCollectMachine::ShowInFront(engine::GameObject& shown) const {
    engine::Transform* t = shown.transform();
    // Parenting comes first: the scale and position below are relative to the new parent and would
    // be altered by a later move that keeps the world position.
    if (FrontContainer) t->SetParent(FrontContainer->transform(), true);
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    shown.SetActive(true);
}

// Opens the jackpot pop-up after the reels have ended. The jackpot is held by value, so it stays
// alive across the waits.
engine::Routine BorderCollectMachine::DelayShowJackpot(std::shared_ptr<ProtoMessage::JackpotResult> jackpot) {
    co_await StartCoroutine(WaitForReelsStopped());
    if (!jackpot) jackpot = SpinJackpot();
    if (!TipJackpotGot_N || !jackpot) {
        AppUtilities::Debugger::Warn("{0}: no jackpot-won pop-up to show; the jackpot closes at once", setup_.Machine);
        // The closed event is sent even though nothing was shown, because it clears
        // IsGotJackpotResult; without it the loops waiting on that flag would never end.
        Dispatcher::Dispatch(TipJackpotGot::ClosedEvent, std::make_shared<FeatureGameEventData>());
        co_return;
    }
    // Stops the game clock behind the pop-up. The polling loops here wait in real time and keep
    // running.
    engine::Time::SetTimeScale(0.0f);
    TipJackpotGot& tip = *TipJackpotGot_N;
    ShowInFront(*tip.gameObject());
    // Type and value are filled in before OnShow, so the pop-up opens with this jackpot's data and
    // not that of the one before.
    tip.Type = jackpot->type;
    tip.Value = jackpot->value;
    tip.OnShow();
    Play(ScatterGetJackpotClip);
}

SlotMachineController::EventResult BorderCollectMachine::OnTipJackpotClosed(EventArg) {
    // The clock stays stopped: the free-spin end pop-up's closing restores it.
    if (SpinEventDataN) SpinEventDataN->IsGotJackpotResult = false;
    return nullptr;
}

SlotMachineController::EventResult BorderCollectMachine::OnJackpotBonusCollect(EventArg data) {
    // Data of another type stores null here. What is stored lasts until the next spin starts.
    JackpotBonusEventData_N = std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(data);
    return nullptr;
}

SlotMachineController::EventResult BorderCollectMachine::OnSpinEnd(EventArg) {
    // A jackpot still on show at the spin's end turns the bottom controls off; in other cases this
    // handler leaves them as they are.
    if (!SpinEventDataN || !SpinEventDataN->IsGotJackpotResult) return nullptr;
    auto disable = std::make_shared<BottomOpEventData>();
    disable->IsEnable = false;
    Dispatcher::Dispatch(UiEvents::BottomOpEnable, disable);
    return nullptr;
}

SlotMachineController::EventResult BorderCollectMachine::OnCollectCoins(EventArg data) {
    const auto update = std::dynamic_pointer_cast<Svr_ChipsUpdateEventData>(data);
    // Records the coin change of the collect's update, or 0 when the event carries no update.
    Recorded.SeriesEndCredit = update && update->UpdateChipsResp_N ? update->UpdateChipsResp_N->changeChips : 0;
    return nullptr;
}

// Closes the series: restarts the clock, shows the total and has the base finish with the right
// coin update. There are three cases: no collect update has come, one is there along with a stored
// spin reply, or one is there without a stored reply.
SlotMachineController::EventResult BorderCollectMachine::OnFreeSpinEndEndTip(EventArg data) {
    engine::Time::SetTimeScale(1.0f);
    const std::int64_t total = SpinEventDataN ? SpinEventDataN->FreeSpinAmountSum : 0;
    if (Session().Bar()) Session().Bar()->WinSetByValue(total, false, true);
    // The base pays the stored spin reply's coin update; the collect's, which the server sent after the last free
    // spin's, holds the coins of the whole series and is paid in its place.
    auto& stored = Session().StoredSpin();
    const auto& parked = *setup_.Parked;
    if (!parked) {
        AppUtilities::Debugger::Warn("{0}: no coin update for the collect has come; the last spin's is paid",
                                     setup_.Machine);
        SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
    } else if (stored) {
        // The collect's update takes the place of the spin's just for the base call and is swapped
        // back afterwards. If the last spin's update says 1000 and the collect's 25000, the base
        // works with 25000 and the stored reply ends up with its own 1000 again.
        auto spinUpdate = std::exchange(stored->Svr_ChipsUpdateEventData_N, parked);
        SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
        stored->Svr_ChipsUpdateEventData_N = std::move(spinUpdate);
    } else {
        SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
        // With no stored reply there is nothing to swap into, so the collect's update is shown
        // directly after the base has finished.
        Session().ShowCoins(parked);
    }
    // Set last, so the collect counts as done just after its coins have been handled.
    IsProductScaterCompleted = true;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Reports

std::string BorderCollectMachine::CellName(std::int32_t reel, std::int32_t row) {
    // Rows as the player counts them, from the top.
    return "reel " + std::to_string(reel + 1) + " row " + std::to_string(Rows - row);
}

void BorderCollectMachine::Report(const char* where, const std::string& text) const {
    engine::ScreenListener::Get().Shown(where, text);
}

void BorderCollectMachine::Play(const char* sound) const {
    // A name for which the bundle has no sound is passed over silently, and play goes on.
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(sound))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

// Lists the borders from the top row down, left to right, for example "reel 1 row 1 level 2, reel
// 3 row 2 level 1". An empty grid is reported as "none", so a reset shows up as well.
void BorderCollectMachine::ReportBorders() const {
    std::string text;
    for (std::int32_t row = Rows - 1; row >= 0; --row) {
        for (std::int32_t reel = 0; reel < Reels; ++reel) {
            const std::int32_t level = Level(reel, row);
            if (level < 1) continue;
            if (!text.empty()) text += ", ";
            text += CellName(reel, row) + " level " + std::to_string(level);
        }
    }
    Report(setup_.ShownBorders, text.empty() ? "none" : text);
}
