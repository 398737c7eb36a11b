/*
 * Runs one slot machine from linking its scene to handing a finished spin on to free spins. A
 * reply is read into rising chips, a slide per reel and the window after the slides; coroutines
 * then slide the reels, light the chips, pay them and open wheels one at a time. Flags on the
 * spin's data tie these together: IsGiftSymbolData holds the spin's end until
 * IsGiftSymbolEffectComplete is set, and IsWheeling holds the next step until the wheel reports
 * its end. OwnGrid calls back here for faces, labels and line effects.
 */
#include "machines/wheel/SlotMachineController_DareVazezOvu.h"


#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/reels/BetWindows.h"
#include "machines/kit/series/FreeSpinsAddedTip.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Definition.h"
#include "slotdef/wheel/Rules_DareVazezOvu.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SpinResultDecoding.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/tips/FreeSpinLayer_Add.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "ui/UiEvents.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Self = SlotMachineController_DareVazezOvu;
using Shared = slotdef::Rules_DareVazezOvu;
using Handler = SlotMachineController::EventResult (Self::*)(SlotMachineController::EventArg);

// Events this machine takes itself, each paired with a member function; IntialSlot passes the
// table to TakeEvents.
constexpr std::pair<const char*, Handler> kOwnHandlers[] = {
    {Self::WheelEndEvent, &Self::OnWheelEnd},
    {TipJackpotGot::ClosedEvent, &Self::OnJackpotLayerClosed},
};

// True only for a non-empty name made wholly of digits, so "500" passes while "10FS" and an empty
// name do not. OnWheelEnd tells coin sectors from the others by it.
bool Digits(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Coins(std::int64_t coins) { return NumberFormatter::Format(coins, "N0"); }

// Tells the screen listener what the player now sees; without a second argument the text goes out
// under ShownChips.
void Report(const std::string& text, const char* what = Self::ShownChips) {
    engine::ScreenListener::Get().Shown(what, text);
}

// A name for which the bundle has no clip plays nothing.
void PlaySound(const char* name) {
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(name))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

// Reels and rows are counted from 1 here, and rows from the top: RowFromBottom 0 gives row Rows,
// and RowFromBottom Rows - 1 gives row 1.
std::string CellText(std::int32_t index) {
    const auto cell = Shared::CellOf(index);
    if (!cell) return "off the window";
    return "reel " + std::to_string(cell->Reel + 1) + " row " + std::to_string(Shared::Rows - cell->RowFromBottom);
}

}  // namespace

HoldChipTable::Layout SlotMachineController_DareVazezOvu::ChipLayout() {
    HoldChipTable::Layout layout;
    layout.FirstChip = Shared::FirstChip;
    layout.LastChip = Shared::LastChip;
    // The jackpot and wheel chips carry their names on their labels.
    for (std::int32_t id = Shared::FirstJackpotChip; id <= Shared::LastChip; ++id) layout.JackpotChips.push_back(id);
    layout.SecondWeight = true;
    return layout;
}

// Builds the sector names of both wheels from their segment lists. The order array holds segment
// indices: 0 to 3 come twice and 4 to 7 once, so each segment list needs at least eight entries.
// The sector at position 4, for example, takes segment 5.
std::vector<std::vector<std::string>> SlotMachineController_DareVazezOvu::WheelTable() {
    // Twelve sectors a wheel: the coin and free-spin segments twice, the jackpots once, spread around it.
    static constexpr std::array<int, 12> order = {0, 4, 1, 2, 5, 0, 3, 6, 1, 2, 7, 3};
    std::vector<std::vector<std::string>> wheels;
    for (int wheel = 1; wheel <= 2; ++wheel) {
        const auto& segments = Shared::WheelSegments(wheel);
        auto& sectors = wheels.emplace_back();
        for (const int k : order) sectors.emplace_back(segments[static_cast<std::size_t>(k)].Name);
    }
    return wheels;
}

// The Decorate callback runs later, when a jackpot pop-up is dressed, and reads JackpotDoubled at
// that moment; the flag must therefore be set before the award is handed over, as OnWheelEnd does.
JackpotAwardSequence::Setup SlotMachineController_DareVazezOvu::AwardSetup() {
    JackpotAwardSequence::Setup setup{.Machine = Machine,
                                      .WonDelay = 0.0f,
                                      .PlainDelay = 0.0f,
                                      .StopRecheckSeconds = WheelLook,
                                      .QueueAwards = false,
                                      .SoundAtSpinEnd = false,
                                      .SpinUpdateToCurrentCoins = false,
                                      .LookThenWait = true,
                                      .StopsClock = false,
                                      .BottomBarInFreeSpins = true};
    // The award waits for the wheel to have stopped, then shows the doubled badge of a wheel 2 jackpot.
    setup.Decorate = [this](TipJackpotGot& tip, const ProtoMessage::JackpotResult&) {
        if (auto* badge = JackpotPickScene::Child<engine::Transform>(tip.transform(), DoubleBadgeName)) {
            // Set both ways, because the same pop-up can be shown again for a jackpot that is not
            // doubled.
            badge->gameObject()->SetActive(JackpotDoubled);
            // The pulse below loops without end, so one left from an earlier showing must be
            // stopped before the scale is set anew.
            tween::TweenManager::Kill(badge);
            if (JackpotDoubled) {
                // On real time, as the pop-up may hold the clock: it fades in and shrinks from 5 to its size, then
                // pulses between 1 and 1.15.
                badge->SetLocalScale(engine::Vector3(BadgeStartScale, BadgeStartScale, 1.0f));
                tween::ScaleTo(badge, 1.0f, BadgeShrinkSeconds)
                    ->SetEase(tween::Ease::OutBack)
                    .SetDelay(BadgeDelay)
                    .SetUpdate(true);
                // The -1 makes the pulse endless, and Yoyo runs each second pass backwards, so the
                // size swings instead of jumping back. Its own delay lets it start apart from the
                // shrink, which drives the same scale.
                tween::ScaleTo(badge, BadgePulseScale, BadgePulseSeconds)
                    ->SetEase(tween::Ease::OutSine)
                    .SetDelay(BadgePulseDelay)
                    .SetLoops(-1, tween::LoopType::Yoyo)
                    .SetUpdate(true);
                if (auto* image = badge->gameObject()->GetComponent<engine::Image>()) {
                    // Made transparent at once, so the oversized badge stays unseen during
                    // BadgeDelay, before the fade begins.
                    image->color.a = 0.0f;
                    tween::FadeTo(image, 1.0f, BadgeFadeSeconds)->SetDelay(BadgeDelay).SetUpdate(true);
                }
            }
        }
        if (JackpotDoubled) Report("the wheel 2 jackpot shows doubled");
    };
    return setup;
}

// Only wires things up: the hooks below are lambdas that look at the members when called, so they
// may name scene objects that LinkScene finds later. Each one checks its pointer for null for that
// reason.
SlotMachineController_DareVazezOvu::SlotMachineController_DareVazezOvu()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)),
      JackpotAward(AwardSetup()),
      ChipSymbolStatistics_N(ChipLayout()) {
    // A spin whose chips are being presented shows its coins with its end: the spin's whole win, outside a series.
    Recorded.HeldEndHoldsCoins = true;
    RemoveGameSteps({"BgEffect", "ReSpin"});
    JackpotPools.Ask = [this] {
        // With no server in the session nothing is asked.
        if (ClientGameSlot* server = Session().Server()) server->AskPools(slotdef::Rules_DareVazezOvu::JackpotPools);
    };
    // Tiers without a linked text are skipped, so a scene that lacks one of the pool labels still
    // shows the rest.
    JackpotPools.Show = [this](std::size_t tier, double value) {
        if (tier < PoolValues.size() && PoolValues[tier]) PoolValues[tier]->text = TierPoolTicker::Text(value);
    };
    JackpotPools.RetargetFromReply = true;
    // Broadcasts are held while a jackpot result is being shown; OnJackpotLayerClosed calls
    // OnBroadcast once the layer has closed.
    JackpotPools.BroadcastHeld = [this] { return SpinEventDataN && SpinEventDataN->IsGotJackpotResult; };
    JackpotAward.Host = this;
    JackpotAward.Spin = [this] { return SpinEventDataN.get(); };
    JackpotAward.Popup = [this] { return JackpotLayer_N.get(); };
    JackpotAward.FrontLayer = [this] { return FrontContainer.get(); };
    // A jackpot won on a wheel must not pop up while that wheel is still marked as turning;
    // OnWheelEnd clears the mark before it reports the win.
    JackpotAward.ReadyToShow = [this] { return !(SpinEventDataN && SpinEventDataN->IsWheeling); };
    // One test serves all three hold lists: big wins, free spins and auto spins wait while a wheel
    // or a jackpot is up.
    const auto layerOpen = [this] { return IsAnyLayerOpening(); };
    for (HoldList* holds : {&BigWinHolds, &FreeSpinHolds, &AutoSpinHolds}) holds->Add("LayerOpen", layerOpen);
}

// ---------------------------------------------------------------------------------------------------------------
// Start-up and teardown

engine::Routine SlotMachineController_DareVazezOvu::IntialSlot() {
    // Linking and subscribing come before the awaited base start-up, so that everything of this
    // machine is in place should that routine suspend.
    LinkScene();
    TakeEvents(this, kOwnHandlers);
    TakeEvents(JackpotPools.Handlers(slotdef::Rules_DareVazezOvu::JackpotPools.Event, Machine));
    co_await SlotMachineController::IntialSlot();
}

// Apart from the pool texts, links that are already set are kept, so a reference assigned
// beforehand wins over the lookup by name.
void SlotMachineController_DareVazezOvu::LinkScene() {
    engine::Transform* root = transform();
    static constexpr std::array<const char*, Tiers> Names = {"JackPotMiniValue", "JackPotMinorValue",
                                                             "JackPotMajorValue", "JackPotGrandValue"};
    for (std::size_t tier = 0; tier < Tiers; ++tier)
        PoolValues[tier] = JackpotPickScene::Child<engine::Text>(root, Names[tier]);
    if (!JackpotLayer_N) JackpotLayer_N = JackpotPickScene::Child<TipJackpotGot>(root, "TipJackpotGot");
    // Second choice: when the machine's own scene has no jackpot layer, the one shared by the game
    // play controllers is used.
    if (!JackpotLayer_N && Session().GamePlay() != nullptr)
        JackpotLayer_N = Session().GamePlay()->TipJackpotGot_N;
    if (!WheelLayer_N)
        WheelLayer_N = TipWheel_DareVazezOvu::InScene(root, TipContainer ? TipContainer->transform() : nullptr,
                                                      WheelTable());
    if (!FreeSpinLayer_Add_N) FreeSpinLayer_Add_N = FreeSpinsAddedTip::Find(gameObject(), TipContainer.get());
    // A border without an Image still takes its place in the list as a null entry. The index must
    // go on matching the bet step, and SetBordrerBet skips the nulls.
    if (BetBorderImgs.empty()) {
        for (engine::Transform* border : JackpotPickScene::Children(root, BetBorderRow))
            BetBorderImgs.emplace_back(border->gameObject()->GetComponent<engine::Image>());
    }
    WheelLayer_N->Machine = Machine;
}

void SlotMachineController_DareVazezOvu::SlotMachineIntial() {
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(Session().Room().get(), Machine);
    if (Grid().CurSlotData) ChipSymbolStatistics_N.Build(*Grid().CurSlotData);
    const auto& room = Session().Room();
    RandIds = room ? room->rand_element : std::vector<std::int32_t>{};
    // The value -1 stands for no bet step yet; the step is taken from BetEventDataN further down,
    // after the base set-up.
    BetIndex = -1;
    ReadStripTable();
    SlotMachineController::SlotMachineIntial();
    // The strips of the bet step already set (type 0 before any), and the window kept at its bet.
    if (BetEventDataN) BetIndex = BetEventDataN->BetIndex;
    // These three depend on BetIndex or the bet and come after the base set-up, since the strips
    // and cells they replace belong to the grid. SetBetSymbolController needs the result cells to
    // exist, otherwise it returns without a change.
    SetBordrerBet();
    SetReelSymbolData();
    SetBetSymbolController();
}

// Shows exactly one border. The step is clamped into the list: -1 shows the first border, and with
// five borders a step of 7 shows the fifth.
void SlotMachineController_DareVazezOvu::SetBordrerBet() {
    if (BetBorderImgs.empty()) return;
    const auto count = static_cast<std::int32_t>(BetBorderImgs.size());
    const std::int32_t shown = std::clamp(BetIndex, 0, count - 1);
    for (std::int32_t i = 0; i < count; ++i) {
        if (const auto& border = BetBorderImgs[static_cast<std::size_t>(i)])
            border->gameObject()->SetActive(i == shown);
    }
    // Only the report is skipped when the border is unchanged; the objects above are switched on
    // every call.
    if (shown == shownBorder_) return;
    shownBorder_ = shown;
    Report("border " + std::to_string(shown + 1) + " of " + std::to_string(count) + " at bet step " +
               std::to_string(std::max(BetIndex, 0) + 1),
           ShownBorder);
}

// Reads the room's strips, two sets per bet type: one for normal spins and one for free spins. It
// is all or nothing: a missing, short or unparsable set empties the whole table, and
// SetReelSymbolData then finds no entry and leaves the grid's strips alone.
void SlotMachineController_DareVazezOvu::ReadStripTable() {
    AllSymbolData.clear();
    const auto& room = Session().Room();
    if (!room || !Grid().CurSlotData || !Grid().CurSlotData->Definition) return;
    const auto& info = room->strip_info;
    for (std::int32_t type = 0; type < Shared::BetTypes; ++type) {
        std::array<SymbolDic, 2> sets;
        for (std::size_t spin = 0; spin < sets.size(); ++spin) {
            // Sets lie in pairs, normal before free: type 0 uses entries 0 and 1, type 1 entries 2
            // and 3.
            const auto entry = static_cast<std::size_t>(2 * type) + spin;
            if (entry >= info.size() || !info[entry] || info[entry]->strip.size() < Shared::Reels) {
                AppUtilities::Debugger::Warn("{0}: the room's strips end before set {1}; the reels keep the bundle's",
                                             Machine, static_cast<std::int64_t>(entry));
                AllSymbolData.clear();
                return;
            }
            for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) {
                // ParseStrip refuses a bad strip by throwing; the catch below turns that into a
                // warning, so a faulty room reply cannot stop the start-up.
                try {
                    const auto ids = slotdef::ParseStrip(*Grid().CurSlotData->Definition,
                                                         info[entry]->strip[static_cast<std::size_t>(reel)],
                                                         "room strip set " + std::to_string(entry));
                    sets[spin][reel] = SpinResultDecoding::StoredStrip(*Grid().CurSlotData, ids);
                } catch (const slotdef::DefinitionError& refused) {
                    AppUtilities::Debugger::Warn("{0}: {1}; the reels keep the bundle's", Machine,
                                                 std::string(refused.what()));
                    AllSymbolData.clear();
                    return;
                }
            }
        }
        // Stored only once both sets of the type are complete, so an entry in the table is never
        // half filled.
        AllSymbolData[type] = std::move(sets);
    }
}

// Puts the strips of the current bet type on the grid, for normal and for free spins. They are
// copied, so the table can serve later bet changes again.
void SlotMachineController_DareVazezOvu::SetReelSymbolData() {
    const auto found = AllSymbolData.find(Shared::BetTypeOf(BetIndex));
    if (found == AllSymbolData.end()) return;
    Grid().CurReelSymbolDataListDic = found->second[0];
    Grid().CurReelSymbolDataListDic_FreeSpin = found->second[1];
}

// Restores the window last kept for this bet. Without a record, a kept window or result cells on
// each reel it leaves the board as it stands.
void SlotMachineController_DareVazezOvu::SetBetSymbolController() {
    const auto& record = Session().Record();
    if (!record || !record->GameDatas || !Grid().CurSlotData) return;
    const std::vector<std::int32_t> ids = BetWindows::Read(*record->GameDatas, Bet, Shared::Cells);
    if (ids.empty()) return;
    // All reels are checked before the first cell is touched, so the window is never replaced on
    // some reels only.
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) {
        if (!Grid().IsReel(reel) || Grid().CurReelSymbolResultListDic[reel].empty()) return;
    }
    for (int j = 0; j < Shared::Cells; ++j) {
        const std::int32_t id = ids[static_cast<std::size_t>(j)];
        // An id of 0 or below, or one the slot data does not know, leaves that cell showing what
        // it has.
        const auto symbol = id > 0 ? Grid().CurSlotData->SymbolDataGet_Id(id) : nullptr;
        const auto cell = Shared::CellOf(j);
        if (!symbol || !cell) continue;
        auto& cells = Grid().CurReelSymbolResultListDic[cell->Reel];
        const auto row = static_cast<std::size_t>(cell->RowFromBottom);
        SymbolController* shown = row < cells.size() ? cells[row].get() : nullptr;
        if (shown == nullptr) continue;
        shown->gameObject()->SetName("Symbol_" + std::to_string(cell->Reel) + "_" +
                                     std::to_string(cell->RowFromBottom));
        shown->SymbolSpriteNameSet.clear();
        shown->Intial(Grid().DrawnSymbol(symbol), nullptr, SpinEventDataN, false, cell->Reel, false, nullptr, -1);
        shown->SetSymbolIconAlpha(1.0f);
    }
    // Intial gave the cells new symbols, so the chip labels have to be written again, from the
    // first cell up.
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) LabelCells(reel, 0);
    Report("the reels show the last window at " + Coins(Bet), ShownBoard);
}

void SlotMachineController_DareVazezOvu::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

SlotMachineController::EventResult SlotMachineController_DareVazezOvu::OnBet(EventArg data) {
    // The cast must come first, because data is moved into the base handler on the next line.
    const auto bet = std::dynamic_pointer_cast<BetEventData>(data);
    SlotMachineController::OnBet(std::move(data));
    if (BetEventDataN) JackpotPools.OnBetStep(BetEventDataN->BetIndex, Bet);
    // A repeated event for the same step skips the border, strips and window; the labels below are
    // still refreshed, since they are worked out from Bet.
    if (bet && bet->BetIndex != BetIndex) {
        BetIndex = bet->BetIndex;
        SetBordrerBet();
        SetReelSymbolData();
        SetBetSymbolController();
    }
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) LabelCells(reel, 0);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Spin and reels

void SlotMachineController_DareVazezOvu::SpinStartIntial() {
    // A stored spin that names random faces replaces the list; otherwise the faces already held
    // stay in use.
    const auto& stored = Session().StoredSpin();
    if (stored && stored->SpinResp_N && !stored->SpinResp_N->rand_element.empty())
        RandIds = stored->SpinResp_N->rand_element;
    // Everything the last spin left about slides is cleared before the base starts the new one. If
    // linesCleared_ stayed true, OwnGrid::ResultLineGroupEffectStart would show no win lines in
    // this spin either.
    ChipMoveRows.fill(0);
    IsChipMoveEffect.fill(false);
    IsChipMoveCompleted.fill(false);
    SlidWindow.clear();
    linesCleared_ = false;
    SlotMachineController::SpinStartIntial();
    // Lets ResultPresentationStep show a win group once more before the chips of this spin rise.
    if (SpinEventDataN) SpinEventDataN->IsFreeSpinFeature = false;
    JackpotAward.SpinStart();
    RisingChips.clear();
}

// Chooses the face a cell really shows: the random symbol and the generic chip are swapped for a
// concrete symbol, and others pass through unchanged. Whenever the slot data lacks the chosen id,
// the symbol given is returned, so the result is null only for a null input.
std::shared_ptr<SymbolData> SlotMachineController_DareVazezOvu::OwnGrid::DrawnSymbol(
    const std::shared_ptr<SymbolData>& symbol) const {
    if (symbol && symbol->Id == Shared::RandomId && CurSlotData) {
        // The random symbol shows the face the server named; before any, one drawn here for good.
        if (Machine().RandIds.empty())
            Machine().RandIds.push_back(engine::Random::Range(1, Shared::LastRandomFace + 1));
        // Only the first id of the list counts, so every random symbol on the board shows the same
        // face until the list is replaced.
        const auto face = CurSlotData->SymbolDataGet_Id(Machine().RandIds.front());
        return face ? face : symbol;
    }
    if (!symbol || symbol->Id != Shared::ChipId || !CurSlotData) return symbol;
    // A generic chip scrolling by shows a chip of the table, by the free-spin weights in free spins.
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    const auto chip = Machine().ChipSymbolStatistics_N.FeedDraw(false, free);
    if (!chip) return symbol;
    const auto drawn = CurSlotData->SymbolDataGet_Id(chip->Id);
    return drawn ? drawn : symbol;
}

// Writes the chip labels for the current bet on the cells of a reel from index first upwards; 0
// does the whole reel. Called after anything that changes symbols or the bet.
void SlotMachineController_DareVazezOvu::LabelCells(std::int32_t reelIndex, std::size_t first) {
    if (!Grid().IsReel(reelIndex)) return;
    const CellList& cells = Grid().CurReelSymbolListDic[reelIndex];
    for (std::size_t i = first; i < cells.size(); ++i) {
        if (cells[i] != nullptr) ChipSymbolStatistics_N.LabelCell(*cells[i], Bet, Shared::ChipId, LabelName);
    }
}

void SlotMachineController_DareVazezOvu::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                            bool isSlotMachineIntial) {
    // The size before the base call marks where new cells begin, so only those are labelled: with
    // 6 cells before, labelling starts at index 6.
    const std::size_t before = IsReel(reelIndex) ? CurReelSymbolListDic[reelIndex].size() : 0;
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    Machine().LabelCells(reelIndex, before);
}

void SlotMachineController_DareVazezOvu::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    // The stop lays the result onto cells already on the reel: every one of them shows its chip again.
    Machine().LabelCells(reelIndex, 0);
}

// Turns the reply into the state that the chip presentation runs on. The base goes first, and
// SpinEventDataN must exist afterwards, as it is dereferenced without a check.
void SlotMachineController_DareVazezOvu::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    SpinEventData& spin = *SpinEventDataN;
    RisingChips.clear();
    for (const auto& chip : reply.rising_chips) {
        if (chip) RisingChips.push_back(chip);
    }
    // From here on ChipsPending is true if there are chips, which holds the spin's end until
    // ResultLineGiftSymbolGetEffect sets the complete flag.
    spin.IsGiftSymbolData = !RisingChips.empty();
    spin.IsGiftSymbolEffect = false;
    spin.IsGiftSymbolEffectComplete = false;
    // A free spin's columns with one or two chips slide to the window the reply lists after the slides.
    ChipMoveRows.fill(0);
    SlidWindow.clear();
    // Both windows must have exactly one entry per cell. Otherwise no reel slides, and the
    // indexing below and in the slide routine is never reached with a short list.
    if (!spin.IsFreeSpin || reply.sticky_list.size() != static_cast<std::size_t>(Shared::Cells) ||
        reply.element.size() != static_cast<std::size_t>(Shared::Cells))
        return;
    SlidWindow = reply.sticky_list;
    for (int reel = 0; reel < Shared::Reels; ++reel) {
        // The reply lists the window row by row from the top, while SlideRows takes a column from
        // the bottom, so the rows are turned over. With 5 reels and 3 rows, for instance, the
        // bottom cell of reel 2 would be entry 2 + 5 * 2 = 12.
        std::array<std::int32_t, Shared::Rows> fromBottom{};
        for (int i = 0; i < Shared::Rows; ++i)
            fromBottom[static_cast<std::size_t>(i)] =
                reply.element[static_cast<std::size_t>(reel + Shared::Reels * (Shared::Rows - 1 - i))];
        ChipMoveRows[static_cast<std::size_t>(reel)] = Shared::SlideRows(fromBottom);
        // A slide alone also counts as chip work, so a spin without rising chips still waits for
        // its reels to finish moving.
        if (ChipMoveRows[static_cast<std::size_t>(reel)] != 0) spin.IsGiftSymbolData = true;
    }
}

// The window is kept before the base handles the reply, and under the current Bet, which
// SetBetSymbolController later uses to read it back.
SlotMachineController::EventResult SlotMachineController_DareVazezOvu::OnSvr_SpinResult(EventArg data) {
    // An unknown cell (0) shows a random ordinary symbol, which the bet's kept window keeps.
    BetWindows::KeepReply(*this, Bet, Shared::LastRandomFace);
    return SlotMachineController::OnSvr_SpinResult(std::move(data));
}

void SlotMachineController_DareVazezOvu::OwnGrid::ReelLanded(std::int32_t reelIndex) {
    ReelGrid::ReelLanded(reelIndex);
    // Landing chips flash, but not on the last reel.
    if (!IsReel(reelIndex) || reelIndex >= CurReelDataCount - 1) return;
    engine::Transform* effect = JackpotPickScene::Child<engine::Transform>(transform(), "ChipEffectGet");
    // Remembers whether a chip landed, so the sound plays once per reel however many chips there
    // are; it plays even if the effect object is missing.
    bool landed = false;
    for (const auto& cell : CurReelSymbolResultListDic[reelIndex]) {
        if (cell == nullptr || !cell->CurSymbolData || !Shared::IsChip(cell->CurSymbolData->Id)) continue;
        landed = true;
        if (effect)
            cell->EffectOnce(effect->gameObject(), "", 0, LandingSeconds, 1, ChipHideSeconds, 0.0f, -1.0f, true, true,
                             nullptr, 1);
    }
    if (landed) PlaySound("ChipACGet");
}

// True while a reel that has rows to move has not finished; ResultLineGiftSymbolGetEffect polls it
// before it lights chips.
bool SlotMachineController_DareVazezOvu::AnySlidePending() const {
    for (int reel = 0; reel < Shared::Reels; ++reel) {
        const auto r = static_cast<std::size_t>(reel);
        if (ChipMoveRows[r] != 0 && !IsChipMoveCompleted[r]) return true;
    }
    return false;
}

// Slides one reel by ChipMoveRows rows, positive meaning up, then puts the cells back at their old
// heights with the new symbols. The reel thus ends with its usual layout, and the move is only
// seen, not kept.
engine::Routine SlotMachineController_DareVazezOvu::Initial_StopChipMoveProcess(std::int32_t reelIndex) {
    co_await engine::NextFrame{};
    const auto r = static_cast<std::size_t>(reelIndex);
    const std::int32_t d = ChipMoveRows[r];
    // A non-zero d implies that ApplySpinFeatures filled SlidWindow, so slidId may index it
    // without a check.
    if (Grid().IsReel(reelIndex) && d != 0) {
        const float h = Grid().SymbolHeight();
        const float baseY = Grid().CurSlotReelPosList[reelIndex].y;
        const auto slidId = [&](int rowFromBottom) {
            return SlidWindow[static_cast<std::size_t>(reelIndex + Shared::Reels * (Shared::Rows - 1 - rowFromBottom))];
        };
        // The cells that slide into the window show what the slid window holds there.
        for (const auto& cell : Grid().CurReelSymbolListDic[reelIndex]) {
            if (cell == nullptr) continue;
            // The row is worked out from the height, 0 being the bottom row of the window and
            // negative numbers lying below it. Rounding absorbs small offsets from the exact grid.
            const int row = static_cast<int>(std::lround((cell->transform()->localPosition().y - baseY) / h));
            const int landsOn = row + d;
            // Only cells outside the window that will end inside it get a new symbol. With d = 1
            // the cell at row -1 lands on row 0 and is dressed, while the cell at row 0 keeps its
            // face as it moves to row 1.
            if ((row >= 0 && row < Shared::Rows) || landsOn < 0 || landsOn >= Shared::Rows) continue;
            if (const auto symbol =
                    Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(slidId(landsOn)) : nullptr) {
                cell->SymbolSpriteNameSet.clear();
                cell->Intial(Grid().DrawnSymbol(symbol), nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
            }
        }
        for (const auto& cell : Grid().CurReelSymbolListDic[reelIndex]) {
            if (cell == nullptr) continue;
            engine::Transform* t = cell->transform();
            // Runs on real time, as does the wait below, so both keep the same pace if the game
            // clock is held.
            tween::LocalMoveYTo(t, t->localPosition().y + static_cast<float>(d) * h, SlideSeconds)->SetUpdate(true);
        }
        PlaySound("ChipACMove");
        ClearRewardEffect();
        Report("reel " + std::to_string(reelIndex + 1) + " slides " + (d > 0 ? "up " : "down ") +
                   std::to_string(std::abs(d)) + (std::abs(d) == 1 ? " row" : " rows") + " to gather its chips",
               ShownSlides);
        co_await engine::WaitForSecondsRealtime(SlideRest);
        // The slid window: the cells go back to their rows, showing what slid onto them.
        for (const auto& cell : Grid().CurReelSymbolListDic[reelIndex]) {
            if (cell == nullptr) continue;
            engine::Transform* t = cell->transform();
            // Stops a slide that has not quite ended, which would otherwise go on moving the cell
            // after it is put back.
            tween::TweenManager::Kill(t);
            auto at = t->localPosition();
            // Takes the slide off again and snaps to a whole row: with d = 1, a cell now at row
            // 0.98 gives round(0.98 - 1) = 0 and returns to row 0.
            at.y = baseY + h * std::round((at.y - baseY) / h - static_cast<float>(d));
            t->SetLocalPosition(at);
        }
        auto& result = Grid().CurReelSymbolResultListDic[reelIndex];
        for (std::size_t row = 0; row < result.size() && row < static_cast<std::size_t>(Shared::Rows); ++row) {
            SymbolController* cell = result[row].get();
            const auto symbol =
                Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(slidId(static_cast<int>(row))) : nullptr;
            if (cell == nullptr || !symbol) continue;
            cell->SymbolSpriteNameSet.clear();
            // The result cells take the slid symbols in the same frame as the cells jump back, so
            // the player sees no change.
            cell->Intial(Grid().DrawnSymbol(symbol), nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
            cell->SetSymbolIconAlpha(1.0f);
        }
        LabelCells(reelIndex, 0);
    }
    // Set even when nothing moved; AnySlidePending would otherwise keep the chip presentation
    // waiting for this reel.
    IsChipMoveCompleted[r] = true;
}

// True from the reply that brought chips or slides until their presentation has ended. It is the
// one condition behind the held spin end and the delayed free spins.
bool SlotMachineController_DareVazezOvu::ChipsPending() const {
    return SpinEventDataN && SpinEventDataN->IsGiftSymbolData && !SpinEventDataN->IsGiftSymbolEffectComplete;
}

bool SlotMachineController_DareVazezOvu::HoldsSpinEnd() const { return ChipsPending(); }

// Compares IsSpinning before and after the base step, so the waiting routine is started once, on
// the step where the spin stops with chips still pending.
void SlotMachineController_DareVazezOvu::SpinStopUpdate() {
    const bool spinning = SpinEventDataN && SpinEventDataN->IsSpinning;
    SlotMachineController::SpinStopUpdate();
    if (spinning && !SpinEventDataN->IsSpinning && ChipsPending()) StartCoroutine(SpinStopEndProcess());
}

engine::Routine SlotMachineController_DareVazezOvu::SpinStopEndProcess() {
    while (ChipsPending()) co_await engine::WaitForSecondsRealtime(ChipsPoll);
    // Sends the spin's end that HoldsSpinEnd kept back.
    SpinEndDispatch();
}

// Joins the flags on the spin with the wheel layer's own state, because the layer can still be in
// use after OnWheelEnd has cleared IsWheeling.
bool SlotMachineController_DareVazezOvu::IsAnyLayerOpening() const {
    const bool spinFlags = SpinEventDataN && (SpinEventDataN->IsGotJackpotResult || SpinEventDataN->IsWheeling);
    return spinFlags || (WheelLayer_N && WheelLayer_N->InUse());
}

// Shows coins on the bottom bar and does nothing else here; without a bar the call has no effect.
void SlotMachineController_DareVazezOvu::WinAdd(std::int64_t coins) const {
    if (BottomBar* bar = Session().Bar()) bar->WinSetByValue(coins, true, false);
}

// ---------------------------------------------------------------------------------------------------------------
// Rising chips

void SlotMachineController_DareVazezOvu::ClearRewardEffect() {
    // The result's wins stay recorded; their lines are no longer shown.
    linesCleared_ = true;
    Grid().CurLineKeyList.clear();
    Grid().ResultEffectClear(false);
}

void SlotMachineController_DareVazezOvu::OwnGrid::ResultLineGroupEffectStart() {
    // Once a slide has cleared the lines, later calls are swallowed, since the wins would be drawn
    // over cells that have changed.
    if (Machine().linesCleared_) return;
    ReelGrid::ResultLineGroupEffectStart();
}

// Runs one step of the result's presentation. IsFreeSpinFeature marks that the win group has been
// shown, so the first call shows it and returns, and a later call falls through to the base step.
void SlotMachineController_DareVazezOvu::ResultPresentationStep() {
    SpinEventData* spin = SpinEventDataN.get();
    // In free spins a result with line wins shows one win group before its chips rise (and slide).
    if (spin && spin->IsGiftSymbolData && !spin->IsGiftSymbolEffect && spin->IsFreeSpin && !spin->IsFreeSpinFeature &&
        Grid().CurLineRewardDataDic.Count() > 0) {
        spin->IsFreeSpinFeature = true;
        Grid().ResultLineGroupEffectStart();
        return;
    }
    SlotMachineController::ResultPresentationStep();
}

// Starts a slide for each reel that has one, all at the same time, then the routine that waits for
// them and handles the chips.
void SlotMachineController_DareVazezOvu::ResultLineGiftSymbolEffect() {
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) {
        if (ChipMoveRows[static_cast<std::size_t>(reel)] == 0) continue;
        IsChipMoveEffect[static_cast<std::size_t>(reel)] = true;
        StartCoroutine(Initial_StopChipMoveProcess(reel));
    }
    StartCoroutine(ResultLineGiftSymbolGetEffect());
}

// Puts the lasting glow on the chip at a window index and makes its label pulse. An index outside
// the window, or a cell that is not there, is ignored.
void SlotMachineController_DareVazezOvu::LightChip(std::int32_t index) {
    const auto place = Shared::CellOf(index);
    if (!place || !Grid().IsReel(place->Reel)) return;
    const auto& cells = Grid().CurReelSymbolResultListDic[place->Reel];
    const auto row = static_cast<std::size_t>(place->RowFromBottom);
    SymbolController* cell = row < cells.size() ? cells[row].get() : nullptr;
    if (cell == nullptr) return;
    // Clears the short landing flash first, so it does not run together with the lasting effect.
    cell->EffectOnceClear();
    if (auto* effect = JackpotPickScene::Child<engine::Transform>(transform(), "ChipEffect"))
        cell->EffectOnceContinue(effect->gameObject(), "", 0, -1.0f, 1, ChipHideSeconds, 0.0f, -1.0f, nullptr);
    // Last among its siblings, the cell is drawn over its neighbours, so its effect and grown
    // label are not covered.
    cell->transform()->SetAsLastSibling();
    auto* label = JackpotPickScene::Child<IconNumberAuto>(cell->transform(), LabelName);
    if (label == nullptr) return;
    // The callback runs after the scaling, when the label may be gone; it holds a Ref and tests it
    // instead of using the raw pointer.
    engine::Ref<IconNumberAuto> pulsed(label);
    label->ContainerScale(label->transform(), 0.0f, PulseUp, PulseBack, 1.0f, PulseStepSeconds, [pulsed] {
        if (pulsed) pulsed->ContainerScaleLoop(pulsed->transform(), PulseLoopDelay, PulseLoopScale, PulseLoopSeconds);
    });
}

// Presents the chips in order: slides first, then all value chips together as one sum, then the
// special chips one by one. It must reach its last line, because the spin's end and the free spins
// wait for the flag set there.
engine::Routine SlotMachineController_DareVazezOvu::ResultLineGiftSymbolGetEffect() {
    bool waited = false;
    while (AnySlidePending()) {
        waited = true;
        co_await engine::WaitForSecondsRealtime(SlidePoll);
    }
    if (waited) co_await engine::WaitForSecondsRealtime(SlidesDoneWait);
    std::vector<std::shared_ptr<ProtoMessage::RisingChip>> specials;
    std::int64_t sum = 0;
    int values = 0;
    for (const auto& chip : RisingChips) {
        // Chips whose index lies outside the window are dropped here, so they are neither lit nor
        // paid on the bar.
        if (!Shared::CellOf(chip->index)) continue;
        if (chip->type != Shared::ValueType) {
            specials.push_back(chip);
            continue;
        }
        sum += chip->winSum;
        ++values;
        LightChip(chip->index);
    }
    // One call for the total: chips of 100, 250 and 50 raise the win once by 400.
    if (sum > 0) {
        WinAdd(sum);
        PlaySound("ChipAC");
        Report(values == 1 ? "1 value chip pays " + Coins(sum)
                           : std::to_string(values) + " value chips pay " + Coins(sum));
    }
    // Ordered by type and then by index, so the jackpot chips, with types from 1 to Tiers, come in
    // tier order and equal types follow their place in the window.
    std::sort(specials.begin(), specials.end(), [](const auto& x, const auto& y) {
        return x->type != y->type ? x->type < y->type : x->index < y->index;
    });
    if (!specials.empty()) {
        PlaySound("ChipAC");
        co_await engine::WaitForSecondsRealtime(SpecialStartWait);
        for (const auto& chip : specials) {
            while (IsAnyLayerOpening()) co_await engine::WaitForSecondsRealtime(LayerPoll);
            LightChip(chip->index);
            const int wheel = Shared::WheelOfType(chip->type);
            if (chip->type >= 1 && chip->type <= Shared::Tiers) {
                PlaySound("ChipAC");
                WinAdd(chip->winSum);
                static constexpr std::array<const char*, Shared::Tiers> names = {"MINI", "MINOR", "MAJOR", "GRAND"};
                Report(std::string(names[static_cast<std::size_t>(Shared::PoolOfType(chip->type))]) +
                       " jackpot chip on " + CellText(chip->index) + " pays " + Coins(chip->winSum));
                co_await engine::WaitForSecondsRealtime(SpecialStepWait);
            } else if (wheel > 0) {
                co_await engine::WaitForSecondsRealtime(SpecialStepWait);
                const auto* segment = Shared::SegmentOf(chip->type);
                // The wheel can open only if the chip's type names a segment of that same wheel
                // and the layer exists. Otherwise the chip is skipped before IsWheeling is set, as
                // no wheel would then report an end to clear it.
                if (segment == nullptr || Shared::WheelOfType(segment->Type) != wheel || !WheelLayer_N) {
                    AppUtilities::Debugger::Warn("{0}: a wheel chip of type {1} names no segment; it is skipped",
                                                 Machine, std::to_string(chip->type));
                    continue;
                }
                Report("wheel chip on " + CellText(chip->index) + " opens wheel " + std::to_string(wheel));
                // Set before the layer is shown, so the poll at the top of the loop sees the wheel
                // as open at once and holds back the next chip.
                if (SpinEventDataN) SpinEventDataN->IsWheeling = true;
                WheelLayer_N->Show(wheel, Bet, SpinEventDataN ? SpinEventDataN->BetBase : 0, chip);
            }
        }
    }
    while (IsAnyLayerOpening()) co_await engine::WaitForSecondsRealtime(LayerPoll);
    // Reached only when no layer is open any more, so the wait also follows the last wheel or
    // jackpot.
    co_await engine::WaitForSecondsRealtime(EndWait);
    // Releases everything that polls ChipsPending: SpinStopEndProcess and ResultLineFreeSpin.
    if (SpinEventDataN) SpinEventDataN->IsGiftSymbolEffectComplete = true;
}

// Takes the wheel's result by the name of the sector it stopped on. Arg_Bool tells wheel 2 from
// wheel 1 and Arg_Long carries the coins.
SlotMachineController::EventResult SlotMachineController_DareVazezOvu::OnWheelEnd(EventArg data) {
    // Cleared before any check, so that an event without a usable name cannot leave the chip
    // routine waiting for ever.
    if (SpinEventDataN) SpinEventDataN->IsWheeling = false;
    const auto end = std::dynamic_pointer_cast<CommonEventData>(data);
    if (!end || !end->Name) return nullptr;
    const std::string& name = *end->Name;
    const std::string wheel = "wheel " + std::string(end->Arg_Bool ? "2" : "1");
    // The tests go from plain to special: digits alone are coins, a name containing FS is free
    // spins, and what is left is looked up as a jackpot tier. Only the coin branch adds to the bar
    // here; a jackpot goes through JackpotAward.
    if (Digits(name)) {
        WinAdd(end->Arg_Long);
        Report(wheel + " stops on " + name + ": " + Coins(end->Arg_Long) + " coins");
    } else if (name.find("FS") != std::string::npos) {
        Report(wheel + " stops on " + name + ": free spins");
    } else if (const auto tier = Shared::TierOfName(name); tier && SpinEventDataN) {
        Report(wheel + " stops on " + name + ": " + Coins(end->Arg_Long) + " coins");
        auto result = std::make_shared<ProtoMessage::JackpotResult>();
        result->index = result->type = *tier;
        result->value = end->Arg_Long;
        // Must be set before Won, as the pop-up's Decorate reads it to show or hide the badge.
        JackpotDoubled = end->Arg_Bool;
        JackpotAward.Won(result);
    }
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_DareVazezOvu::OnJackpotLayerClosed(EventArg) {
    // The award is closed first and the doubled mark dropped after it, so the mark does not carry
    // over to the next jackpot.
    JackpotAward.Closed();
    JackpotDoubled = false;
    JackpotPools.OnBroadcast(TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

SlotMachineController::EventResult SlotMachineController_DareVazezOvu::OnFreeSpinStart(EventArg data) {
    // Outside free spins the base opens the series as usual; the code below is for spins added
    // during a running series.
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin) return SlotMachineController::OnFreeSpinStart(std::move(data));
    // The type is saved and written back around FreeSpinsAdd, so the running series keeps its type
    // whatever that call sets.
    const std::int32_t type = SpinEventDataN->FreeSpinType;
    FreeSpinsAdd();
    SpinEventDataN->FreeSpinType = type;
    Dispatcher::Dispatch(FreeSpinsAddedTip::StartTip, SpinEventDataN);
    StartCoroutine(FreeSpinsAddedTip::Play(FreeSpinLayer_Add_N, FrontContainer, TipContainer, SpinEventDataN));
    return nullptr;
}

engine::Routine SlotMachineController_DareVazezOvu::OnFreeSpinEndStartTipProcess() {
    // Lets the win on the bar finish counting before the closing tip of the series appears; with
    // no bar there is nothing to wait for.
    while (Session().Bar() && !Session().Bar()->IsWinEffectComplete())
        co_await engine::WaitForSecondsRealtime(LayerPoll);
    co_await SlotMachineController::OnFreeSpinEndStartTipProcess();
}

// Announces free spins only when the chips, the wheel and any jackpot are done, as a wheel may
// itself have stopped on free spins.
engine::Routine SlotMachineController_DareVazezOvu::ResultLineFreeSpin() {
    while (ChipsPending()) co_await engine::WaitForSecondsRealtime(ChipsPoll);
    const bool chips = SpinEventDataN && SpinEventDataN->IsGiftSymbolData;
    while (IsAnyLayerOpening()) co_await engine::WaitForSecondsRealtime(LayerPoll);
    // The chip presentation already took its time, so this pause is only for results without chips
    // or slides.
    if (!chips) co_await engine::WaitForSecondsRealtime(LineEffectDelaySet);
    const bool inFree = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    // Outside a series the start also waits for the win to finish counting; within one the added
    // spins are announced without that wait.
    while (!inFree && Session().Bar() && !Session().Bar()->IsWinEffectComplete())
        co_await engine::WaitForSecondsRealtime(LayerPoll);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
}
