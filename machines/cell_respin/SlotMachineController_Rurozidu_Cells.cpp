/*
 * Lands the re-spin cells, adds up the special chip's sum and prepares the closing collection. A
 * landing goes from OwnGrid::SpinStop through ChipHeld to ColumnLanded, and the last column of a
 * re-spin starts Absorb, which leaves the work to the Fly coroutine. Two pairs of fields share the
 * bookkeeping: absorbed_ and absorbedCoins_ grow when a value sets off, absorbedCount_ and
 * absorbedSum_ when it arrives. ResetAbsorbed has to run between series, as it empties both pairs
 * and makes a flight still waiting give up. Collect must come before ChipCollected and
 * ChipCounted, which look their chips up in the visits it stores.
 */
#include "machines/cell_respin/SlotMachineController_Rurozidu_Cells.h"

#include <algorithm>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/MathHelper.h"
#include "app/text/NumberFormatter.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Rules = slotdef::Rules_Rurozidu;

// The chips' faces: the ordinary chips on the strips' chip picture, the special chip on its own.
const std::string kChipFace = std::to_string(Rules::ChipSymbol);
// Built from kChipFace, so it must stay below it: constants of one source file are initialised in
// the order they are written.
const std::string kSpecialFace = kChipFace + "-1";

}  // namespace

// Shared by the constructor's chip table and the replay picture, so a change here alters both.
HoldChipTable::Layout SlotMachineController_Rurozidu_Cells::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = Rules::FirstChip;
    // The band includes the special chip, so a lookup in Chips can find it too. Code that wants
    // ordinary chips alone has to rule it out by id, as NotAbsorbed does.
    layout.LastChip = Rules::SpecialChip;
    // Multipliers of a half pay as the server rounds them.
    layout.Decimals = true;
    return layout;
}

namespace {

// The label a chip cell carries, or null.
IconNumberAuto* LabelOn(const SymbolController& cell) {
    // A cell without an icon has no label. Otherwise the icon's direct children are searched by
    // name, and the first match decides, giving null if it has no IconNumberAuto.
    if (!cell.SymbolIconRect) return nullptr;
    const engine::Transform* icon = cell.SymbolIconRect->transform();
    for (int i = 0; i < icon->childCount(); ++i) {
        engine::GameObject* child = icon->GetChild(i)->gameObject();
        if (child->name() == SlotMachineController_Rurozidu_Cells::LabelName) return child->GetComponent<IconNumberAuto>();
    }
    return nullptr;
}

}  // namespace

// The base class receives the grid before Chips, cellStrip_ and the other members here are
// constructed, so OwnGrid's constructor may keep the reference to this object but must not read
// them.
SlotMachineController_Rurozidu_Cells::SlotMachineController_Rurozidu_Cells()
    : CellRespinGrid(std::make_unique<OwnGrid>(*this)), Chips(ChipBand()) {
    IsChip = [](const SymbolData& symbol) { return Rules::ValueChip(symbol.Id); };
}

// The strip and the chip table are filled before the base build, so whatever that build asks of
// them comes from the current definition. Clearing first means that a build without a definition
// leaves no strip of an earlier one behind.
void SlotMachineController_Rurozidu_Cells::Build() {
    cellStrip_.clear();
    if (Grid().CurSlotData) {
        Chips.Build(*Grid().CurSlotData);
        cellStrip_ = ReadCellStrip(*Grid().CurSlotData, Rules::CellStrip, "Rurozidu");
    }
    CellRespinGrid::Build();
}

const ReelGrid::SymbolList* SlotMachineController_Rurozidu_Cells::OwnGrid::StripInUse(std::int32_t) const {
    // Points at the member itself, not at a copy, so the next Build changes what a caller still
    // holds.
    return Machine().cellStrip_.empty() ? nullptr : &Machine().cellStrip_;
}

void SlotMachineController_Rurozidu_Cells::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    // A cell lands a plain symbol or a value chip.
    if (CurSlotData) {
        // Taken by reference, so a replacement is written into the grid's own result list. A null
        // entry is judged as id 0.
        for (auto& symbol : CurReelSymbolResultDataListDic[reelIndex]) {
            const std::int32_t id = symbol ? symbol->Id : 0;
            if (!Rules::ValueChip(id) && (id < Rules::FirstPlain || id > Rules::LastPlain))
                symbol = CurSlotData->SymbolDataGet_Id(engine::Random::Range(Rules::FirstPlain, Rules::LastPlain + 1));
        }
    }
    // Has to follow the replacement, so that the base stop lands the corrected symbols.
    CellRespinGrid::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
}

// The bet event's value wins over the spin's. With neither present the bet is 0, and the chips are
// then valued at 0.
std::int64_t SlotMachineController_Rurozidu_Cells::CurrentBet() const {
    if (BetEventDataN) return BetEventDataN->Bet;
    return SpinEventDataN ? SpinEventDataN->Bet : 0;
}

void SlotMachineController_Rurozidu_Cells::ChipHeld(std::int32_t reel, std::int32_t row) {
    const auto chip = HeldChip(reel, row);
    SymbolController* copy = HeldCopy(reel, row);
    // Effect, sound flag and delay need both the chip's data and its copy on the held layer. When
    // several chips land on late reels, the last one handled sets LineEffectDelay.
    if (chip && copy != nullptr) {
        const bool special = chip->Id == Rules::SpecialChip;
        RuroziduEffects::PlayChipLands(*copy, special);
        (special ? landed_.Special : landed_.Chip) = true;
        // The presentation waits for a chip landing on one of the last reels.
        if (reel >= RuroziduEffects::LateReel)
            Grid().LineEffectDelay = special ? RuroziduEffects::LateSpecialDelay : RuroziduEffects::LateChipDelay;
        RuroziduEffects::Report(std::string(special ? "the special chip lands at " : "a chip lands at ") +
                                RuroziduEffects::CellText(reel, row, Rules::Rows));
    }
    // Sent even when the chip or its copy was not found, so the listener hears of each held cell.
    Dispatcher::Dispatch(GetChipEvent);
}

void SlotMachineController_Rurozidu_Cells::ColumnLanded(std::int32_t reel) {
    // ChipHeld only marks what landed, so two ordinary chips in one column set one flag between
    // them. The marks are cleared right after the sounds, or the next column would play them
    // again.
    landed_.PlaySounds();
    landed_ = {};
    // Once the last column has landed, the chips this re-spin held are absorbed.
    if (Plays() && reel == Grid().CurReelDataCount - 1 && SpinEventDataN && SpinEventDataN->IsReSpinStart)
        Absorb(CurrentBet());
}

std::string SlotMachineController_Rurozidu_Cells::ChipFace(const SymbolData& chip) const {
    return chip.Id == Rules::SpecialChip ? kSpecialFace : kChipFace;
}

void SlotMachineController_Rurozidu_Cells::LabelChip(SymbolController& cell) {
    if (!cell.CurSymbolData) return;
    // LabelCell writes the ordinary chip label first. For the special chip the lines below then
    // replace its number with absorbedSum_, so this order matters.
    const bool chip = Chips.LabelCell(cell, CurrentBet(), ChipFace(*cell.CurSymbolData), LabelName);
    if (!chip || cell.CurSymbolData->Id != Rules::SpecialChip) return;
    // The special chip shows the sum it has absorbed, and no number before it has absorbed any.
    if (IconNumberAuto* label = LabelOn(cell)) {
        label->gameObject()->SetActive(absorbedSum_ > 0);
        label->NumberSet(absorbedSum_, false);
    }
}

// Chips are matched by reel and row, not by id, so two chips of equal value in different cells
// both count. Cells whose id is not in the chip table are left out, which lets the callers
// dereference ChipSymbolData_Id for every cell returned.
std::vector<SlotMachineController_Rurozidu_Cells::Cell> SlotMachineController_Rurozidu_Cells::NotAbsorbed() const {
    std::vector<Cell> left;
    for (const Cell& cell : HeldCells()) {
        if (cell.SymbolId == Rules::SpecialChip || !Chips.ChipSymbolData_Id(cell.SymbolId)) continue;
        const bool taken = std::any_of(absorbed_.begin(), absorbed_.end(), [&cell](const Cell& done) {
            return done.Reel == cell.Reel && done.Row == cell.Row;
        });
        if (!taken) left.push_back(cell);
    }
    return left;
}

// Updates each held special chip, though Fly sends the values to the first one it finds.
void SlotMachineController_Rurozidu_Cells::ShowAbsorbedOnSpecials() {
    for (const Cell& cell : HeldCells()) {
        SymbolController* copy = cell.SymbolId == Rules::SpecialChip ? HeldCopy(cell.Reel, cell.Row) : nullptr;
        if (copy == nullptr) continue;
        // The label it carries counts up; a copy without one is labelled afresh.
        if (IconNumberAuto* label = LabelOn(*copy)) {
            label->gameObject()->SetActive(absorbedSum_ > 0);
            label->NumberSet(absorbedSum_, false);
        } else {
            LabelChip(*copy);
        }
    }
}

// Returns the final sum at once while the label lags behind. With 100 already taken and chips of
// 200 and 300 left, the result is Rules::Absorbed over all three, though absorbedSum_ moves only
// as each flight lands. A value in the air is already in absorbedCoins_ and missing from
// NotAbsorbed, so it is counted once.
std::int64_t SlotMachineController_Rurozidu_Cells::Absorb(std::int64_t bet) {
    const auto cells = HeldCells();
    const bool special = std::any_of(cells.begin(), cells.end(),
                                     [](const Cell& cell) { return cell.SymbolId == Rules::SpecialChip; });
    // Without a special chip nothing is taken, and the ordinary chips stay open for a later call.
    if (!special) return absorbedSum_;
    std::vector<std::int64_t> coins = absorbedCoins_;
    const auto left = NotAbsorbed();
    for (const Cell& cell : left) coins.push_back(Chips.Value(*Chips.ChipSymbolData_Id(cell.SymbolId), bet));
    if (!absorbing_ && !left.empty()) {
        // Raised before the start because Fly lowers it when it finishes, which may happen before
        // StartCoroutine returns. A null result with the flag already down therefore means there
        // is nothing left to do at once.
        absorbing_ = true;
        if (StartCoroutine(Fly(bet, series_)) == nullptr && absorbing_) {
            // No flight (the grid out of play): the values are taken at once.
            AppUtilities::Debugger::Warn("Rurozidu's special chip takes {0} values without their flights",
                                         static_cast<std::int64_t>(left.size()));
            absorbing_ = false;
            TakeAtOnce(bet);
        }
    }
    // Worked out from the local copy, so the result is the same whether the values fly or were
    // taken at once.
    return Rules::Absorbed(coins);
}

// While a flight runs this returns the sum landed so far, which can be lower than what Absorb
// announced.
std::int64_t SlotMachineController_Rurozidu_Cells::AbsorbAtOnce(std::int64_t bet) {
    if (!absorbing_) TakeAtOnce(bet);
    return absorbedSum_;
}

void SlotMachineController_Rurozidu_Cells::TakeAtOnce(std::int64_t bet) {
    const auto cells = HeldCells();
    if (std::none_of(cells.begin(), cells.end(), [](const Cell& cell) { return cell.SymbolId == Rules::SpecialChip; }))
        return;
    // NotAbsorbed returns its own list, so adding to absorbed_ inside the loop does not disturb
    // the iteration.
    for (const Cell& cell : NotAbsorbed()) {
        absorbed_.push_back(cell);
        absorbedCoins_.push_back(Chips.Value(*Chips.ChipSymbolData_Id(cell.SymbolId), bet));
    }
    // Every value counts as landed here, which holds only because the callers make sure no flight
    // is running.
    absorbedCount_ = absorbedCoins_.size();
    absorbedSum_ = Rules::Absorbed(absorbedCoins_);
    ShowAbsorbedOnSpecials();
}

// The series number is passed by value and compared with series_ after each wait, which is how a
// reset stops the coroutine.
engine::Routine SlotMachineController_Rurozidu_Cells::Fly(std::int64_t bet, std::uint64_t series) {
    const std::size_t before = absorbedCount_;
    const auto sprite = ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(kChipFace);
    for (;;) {
        // Listed anew each round, so chips held since the last flight join the queue and a special
        // chip whose copy has gone ends the loop.
        const auto left = NotAbsorbed();
        const auto cells = HeldCells();
        const auto special = std::find_if(cells.begin(), cells.end(),
                                          [](const Cell& cell) { return cell.SymbolId == Rules::SpecialChip; });
        SymbolController* onto = special != cells.end() ? HeldCopy(special->Reel, special->Row) : nullptr;
        if (left.empty() || onto == nullptr) break;
        const Cell& from = left.front();
        // Claimed before the wait, so that an Absorb call during the flight does not count this
        // chip a second time. Until it lands, absorbedCoins_ holds one entry more than
        // absorbedCount_.
        absorbed_.push_back(from);
        absorbedCoins_.push_back(Chips.Value(*Chips.ChipSymbolData_Id(from.SymbolId), bet));
        SymbolController* source = HeldCopy(from.Reel, from.Row);
        // The chip gives its value: its collect effect, and the value's flight.
        if (source != nullptr) RuroziduEffects::PlayOnce(*source, RuroziduEffects::ChipGive, RuroziduEffects::ChipGiveSeconds);
        RuroziduEffects::PlaySound(RuroziduEffects::FlySound);
        const engine::Vector3 to = onto->transform()->position();
        // If the source copy is gone the picture starts on the special chip itself, and the value
        // is still counted after the same wait.
        const engine::Vector3 at = source != nullptr ? source->transform()->position() : to;
        engine::GameObject* flight = engine::GameObject::Create(FlightName);
        flight->transform()->SetParent(HeldLayer.get(), false);
        flight->transform()->SetAsLastSibling();
        flight->transform()->SetLocalScale(engine::Vector3(0.5f, 0.5f, 1.0f));
        flight->transform()->SetPosition(at);
        flight->AddComponent<engine::Image>()->sprite = sprite;
        const auto bow = MathHelper::FourVector3(at, to, FlightBow);
        tween::CubicPathTo(flight->transform(), bow[0], bow[1], to, FlightSeconds)
            ->SetEase(tween::Ease::OutQuad)
            .SetUpdate(true);
        // Recorded before the wait, so that ResetAbsorbed can find and destroy the picture in
        // mid-air.
        flights_.emplace_back(flight);
        co_await engine::WaitForSecondsRealtime(FlightSeconds);
        // After a reset the lists are empty, and reading on would run past their end. absorbing_
        // is left alone, because a new series may have raised it for its own flight.
        if (series != series_) co_return;
        // The value has landed: the label counts up to the sum so far.
        ++absorbedCount_;
        // Sums only the values that have landed: with coins 100 and 200 and the count just raised
        // to 2, both are passed to Rules::Absorbed.
        absorbedSum_ = Rules::Absorbed(
            std::vector<std::int64_t>(absorbedCoins_.begin(), absorbedCoins_.begin() + static_cast<std::ptrdiff_t>(absorbedCount_)));
        ShowAbsorbedOnSpecials();
        // The rest of the step, 0.7 - 0.6 = 0.1 seconds, in which the picture stays on the special
        // chip before the next one leaves.
        co_await engine::WaitForSecondsRealtime(StepSeconds - FlightSeconds);
        if (series != series_) co_return;
        std::erase_if(flights_, [flight](const auto& held) { return held.get() == flight; });
        engine::Object::Destroy(flight);
    }
    absorbing_ = false;
    // Reports this run's chips with the sum of the whole series. Starting from 2 and ending at 5
    // gives "absorbs 3 more chips: " and the sum; a run that landed nothing reports nothing.
    if (absorbedCount_ > before) {
        const std::size_t count = absorbedCount_ - before;
        engine::ScreenListener::Get().Shown(ShownAbsorbed, std::string("absorbs ") + std::to_string(count) +
                                                               (before == 0 ? "" : " more") +
                                                               (count == 1 ? " chip: " : " chips: ") +
                                                               NumberFormatter::Format(absorbedSum_, "N0"));
    }
}

void SlotMachineController_Rurozidu_Cells::ResetAbsorbed() {
    // Any Fly still waiting holds the old number and leaves at its next check.
    ++series_;
    absorbing_ = false;
    for (const auto& flight : flights_) {
        if (!flight) continue;
        // The tween is stopped before its object is destroyed, so it has no destroyed transform
        // left to move.
        tween::TweenManager::Kill(flight->transform());
        engine::Object::Destroy(flight.get());
    }
    flights_.clear();
    absorbed_.clear();
    absorbedCoins_.clear();
    absorbedCount_ = 0;
    absorbedSum_ = 0;
}

// The special chip's pay is worked out through Rules::Absorbed from the held cells, not read from
// absorbedSum_. One chip takes 0.2 + 1.3 = 1.5 seconds, so the third chip's effect starts 3
// seconds after the first.
CellRespinGrid::Collection SlotMachineController_Rurozidu_Cells::Collect(std::int64_t bet) {
    HoldCollection::Results none;
    const HoldCollection::Tally tally =
        HoldCollection::Absorbing(HoldCollection::Plan(Chips, HeldCells(), bet, none), Rules::SpecialChip, &Rules::Absorbed);
    visits_.clear();
    // Kept in the tally's order, so that the index passed to ChipCollected and ChipCounted names
    // the same chip.
    for (const auto& visit : tally.Visits) visits_.push_back(visit.At);
    LoopHeldChips();
    return CellRespinGrid::Collection(tally, {.ChipSeconds = CollectChipSeconds, .RestSeconds = CollectRestSeconds});
}

void SlotMachineController_Rurozidu_Cells::ChipCollected(std::size_t visitIndex) {
    // An index outside the last collection, or a chip whose copy is gone, is skipped without
    // stopping the collection.
    if (visitIndex >= visits_.size()) return;
    const Cell& cell = visits_[visitIndex];
    SymbolController* copy = HeldCopy(cell.Reel, cell.Row);
    if (copy == nullptr) return;
    // Drawn over the other chips while it plays.
    copy->transform()->SetAsLastSibling();
    const bool special = cell.SymbolId == Rules::SpecialChip;
    RuroziduEffects::PlayCollected(*copy, special);
    RuroziduEffects::PlaySound(RuroziduEffects::CollectSound);
    RuroziduEffects::Report(std::string(special ? "the special chip at " : "the chip at ") +
                            RuroziduEffects::CellText(cell.Reel, cell.Row, Rules::Rows) + " is collected");
}

void SlotMachineController_Rurozidu_Cells::ChipCounted(std::size_t visitIndex) {
    if (visitIndex >= visits_.size()) return;
    const Cell& cell = visits_[visitIndex];
    SymbolController* copy = HeldCopy(cell.Reel, cell.Row);
    if (copy == nullptr || !copy->SymbolIconRect) return;
    engine::Transform* icon = copy->SymbolIconRect->transform();
    // Goes through every child rather than stopping at the first match, so each child with the
    // label's name shrinks. The label stays in place at scale 0.
    for (int c = 0; c < icon->childCount(); ++c) {
        engine::Transform* label = icon->GetChild(c);
        if (label->gameObject()->name() != LabelName) continue;
        tween::ScaleTo(label, 0.0f, LabelShrinkSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
    }
}

// Chips that already have a loop are skipped, so Collect can call this again after the series has
// opened without starting a second one.
void SlotMachineController_Rurozidu_Cells::LoopHeldChips() {
    for (const Cell& cell : HeldCells()) {
        SymbolController* copy = HeldCopy(cell.Reel, cell.Row);
        if (copy != nullptr && cell.SymbolId != Rules::SpecialChip && !copy->SymbolEffectLoop)
            RuroziduEffects::StartChipLoop(*copy);
    }
}

void SlotMachineController_Rurozidu_Cells::OwnGrid::ShowGroupLine(
    const std::vector<std::shared_ptr<LineRewardData>>& lines, const std::vector<std::int32_t>& indexes,
    std::int32_t symbolId, std::int64_t product) {
    for (const auto& line : lines) {
        if (!line || !line->IndexList) continue;
        const auto& rows = *line->IndexList;
        // Bounded by both the win's length and the row list: a win of 3 symbols with five rows
        // listed visits reels 0, 1 and 2. Cells with no held copy are passed over.
        for (std::int32_t reel = 0; reel < line->RewardSymbolCount && static_cast<std::size_t>(reel) < rows.size(); ++reel) {
            SymbolController* copy = Machine().HeldCopy(reel, rows[static_cast<std::size_t>(reel)]);
            if (copy == nullptr) continue;
            RuroziduEffects::PlayOnce(*copy, RuroziduEffects::WinCombine, RuroziduEffects::CombineSeconds);
            if (copy->SymbolEffectLoop) copy->SymbolEffectLoop->gameObject()->SetActive(false);
        }
    }
    CellRespinGrid::OwnGrid::ShowGroupLine(lines, indexes, symbolId, product);
}
