/*
 * Runs a hold-and-spin machine in which a wheel can turn before a re-spin series and again on a
 * full board. The constructor hands the base machine its options and step hooks, and the base
 * calls back through them. The first wheel turns the unknown chips into one named chip; the second
 * sets RespinAllChipsGetMuti, which the collection plan reads later. Both wheels answer by event
 * into wheelEnded_ and wheelResult_, cleared before each turn and awaited by the coroutine that
 * showed the wheel. SpinStartIntial resets the multiplier and the allChips_ state, so neither
 * carries over into the next spin.
 */
#include "machines/hold/SlotMachineController_Duzezare.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "machines/hold/TipReSpinWheel_Duzezare.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/replay/ReplayChips.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/hold/Rules_Duzezare.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/symbols/SymbolController.h"
#include "ui/UiEvents.h"

namespace {
using Shared = slotdef::Rules_Duzezare;
using Cell = HoldCollection::Cell;

// The child `name` of `parent`, made as a plain object when the scene has none.
engine::Transform* PartOf(engine::Transform* parent, const std::string& name) {
    // An object made here by an earlier call is found by its name on the next one, so repeated
    // calls add no duplicates.
    if (engine::Transform* found = parent->Find(name)) return found;
    return ChildParts::Plain(name, parent->gameObject())->transform();
}
}  // namespace

HoldChipTable::Layout SlotMachineController_Duzezare::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = Shared::FirstChip;
    layout.LastChip = Shared::LastChip;
    // On a board the mini and minor chips pay their pools; the major and grand chips show their names and pay
    // their table multiplier x the bet.
    const auto pools = Shared::JackpotChips.begin() + Shared::BoardPoolTiers;
    // The split follows the order of Shared::JackpotChips: the first BoardPoolTiers entries become
    // pool chips, the rest named value chips. WheelJackpot takes a chip's index in the same array
    // as its tier, so reordering the array changes both.
    layout.JackpotChips = {Shared::JackpotChips.begin(), pools};
    layout.NamedValueChips = {pools, Shared::JackpotChips.end()};
    return layout;
}

// Numbers the board's cells from the top left, along each row and then down, while rows count up
// from the bottom. On the top row (Rows - 1) reel 2 gives 2; one row lower it gives 2 + Reels.
std::int32_t SlotMachineController_Duzezare::BoardCell(std::int32_t reel, std::int32_t row) {
    return reel + Shared::Reels * (Shared::Rows - 1 - row);
}

// Builds the collection played several times over, chip by chip rather than board by board, with
// the running total recounted. With times 2, a cell whose visits add 100 and then 50 yields 100,
// 50, 100, 50 with totals 100, 150, 250, 300, and only then comes the next cell. The pop-up is
// carried over once, not multiplied.
HoldCollection::Tally SlotMachineController_Duzezare::Repeated(const HoldCollection::Tally& tally, std::int64_t times) {
    if (times <= 1) return tally;
    HoldCollection::Tally out;
    out.Popup = tally.Popup;
    std::int64_t total = 0;
    // A chip's visits are those in a row on its cell (its value, then its pool).
    for (std::size_t first = 0; first < tally.Visits.size();) {
        // Grouping looks only at neighbouring visits. A cell that came back later in the list
        // would form a second group, repeated on its own.
        std::size_t last = first + 1;
        const Cell& at = tally.Visits[first].At;
        while (last < tally.Visits.size() && tally.Visits[last].At.Reel == at.Reel &&
               tally.Visits[last].At.Row == at.Row)
            ++last;
        for (std::int64_t pass = 0; pass < times; ++pass) {
            for (std::size_t i = first; i < last; ++i) {
                HoldCollection::Visit visit = tally.Visits[i];
                total += visit.Added;
                // Total is rewritten because the copied visit still holds the running total of the
                // single collection.
                visit.Total = total;
                out.Visits.push_back(visit);
            }
        }
        first = last;
    }
    out.Total = total;
    return out;
}

SlotMachineController_Duzezare::SlotMachineController_Duzezare()
    : HoldAndSpinMachine(
          {.Machine = "Duzezare",
           .Chips = ChipBand(),
           .GiftChip = Shared::ChipBlank,
           .JackpotsInSpinWin = true,
           .PoolsEvent = slotdef::Rules_Duzezare::JackpotPools.Event,
           .AskPools =
               [this] {
                   // Without a server in the session no pools are asked for.
                   if (ClientGameSlot* server = Session().Server())
                       server->AskPools(slotdef::Rules_Duzezare::JackpotPools);
               },
           .CollectsFullGridAtOnce = true,
           .CollectEffect = LandEffect,
           .CollectEffectAnimation = CollectAnimation,
           .JackpotTypeOfTier = Shared::TypeOfTier,
           .PoolsAtFirstBetStep = true,
           .Rows = Shared::Rows,
           .CollectPacing = CollectPacing,
           .HeldFlashOnCounterEffect = true,
           .LandedLineDelay = 0.6f,
           .PulseScale = PulseScale,
           .FreeSpins = {
               .HandOver = 0.9f, .HandOverInFreeSpins = 0.9f, .StartTotal = FreeSpinPacing::Total::TriggerWin}}) {
    // Re-spins that the last free spin opened resume inside their free spins, which end with them.
    ResumeTable = [](const ProtoMessage::JoinRoomResp& room) {
        // With 0 free spins left, 8 done and 2 re-spins left, both features resume and play
        // continues at SpinFreeStartStartTip. One free spin still left, or none done, falls
        // through to the base plan.
        if (room.left_free_spin_number == 0 && room.already_free_spin_number >= 1 && room.respin_left_count >= 1)
            return ResumePlan{.FreeSpins = true, .ReSpins = true, .Continue = SlotEvents::SpinFreeStartStartTip};
        return BaseResumePlan(room);
    };
    Steps.ReSpinStart = [this] { return UnknownWheelStart(); };
    Steps.ChipPulses = [](std::int32_t reel, std::int32_t chips) { return ChipSwells(reel, chips); };
    // Notes an unknown chip in unknownLanded_ as it lands. The flag stays set until LandingSound
    // reads it, so the chip has to be handled before the sound is asked for.
    Steps.ChipLanded = [this](SymbolController& cell, std::int32_t reel) {
        HoldChipLanding::Pulse(cell.transform(), CellScale(reel), PulseScale);
        if (cell.CurSymbolData && cell.CurSymbolData->Id == Shared::UnknownChip) unknownLanded_ = true;
    };
    Steps.CopyShown = [this](SymbolController& copy, bool landed) {
        if (landed) CopyLanded(copy);
    };
    Steps.LandingSound = [this](bool reSpin) { return LandingSound(reSpin); };
    Steps.SettleWaits = [this] { return AllChipsWaits(); };
    // The multiplier is read when the plan is made, not when the hook is installed. The all-chips
    // wheel must therefore have finished by then; AllChipsWaits holds the settling back until it
    // has.
    Steps.CollectionPlan = [this](const std::vector<Cell>& cells, std::int64_t bet, HoldCollection::Results& results) {
        return Repeated(SharedCollectionPlan(cells, bet, results), RespinAllChipsGetMuti);
    };
    Steps.CollectionStarting = [this](const std::vector<Cell>&) { lineShown_ = false; };
    Steps.CollectionLit = [this](const HoldCollection::Visit&, SymbolController& cell) {
        // The line gets the chip's position by value, so its flight doesn't depend on the cell
        // afterwards.
        StartCoroutine(PuductEffectLine(cell.transform()->position()));
        // Told once a collection: every chip flies the same way.
        if (std::exchange(lineShown_, true) || transform()->Find(LineTemplate) == nullptr) return;
        engine::ScreenListener::Get().Shown(ShownCollection,
                                            "each chip's line flies to the re-spin tip, where it counts");
    };
    Steps.CollectionEnding = [this](SpinEventData& spin) {
        // The win is the server's; a series' total counted otherwise on screen is a fault to hear of (an ordinary
        // spin's win holds its line pays beside the collection).
        if (spin.IsReSpinStart && RespinRewardAmount != spin.SpinResultWin)
            AppUtilities::Debugger::Warn("Duzezare: the collection counted {0}, the server paid {1}",
                                         RespinRewardAmount, spin.SpinResultWin);
    };
}

// The base is set up first, since the steps below use the room, the grid and the chip table. The
// last step may start RoomBoardWheel, which needs ReSpinWheel and the event handlers already in
// place.
void SlotMachineController_Duzezare::SlotMachineIntial() {
    HoldAndSpinMachine::SlotMachineIntial();
    ReSpinWheel = TipReSpinWheel_Duzezare::InScene(transform(), *this);
    using Self = SlotMachineController_Duzezare;
    const std::pair<const char*, EventResult (Self::*)(EventArg)> handlers[] = {
        {TipReSpinWheel_Duzezare::UnknownEndEvent, &Self::OnDuzezareUnknowWheelEnd},
        {TipReSpinWheel_Duzezare::AllChipsEndEvent, &Self::OnDuzezareAllChipsWheelEnd},
    };
    TakeEvents(this, handlers);
    // Its pools take the bet over the first bet option's in double precision.
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(Session().Room().get(), "Duzezare", true);
    // A full board whose all-chips wheel was left unturned, with nothing else to resume: it turns again.
    const auto& room = Session().Room();
    // The order of the tests matters: SpinEventDataN is checked here because RoomBoardWheel
    // dereferences it without a test. The room's sticky list must hold at least Shared::Cells
    // chips; one empty cell is enough to leave the board alone.
    if (room && room->respin_left_count <= 0 && room->left_free_spin_number < 1 && SpinEventDataN &&
        static_cast<std::int32_t>(
            HoldReSpinLoop::Chips(room->sticky_list, RedidiChipSymbolStatistics_N, Reels, GridRows()).size()) >=
            Shared::Cells)
        StartCoroutine(RoomBoardWheel());
}

// Restores a full board from the room reply, then turns the all-chips wheel and collects. The bet
// is set before the cells are drawn, because their labels depend on it.
engine::Routine SlotMachineController_Duzezare::RoomBoardWheel() {
    const auto& room = Session().Room();
    SpinEventData& spin = *SpinEventDataN;
    auto bottom = std::make_shared<BottomOpEventData>();
    bottom->IsEnable = false;
    Dispatcher::Dispatch(UiEvents::BottomOpEnable, bottom);
    // The board's bet is the room's.
    const auto& options = room->bet_config ? room->bet_config->bet_option : decltype(room->bet_config->bet_option){};
    const auto steps = static_cast<std::int32_t>(options.size());
    // An empty option list is handled apart, as clamp needs its lower bound not to exceed its
    // upper one and steps - 1 would be -1. With 5 options, a bet_index of 7 becomes 4.
    const std::int32_t index = steps == 0 ? 0 : std::clamp<std::int32_t>(room->bet_index, 0, steps - 1);
    auto bet = std::make_shared<BetEventData>();
    bet->BetIndex = index;
    bet->Line = room->line;
    Dispatcher::Dispatch(SlotEvents::BetSet, bet);
    // The index is 0 when there are no options, so the size is tested again; the entry may also be
    // null. In either case the spin keeps the bet it had.
    if (index < static_cast<std::int32_t>(options.size()) && options[static_cast<std::size_t>(index)])
        spin.Bet = options[static_cast<std::size_t>(index)]->bet;
    spin.IsSpinning = false;
    spin.IsSpinningEnd = true;
    // The board shows on the window, each chip labelled at the board's bet.
    for (const Cell& at : HoldReSpinLoop::Grid(room->sticky_list, Reels, GridRows())) {
        SymbolController* cell = Grid().ResultCell(at.Reel, at.Row);
        const auto symbol = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(at.SymbolId) : nullptr;
        // A cell outside the grid or a symbol id without data is passed over, and the rest of the
        // board is still drawn.
        if (cell == nullptr || !symbol) continue;
        cell->Intial(symbol, symbol, SpinEventDataN, false, at.Reel, false, nullptr, -1);
        cell->SetSymbolIconAlpha(1.0f);
        Label(*cell);
        // The gift list, when there is one, takes the same entry as the result list for this cell.
        // The size test keeps a shorter gift column from being written past its end.
        const auto row = static_cast<std::size_t>(at.Row);
        if (Grid().CurReelSymbolResultGiftSymbolListDic &&
            row < (*Grid().CurReelSymbolResultGiftSymbolListDic)[at.Reel].size())
            (*Grid().CurReelSymbolResultGiftSymbolListDic)[at.Reel][row] =
                Grid().CurReelSymbolResultListDic[at.Reel][row];
    }
    engine::ScreenListener::Get().Shown(ShownWheels, "the full board left unturned is back; its coins were paid");
    co_await engine::NextFrame{};
    if (ReSpinWheel == nullptr) co_return;
    // Set before the wheel starts, so that AllChipsWaits reports a turning wheel and doesn't start
    // a second one.
    allChips_ = AllChips::Turning;
    co_await AllChipsWheel();
    // Comes after the awaited wheel, when RespinAllChipsGetMuti holds its final value.
    CollectRoomBoard();
}

// Clears what the previous spin's wheels left behind. Without the reset, a multiplier would apply
// to the next collection, and a Done state would keep the next full board from turning its wheel.
void SlotMachineController_Duzezare::SpinStartIntial() {
    HoldAndSpinMachine::SpinStartIntial();
    DuzezareFeature.reset();
    DropWheelMask();
    RespinAllChipsGetMuti = 1;
    allChips_ = AllChips::None;
}

SlotMachineController::EventResult SlotMachineController_Duzezare::OnDuzezareUnknowWheelEnd(EventArg data) {
    // The cast gives null for a payload of another type. The waiting coroutine then reads chip 0
    // instead of failing.
    wheelResult_ = std::dynamic_pointer_cast<FeatureGameEventData>(data);
    wheelEnded_ = true;
    return nullptr;
}

// Stores its answer in the same two fields as the unknown-chip wheel, so only one wheel may be
// awaited at a time.
SlotMachineController::EventResult SlotMachineController_Duzezare::OnDuzezareAllChipsWheelEnd(EventArg data) {
    wheelResult_ = std::dynamic_pointer_cast<FeatureGameEventData>(data);
    wheelEnded_ = true;
    return nullptr;
}

// Shows a named banner and returns once it has closed, so callers can await it as one step. The
// text is taken by value because the coroutine outlives the call; name is used only before the
// first wait.
engine::Routine SlotMachineController_Duzezare::Banner(const char* name, std::string text) {
    engine::Transform* banner = PartOf(transform(), name);
    engine::Transform* bg = PartOf(banner, "bg");
    // A background made by PartOf has no text child. The banner then opens without words, and the
    // text still reaches the screen listener.
    if (auto* label = bg->Find("text"); label != nullptr) {
        if (auto* shown = label->gameObject()->GetComponent<engine::Text>()) shown->text = text;
    }
    banner->SetAsLastSibling();
    banner->SetLocalScale(engine::Vector3::one());
    banner->SetLocalPosition(engine::Vector3(0.0f, 20.0f, 0.0f));
    banner->gameObject()->SetActive(true);
    engine::ScreenListener::Get().Shown(ShownWheels, text);
    // A scale tween left from an earlier showing would compete with the one started below.
    tween::TweenManager::Kill(bg);
    bg->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
    tween::ScaleTo(bg, 1.0f, BannerScaleSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    // The opening tween runs inside this wait, so the banner takes BannerSeconds plus one
    // BannerScaleSeconds for closing.
    co_await engine::WaitForSecondsRealtime(BannerSeconds);
    tween::ScaleTo(bg, 0.0f, BannerScaleSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(BannerScaleSeconds);
    banner->gameObject()->SetActive(false);
}

// Opens a re-spin series. If it starts with unknown chips held, they are masked, the wheel turns,
// and the named chip replaces them all. Every branch ends in the same dispatch, so the series goes
// on whether or not a wheel was shown.
engine::Routine SlotMachineController_Duzezare::UnknownWheelStart() {
    // This plain pointer is read only before the first wait; after a wait the data is reached
    // through SpinEventDataN again.
    const SpinEventData* spin = SpinEventDataN.get();
    std::vector<std::int32_t> cells;
    // The server's order: reels from the last, each from the top row down.
    std::vector<Cell> unknown;
    for (const Cell& cell : ReSpinLoop.Held())
        if (cell.SymbolId == Shared::UnknownChip) unknown.push_back(cell);
    // Sorts by reel and then row, both descending: (1, 0), (4, 2), (4, 3) as reel and row become
    // (4, 3), (4, 2), (1, 0). The wheel receives the board numbers in this order.
    std::sort(unknown.begin(), unknown.end(),
              [](const Cell& a, const Cell& b) { return a.Reel != b.Reel ? a.Reel > b.Reel : a.Row > b.Row; });
    for (const Cell& cell : unknown) cells.push_back(BoardCell(cell.Reel, cell.Row));
    // A series resumed after some of its re-spins shows its unknown chips as they are.
    const bool opening = spin != nullptr && spin->ReSpinCount >= spin->ReSpinCountSum;
    if (!cells.empty() && opening && ReSpinWheel != nullptr) {
        ShowWheelMask(unknown);
        co_await engine::WaitForSecondsRealtime(WheelLead);
        co_await Banner(UnknownStartBanner, "the unknown chips are revealed by the wheel");
        // Both fields are cleared before Show. Clearing them afterwards could wipe out an answer
        // that had already come in, and the wait would not end.
        wheelEnded_ = false;
        wheelResult_.reset();
        ReSpinWheel->gameObject()->SetActive(true);
        ReSpinWheel->Show(TipReSpinWheel_Duzezare::UnknownWheel, cells);
        engine::WaitUntil ended([this] { return wheelEnded_; });
        co_await ended;
        ReSpinWheel->gameObject()->SetActive(false);
        const std::int32_t chip = wheelResult_ ? wheelResult_->Amount1 : 0;
        const auto entry = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(chip);
        // Chip 0, a chip outside the table or the unknown chip itself reveals nothing. The held
        // chips stay as they are and the series still starts.
        if (!entry || chip == Shared::UnknownChip) {
            AppUtilities::Debugger::Warn("Duzezare: the unknown-chip wheel named chip {0}, no chip to reveal", chip);
        } else {
            const auto shown = RedidiChipSymbolStatistics_N.Label(*entry, CurrentBet());
            co_await Banner(UnknownEndBanner, "every unknown chip becomes " + shown.Text());
            // Follows the banner, so the cells change only after the result has been announced.
            Reveal(chip);
        }
        co_await engine::WaitForSecondsRealtime(WheelEndSeconds);
        DropWheelMask();
    } else {
        co_await engine::WaitForSecondsRealtime(WheelEndSeconds);
    }
    Dispatcher::Dispatch(SlotEvents::SpinReStartEndTip);
}

// Darkens the board beneath the unknown chips. Any earlier mask is dropped first, so that
// wheelMaskImg refers to the only one.
void SlotMachineController_Duzezare::ShowWheelMask(const std::vector<Cell>& unknown) {
    DropWheelMask();
    engine::Transform* layer =
        Grid().CurSlotStickyReelsContainer ? Grid().CurSlotStickyReelsContainer->transform() : transform();
    auto* mask = ChildParts::Plain(WheelMaskName, layer->gameObject());
    auto* rect = mask->GetComponent<engine::RectTransform>();
    rect->sizeDelta = {WheelMaskSize, WheelMaskSize};
    mask->transform()->SetLocalScale(engine::Vector3::one());
    mask->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    auto* image = mask->AddComponent<engine::Image>();
    // Starts fully transparent; the tween below brings it to WheelMaskAlpha.
    image->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    tween::FadeTo(image, WheelMaskAlpha, BannerScaleSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    wheelMaskImg = image;
    // The unknown chips show above the mask.
    for (const Cell& cell : unknown) {
        if (SymbolController* copy = Grid().HeldCopy(cell.Reel, cell.Row)) copy->transform()->SetAsLastSibling();
    }
}

// Does nothing without a mask, so both the end of the wheel and the next spin's start may call it.
// The fade is killed before the object is destroyed, so that no tween goes on writing to it.
void SlotMachineController_Duzezare::DropWheelMask() {
    if (!wheelMaskImg) return;
    tween::TweenManager::Kill(wheelMaskImg.get());
    engine::Object::Destroy(wheelMaskImg->gameObject());
    wheelMaskImg = nullptr;
}

// Replaces the unknown chips in the held list and in their copies on the board. The two must
// change together, since the list is what the re-spin loop works from and the copies are what the
// player sees.
void SlotMachineController_Duzezare::Reveal(std::int32_t chip) {
    // Without symbol data the method returns before anything changes, so list and board still
    // agree.
    const auto symbol = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(chip) : nullptr;
    if (!symbol) return;
    std::vector<Cell> held = ReSpinLoop.Held();
    for (Cell& cell : held) {
        if (cell.SymbolId != Shared::UnknownChip) continue;
        cell.SymbolId = chip;
        // A cell without a copy still gets its new id in the list.
        if (SymbolController* copy = Grid().HeldCopy(cell.Reel, cell.Row)) {
            copy->Intial(symbol, symbol, SpinEventDataN, false, cell.Reel, false, nullptr, -1);
            copy->IsSticky = true;
            copy->SetSymbolIconAlpha(1.0f);
            Label(*copy);
        }
    }
    // Reopens the loop with the changed list and the current count, so the reveal uses up no
    // re-spin.
    ReSpinLoop.Open(held, SpinEventDataN ? SpinEventDataN->ReSpinCount : 0);
}

// Finds the jackpot the wheel's answer paid for a chip. The chip's index in JackpotChips is its
// tier, which is mapped to a type and looked up among the results: the third chip has index 2 and
// so the type of tier 2. Null means that the chip is no jackpot chip or that the answer holds no
// result of its type.
std::shared_ptr<ProtoMessage::JackpotResult> SlotMachineController_Duzezare::WheelJackpot(std::int32_t chip) const {
    const auto& chips = Shared::JackpotChips;
    const auto at = std::find(chips.begin(), chips.end(), chip);
    if (at == chips.end() || !wheelResult_ || !wheelResult_->JackpotResult) return nullptr;
    const std::int32_t type = JackpotTypeOfTier(static_cast<int>(at - chips.begin()));
    for (const auto& result : *wheelResult_->JackpotResult)
        if (result && result->type == type) return result;
    return nullptr;
}

// Tells the settling whether to wait for the all-chips wheel, and starts that wheel the first time
// a full final board is found. The state moves from None to Turning to Done: calls while it turns
// return true, later ones false, so one spin turns it at most once.
bool SlotMachineController_Duzezare::AllChipsWaits() {
    if (allChips_ == AllChips::Turning) return true;
    if (allChips_ == AllChips::Done || ReSpinWheel == nullptr || !SpinEventDataN || !SpinAnswered()) return false;
    const auto& stored = Session().StoredSpin();
    const auto reply = stored ? stored->SpinResp_N : nullptr;
    // Re-spins still to come mean the board isn't final, even if it is already full.
    if (!reply || reply->re_spin_num > 0) return false;
    // The spin's end collects a full grid: the last re-spin's, or an ordinary spin's.
    const auto chips = HoldReSpinLoop::Chips(reply->element, RedidiChipSymbolStatistics_N, Reels, GridRows());
    if (static_cast<std::int32_t>(chips.size()) < Shared::Cells) return false;
    // Set before the coroutine starts, so no call in between can start another.
    allChips_ = AllChips::Turning;
    StartCoroutine(AllChipsWheel());
    return true;
}

// Turns the wheel for a full board and leaves the multiplier for the collection. Every branch sets
// RespinAllChipsGetMuti before the state becomes Done, which is what lets the settling continue.
engine::Routine SlotMachineController_Duzezare::AllChipsWheel() {
    co_await engine::WaitForSecondsRealtime(WheelLead);
    co_await Banner(AllChipsStartBanner, "all 20 cells hold a chip: the wheel names the collection's multiplier");
    wheelEnded_ = false;
    wheelResult_.reset();
    ReSpinWheel->gameObject()->SetActive(true);
    ReSpinWheel->Show(TipReSpinWheel_Duzezare::AllChipsWheel, {});
    engine::WaitUntil ended([this] { return wheelEnded_; });
    co_await ended;
    ReSpinWheel->gameObject()->SetActive(false);
    const std::int32_t chip = wheelResult_ ? wheelResult_->Amount1 : 0;
    const auto entry = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(chip);
    // Whatever the wheel names, the collection follows: a multiplier chip's multiplier, else once; the major or the
    // grand jackpot shows its pop-up first.
    const std::shared_ptr<ProtoMessage::JackpotResult> jackpot = WheelJackpot(chip);
    // Jackpot chips are told apart first because their table entry can carry a multiplier of the
    // bet, which must not be taken as the number of collections.
    const bool jackpotChip =
        std::find(Shared::JackpotChips.begin(), Shared::JackpotChips.end(), chip) != Shared::JackpotChips.end();
    // A chip with multiplier 3 makes Repeated visit each chip three times in a row.
    if (entry && !jackpotChip && entry->Multiplier >= 1) {
        RespinAllChipsGetMuti = entry->Multiplier;
        co_await Banner(AllChipsEndBanner, "every chip is collected " + std::to_string(entry->Multiplier) + " times");
    } else if (jackpot) {
        RespinAllChipsGetMuti = 1;
        SpinEventData& spin = *SpinEventDataN;
        // Raised before the pop-up is shown, because the wait below ends as soon as the flag is
        // down. It also ends if the spin data is gone.
        spin.IsGotJackpotResult = true;
        ShowJackpotTip(jackpot->type, jackpot->value);
        engine::WaitUntil closed([this] { return !SpinEventDataN || !SpinEventDataN->IsGotJackpotResult; });
        co_await closed;
    } else {
        AppUtilities::Debugger::Warn(
            "Duzezare: the all-chips wheel named chip {0}, no multiplier; each chip "
            "is collected once",
            chip);
        RespinAllChipsGetMuti = 1;
    }
    // Comes last: while the state is Turning, AllChipsWaits keeps the collection back.
    allChips_ = AllChips::Done;
}

// Decides whether a reel's landing chips pulse, asking more of later reels. With 3 chips so far,
// reel 2 pulses (it needs 2) and reel 3 doesn't (it needs 4); from reel 4 on there is no pulse.
bool SlotMachineController_Duzezare::ChipSwells(std::int32_t reelIndex, std::int32_t chipsSoFar) {
    switch (reelIndex) {
    case 0:
    case 1: return true;
    case 2: return chipsSoFar >= 2;
    case 3: return chipsSoFar >= 4;
    default: return false;
    }
}

// Dresses a held copy that has just landed with a border that fades in and a landing effect. If
// the scene has no border template, the effect still plays.
void SlotMachineController_Duzezare::CopyLanded(SymbolController& copy) {
    const bool unknown = copy.CurSymbolData && copy.CurSymbolData->Id == Shared::UnknownChip;
    // Adds to the flag instead of overwriting it, so an ordinary chip landing after an unknown one
    // doesn't hide it from LandingSound.
    unknownLanded_ = unknownLanded_ || unknown;
    engine::Transform* border = transform()->Find(BorderTemplate);
    engine::Transform* icon = copy.SymbolIcon ? copy.SymbolIcon->transform() : copy.transform();
    if (border != nullptr) {
        // Made as a child of the icon, so that it moves and scales with it.
        engine::GameObject* made = engine::GameObject::Instantiate(border->gameObject(), icon);
        made->SetName(BorderName);
        made->SetActive(true);
        made->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        made->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* figure = made->GetComponent<skeleton::SkeletonGraphic>()) {
            figure->color = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
            tween::FadeColorAlpha(figure, 1.0f, BorderFadeSeconds)->SetDelay(BorderFadeDelay).SetUpdate(true);
        }
    }
    EffectPlay(copy, unknown ? UnknownLandEffect : LandEffect, LandAnimation);
}

// Flies one line from a chip to the re-spin tip, bursts there and removes itself. Each call owns
// its own copy of the template, so several lines can be in flight together.
engine::Routine SlotMachineController_Duzezare::PuductEffectLine(engine::Vector3 from) {
    engine::Transform* made = transform()->Find(LineTemplate);
    if (made == nullptr || !RespinTipRect) co_return;
    engine::Transform* tip = RespinTipRect->transform();
    engine::GameObject* line = engine::GameObject::Instantiate(made->gameObject(), tip);
    engine::Transform* t = line->transform();
    t->SetLocalScale(engine::Vector3::one());
    // Set in world space after the line was parented to the tip, so it starts at the chip wherever
    // the tip stands.
    t->SetPosition(from);
    t->SetAsLastSibling();
    engine::Transform* explode = t->Find(LineExplode);
    if (explode != nullptr) explode->gameObject()->SetActive(false);
    line->SetActive(true);
    tween::MoveTo(t, tip->position(), LineSeconds)->SetEase(tween::Ease::OutQuart).SetUpdate(true);
    // The line can be destroyed during a wait, so this reference is tested after each one before
    // the line or its explode child is touched.
    const engine::Ref<engine::GameObject> kept = line;
    co_await engine::WaitForSecondsRealtime(LineSeconds);
    if (!kept) co_return;
    if (explode != nullptr) explode->gameObject()->SetActive(true);
    co_await engine::WaitForSecondsRealtime(ExplodeSeconds);
    if (!kept) co_return;
    tween::TweenManager::Kill(t);
    engine::Object::Destroy(line);
}

// Picks one sound for the landing; an unknown chip outranks the choice between re-spin and
// ordinary spin. Reading the flag also clears it, so a second call for the same landing would
// return the ordinary sound.
const char* SlotMachineController_Duzezare::LandingSound(bool reSpin) {
    const bool unknown = std::exchange(unknownLanded_, false);
    if (unknown) return ChipGetInWheelAu;
    return reSpin ? ChipGetInRespinAu : ChipGetInNormalAu;
}
