/*
 * Runs a hold-and-spin machine whose reels each carry a meter, a count and a multiplier, kept per
 * bet in the room's records. OnSvr_SpinResult updates the bet's record and turns the window's
 * chips into value chips before the base class handles the reply; landing reels then start the
 * lucky and "+1" flights. At the collection the multipliers raise the planned coins while the
 * chips' labels are swapped to match. The animations are coroutines, and the hooks set in the
 * constructor make the kit wait on luckyFlights_, ahead_, plusOneFlying_ and collectionOpening_,
 * so a routine that raises one of them has to release it.
 */
#include "machines/hold/SlotMachineController_Vazivirodizuv.h"

#include "machines/kit/replay/ReplayChips.h"
#include "ui/effects/numbers/IconNumberAuto.h"

#include <algorithm>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/text/MathHelper.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/series/FreeSpinsAddedTip.h"
#include "slots/scene/tips/FreeSpinLayer_Add.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "ui/effects/numbers/IconNumberAuto.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Rules = slotdef::Rules_Vazivirodizuv;
using Cell = HoldCollection::Cell;
using Record = SlotMachineController_Vazivirodizuv::Record;

// The scale a flying emblem has shrunk to on arrival, just before it is destroyed.
constexpr float kEmblemScale = 0.31f;
// The "+1" flight's bow and the trail's place behind a flying emblem.
constexpr float kPlusOneBow = 0.3f;
const engine::Vector3 kTrailAt(-36.0f, 0.0f, 0.0f);

// A server cell's place as the transcript names it: the reel from 1 at the left, the row from 1 at the top.
std::string CellName(int index) {
    // The index runs row by row from the top, so dividing by the number of reels gives the row:
    // with 5 reels, index 7 is in row 7 / 5 + 1 = 2.
    return "reel " + std::to_string(Rules::ReelOf(index) + 1) + " row " + std::to_string(index / Rules::Reels + 1);
}

// A flying emblem shrinks as it flies for `seconds`, then leaves.
engine::Routine EmblemArrives(engine::GameObject* emblem, float seconds) {
    // The wait below lasts as long as this tween, so the emblem has had its whole shrink before it
    // goes. The caller moves the same transform for the same time, and the kill by transform comes
    // before the destruction so that no tween is left working on a destroyed object.
    tween::ScaleTo(emblem->transform(), kEmblemScale, seconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(seconds);
    co_await engine::NextFrame{};
    tween::TweenManager::Kill(emblem->transform(), false);
    emblem->SetActive(false);
    engine::Object::Destroy(emblem);
}

// A trail behind a flying emblem.
void TrailAdd(engine::GameObject* emblem, const engine::Vector3& at) {
    engine::GameObject* trail = engine::GameObject::Create("trail", emblem);
    trail->transform()->SetLocalPosition(at);
    trail->SetActive(true);
}

// Reads a server list that may be shorter than the grid: an index past its end gives `none`
// instead of reading outside the list. The callers pass the neutral value of the field, 0 for a
// count or chip and 1 for a multiplier.
template <class List>
std::int32_t At(const List& list, std::size_t index, std::int32_t none) {
    return index < list.size() ? list[index] : none;
}

// The value chips each reel holds among `cells`.
std::vector<int> ValueChipsPerReel(const std::vector<Cell>& cells) {
    // The result has one entry for each reel, 0 for a reel without value chips, so callers may
    // index it by any valid reel. Cells with a reel outside the grid or a symbol that is no value
    // chip are not counted.
    std::vector<int> perReel(Rules::Reels, 0);
    for (const Cell& cell : cells) {
        if (cell.Reel >= 0 && cell.Reel < Rules::Reels && Rules::IsValueChip(cell.SymbolId))
            ++perReel[static_cast<std::size_t>(cell.Reel)];
    }
    return perReel;
}

}  // namespace

// Finds the kept record of a bet, or appends one. With several records of the same bet the last
// one wins, as in CurrentRecord, so that writers and readers meet the same record. The reference
// points into an object owned by a shared pointer and therefore survives the list growing.
Record& SlotMachineController_Vazivirodizuv::RecordOf(Records& kept, std::int64_t bet) {
    std::shared_ptr<Record> found;
    for (const auto& entry : kept) {
        if (entry && static_cast<std::int64_t>(entry->bet) == bet) found = entry;
    }
    if (!found) {
        found = std::make_shared<Record>();
        found->bet = static_cast<std::int32_t>(bet);
        kept.push_back(found);
    }
    // Empty lists get neutral contents (multiplier 1, count 0, no chip), so a new bet shows a
    // meter at rest. A list that is filled but short is left as it is; At covers its missing
    // entries.
    if (found->multipilier.empty()) found->multipilier.assign(Rules::Reels, 1);
    if (found->count.empty()) found->count.assign(Rules::Reels, 0);
    if (found->chip.empty()) found->chip.assign(Rules::Cells, 0);
    return *found;
}

// Copies the reply's record of the bet into the kept one and returns the reply's record, not the
// kept one. The difference matters to OnSvr_SpinResult: it must see only the chip values this
// reply names, while the kept record may still hold those of an earlier spin. Without a record for
// the bet it returns null and changes nothing.
std::shared_ptr<Record> SlotMachineController_Vazivirodizuv::TakeReplyRecord(Records& kept, const Records& reply,
                                                                             std::int64_t bet) {
    const auto it = std::find_if(reply.begin(), reply.end(), [bet](const std::shared_ptr<Record>& entry) {
        return entry && static_cast<std::int64_t>(entry->bet) == bet;
    });
    if (it == reply.end()) return nullptr;
    const Record& given = **it;
    Record& record = RecordOf(kept, bet);
    // Each list is replaced only when the reply sends it, so a reply that carries just the counts
    // leaves the multipliers and chips of the bet standing.
    if (!given.count.empty()) record.count = given.count;
    if (!given.multipilier.empty()) record.multipilier = given.multipilier;
    if (!given.chip.empty()) record.chip = given.chip;
    return *it;
}

// The symbol id a chip cell shows: the one the record lists if it is a value chip, else `drawn`. A
// null record, a list too short and an entry that is no value chip all end at `drawn`.
std::int32_t SlotMachineController_Vazivirodizuv::ValueAt(const Record* record, std::size_t cell, std::int32_t drawn) {
    const std::int32_t listed = record != nullptr ? At(record->chip, cell, 0) : 0;
    return Rules::IsValueChip(listed) ? listed : drawn;
}

// An empty text means "no multiplier", and callers use it to hide the number: 1, 0 and negative
// numbers give it, while a number above the cap shows the cap. This is for display only; the
// payout reads the record's own number.
std::string SlotMachineController_Vazivirodizuv::MultiplierText(std::int32_t multiplier) {
    const std::int32_t shown = std::clamp<std::int32_t>(multiplier, 1, Rules::ShownMultiplierCap);
    return shown <= 1 ? std::string() : std::to_string(shown) + "x";
}

// A null record or a negative reel gives a default meter, and a missing entry reads as count 0 and
// multiplier 1, the same neutral values RecordOf fills in.
Rules::Meter SlotMachineController_Vazivirodizuv::MeterShown(const Record* record, int reel) {
    if (record == nullptr || reel < 0) return {};
    const auto r = static_cast<std::size_t>(reel);
    return Rules::Shown({At(record->count, r, 0), At(record->multipilier, r, 1)});
}

// Takes the kit's plan and raises the coins of the visits whose reel multiplies. Whether a reel
// multiplies depends on how many value chips it holds in `cells`, so the whole set of collected
// cells has to be passed, not just the visited ones. A visit without a record, on a reel that does
// not multiply or with an unknown chip keeps its planned coins.
HoldCollection::Tally SlotMachineController_Vazivirodizuv::MultipliedPlan(HoldCollection::Tally plain,
                                                                         const std::vector<Cell>& cells,
                                                                         const HoldChipTable& chips,
                                                                         const Record* record, std::int64_t bet) {
    const std::vector<int> perReel = ValueChipsPerReel(cells);
    std::int64_t total = 0;
    for (HoldCollection::Visit& visit : plain.Visits) {
        const int reel = visit.At.Reel;
        // The record's own multiplier, not the one shown: a record's number beyond the display still pays.
        const std::int32_t multiplier =
            record != nullptr && reel >= 0 ? At(record->multipilier, static_cast<std::size_t>(reel), 1) : 1;
        if (visit.HasRecord && reel >= 0 && reel < Rules::Reels &&
            Rules::ReelMultiplies(perReel[static_cast<std::size_t>(reel)], multiplier)) {
            if (const auto chip = chips.ChipSymbolData_Id(visit.At.SymbolId))
                visit.Added = Rules::CollectedCoins(chip->MultiplierD, bet, multiplier);
        }
        // The running totals are rebuilt for each visit, changed or not, because one raised visit
        // shifts all that follow. Planned coins of 100, 200 and 50 whose second visit rises to 600
        // give the totals 100, 700 and 750, and 750 becomes the plan's total.
        total += visit.Added;
        visit.Total = total;
    }
    plain.Total = total;
    return plain;
}

// Drops entries outside the grid and repeats, keeping the order of first appearance: on a grid of
// 20 cells the list 3, 3, -1, 7 becomes 3, 7. Without this a repeated entry would lay two wilds on
// one cell, and WildsArrive would announce the wrong number.
std::vector<int> SlotMachineController_Vazivirodizuv::LaidWildCells(const std::vector<std::int32_t>& listed) {
    std::vector<int> cells;
    for (const std::int32_t entry : listed) {
        if (entry < 0 || entry >= Rules::Cells) continue;
        if (std::find(cells.begin(), cells.end(), entry) == cells.end()) cells.push_back(entry);
    }
    return cells;
}

HoldChipTable::Layout SlotMachineController_Vazivirodizuv::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = Rules::FirstValueChip;
    layout.LastChip = Rules::LastValueChip;
    // A value may have a fraction of the bet, as the server reads it.
    layout.Decimals = true;
    return layout;
}

// The grid is created from `*this` before the base class is constructed, so its constructor may
// keep the reference but must not use the machine yet. shown_ gets its size here, before any
// widgets are looked up, because ReportMeters indexes it by reel without a check.
SlotMachineController_Vazivirodizuv::SlotMachineController_Vazivirodizuv()
    : HoldAndSpinMachine(
          {.Machine = "Vazivirodizuv",
           .Chips = ChipBand(),
           .GiftChip = Rules::Chip,
           .JackpotsInSpinWin = true,
           // No pools.
           .PoolsEvent = {},
           .AskPools = {},
           .CollectsFullGridAtOnce = true,
           .CountGrowDelay = 0.4f,
           .CountGrowSeconds = 0.4f,
           .FreeSpins = {.HandOver = 1.0f, .HandOverInFreeSpins = 1.0f, .StartTotal = FreeSpinPacing::Total::Zero}},
          std::make_unique<OwnGrid>(*this)),
      shown_(Rules::Reels) {
    // These two hooks are questions that also act: LuckyWaits reports the meters once the flights
    // are over, and WildsWait starts the wilds' arrival. Both keep their own state, so they can be
    // asked again and again while they answer true.
    Steps.SettleWaits = [this] { return LuckyWaits(); };
    Steps.StopStartWaits = [this] { return WildsWait(); };
    // Every re-spin uses one up; the reply's "+1" grants one more.
    ReSpinLoop = HoldReSpinLoop({.ReSpins = Rules::ReSpins, .Reels = Rules::Reels, .Rows = Rules::Rows,
                                 .LandResets = false});
    // Each hold reads a flag that is set before its coroutine starts and cleared at the
    // coroutine's end. An exit that leaves the flag set would keep the game waiting.
    ReSpinHolds.Add(PlusOneHold, [this] { return plusOneFlying_; });
    CollectionHolds.Add(FlashHold, [this] { return collectionOpening_; });
    Steps.CopyShown = [this](SymbolController& copy, bool landed) { IdleGlowDue(copy, landed); };
    // The multipliers are laid over the shared plan, so the choice of visits and their order stay
    // the kit's. The record is looked up when the plan is made, not when the hook is installed,
    // because it changes with the bet and with each reply.
    Steps.CollectionPlan = [this](const std::vector<Cell>& cells, std::int64_t bet, HoldCollection::Results& results) {
        return MultipliedPlan(SharedCollectionPlan(cells, bet, results), cells, RedidiChipSymbolStatistics_N,
                              CurrentRecord(), bet);
    };
    Steps.CollectionStarting = [this](const std::vector<Cell>& cells) { CollectionShown(cells); };
}

// The meter widgets are optional. If the bar or one of its parts is not in the scene, the pointers
// stay null and the meter methods skip them, while shown_ still carries the values for the
// reports. widgets_ gets its size only here; LuckyFlight keeps a reference to an entry across its
// waits, so it must not be resized later.
void SlotMachineController_Vazivirodizuv::SlotMachineIntial() {
    HoldAndSpinMachine::SlotMachineIntial();
    widgets_.assign(Rules::Reels, {});
    const engine::Transform* bar = transform()->Find(MeterBarName);
    for (int reel = 0; bar != nullptr && reel < Rules::Reels; ++reel) {
        MeterWidgets& widgets = widgets_[static_cast<std::size_t>(reel)];
        const std::string name = "Meter_" + std::to_string(reel);
        widgets.Root = const_cast<engine::Transform*>(bar->Find(name));
        widgets.Count = ChildParts::Part<engine::Text>(widgets.Root, "Count");
        widgets.Multiplier = ChildParts::Part<engine::Text>(widgets.Root, "Multiplier");
        widgets.Effect = ChildParts::Part<skeleton::SkeletonGraphic>(widgets.Root, "Effect");
        widgets.Particles = widgets.Root != nullptr ? widgets.Root->Find("Particles") : nullptr;
        widgets.Flash = ChildParts::Part<skeleton::SkeletonGraphic>(widgets.Root, "Flash");
        if (widgets.Flash != nullptr) widgets.Flash->gameObject()->SetActive(false);
    }
    // The meters rest until the first bet shows its record.
    metersSet_ = false;
    for (int reel = 0; reel < Rules::Reels; ++reel) MeterShow(reel, {});
    if (!FreeSpinLayer_Add_N)
        FreeSpinLayer_Add_N = FreeSpinsAddedTip::Find(gameObject(), TipContainer ? TipContainer.get() : gameObject());
    using Machine = SlotMachineController_Vazivirodizuv;
    // OnFreeSpinStart dispatches this event itself, so without the entry free spins won during
    // free spins would be added but no tip would play.
    const std::pair<const char*, EventResult (Machine::*)(EventArg)> handlers[] = {
        {FreeSpinsAddedTip::StartTip, &Machine::OnSpinFreeAddStartTip},
    };
    TakeEvents(this, handlers);
    if (engine::Transform* tip = transform()->Find(MultiplierTipName)) {
        if (auto* button = ChildParts::Part<engine::Button>(tip, MultiplierTipButton))
            button->onClick.AddListener([this] { MultiplierTipClose(); });
    }
    // Once per entry into the normal game (no free spins or re-spins resumed).
    const auto& room = Session().Room();
    if (room && room->already_free_spin_number < 1 && room->left_free_spin_number < 1 && room->respin_left_count <= 0)
        tipRoutine_ = StartCoroutine(MultiplierTipShow());
}

// Grows the tip in, holds it and then shrinks it within the same routine, so the handle in
// tipRoutine_ covers the whole showing and a tap can stop it. If the tip has no content it ends
// before tipShown_ is set, and taps then do nothing.
engine::Routine SlotMachineController_Vazivirodizuv::MultiplierTipShow() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    engine::Transform* tip = transform()->Find(MultiplierTipName);
    engine::Transform* content = tip != nullptr ? tip->Find("Content") : nullptr;
    if (content == nullptr) co_return;
    // The tip moves in front of the reels for the time it shows; the second argument keeps its
    // place on the screen. MultiplierTipShrink moves it back.
    if (FrontContainer) tip->SetParent(FrontContainer->transform(), true);
    tip->gameObject()->SetActive(true);
    tipShown_ = true;
    tween::TweenManager::Kill(content, false);
    content->SetLocalScale(engine::Vector3(0.000001f, 0.000001f, 0.000001f));
    tween::ScaleTo(content, 1.0f, TipGrowSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    engine::ScreenListener::Get().Shown(ShownMultiplierTip, "reel multipliers: three chips on a reel pay times its meter");
    co_await engine::WaitForSecondsRealtime(TipGrowSeconds + TipShownSeconds);
    co_await MultiplierTipShrink();
}

engine::Routine SlotMachineController_Vazivirodizuv::MultiplierTipShrink() {
    // The tip has moved to the front container while it shows.
    engine::Transform* tip = transform()->Find(MultiplierTipName);
    // The first lookup fails once the tip hangs under a front container outside the place searched
    // above, so that container is searched by the same name.
    if (tip == nullptr && FrontContainer) tip = FrontContainer->transform()->Find(MultiplierTipName);
    engine::Transform* content = tip != nullptr ? tip->Find("Content") : nullptr;
    if (content == nullptr) co_return;
    tween::TweenManager::Kill(content, false);
    tween::ScaleTo(content, 0.0f, TipGrowSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(TipGrowSeconds);
    tip->gameObject()->SetActive(false);
    if (TipContainer) {
        tip->SetParent(TipContainer->transform(), true);
        tip->SetAsFirstSibling();
    }
    tipShown_ = false;
    engine::ScreenListener::Get().Shown(ShownMultiplierTip, "closed");
}

// The flag is cleared here rather than left to the shrink, which clears it only at its end. The
// showing routine is stopped before the shrink starts, otherwise its own wait would run out later
// and shrink the tip a second time.
void SlotMachineController_Vazivirodizuv::MultiplierTipClose() {
    if (!tipShown_) return;
    if (tipRoutine_.IsRunning()) StopCoroutine(tipRoutine_);
    tipShown_ = false;
    engine::ScreenListener::Get().Shown(ShownMultiplierTip, "tapped");
    // Shown until the shrink ends; a second tap meanwhile does nothing.
    tipRoutine_ = StartCoroutine(MultiplierTipShrink());
}

void SlotMachineController_Vazivirodizuv::OnDestroy() {
    WildsClear();
    HoldAndSpinMachine::OnDestroy();
}

// Free spins won outside free spins take the kit's normal start. Those won during free spins are
// added to the running series, and the event then leads to OnSpinFreeAddStartTip, which plays the
// short tip instead of a new opening.
SlotMachineController::EventResult SlotMachineController_Vazivirodizuv::OnFreeSpinStart(EventArg data) {
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin) return HoldAndSpinMachine::OnFreeSpinStart(std::move(data));
    FreeSpinsAdd();
    Dispatcher::Dispatch(FreeSpinsAddedTip::StartTip, SpinEventDataN);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Vazivirodizuv::OnSpinFreeAddStartTip(EventArg) {
    StartCoroutine(FreeSpinsAddedTip::Play(FreeSpinLayer_Add_N, FrontContainer, TipContainer, SpinEventDataN));
    return nullptr;
}

// The running spin's bet goes before the selected one, so the meters and the payout belong to the
// bet that was played. No record is made here: the result may be null, and readers then fall back
// to count 0 and multiplier 1. The pointer belongs to the room's list; a later reply updates that
// record in place, so a routine holding the pointer sees the new numbers.
const Record* SlotMachineController_Vazivirodizuv::CurrentRecord() const {
    const auto& room = Session().Room();
    if (!room) return nullptr;
    const std::int64_t bet = SpinEventDataN && SpinEventDataN->Bet > 0 ? SpinEventDataN->Bet : Bet;
    const Record* found = nullptr;
    for (const auto& entry : room->vaziviroDizuvInfoMsg) {
        if (entry && static_cast<std::int64_t>(entry->bet) == bet) found = entry.get();
    }
    return found;
}

SlotMachineController::EventResult SlotMachineController_Vazivirodizuv::OnBet(EventArg data) {
    HoldAndSpinMachine::OnBet(data);
    const auto& room = Session().Room();
    if (!BetEventDataN || !room) return nullptr;
    // The player's change, or the first bet since entry, shows that bet's record (made when missing).
    if (BetEventDataN->UserBetType != 0 || !metersSet_) {
        metersSet_ = true;
        MetersShow(&RecordOf(room->vaziviroDizuvInfoMsg, Bet));
    }
    return nullptr;
}

// Rewrites the reply's window before the base class reads it, so that the kit meets value chips
// and not the strips' plain or lucky ones. The lucky cells have to be noted in the same pass,
// since their ids are gone from the window afterwards.
SlotMachineController::EventResult SlotMachineController_Vazivirodizuv::OnSvr_SpinResult(EventArg data) {
    const auto& stored = SpinReplyOf(data);
    lucky_.clear();
    Recorded.ReplyCells.clear();
    const auto& room = Session().Room();
    if (stored && stored->SpinResp_N && room) {
        auto& reply = *stored->SpinResp_N;
        const std::int64_t bet = SpinEventDataN && SpinEventDataN->Bet > 0 ? SpinEventDataN->Bet : Bet;
        const auto record = TakeReplyRecord(room->vaziviroDizuvInfoMsg, reply.vaziviroDizuvInfoMsg, bet);
        for (std::size_t i = 0; i < reply.element.size(); ++i) {
            const std::int32_t id = reply.element[i];
            if (id != Rules::Chip && id != Rules::LuckyChip) continue;
            // Only an index within the grid is kept as lucky, because LuckyFlight turns it into a
            // reel and a row. A chip id past the grid still gets its value below.
            if (id == Rules::LuckyChip && i < static_cast<std::size_t>(Rules::Cells)) {
                lucky_.push_back(static_cast<int>(i));
                // The record lists the lucky chip as the lucky chip, its value in the machine's record.
                Recorded.ReplyCells[i] = Rules::LuckyChip;
            }
            // The first value chip is the fallback if the draw by weight returns nothing, so the
            // cell ends up with a value chip in any case. The draw takes place only when the reply
            // names no value for the cell.
            std::int32_t drawn = Rules::FirstValueChip;
            if (!Rules::IsValueChip(record ? At(record->chip, i, 0) : 0)) {
                const auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Random();
                if (chip) drawn = chip->Id;
                AppUtilities::Debugger::Warn("Vazivirodizuv: the reply names no value for the chip at cell {0}; it "
                                             "shows a chip drawn by weight",
                                             static_cast<std::int32_t>(i));
            }
            reply.element[i] = ValueAt(record.get(), i, drawn);
        }
    }
    luckyDue_ = !lucky_.empty();
    // The former "+1" is dropped before the base class runs; a new one is decided after it, from
    // the spin's data and the rewritten window.
    plusOne_.reset();
    auto result = HoldAndSpinMachine::OnSvr_SpinResult(data);
    // A re-spin whose reply leaves more re-spins than the spin left shows its "+1" on a cell without a value chip.
    if (SpinEventDataN && SpinEventDataN->IsReSpinStart && SpinEventDataN->ReSpinCountAdd > 0 && stored &&
        stored->SpinResp_N) {
        const SpinEventData& spin = *SpinEventDataN;
        const std::vector<int> free = PlusOneCells(stored->SpinResp_N->element);
        // One of the free cells is picked at random. With no free cell the index is -1: nothing
        // flies and the count is reported right away. Raised is the number the counter ends on, so
        // 2 re-spins left and 1 added give 3.
        plusOne_ = PlusOne{.Cell = free.empty() ? -1
                                                : free[static_cast<std::size_t>(
                                                      engine::Random::Range(0, static_cast<int>(free.size())))],
                           .Raised = SaturatingSum::Add(spin.ReSpinCount, spin.ReSpinCountAdd, "re-spins left")};
        if (plusOne_->Cell < 0)
            engine::ScreenListener::Get().Shown(ShownPlusOne, "counter " + std::to_string(plusOne_->Raised));
    }
    return result;
}

// Lists the cells the "+1" may take without covering a chip. It recognises chips by their value
// ids, so it has to be given the window after OnSvr_SpinResult has replaced the plain chip ids.
std::vector<int> SlotMachineController_Vazivirodizuv::PlusOneCells(const std::vector<std::int32_t>& element) {
    std::vector<int> free;
    for (std::size_t i = 0; i < element.size() && i < static_cast<std::size_t>(Rules::Cells); ++i) {
        if (!Rules::IsValueChip(element[i])) free.push_back(static_cast<int>(i));
    }
    return free;
}

// Called for each reel by its index. The lucky flights are started without being awaited, so the
// reel's own landing goes on beside them; LuckyWaits is what holds the settling back until they
// are done.
engine::Routine SlotMachineController_Vazivirodizuv::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    // A lucky chip steps its meter outside the re-spins only.
    if (Machine().luckyDue_ && SpinEventDataN && !SpinEventDataN->IsReSpinStart) {
        for (const int index : Machine().lucky_) {
            if (Rules::ReelOf(index) != reelIndex) continue;
            // Counted before the start, so that LuckyWaits cannot find zero flights between the
            // start of the coroutine and its first step.
            ++Machine().luckyFlights_;
            StartCoroutine(Machine().LuckyFlight(index));
        }
    }
    co_await StartCoroutine(HoldAndSpinMachine::OwnGrid::SpecialGet(reelIndex));
    // The "+1" flies as its reel lands.
    if (Machine().plusOne_ && Machine().plusOne_->Cell >= 0 && Rules::ReelOf(Machine().plusOne_->Cell) == reelIndex &&
        SpinEventDataN && SpinEventDataN->IsReSpinStart)
        Machine().PlusOneStart(Machine().plusOne_->Cell, Machine().plusOne_->Raised);
}

// Answers true while an emblem is in the air. The first call after the last flight reports the
// meters and clears luckyDue_, so several lucky chips in one spin end in a single report with the
// final numbers.
bool SlotMachineController_Vazivirodizuv::LuckyWaits() {
    if (luckyFlights_ > 0) return true;
    if (luckyDue_) {
        luckyDue_ = false;
        ReportMeters();
    }
    return false;
}

engine::Routine SlotMachineController_Vazivirodizuv::LuckyFlight(int index) {
    const int reel = Rules::ReelOf(index);
    // The server counts rows from the top, the grid from the bottom. With 5 reels and 4 rows,
    // index 7 is in the second row from the top and becomes row 4 - 1 - 1 = 2.
    const int row = Rules::Rows - 1 - index / Rules::Reels;
    SymbolController* chip = Grid().ResultCell(reel, row);
    const MeterWidgets& meter = widgets_[static_cast<std::size_t>(reel)];
    // The emblem carries the lucky glyph off the chip, whose number grows in once the emblem is on its way.
    engine::GameObject* emblem = engine::GameObject::Create("LuckyEmblem", gameObject());
    emblem->AddComponent<engine::Text>()->text = "l";
    if (chip != nullptr) emblem->transform()->SetPosition(chip->transform()->position());
    if (IconNumberAuto* number = chip != nullptr ? LabelOf(*chip) : nullptr) {
        tween::TweenManager::Kill(number->transform(), false);
        number->transform()->SetLocalScale(engine::Vector3(0.0001f, 0.0001f, 0.0001f));
        // The delay is two leads: the emblem sets off after the first, and the number begins to
        // grow one lead later.
        tween::ScaleTo(number->transform(), 1.0f, LuckyFlightSeconds)
            ->SetEase(tween::Ease::OutBack)
            .SetDelay(LuckyLeadSeconds + LuckyLeadSeconds)
            .SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime(LuckyLeadSeconds);
    TrailAdd(emblem, engine::Vector3(0.0f, -36.0f, 0.0f));
    Play(LuckyFlightAu);
    if (meter.Root != nullptr) {
        // Without a meter to fly to, the emblem shrinks where it stands. The rest of the routine
        // runs all the same, so that the flight is counted off at the end.
        tween::MoveTo(emblem->transform(), meter.Root->position(), LuckyFlightSeconds)
            ->SetEase(tween::Ease::Linear)
            .SetUpdate(true);
    }
    co_await EmblemArrives(emblem, LuckyFlightSeconds);
    // The meter arrives at the step before the server's new count (a count off the steps arrives as the last),
    // changes to it, and rests there; the multiplier pops where the meter came round.
    const Record* record = CurrentRecord();
    const std::int32_t count = record != nullptr ? At(record->count, static_cast<std::size_t>(reel), 0) : 0;
    // The record already holds the new count, since it was taken over when the reply came. A count
    // of 2 gives step 1; a count of 0 means the meter came round and gives LastCount. The result
    // stays within 0 to LastCount, the range the animation lists are indexed by.
    const int previous = count - 1 < 0 || count - 1 > Rules::LastCount ? Rules::LastCount : count - 1;
    MeterAnimate(reel, MeterGetAnimations[static_cast<std::size_t>(previous)], false);
    co_await engine::WaitForSecondsRealtime(MeterArriveSeconds);
    const Rules::Meter now = MeterShown(record, reel);
    // This has to come before the change animation and the pop. MeterShow starts the idle
    // animation and puts the multiplier back to full size, so calling it later would cut both off.
    MeterShow(reel, now);
    MeterAnimate(reel, MeterChangeAnimations[static_cast<std::size_t>(previous)], false);
    if (meter.Multiplier != nullptr && previous == Rules::LastCount && now.Multiplier > 1) {
        engine::Transform* number = meter.Multiplier->transform();
        tween::TweenManager::Kill(number, false);
        number->SetLocalScale(engine::Vector3(0.001f, 0.001f, 0.001f));
        tween::ScaleTo(number, 1.0f, MultiplierPopSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
        Play(MultiplierPopAu);
    }
    const std::string multiplier = MultiplierText(now.Multiplier);
    engine::ScreenListener::Get().Shown(ShownLucky, "reel " + std::to_string(reel + 1) + " meter " +
                                                        std::to_string(now.Count) + "/" +
                                                        std::to_string(Rules::LastCount) +
                                                        (multiplier.empty() ? "" : ", " + multiplier));
    co_await engine::WaitForSecondsRealtime(MeterChangeSeconds);
    MeterAnimate(reel, MeterIdleAnimations[static_cast<std::size_t>(now.Count)], true);
    --luckyFlights_;
}

// Resets what belongs to one spin before the base class starts the next. ahead_ in particular must
// return to NotStarted, or WildsWait would take the last spin's Done for an answer and lay no
// wilds.
void SlotMachineController_Vazivirodizuv::SpinStartIntial() {
    // The wilds of the last spin leave with the next.
    WildsClear();
    ahead_ = Ahead::NotStarted;
    plusOneFlying_ = false;
    plusOne_.reset();
    HoldAndSpinMachine::SpinStartIntial();
}

void SlotMachineController_Vazivirodizuv::WildsClear() {
    wildCells_.clear();
    if (wildLayer_ != nullptr) {
        // Hiding the layer takes the wilds off the screen at once, whenever the engine carries out
        // the destruction. The cells are children of the layer and go with it, and the null
        // pointer turns a repeated call into a no-op.
        wildLayer_->SetActive(false);
        engine::Object::Destroy(wildLayer_);
        wildLayer_ = nullptr;
    }
}

// Decides once per spin whether the stop has to wait. ahead_ is set to Done before the checks, so
// each early return is final for this spin; the first call therefore has to come when the reply is
// already stored. With wilds to lay it goes to Arriving, and WildsArrive sets Done when they are
// in place.
bool SlotMachineController_Vazivirodizuv::WildsWait() {
    if (ahead_ == Ahead::Arriving) return true;
    if (ahead_ == Ahead::Done) return false;
    ahead_ = Ahead::Done;
    const auto& stored = Session().StoredSpin();
    if (!SpinAnswered() || !stored || !stored->SpinResp_N) return false;
    std::vector<int> cells = LaidWildCells(stored->SpinResp_N->sticky_list);
    if (cells.empty()) return false;
    ahead_ = Ahead::Arriving;
    StartCoroutine(WildsArrive(std::move(cells)));
    return true;
}

// The world position of a grid cell, rows counted from the bottom, raised by `height`. With a reel
// origin at y = 10, symbols 100 high, row 2 and no extra height, the local y is 10 + 200 = 210. A
// reel without a known origin counts as starting at 0.
engine::Vector3 SlotMachineController_Vazivirodizuv::CellPosition(int reel, int row, float height) const {
    const auto origin = Grid().CurSlotReelPosList.find(reel);
    const engine::Vector3 local(origin != Grid().CurSlotReelPosList.end() ? origin->second.x : 0.0f,
                                (origin != Grid().CurSlotReelPosList.end() ? origin->second.y : 0.0f) +
                                    Grid().SymbolHeight() * static_cast<float>(row) + height,
                                0.0f);
    return Grid().CurSlotReels ? Grid().CurSlotReels->transform()->TransformPoint(local) : local;
}

// The cells are taken by value because the coroutine goes on after WildsWait, whose list they came
// from, has returned.
engine::Routine SlotMachineController_Vazivirodizuv::WildsArrive(std::vector<int> cells) {
    co_await engine::NextFrame{};
    std::string named;
    for (const int index : cells) named += (named.empty() ? "" : ", ") + CellName(index);
    engine::ScreenListener::Get().Shown(ShownWilds, std::to_string(cells.size()) +
                                                        (cells.size() == 1 ? " wild arrives" : " wilds arrive") +
                                                        " before the stop: " + named);
    // The layer above the reels that the wilds stay in until the next spin.
    engine::Transform* above = Grid().CurSlotStickyReels ? Grid().CurSlotStickyReels->transform() : transform();
    wildLayer_ = engine::GameObject::Create("AheadWilds", above->gameObject());
    wildLayer_->transform()->SetAsLastSibling();
    engine::Image* mask = CurSlotStickyReelsMask ? CurSlotStickyReelsMask->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (CurSlotStickyReelsMask) CurSlotStickyReelsMask->gameObject()->SetActive(true);
    if (mask != nullptr) {
        tween::TweenManager::Kill(mask, false);
        mask->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
        tween::FadeTo(mask, WildsMaskAlpha, WildsMaskInSeconds)->SetUpdate(true);
    }
    auto* figure = ChildParts::Part<skeleton::SkeletonGraphic>(transform(), WildsEffectName);
    if (figure != nullptr) {
        figure->gameObject()->SetActive(true);
        figure->SetToSetupPose();
        figure->state().SetAnimation(0, WildsEffectAnimation, false);
    }
    Play(WildsArriveAu);
    co_await engine::NextFrame{};
    co_await engine::WaitForSecondsRealtime(WildsLeadSeconds);
    const auto wild = Grid().WildSymbolData;
    const ABSlotEffectPrefab* effects = Session().Effects();
    const engine::GameObject* generate = effects != nullptr ? effects->GetSymbolEffect(WildGenerateEffect) : nullptr;
    // Without a wild symbol no cell is laid, but the routine still runs to its end and sets Done,
    // so the reels get to stop.
    if (!wild) AppUtilities::Debugger::Warn("Vazivirodizuv: the definition has no wild to lay before the stop");
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        // Each reel takes two of these half waits, also one without wilds, so the sequence lasts
        // equally long wherever the wilds are and they come down from left to right.
        co_await engine::WaitForSecondsRealtime(WildReelHalfSeconds);
        std::vector<std::pair<SymbolController*, int>> dropping;
        for (const int index : cells) {
            if (Rules::ReelOf(index) != reel || !wild) continue;
            SymbolController* cell = Grid().InstantiateCell(wildLayer_->transform());
            if (cell == nullptr) continue;
            cell->gameObject()->SetName("Wild_" + std::to_string(index));
            cell->Intial(wild, wild, SpinEventDataN, false, reel, false, nullptr, -1);
            // Each wild starts above the top row of its reel, invisible, while the generate effect
            // plays. Its icon is shown only when the drop begins below.
            cell->transform()->SetPosition(CellPosition(reel, Rules::Rows - 1, WildStartHeight));
            cell->SetSymbolIconAlpha(0.0f);
            if (generate != nullptr)
                cell->EffectOnce(generate, "", -1, WildGenerateSeconds, 2, 0.0f, 0.0f, -1.0f, true, true, nullptr, 0);
            dropping.emplace_back(cell, index);
        }
        if (!dropping.empty()) Play(WildDropAu);
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        for (const auto& [cell, index] : dropping) {
            // It drops onto its cell and shows as it lands.
            cell->SetSymbolIconAlpha(1.0f);
            tween::MoveTo(cell->transform(), CellPosition(reel, Rules::Rows - 1 - index / Rules::Reels), WildDropSeconds)
                ->SetEase(tween::Ease::OutQuad)
                .SetUpdate(true);
            wildCells_.push_back(index);
        }
        co_await engine::WaitForSecondsRealtime(WildReelHalfSeconds);
    }
    co_await engine::WaitForSecondsRealtime(WildsTailSeconds);
    if (ConfigSceneModel::RatioScreenOriginal() < 1.0f) co_await engine::WaitForSecondsRealtime(WildsWideScreenSeconds);
    if (mask != nullptr) tween::FadeTo(mask, 0.0f, WildsMaskOutSeconds)->SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(WildsMaskOutSeconds);
    co_await engine::NextFrame{};
    // The re-spins use the same mask as their backdrop, tinted in ReSpinStartPlay, so its object
    // is switched off only outside them.
    if (CurSlotStickyReelsMask && !(SpinEventDataN && SpinEventDataN->IsReSpinStart))
        CurSlotStickyReelsMask->gameObject()->SetActive(false);
    if (figure != nullptr) figure->gameObject()->SetActive(false);
    co_await engine::NextFrame{};
    engine::ScreenListener::Get().Shown(ShownWilds, "in place; the reels stop");
    ahead_ = Ahead::Done;
}

// Starts the flight of the "+1" from the given server cell. If the cell or the counter's rectangle
// is missing, the counter is set straight to `raised` and plusOneFlying_ stays false, so nothing
// waits for a flight that does not take place.
void SlotMachineController_Vazivirodizuv::PlusOneStart(int index, std::int32_t raised) {
    const int reel = Rules::ReelOf(index);
    const int row = Rules::Rows - 1 - index / Rules::Reels;
    SymbolController* cell = Grid().ResultCell(reel, row);
    if (cell == nullptr || !RespinCountTipRect) {
        if (RespinCountTex) RespinCountTex->text = std::to_string(raised);
        engine::ScreenListener::Get().Shown(ShownPlusOne, "counter " + std::to_string(raised));
        return;
    }
    if (const auto plusOne = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(Rules::PlusOne) : nullptr) {
        // The cell takes over the data of the PlusOne symbol, but its sprite name is set to the id
        // of the plain chip.
        cell->Intial(plusOne, plusOne, SpinEventDataN, false, reel, false, nullptr, -1);
        cell->SymbolSpriteNameSet = std::to_string(Rules::Chip);
    }
    // The emblem the "+1" carries, on the cell.
    engine::GameObject* emblem = engine::GameObject::Create("PlusOne", cell->gameObject());
    emblem->AddComponent<engine::Text>()->text = "+1";
    emblem->transform()->SetPosition(cell->transform()->position());
    // Set before the coroutine starts, so that the re-spin hold sees the flight from the first
    // moment.
    plusOneFlying_ = true;
    engine::ScreenListener::Get().Shown(ShownPlusOne, "+1 on " + CellName(index) + " flies to the counter");
    StartCoroutine(PlusOneFlight(emblem, raised));
}

engine::Routine SlotMachineController_Vazivirodizuv::PlusOneFlight(engine::GameObject* emblem, std::int32_t raised) {
    co_await engine::WaitForSecondsRealtime(PlusOneLeadSeconds);
    // The counter may have gone during the wait. The flag has to be cleared on this way out too,
    // or the re-spin would be held for good.
    if (!RespinCountTipRect) {
        plusOneFlying_ = false;
        co_return;
    }
    // Moved under the counter with its place on the screen kept, so that from here on it no longer
    // depends on the reel cell it was created in.
    emblem->transform()->SetParent(RespinCountTipRect->transform(), true);
    tween::TweenManager::Kill(emblem->transform(), false);
    TrailAdd(emblem, kTrailAt);
    const engine::Vector3 from = emblem->transform()->position();
    const engine::Vector3 to = RespinCountTipRect->transform()->position();
    // The first two points returned serve as the control points of the curve; the end is the
    // counter itself.
    const auto bow = MathHelper::FourVector3(from, to, kPlusOneBow);
    tween::CubicPathTo(emblem->transform(), bow[0], bow[1], to, PlusOneFlightSeconds)
        ->SetEase(tween::Ease::Linear)
        .SetUpdate(true);
    co_await EmblemArrives(emblem, PlusOneFlightSeconds);
    co_await engine::NextFrame{};
    // The counter pops to the count the "+1" raised.
    co_await engine::NextFrame{};
    if (RespinCountTex) {
        engine::Transform* number = RespinCountTex->transform();
        RespinCountTex->text = std::to_string(raised);
        tween::TweenManager::Kill(number, false);
        number->SetLocalScale(engine::Vector3(0.0001f, 0.0001f, 0.0001f));
        tween::ScaleTo(number, 1.0f, CounterPopSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    engine::ScreenListener::Get().Shown(ShownPlusOne, "counter " + std::to_string(raised));
    co_await engine::WaitForSecondsRealtime(CounterPopSeconds);
    co_await engine::NextFrame{};
    plusOneFlying_ = false;
}

void SlotMachineController_Vazivirodizuv::MetersShow(const Record* record) {
    for (int reel = 0; reel < Rules::Reels; ++reel) MeterShow(reel, MeterShown(record, reel));
    ReportMeters();
}

// Puts a meter at rest on the given numbers. They are stored in shown_ before the widgets are
// checked, so that ReportMeters is right even in a scene without meter widgets.
void SlotMachineController_Vazivirodizuv::MeterShow(int reel, Rules::Meter meter) {
    if (reel < 0 || reel >= Rules::Reels) return;
    shown_[static_cast<std::size_t>(reel)] = meter;
    if (static_cast<std::size_t>(reel) >= widgets_.size()) return;
    const MeterWidgets& widgets = widgets_[static_cast<std::size_t>(reel)];
    if (widgets.Count != nullptr) widgets.Count->text = std::to_string(meter.Count);
    if (widgets.Multiplier != nullptr) {
        const std::string text = MultiplierText(meter.Multiplier);
        // A collection may have left the number at scale 0 or still be shrinking it. Without the
        // kill that tween would go on and hide the new number at its end, and without the reset
        // the number would stay invisibly small.
        tween::TweenManager::Kill(widgets.Multiplier->transform(), false);
        widgets.Multiplier->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        widgets.Multiplier->text = text;
        widgets.Multiplier->gameObject()->SetActive(!text.empty());
    }
    // The count is clamped for the animation and the particles only, as it selects from a list of
    // LastCount + 1 steps; the text above shows the number as given.
    const int step = std::clamp<std::int32_t>(meter.Count, 0, Rules::LastCount);
    MeterAnimate(reel, MeterIdleAnimations[static_cast<std::size_t>(step)], true);
    MeterParticles(reel, step);
}

void SlotMachineController_Vazivirodizuv::MeterAnimate(int reel, const char* animation, bool loop) {
    if (reel < 0 || static_cast<std::size_t>(reel) >= widgets_.size()) return;
    skeleton::SkeletonGraphic* effect = widgets_[static_cast<std::size_t>(reel)].Effect;
    if (effect == nullptr) return;
    effect->gameObject()->SetActive(true);
    effect->state().SetAnimation(0, animation, loop);
}

// The stages are children named Step_0 to Step_ followed by LastCount, of which just one is
// active: at step 2, Step_2 is switched on and the others off. A stage missing from the scene is
// passed over.
void SlotMachineController_Vazivirodizuv::MeterParticles(int reel, int step) {
    if (reel < 0 || static_cast<std::size_t>(reel) >= widgets_.size()) return;
    engine::Transform* stage = widgets_[static_cast<std::size_t>(reel)].Particles;
    if (stage == nullptr) return;
    for (int i = 0; i <= Rules::LastCount; ++i) {
        if (engine::Transform* child = stage->Find("Step_" + std::to_string(i))) child->gameObject()->SetActive(i == step);
    }
}

void SlotMachineController_Vazivirodizuv::ReportMeters() {
    std::string line;
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        const Rules::Meter& meter = shown_[static_cast<std::size_t>(reel)];
        const std::string multiplier = MultiplierText(meter.Multiplier);
        // The reels are separated by bars, with the multiplier only where there is one. If
        // LastCount were 3, counts of 1 and 0 with multipliers 1 and 2 would read "1/3 | 0/3 2x".
        line += (reel == 0 ? "" : " | ") + std::to_string(meter.Count) + "/" + std::to_string(Rules::LastCount) +
                (multiplier.empty() ? "" : " " + multiplier);
    }
    engine::ScreenListener::Get().Shown(ShownMeters, line);
}

// Sorts the reels as the collection starts. A reel that multiplies flashes, and its value chips
// are handed to CollectionOpening for their new labels. A reel with fewer than MultipliedChips
// chips goes to rest, and one with enough chips whose multiplier changes nothing keeps its meter
// as it is.
void SlotMachineController_Vazivirodizuv::CollectionShown(const std::vector<Cell>& cells) {
    const Record* record = CurrentRecord();
    const std::vector<int> perReel = ValueChipsPerReel(cells);
    std::string multiplied;
    std::vector<Cell> swapped;
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        const int chips = perReel[static_cast<std::size_t>(reel)];
        const std::int32_t multiplier =
            record != nullptr ? At(record->multipilier, static_cast<std::size_t>(reel), 1) : 1;
        const MeterWidgets* widgets =
            static_cast<std::size_t>(reel) < widgets_.size() ? &widgets_[static_cast<std::size_t>(reel)] : nullptr;
        if (Rules::ReelMultiplies(chips, multiplier)) {
            multiplied += (multiplied.empty() ? "" : ", ") + std::string("reel ") + std::to_string(reel + 1) + " x" +
                          std::to_string(multiplier);
            if (widgets != nullptr && widgets->Flash != nullptr) {
                widgets->Flash->gameObject()->SetActive(true);
                widgets->Flash->state().SetAnimation(0, FlashAnimation, false);
            }
            for (const Cell& cell : cells) {
                if (cell.Reel == reel && Rules::IsValueChip(cell.SymbolId)) swapped.push_back(cell);
            }
        } else if (chips < Rules::MultipliedChips) {
            // Shown at rest, its multiplier shrinking away; the record stays the server's until its next reply.
            engine::Text* number = widgets != nullptr ? widgets->Multiplier : nullptr;
            const bool shrinks = number != nullptr && number->gameObject()->activeSelf();
            MeterShow(reel, {});
            if (shrinks) {
                number->gameObject()->SetActive(true);
                tween::ScaleTo(number->transform(), 0.0f, RestShrinkSeconds)
                    ->SetEase(tween::Ease::InBack)
                    .SetUpdate(true)
                    .OnComplete([number] { number->gameObject()->SetActive(false); });
            }
        }
    }
    if (!multiplied.empty()) Play(ReelsMultipliedAu);
    engine::ScreenListener::Get().Shown(ShownMultiplied, multiplied.empty() ? "none" : multiplied);
    ReportMeters();
    // The flag goes up in the same call that starts the coroutine, so the collection's hold
    // applies before the first visit can begin.
    collectionOpening_ = true;
    StartCoroutine(CollectionOpening(std::move(swapped)));
}

// Lets the flash play, swaps the labels of the multiplied chips and waits for them. Then it stops
// the glows and only at the very end releases the collection, so that the visits start from chips
// at rest that already show their final values.
engine::Routine SlotMachineController_Vazivirodizuv::CollectionOpening(std::vector<Cell> multiplied) {
    co_await engine::WaitForSecondsRealtime(FlashSeconds);
    for (const MeterWidgets& widgets : widgets_) {
        if (widgets.Flash != nullptr) widgets.Flash->gameObject()->SetActive(false);
    }
    const Record* record = CurrentRecord();
    const std::int64_t bet = SpinEventDataN ? CollectionBet(*SpinEventDataN) : CurrentBet();
    for (const Cell& at : multiplied) {
        // During a series the chip the player sees is the held copy above the reels. A cell
        // without one, as when a full base grid is collected, shows the reel's own symbol.
        SymbolController* chip = Grid().HeldCopy(at.Reel, at.Row);
        if (chip == nullptr) chip = Grid().ResultCell(at.Reel, at.Row);
        const auto data = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(at.SymbolId);
        if (chip == nullptr || !data) continue;
        // The plain number shrinks away and the collected value grows in its place.
        if (IconNumberAuto* shown = LabelOf(*chip)) {
            engine::GameObject* old = shown->gameObject();
            tween::TweenManager::Kill(old->transform(), false);
            tween::ScaleTo(old->transform(), 0.0f, NumberShrinkSeconds)
                ->SetEase(tween::Ease::InBack)
                .SetUpdate(true)
                .OnComplete([old] { old->SetActive(false); });
            // The old label stays on the chip while it shrinks. Renaming it leaves LabelName to
            // the new label alone, so a search by that name does not find the old one.
            old->SetName("Shrinking");
        }
        const std::int32_t multiplier =
            record != nullptr ? At(record->multipilier, static_cast<std::size_t>(at.Reel), 1) : 1;
        HoldChipTable::ChipLabel label = RedidiChipSymbolStatistics_N.Label(*data, bet);
        // The same calculation as in MultipliedPlan, from the same record, so that the number on
        // the chip agrees with the coins its visit adds. The two have to be changed together.
        label.Value = Rules::CollectedCoins(data->MultiplierD, bet, multiplier);
        engine::GameObject* grown = engine::GameObject::Create(LabelName);
        label.ApplyTo(*grown->AddComponent<IconNumberAuto>(), 0.0f);
        chip->SymbolIcon_AddChildren(grown);
        grown->transform()->SetLocalScale(engine::Vector3(0.0001f, 0.0001f, 0.0001f));
        // The growth is delayed by the length of the shrink, so the new number starts as the old
        // one is gone.
        tween::ScaleTo(grown->transform(), 1.0f, NumberGrowSeconds)
            ->SetEase(tween::Ease::OutBack)
            .SetDelay(NumberShrinkSeconds)
            .SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime(FlashSeconds);
    // A landed chip's glow still to start starts first; then the glows stop for the visits.
    engine::WaitUntil glowed([this] { return idleGlows_ <= 0; });
    co_await glowed;
    IdleGlowsClear();
    collectionOpening_ = false;
}

// A chip that lands gets a glow routine of its own. The copies made when a series opens share one:
// the first starts it, and those added before it wakes in the next frame only join the list. Six
// copies thus make six entries but raise idleGlows_ by one, which matches the single decrement in
// IdleGlow.
void SlotMachineController_Vazivirodizuv::IdleGlowDue(SymbolController& copy, bool landed) {
    if (landed) {
        ++idleGlows_;
        StartCoroutine(IdleGlow({engine::Ref<SymbolController>(&copy)}, IdleGlowLandedSeconds));
        return;
    }
    if (openingGlows_.empty()) {
        ++idleGlows_;
        StartCoroutine(IdleGlow({}, 0.0f));
    }
    openingGlows_.emplace_back(&copy);
}

// A delay above 0 means the chips were passed in; with 0 they are collected from openingGlows_ a
// frame later. The references are checked again after the wait, because a copy may be gone by
// then.
engine::Routine SlotMachineController_Vazivirodizuv::IdleGlow(std::vector<engine::Ref<SymbolController>> chips,
                                                               float delay) {
    if (delay > 0.0f) {
        co_await engine::WaitForSecondsRealtime(delay);
    } else {
        co_await engine::NextFrame{};
        chips = std::move(openingGlows_);
        // A moved-from vector is not guaranteed to be empty, and IdleGlowDue starts a new routine
        // only when it finds this list empty.
        openingGlows_.clear();
    }
    const ABSlotEffectPrefab* effects = Session().Effects();
    const engine::GameObject* glow = effects != nullptr ? effects->GetSymbolEffect(IdleGlowEffect) : nullptr;
    std::vector<std::string> glowing;
    for (const auto& chip : chips) {
        if (!chip || glow == nullptr) continue;
        chip->EffectOnceClear();
        chip->EffectOnceContinue(glow, "", 0, IdleGlowSeconds, 2, 0.0f, 0.0f, -1.0f, nullptr);
        glowing.push_back(HeldName(chip.get()));
    }
    if (!glowing.empty()) {
        std::string named;
        for (const auto& at : glowing) named += (named.empty() ? "" : ", ") + at;
        engine::ScreenListener::Get().Shown(
            ShownIdleGlow, delay > 0.0f ? "the chip landed on " + named + " glows"
                                        : std::to_string(glowing.size()) + " held chips glow");
    }
    // Reached also when no chip or no effect was found. CollectionOpening waits for this counter
    // to come down to 0.
    --idleGlows_;
}

// Finds the cell by comparing pointers and turns its row back into the server's order. With 5
// reels and 4 rows, reel 2 and row 2 give index 2 + 5 * (4 - 1 - 2) = 7.
std::string SlotMachineController_Vazivirodizuv::HeldName(const SymbolController* copy) const {
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        for (int row = 0; row < Rules::Rows; ++row) {
            if (Grid().HeldCopy(reel, row) == copy) return CellName(reel + Rules::Reels * (Rules::Rows - 1 - row));
        }
    }
    return "a held cell";
}

// Goes over each held copy, not just the glowing ones, and restores its full opacity as well.
// Moving them to the end one by one also leaves them ordered by reel and, within a reel, from the
// bottom row up.
void SlotMachineController_Vazivirodizuv::IdleGlowsClear() {
    for (int reel = 0; reel < Rules::Reels; ++reel) {
        for (int row = 0; row < Rules::Rows; ++row) {
            SymbolController* chip = Grid().HeldCopy(reel, row);
            if (chip == nullptr) continue;
            chip->transform()->SetAsLastSibling();
            chip->SetSymbolIconAlpha(1.0f);
            chip->EffectOnceClear();
        }
    }
}

// A continued series skips the opening animation and goes straight to the kit. For a new one
// startPlaying_ swallows a repeated event while the animation runs, which would otherwise open the
// series twice.
SlotMachineController::EventResult SlotMachineController_Vazivirodizuv::OnReSpinStartStartTip(EventArg data) {
    if (SpinEventDataN && SpinEventDataN->IsReSpinContinue) return HoldAndSpinMachine::OnReSpinStartStartTip(data);
    if (startPlaying_) return nullptr;
    startPlaying_ = true;
    StartCoroutine(ReSpinStartPlay(std::move(data)));
    return nullptr;
}

// Holds the event back until the opening animation has played, then passes it to the base class.
// If the effect is not in the scene the waits still run, so the series opens after the same time.
engine::Routine SlotMachineController_Vazivirodizuv::ReSpinStartPlay(EventArg data) {
    co_await engine::WaitForSecondsRealtime(StartDelaySeconds);
    engine::Transform* rect = transform()->Find(StartEffectRectName);
    auto* effect = ChildParts::Part<skeleton::SkeletonGraphic>(transform(), std::string(StartEffectRectName) + "/" +
                                                                               StartEffectName);
    if (rect != nullptr) rect->gameObject()->SetActive(true);
    if (effect != nullptr) {
        effect->gameObject()->SetActive(true);
        // The effect is reused for each series, so its old tracks and pose are cleared to make the
        // animation start from its beginning.
        effect->freeze = false;
        effect->state().ClearTracks();
        effect->SetToSetupPose();
        effect->state().SetAnimation(0, StartAnimation, false);
    }
    engine::ScreenListener::Get().Shown(ShownReSpins, std::string("the series opens with ") + StartAnimation);
    co_await engine::WaitForSecondsRealtime(StartAnimationSeconds);
    if (effect != nullptr) effect->gameObject()->SetActive(false);
    if (rect != nullptr) rect->gameObject()->SetActive(false);
    co_await engine::NextFrame();
    // Cleared before the hand-over, so an event that arrives from here on can open a series again.
    startPlaying_ = false;
    HoldAndSpinMachine::OnReSpinStartStartTip(std::move(data));
    // The tint comes after the base call, so it has the last word over a colour set during that
    // call, and over the transparent one WildsArrive fades the mask to.
    if (CurSlotStickyReelsMask) {
        if (auto* mask = CurSlotStickyReelsMask->gameObject()->GetComponent<engine::Image>())
            mask->color = engine::Color{0.0f, 0.0f, 0.0f, StartMaskAlpha};
    }
}
