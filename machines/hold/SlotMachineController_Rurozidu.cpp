/*
 * Runs a hold-and-spin machine with two additions to the shared kit: chips kept on the grid per
 * bet between spins, and a special chip that takes over the values of ordinary ones. The
 * constructor hangs the absorbing on the kit's step hooks, which also trigger the settling of the
 * kept chips. At a spin's start the kept chips move up one row; once it settles, the reply's
 * record enters the room's records and the chips are redrawn from there. One absorbing routine
 * runs at a time: absorbed_ and absorbedCoins_ remember what it has taken over, and absorbing_
 * makes the kit wait for it.
 */
#include "machines/hold/SlotMachineController_Rurozidu.h"

#include <algorithm>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/ReplayChips.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/ISymbolSprites.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SymbolController.h"
#include "slots/engine/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Rules = slotdef::Rules_Rurozidu;
using Cell = HoldCollection::Cell;

// The sprites of a chip without a value (and an ordinary chip's face) and of the special chip's face.
const std::string kChipFace = std::to_string(Rules::ChipSymbol);
// Built from kChipFace, so it has to stay below it: namespace variables of one source file are
// initialised in the order they are defined.
const std::string kSpecialFace = kChipFace + "-1";

HoldAndSpinMachine::Setup MachineSetup() {
    HoldAndSpinMachine::Setup setup;
    setup.Machine = "Rurozidu";
    setup.Chips = SlotMachineController_Rurozidu::ChipBand();
    setup.GiftChip = Rules::ChipSymbol;
    setup.CollectsFullGridAtOnce = true;
    setup.Rows = Rules::Rows;
    return setup;
}

// Converts a kit cell, whose rows count from the bottom, to the server's index, which runs reel by
// reel along each row from the top. On a grid of 5 reels and 3 rows, for example, reel 2 of the
// bottom row gives 2 + 5 * (3 - 1 - 0) = 12.
std::int32_t ServerCell(const Cell& cell) { return cell.Reel + Rules::Reels * (Rules::Rows - 1 - cell.Row); }

}  // namespace

HoldChipTable::Layout SlotMachineController_Rurozidu::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = Rules::FirstChip;
    layout.LastChip = Rules::SpecialChip;
    // Multipliers of a half (0.5, 1.5, 2.5) pay as the server rounds them.
    layout.Decimals = true;
    return layout;
}

MachineRegistry::Parts SlotMachineController_Rurozidu::RegistryParts() {
    MachineRegistry::Parts parts;
    // Yields 0 for a machine of another class, as the cast then gives null.
    parts.Capture.FreeSpinsWon = [](const SlotMachineController& machine) {
        const auto* rurozidu = dynamic_cast<const SlotMachineController_Rurozidu*>(&machine);
        return rurozidu != nullptr ? rurozidu->FreeSpinsWonShown() : 0;
    };
    // A special chip that has absorbed chips shows their sum; every other chip its coins.
    parts.Transcript = {.Shown = {{ShownKept, "kept chips: "}, {ShownAbsorbed, "special chip: "}},
                        .Cell = [chips = HoldAndSpinMachine::ChipCells()](const SlotMachineController& machine,
                                                                          std::int32_t reel, const SymbolData& symbol) {
                            const auto* rurozidu = dynamic_cast<const SlotMachineController_Rurozidu*>(&machine);
                            const std::int64_t absorbed = rurozidu != nullptr ? rurozidu->AbsorbedShown() : 0;
                            if (symbol.Id == Rules::SpecialChip && absorbed > 0) return NumberFormatter::Format(absorbed, "N0");
                            return chips(machine, reel, symbol);
                        }};
    return parts;
}

// Takes the first record of the bet, skipping null entries, and returns its cells in ascending
// order without duplicates or cells outside the grid: a record of 7, 2, 7 gives 2, 7. A bet
// without a record gives an empty list, which draws as no kept chips.
std::vector<std::int32_t> SlotMachineController_Rurozidu::KeptOf(const Records& records, std::int64_t bet) {
    std::vector<std::int32_t> cells;
    const auto it = std::find_if(records.begin(), records.end(), [bet](const std::shared_ptr<Record>& record) {
        return record && static_cast<std::int64_t>(record->bet) == bet;
    });
    if (it == records.end()) return cells;
    for (const std::int32_t cell : (*it)->reelSticky)
        if (Rules::InGrid(cell)) cells.push_back(cell);
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

// Changes the bet's record in place, or appends one when the bet has none yet. The cells are
// replaced as a whole, not merged, so an empty reply list clears the bet's chips. The bet passed
// in decides the record; the reply's own bet is not consulted.
void SlotMachineController_Rurozidu::TakeReplyRecord(Records& records, std::int64_t bet, const Record& reply) {
    const auto it = std::find_if(records.begin(), records.end(), [bet](const std::shared_ptr<Record>& record) {
        return record && static_cast<std::int64_t>(record->bet) == bet;
    });
    std::shared_ptr<Record> kept = it != records.end() ? *it : nullptr;
    if (!kept) {
        kept = std::make_shared<Record>();
        kept->bet = static_cast<std::int32_t>(bet);
        records.push_back(kept);
    }
    kept->reelSticky = reply.reelSticky;
}

// Writes the grid as text, top row first, with 'o' for a kept chip and a slash between rows. With
// 5 reels and 3 rows, cells 0 and 7 give "o..../..o../.....".
std::string SlotMachineController_Rurozidu::Picture(const std::vector<std::int32_t>& cells) {
    std::string picture;
    for (std::int32_t cell = 0; cell < Rules::Cells; ++cell) {
        if (cell > 0 && cell % Rules::Reels == 0) picture += '/';
        picture += std::find(cells.begin(), cells.end(), cell) != cells.end() ? 'o' : '.';
    }
    return picture;
}

HoldCollection::Tally SlotMachineController_Rurozidu::Absorbed(HoldCollection::Tally plain) {
    return HoldCollection::Absorbing(std::move(plain), Rules::SpecialChip, &Rules::Absorbed);
}

// The hooks capture this machine, and they are installed before any spin runs. Labelling,
// absorbing and the end of a spin reach this class through them rather than through overrides.
SlotMachineController_Rurozidu::SlotMachineController_Rurozidu() : HoldAndSpinMachine(MachineSetup()) {
    Steps.ChipFace = [](const SymbolController& cell) {
        return cell.CurSymbolData && cell.CurSymbolData->Id == Rules::SpecialChip ? kSpecialFace : kChipFace;
    };
    // The special chip shows no number until it has absorbed the others.
    Steps.CellLabel = [this](SymbolController& cell) {
        // LabelCell runs for every cell, as it also tells whether the cell is a chip; just the
        // special chip goes on to have its label hidden.
        const bool chip = RedidiChipSymbolStatistics_N.LabelCell(cell, CurrentBet(), Steps.ChipFace(cell), LabelName);
        if (!chip || !cell.CurSymbolData || cell.CurSymbolData->Id != Rules::SpecialChip) return;
        if (IconNumberAuto* label = LabelOf(cell)) label->gameObject()->SetActive(false);
    };
    Steps.CollectionPlan = [this](const std::vector<Cell>& cells, std::int64_t bet, HoldCollection::Results& results) {
        return Absorbed(SharedCollectionPlan(cells, bet, results));
    };
    // A full grid's special chip absorbs the others now; a series' has absorbed them as they landed.
    Steps.CollectionStarting = [this](const std::vector<Cell>& cells) { AbsorbStart(cells); };
    // A landed re-spin ends once the special chip has absorbed the chips it landed (or it landed itself).
    Steps.SettleWaits = [this] {
        // The kit may ask this repeatedly while a spin settles, so both steps guard themselves:
        // settled_ and absorbOffered_ let each run once per spin, and SpinStartIntial resets them.
        // Later calls merely report whether the absorbing is still under way.
        KeptSettle();
        if (!absorbOffered_) {
            absorbOffered_ = true;
            if (SpinEventDataN && SpinEventDataN->IsReSpinStart && ReSpinLoop.IsOpen() && SpinAnswered())
                AbsorbStart(ReSpinChips());
        }
        return absorbing_;
    };
    Steps.ReSpinStart = [this] { return SeriesOpens(); };
    // A special chip held after it has absorbed chips shows the sum (one that lands once the others are absorbed).
    Steps.CopyShown = [this](SymbolController& copy, bool) {
        if (copy.CurSymbolData && copy.CurSymbolData->Id == Rules::SpecialChip && !absorbedCoins_.empty())
            ShowAbsorbed(copy);
    };
    // Holds the collection back while values are still flying, so that it does not run ahead of
    // the absorbing that AbsorbStart began.
    CollectionHolds.Add(AbsorbHold, [this] { return absorbing_; });
}

void SlotMachineController_Rurozidu::SlotMachineIntial() {
    HoldAndSpinMachine::SlotMachineIntial();
    if (!CurSlotData) return;
    // Created once and reused if the machine is initialised again; the line below moves it to the
    // end of its siblings each time. Until it exists KeptShow draws nothing.
    if (layer_ == nullptr) layer_ = engine::GameObject::Create("RuroziduKeptChips", gameObject());
    layer_->transform()->SetAsLastSibling();
    if (Bet > 0) KeptShow(KeptOf(*RoomRecords(), Bet), true);
}

// Removes this machine's own objects before the base tears down the rest. A flight can still be
// listed here when the machine goes in the middle of an absorbing.
void SlotMachineController_Rurozidu::OnDestroy() {
    KeptClear();
    for (engine::GameObject* flight : flights_) engine::Object::Destroy(flight);
    flights_.clear();
    HoldAndSpinMachine::OnDestroy();
}

// Never returns null, so callers can dereference it directly. Without a room they get a shared
// empty list, cleared on each call so that a record written to it earlier cannot show up again.
SlotMachineController_Rurozidu::Records* SlotMachineController_Rurozidu::RoomRecords() const {
    static Records none;
    const auto& room = ClientBase::JoinRoomResp_N;
    if (!room) {
        none.clear();
        return &none;
    }
    return &room->ruroziduInfoMsg;
}

SlotMachineController::EventResult SlotMachineController_Rurozidu::OnBet(EventArg data) {
    HoldAndSpinMachine::OnBet(data);
    // During re-spins and free spins the picture is not swapped. Outside them it is redrawn just
    // when the bet differs from the one shown, so a repeated message for the same bet does not
    // rebuild the chips.
    const bool series = SpinEventDataN && (SpinEventDataN->IsReSpin || SpinEventDataN->IsFreeSpin);
    if (CurSlotData && layer_ != nullptr && Bet > 0 && Bet != keptBet_ && !series)
        KeptShow(KeptOf(*RoomRecords(), Bet), true);
    return nullptr;
}

std::shared_ptr<SymbolData> SlotMachineController_Rurozidu::DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const {
    return symbol;
}

// Remembers free spins the reply carries while the spin data is not marked as holding them. With
// free_spin_num 8 and IsFreeSpinData false, 8 is kept here and FreeSpinsWonShown returns it; with
// the flag true this is 0 and the count comes from the spin data. A reply without such spins
// resets the value.
void SlotMachineController_Rurozidu::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    HoldAndSpinMachine::ApplySpinFeatures(reply);
    const bool keptApart = SpinEventDataN && !SpinEventDataN->IsFreeSpinData && reply.free_spin_num > 0;
    freeSpinsKeptApart_ = keptApart ? reply.free_spin_num : 0;
}

std::int32_t SlotMachineController_Rurozidu::FreeSpinsWonShown() const {
    if (SpinEventDataN && SpinEventDataN->IsFreeSpinData) return SpinEventDataN->FreeSpinCountAdd;
    return freeSpinsKeptApart_;
}

// Chips that have risen out of the top row carry cell -1 and are left out, although their objects
// still exist until the next KeptClear.
std::vector<std::int32_t> SlotMachineController_Rurozidu::KeptShown() const {
    std::vector<std::int32_t> cells;
    for (const Kept& kept : kept_)
        if (Rules::InGrid(kept.Cell)) cells.push_back(kept.Cell);
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Expects a server cell index. The reel's position is that of its bottom row, and each row above
// adds one symbol height; a reel without a known position falls back to the origin.
engine::Vector3 SlotMachineController_Rurozidu::CellAt(std::int32_t cell) const {
    const auto at = CurSlotReelPosList.find(Rules::ReelOf(cell));
    const engine::Vector2 base = at == CurSlotReelPosList.end() ? engine::Vector2(0.0f, 0.0f) : at->second;
    return {base.x, base.y + static_cast<float>(Rules::RowFromBottom(cell)) * SymbolHeight(), 0.0f};
}

void SlotMachineController_Rurozidu::KeptClear() {
    for (Kept& kept : kept_) {
        if (kept.Object == nullptr) continue;
        // A chip may still be rising when the picture is rebuilt, so its move is stopped before
        // the transform it works on is destroyed.
        tween::TweenManager::Kill(kept.Object->transform(), false);
        engine::Object::Destroy(kept.Object);
    }
    kept_.clear();
}

// Rebuilds the whole picture instead of moving chips, so positions left over from KeptRise cannot
// linger. It also notes the bet the picture belongs to, which OnBet and SpinStartIntial compare
// with the current one.
void SlotMachineController_Rurozidu::KeptShow(const std::vector<std::int32_t>& cells, bool report) {
    KeptClear();
    keptBet_ = Bet;
    if (layer_ == nullptr) return;
    const auto sprite = ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(kChipFace);
    for (const std::int32_t cell : cells) {
        engine::GameObject* chip = engine::GameObject::Create("Sticky_" + std::to_string(Rules::ReelOf(cell)) + "_" +
                                                                  std::to_string(Rules::RowFromBottom(cell)),
                                                              layer_);
        chip->AddComponent<engine::Image>()->sprite = sprite;
        chip->transform()->SetLocalPosition(CellAt(cell));
        kept_.push_back({cell, chip});
    }
    // Each new picture is reported once: the chips risen and landed, or a bet's own after a bet change.
    const std::string shown = "bet " + NumberFormatter::Format(Bet, "N0") + " " + Picture(KeptShown());
    // The text includes the bet, so the same cells under another bet count as a new picture. It is
    // remembered even when nothing is reported.
    if (report && shown != reported_) engine::ScreenListener::Get().Shown(ShownKept, shown);
    reported_ = shown;
}

void SlotMachineController_Rurozidu::KeptRise() {
    // Rows from the top: a chip of the top row rises out of the grid and fades; the others move to the row above.
    for (Kept& kept : kept_) {
        if (kept.Object == nullptr) continue;
        engine::Transform* at = kept.Object->transform();
        const engine::Vector3 from = at->localPosition();
        tween::LocalMoveTo(at, engine::Vector3(from.x, from.y + SymbolHeight(), from.z), KeptRiseSeconds)
            ->SetEase(tween::Ease::OutSine);
        // Cells below Reels form the top row, and subtracting Reels moves a cell up by one row:
        // with 5 reels, cell 7 becomes 2 and on the next rise -1. A chip at -1 stays at -1 until
        // it is cleared.
        if (kept.Cell < Rules::Reels) {
            if (auto* image = kept.Object->GetComponent<engine::Image>()) tween::FadeTo(image, 0.0f, KeptRiseSeconds);
            kept.Cell = -1;
        } else {
            kept.Cell -= Rules::Reels;
        }
    }
}

void SlotMachineController_Rurozidu::SpinStartIntial() {
    // Read before the base starts the spin, so the choices below rest on the state the spin was
    // started from.
    const bool reSpin = SpinEventDataN && SpinEventDataN->IsReSpin;
    HoldAndSpinMachine::SpinStartIntial();
    settled_ = false;
    absorbOffered_ = false;
    // A re-spin keeps what the series has absorbed so far; any other spin starts with an empty
    // sum, and the special chip's label stays hidden again.
    if (!reSpin) {
        absorbed_.clear();
        absorbedCoins_.clear();
    }
    // The chips rise only if they belong to the bet being played. A free spin moves them as well,
    // since only re-spins are excluded.
    if (!reSpin && Bet == keptBet_) KeptRise();
}

// Acts once per spin, and the flag is set before the reply is checked, so a spin without a record
// is not tried again and leaves the chips where they rose to. The result is false on every path:
// the redraw is immediate and gives the caller nothing to wait for.
bool SlotMachineController_Rurozidu::KeptSettle() {
    if (settled_) return false;
    settled_ = true;
    const auto& stored = ClientBase::Svr_SpinEventData_N;
    if (!SpinAnswered() || !stored || !stored->SpinResp_N || !stored->SpinResp_N->ruroziduInfoMsg) return false;
    Records* records = RoomRecords();
    const std::int64_t bet = CurrentBet();
    // The reply goes into the room's records first and the cells are read back from there, so a
    // later bet change finds the same chips and the list passes through KeptOf's filtering.
    TakeReplyRecord(*records, bet, *stored->SpinResp_N->ruroziduInfoMsg);
    const auto cells = KeptOf(*records, bet);
    // A re-spin leaves the base grid's chips as they are.
    if (SpinEventDataN && SpinEventDataN->IsReSpinStart && cells.empty() && kept_.empty()) return false;
    KeptShow(cells, true);
    return false;
}

// Opens the re-spin series: absorbs what the held chips allow, pauses for a second and then
// dispatches the event that ends the opening. That event comes last, so the absorbing has finished
// by then.
engine::Routine SlotMachineController_Rurozidu::SeriesOpens() {
    // The series' chips are absorbed afresh: a resumed series shows the sum of the chips the room holds.
    absorbed_.clear();
    absorbedCoins_.clear();
    // The wait is entered only if a routine was started; with no special chip or no ordinary one
    // the series goes straight on to the pause.
    if (AbsorbStart(ReSpinLoop.Held())) {
        while (absorbing_) co_await engine::NextFrame();
    }
    co_await engine::WaitForSecondsRealtime(1.0f);
    Dispatcher::Dispatch(SlotEvents::SpinReStartEndTip);
}

// Joins the held chips with those shown on the reels, because a chip that has just landed may not
// be held yet. A position already held is not added twice, and cells outside the grid are dropped.
std::vector<Cell> SlotMachineController_Rurozidu::ReSpinChips() const {
    std::vector<Cell> chips = ReSpinLoop.Held();
    for (const Cell& shown : ChipsShown()) {
        const bool held = std::any_of(chips.begin(), chips.end(), [&shown](const Cell& cell) {
            return cell.Reel == shown.Reel && cell.Row == shown.Row;
        });
        if (!held && Rules::InGrid(ServerCell(shown))) chips.push_back(shown);
    }
    return chips;
}

// Sorts the chips into special and ordinary ones and starts the routine if there is at least one
// of each; true means it was started. Ordinary chips are matched by position against absorbed_, so
// one that was counted earlier in the series is not counted again. With 4 held ordinary chips, 3
// of them absorbed, only the fourth flies.
bool SlotMachineController_Rurozidu::AbsorbStart(const std::vector<Cell>& chips) {
    if (absorbing_) return false;
    const auto same = [](const Cell& a, const Cell& b) { return a.Reel == b.Reel && a.Row == b.Row; };
    std::vector<Cell> ordinary, specials;
    for (const Cell& cell : chips) {
        if (cell.SymbolId == Rules::SpecialChip) {
            specials.push_back(cell);
        } else if (RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell.SymbolId) &&
                   std::none_of(absorbed_.begin(), absorbed_.end(), [&](const Cell& done) { return same(done, cell); })) {
            ordinary.push_back(cell);
        }
    }
    if (specials.empty() || ordinary.empty()) return false;
    // Set before the routine starts, so a caller that checks right afterwards already waits and a
    // second call is turned away.
    absorbing_ = true;
    StartCoroutine(Absorb(std::move(ordinary), std::move(specials)));
    return true;
}

// Prefers the held copy to the reel's own cell, as the copy is what shows the chip once it is
// held.
SymbolController* SlotMachineController_Rurozidu::ChipCell(const Cell& at) const {
    SymbolController* cell = HeldCopy(at.Reel, at.Row);
    return cell != nullptr ? cell : ResultCell(at.Reel, at.Row);
}

// Falls back to a search by name among the icon's children when LabelOf finds nothing; null means
// the cell has no label to show.
IconNumberAuto* SlotMachineController_Rurozidu::SpecialLabel(const SymbolController& cell) {
    if (IconNumberAuto* label = LabelOf(cell)) return label;
    if (!cell.SymbolIconRect) return nullptr;
    // The special chip's label stays hidden until it has absorbed a chip.
    const engine::Transform* icon = cell.SymbolIconRect->transform();
    for (int i = 0; i < icon->childCount(); ++i) {
        engine::GameObject* child = icon->GetChild(i)->gameObject();
        if (child->name() == LabelName) return child->GetComponent<IconNumberAuto>();
    }
    return nullptr;
}

void SlotMachineController_Rurozidu::ShowAbsorbed(SymbolController& cell) const {
    IconNumberAuto* label = SpecialLabel(cell);
    if (label == nullptr) return;
    // The constructor's label hook switched this label off, so it is activated before the number
    // is set.
    label->gameObject()->SetActive(true);
    label->NumberSet(Rules::Absorbed(absorbedCoins_), false);
}

// Takes the lists by value, so the routine owns them across its waits, whatever the caller's
// vectors do. The chips fly one after another, each counting once it has landed.
engine::Routine SlotMachineController_Rurozidu::Absorb(std::vector<Cell> ordinary, std::vector<Cell> specials) {
    // Read before the loop fills the list; it decides whether the report says "more".
    const bool first = absorbedCoins_.empty();
    const std::int64_t bet = SpinEventDataN ? CollectionBet(*SpinEventDataN) : Bet;
    const auto sprite = ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(kChipFace);
    // The values fly onto the first special chip; every special chip's label counts up.
    const engine::Vector3 landing = CellAt(ServerCell(specials.front()));
    for (const Cell& from : ordinary) {
        const auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(from.SymbolId);
        const std::int64_t value = chip ? RedidiChipSymbolStatistics_N.Value(*chip, bet) : 0;
        engine::GameObject* flight = engine::GameObject::Create("ChipExCollect", layer_ != nullptr ? layer_ : gameObject());
        flight->AddComponent<engine::Image>()->sprite = sprite;
        flight->transform()->SetLocalPosition(CellAt(ServerCell(from)));
        flight->transform()->SetLocalScale(engine::Vector3(0.5f, 0.5f, 1.0f));
        tween::LocalMoveTo(flight->transform(), landing, AbsorbFlightSeconds)->SetEase(tween::Ease::OutQuad).SetUpdate(true);
        // Listed while it flies so that OnDestroy can remove it if the machine goes during one of
        // the waits.
        flights_.push_back(flight);
        co_await engine::WaitForSecondsRealtime(AbsorbFlightSeconds);
        // Both lists grow together and only after the flight, so the labels count up as each value
        // arrives.
        absorbed_.push_back(from);
        absorbedCoins_.push_back(value);
        // Looked up at each step: a chip that landed this re-spin gets its held copy meanwhile.
        for (const Cell& special : specials)
            if (SymbolController* cell = ChipCell(special)) ShowAbsorbed(*cell);
        // Waits out the rest of the step, so a chip takes AbsorbStepSeconds in all, flight
        // included, and 3 chips take 3 such steps.
        co_await engine::WaitForSecondsRealtime(AbsorbStepSeconds - AbsorbFlightSeconds);
        flights_.erase(std::remove(flights_.begin(), flights_.end(), flight), flights_.end());
        engine::Object::Destroy(flight);
    }
    const std::size_t count = ordinary.size();
    // The number is the total of the series, not of this pass: after 3 chips worth 600, one of 200
    // reads "absorbs 1 more chip: 800".
    engine::ScreenListener::Get().Shown(
        ShownAbsorbed, std::string("absorbs ") + std::to_string(count) + (first ? "" : " more") +
                           (count == 1 ? " chip: " : " chips: ") +
                           NumberFormatter::Format(Rules::Absorbed(absorbedCoins_), "N0"));
    // Cleared last, so the waits on it end after the labels and the report are complete.
    absorbing_ = false;
}

LUMORA_MACHINE_ENTRY(Rurozidu) {
    auto parts = SlotMachineController_Rurozidu::RegistryParts();
    // The still picture of a broadcast win: the value chips with their values, the special chip with its face.
    parts.Replay = {.Draw = [](ReplayPicture& picture) {
        // Uses the same face strings as the live cells, so the still picture and the reels agree.
        ReplayChips{.Band = SlotMachineController_Rurozidu::ChipBand(),
                    .Faces = {{Rules::FirstChip, Rules::LastOrdinaryChip, kChipFace},
                              {Rules::SpecialChip, Rules::SpecialChip, kSpecialFace}},
                    .LabelledAbove = Rules::RandomSymbol}
            .Draw(picture);
    }};
    MachineRegistry::Add<SlotMachineController_Rurozidu>(79, SlotMachineController_Rurozidu::ClassName, std::move(parts));
}
