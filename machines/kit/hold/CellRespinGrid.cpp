/*
 * Runs a respin in which each window cell spins on its own and landed chips stay where they are.
 * held_ has one entry per cell, the chip's data and the copy drawn for it on HeldLayer; Hold fills
 * an entry and switches the cell's own symbols off, ReleaseAll undoes both. During a spin,
 * SpinStarts keeps the held cells' results, SpinFrame turns the cells and StopFrame has
 * AdvanceColumns land the columns in order, holding new chips on the way. Collection turns a tally
 * into timed cues and Panels shows the counter or the collected amount; both keep time by the real
 * seconds passed to their Advance.
 */
#include "machines/kit/hold/CellRespinGrid.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/text/StringFormat.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

// The name given to a held copy's object: reel 2, row 0 gives "Symbol_2_0".
std::string CellName(std::int32_t reel, std::int32_t row) {
    return "Symbol_" + std::to_string(reel) + "_" + std::to_string(row);
}

}  // namespace

CellRespinGrid::CellRespinGrid(std::unique_ptr<ReelGrid> grid)
    : MultiGridGrid(HandedOr<OwnGrid>(std::move(grid), *this)) {}

// Tests against the size of held_, so before BuildCells has run no cell is inside, and the
// held-cell queries answer false or null instead of indexing an empty table.
bool CellRespinGrid::Inside(std::int32_t reel, std::int32_t row) const {
    return reel >= 0 && row >= 0 && static_cast<std::size_t>(reel) < held_.size() &&
           static_cast<std::size_t>(row) < held_[static_cast<std::size_t>(reel)].size();
}

// Rebuilds the cells and empties the held table. Chips held before the call are gone afterwards,
// so a board that should survive has to be held again.
void CellRespinGrid::BuildCells(std::int32_t reels, std::int32_t rows, engine::Transform* area) {
    // Comes first because it walks held_ and switches cell objects back on, which needs the table
    // and the cells to be still of the same build.
    ReleaseAll();
    Cells.Build(reels, rows, area);
    // Sized from what Cells reports after its build, not from the arguments, so the table and the
    // cells agree.
    held_.assign(static_cast<std::size_t>(Cells.Reels()), std::vector<HeldEntry>(Cells.Rows()));
    // The layer is made once and kept over later builds; only its place among its siblings is
    // renewed below.
    if (!HeldLayer) {
        engine::GameObject* layer = engine::GameObject::Create("HeldLayer");
        layer->transform()->SetParent(area != nullptr ? area : transform(), false);
        layer->AddComponent<engine::RectTransform>();
        HeldLayer = layer->transform();
    }
    // The held copies are drawn above every row.
    HeldLayer->SetAsLastSibling();
}

// Reads symbol ids separated by dots and returns them in reverse order: "12.7.9" gives 9, 7, 12. A
// part that names no symbol is logged and left out, which makes the strip shorter; an empty text
// gives an empty list.
ReelGrid::SymbolList CellRespinGrid::ReadCellStrip(const SlotData& slotData, std::string_view text,
                                                   std::string_view machine) {
    SymbolList read;
    while (!text.empty()) {
        const auto dot = text.find('.');
        const std::string part(text.substr(0, dot));
        // Without another dot the rest becomes empty and the loop ends after this part. A single
        // dot at the very end therefore adds no empty part, while "12..7" does have one between
        // its dots, which is logged.
        text = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
        std::int32_t id = 0;
        const auto [end, fault] = std::from_chars(part.data(), part.data() + part.size(), id);
        // The whole part must be a number: for "12x" from_chars stops at the x, end is not the
        // part's end, and the part is refused instead of being read as 12.
        const auto symbol = fault == std::errc{} && end == part.data() + part.size() ? slotData.SymbolDataGet_Id(id) : nullptr;
        if (symbol) {
            read.push_back(symbol);
        } else {
            AppUtilities::Debugger::Error("{0}'s cell strip names symbol {1}, which its definition lacks", std::string(machine),
                                          part);
        }
    }
    return SymbolList(read.rbegin(), read.rend());
}

// Does nothing without a definition. The reels are built first because the cell count is read from
// them, and the row count of reel 0 is used for all reels.
void CellRespinGrid::Build() {
    if (!Grid().CurSlotData) return;
    BuildReels();
    if (Grid().CurReelDataCount < 1) return;
    BuildCells(Grid().CurReelDataCount, Grid().RowCount(0),
               Grid().CurSlotReels ? Grid().CurSlotReels->transform() : transform());
}

// ---------------------------------------------------------------- the held layer

bool CellRespinGrid::IsHeld(std::int32_t reel, std::int32_t row) const {
    return Inside(reel, row) && held_[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)].Chip != nullptr;
}

std::int32_t CellRespinGrid::HeldCount() const {
    std::int32_t count = 0;
    for (const auto& reel : held_) {
        for (const auto& entry : reel) count += entry.Chip != nullptr ? 1 : 0;
    }
    return count;
}

// The empty test matters before the first build, when a count of 0 could equal a grid of 0 cells.
// On a 5 by 3 grid it takes 15 held chips.
bool CellRespinGrid::IsFull() const {
    return !held_.empty() && HeldCount() == Cells.Reels() * Cells.Rows();
}

std::shared_ptr<SymbolData> CellRespinGrid::HeldChip(std::int32_t reel, std::int32_t row) const {
    return Inside(reel, row) ? held_[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)].Chip : nullptr;
}

SymbolController* CellRespinGrid::HeldCopy(std::int32_t reel, std::int32_t row) const {
    return Inside(reel, row) ? held_[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)].Copy.get()
                             : nullptr;
}

// Switches all symbol objects of one cell. A negative index turns into a huge unsigned value in
// the cast and fails the same range test as one that is too large.
void CellRespinGrid::ShowCellObjects(std::int32_t reel, std::int32_t row, bool shown) {
    const auto r = static_cast<std::size_t>(reel), c = static_cast<std::size_t>(row);
    if (r >= Cells.CellReelSymbolController.size() || c >= Cells.CellReelSymbolController[r].size()) return;
    for (const auto& cell : Cells.CellReelSymbolController[r][c]) {
        if (cell != nullptr) cell->gameObject()->SetActive(shown);
    }
}

// Holds a chip on a cell. It refuses a cell outside the grid, one already held and a symbol that
// Chip does not accept, and changes nothing then; callers use the result to count or announce only
// the chips newly held.
bool CellRespinGrid::Hold(std::int32_t reel, std::int32_t row, const std::shared_ptr<SymbolData>& chip) {
    if (!Inside(reel, row) || IsHeld(reel, row) || !Chip(chip.get())) return false;
    HeldEntry& entry = held_[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)];
    entry.Chip = chip;
    // The copy stands where the cell's result shows.
    const auto found = Grid().CurReelSymbolResultListDic.find(reel);
    const SymbolController* under =
        found != Grid().CurReelSymbolResultListDic.end() && static_cast<std::size_t>(row) < found->second.size()
            ? found->second[static_cast<std::size_t>(row)].get()
            : nullptr;
    SymbolController* copy = Cells.InitialSymbolObject(HeldLayer.get(), true);
    if (copy != nullptr) {
        // The position is taken in world space because the copy hangs under HeldLayer and the
        // symbol under the cell's own parent. Without a result for the cell the copy stays where
        // it was made.
        if (under != nullptr) copy->transform()->SetPosition(under->transform()->position());
        copy->gameObject()->SetName(CellName(reel, row));
        CellReelGrid::Clear(*copy);
        copy->SetContainerLocalPos(0.0f, 0.0f);
        copy->SetContainerActive(true);
        // The face has to be set before Intial, as in DressChip, where a changed face is followed
        // by a new Intial to show it.
        copy->SymbolSpriteNameSet = ChipFace(*chip);
        copy->Intial(chip, nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
        copy->SetSymbolIconAlpha(1.0f);
        LabelChip(*copy);
        entry.Copy = copy;
    }
    // The cell's own symbols go off once the copy stands, otherwise the chip would show twice;
    // ReleaseAll switches them on again.
    ShowCellObjects(reel, row, false);
    return true;
}

// Replaces whatever is held by the chips of a board and returns how many were taken. Reels missing
// from the board and rows beyond a reel's list stay free, and entries refused by Hold are not
// counted. It runs from the last reel and row down to 0, so the copy of reel 0, row 0 is made
// last.
std::size_t CellRespinGrid::HoldBoard(const std::map<std::int32_t, SymbolList>& board) {
    ReleaseAll();
    std::size_t count = 0;
    for (std::int32_t reel = Cells.Reels() - 1; reel >= 0; --reel) {
        const auto found = board.find(reel);
        if (found == board.end()) continue;
        for (std::int32_t row = Cells.Rows() - 1; row >= 0; --row) {
            const auto at = static_cast<std::size_t>(row);
            if (at < found->second.size() && Hold(reel, row, found->second[at])) ++count;
        }
    }
    return count;
}

void CellRespinGrid::ReleaseAll() {
    for (std::size_t reel = 0; reel < held_.size(); ++reel) {
        for (std::size_t row = 0; row < held_[reel].size(); ++row) {
            HeldEntry& entry = held_[reel][row];
            // Free cells are passed over, so their symbol objects keep the state they have.
            if (entry.Chip == nullptr && entry.Copy == nullptr) continue;
            if (entry.Copy != nullptr) engine::Object::Destroy(entry.Copy->gameObject());
            entry = {};
            ShowCellObjects(static_cast<std::int32_t>(reel), static_cast<std::int32_t>(row), true);
        }
    }
}

// The held cells with their symbol ids, collected reel by reel and then put in the order of
// HoldCollection::Order, so callers should not count on the order of the loops.
std::vector<CellRespinGrid::Cell> CellRespinGrid::HeldCells() const {
    std::vector<Cell> cells;
    for (std::size_t reel = 0; reel < held_.size(); ++reel) {
        for (std::size_t row = 0; row < held_[reel].size(); ++row) {
            const auto& chip = held_[reel][row].Chip;
            if (chip) cells.push_back({static_cast<std::int32_t>(reel), static_cast<std::int32_t>(row), chip->Id});
        }
    }
    return HoldCollection::Order(std::move(cells));
}

// The board as the player sees it, one list per reel with an entry for each row. A held chip goes
// before the cell's result, since its copy covers that cell; a cell with neither gives null, which
// keeps the row positions right.
std::map<std::int32_t, ReelGrid::SymbolList> CellRespinGrid::ShownBoard() const {
    std::map<std::int32_t, SymbolList> board;
    for (std::int32_t reel = 0; reel < Cells.Reels(); ++reel) {
        SymbolList& shown = board[reel];
        const auto found = Grid().CurReelSymbolResultListDic.find(reel);
        for (std::int32_t row = 0; row < Cells.Rows(); ++row) {
            const auto at = static_cast<std::size_t>(row);
            const SymbolController* cell = found != Grid().CurReelSymbolResultListDic.end() && at < found->second.size()
                                               ? found->second[at].get()
                                               : nullptr;
            shown.push_back(IsHeld(reel, row) ? HeldChip(reel, row) : cell != nullptr ? cell->CurSymbolData : nullptr);
        }
    }
    return board;
}

// ---------------------------------------------------------------- the cells

std::shared_ptr<SymbolData> CellRespinGrid::CellSymbol(std::int32_t, std::int32_t,
                                                       const std::shared_ptr<SymbolData>& entry, bool) {
    return entry;
}

// Gives a chip its face and label, both when it is fed into a cell and when it lands. Other
// symbols are left alone.
void CellRespinGrid::DressChip(SymbolController& cell, std::int32_t reel) {
    if (!Chip(cell.CurSymbolData.get())) return;
    const std::string face = ChipFace(*cell.CurSymbolData);
    // Intial runs again only for a face that differs from the one set, so a chip already dressed
    // is not set up a second time. An empty face keeps the symbol's present sprite.
    if (!face.empty() && cell.SymbolSpriteNameSet != face) {
        cell.SymbolSpriteNameSet = face;
        cell.Intial(cell.CurSymbolData, nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
    }
    LabelChip(cell);
}

void CellRespinGrid::CellFed(SymbolController& cell, std::int32_t reel, std::int32_t) { DressChip(cell, reel); }

void CellRespinGrid::CellLanded(SymbolController& cell, std::int32_t reel, std::int32_t) { DressChip(cell, reel); }

bool CellRespinGrid::DrawnOnTop(const SymbolData& symbol) const { return Chip(&symbol); }

// ---------------------------------------------------------------- the spin

void CellRespinGrid::SpinStarts() {
    // A copy, taken before the base class starts the spin, so the results of the last spin are
    // still at hand after that call.
    auto kept = Grid().CurReelSymbolResultListDic;
    MultiGridGrid::SpinStarts();
    if (!Plays()) return;
    for (auto& [reel, cells] : kept) {
        for (std::int32_t row = 0; row < static_cast<std::int32_t>(cells.size()); ++row) {
            // Held cells keep their result through the spin. The others become null instead of
            // being removed, so a row's index still finds the right cell and nothing stale is
            // taken for a new result.
            if (!IsHeld(reel, row)) cells[static_cast<std::size_t>(row)] = nullptr;
        }
        Grid().CurReelSymbolResultListDic[reel] = std::move(cells);
    }
}

void CellRespinGrid::StopReset() {
    MultiGridGrid::StopReset();
    if (Plays()) Cells.StopIndexesReset();
}

void CellRespinGrid::SpinFrame() {
    if (Plays() && SpinEventDataN && SpinEventDataN->IsSpinning && Cells.Built()) Cells.SpinUpdate();
}

// Stops the cells of one column in place of a whole reel. With IsToDone set the cells stop without
// the reel-stop sound.
void CellRespinGrid::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    if (!Machine().Cells.Built()) return;
    Machine().Cells.StopCells(reelIndex, intialAlpha);
    if (!IsToDone) PlayReelStopSound();
}

// Moves the two column counters, each by one column at most per call. With 5 reels and the landed
// counter at 1, column 2 lands once the cells of every row have completed index 2; the counter
// then reads 2, and column 3 waits for a later call at the earliest.
void CellRespinGrid::AdvanceColumns() {
    const std::int32_t last = Cells.Reels() - 1;
    // A column lands once every row's cell there has settled, and has stopped once every one has overshot.
    if (Grid().CurReelStopEffectCompleteIndex < last &&
        CellReelGrid::IsStopIndexNoLess(Cells.CellReelStopCompletedIndex, Grid().CurReelStopEffectCompleteIndex + 1)) {
        const std::int32_t reel = ++Grid().CurReelStopEffectCompleteIndex;
        // Chips are held only in a respin; in another spin the column lands without holding
        // anything.
        if (SpinEventDataN && SpinEventDataN->IsReSpinStart) {
            const auto found = Grid().CurReelSymbolResultListDic.find(reel);
            for (std::int32_t row = 0; found != Grid().CurReelSymbolResultListDic.end() && row < Cells.Rows(); ++row) {
                const auto at = static_cast<std::size_t>(row);
                SymbolController* cell = at < found->second.size() ? found->second[at].get() : nullptr;
                // Hold is false for a chip held earlier, so ChipHeld is called once for each chip
                // that is new, with the copy already made.
                if (cell != nullptr && Hold(reel, row, cell->CurSymbolData)) ChipHeld(reel, row);
            }
        }
        // Called after the holds, so HeldCount and IsFull already include this column's chips.
        ColumnLanded(reel);
    }
    if (Grid().CurReelStopCompleteIndex < last &&
        CellReelGrid::IsStopIndexNoLess(Cells.CellReelStopRollbackIndex, Grid().CurReelStopCompleteIndex + 1)) {
        ++Grid().CurReelStopCompleteIndex;
    }
}

// Advances the columns before the base class handles the frame, so that it sees this frame's
// counters.
void CellRespinGrid::StopFrame() {
    if (Plays() && SpinEventDataN && SpinEventDataN->IsSpinning && Grid().IsReelStopStart && Cells.Built() &&
        !Grid().IsReelStopEffectComplete) {
        AdvanceColumns();
    }
    // Remembered from before the base call, to recognise the one frame in which that call begins
    // the stop. The row indexes are reset then, before AdvanceColumns can read them on the next
    // frame.
    const bool started = Grid().IsReelStopStart;
    MultiGridGrid::StopFrame();
    // The stop begins: every row starts behind the first column.
    if (!started && Grid().IsReelStopStart) Cells.StopIndexesReset();
}

// ---------------------------------------------------------------- the collection

CellRespinGrid::Collection::Collection(const HoldCollection::Tally& tally, Timing timing,
                                       const std::function<bool(const HoldCollection::Visit&)>& opensPopup) {
    for (std::size_t i = 0; i < tally.Visits.size(); ++i) {
        const HoldCollection::Visit& visit = tally.Visits[i];
        const bool popup = opensPopup && opensPopup(visit);
        // A visit without a record gets no step, but the index i still counts it, so a cue's index
        // fits tally.Visits.
        if (!visit.HasRecord) continue;
        // A chip that adds nothing (and opens nothing) is passed over, or only visited.
        if (visit.Added <= 0 && !popup) {
            if (timing.EmptyChipsVisited)
                steps_.push_back({{Cue::Visit, i, visit.Total - visit.Added}, timing.ChipSeconds, false});
            continue;
        }
        steps_.push_back({{Cue::Visit, i, visit.Total - visit.Added}, timing.ChipSeconds, false});
        steps_.push_back({{Cue::Added, i, visit.Total}, timing.RestSeconds, popup});
    }
    // The pop-up's jackpot is paid with the chips: the total shown takes it in.
    const std::int64_t total = tally.Total + (tally.Popup ? std::max<std::int64_t>(0, tally.Popup->value) : 0);
    if (tally.Popup) steps_.push_back({{Cue::PopupOpen, tally.Visits.size(), total}, timing.PopupSeconds, true});
    steps_.push_back({{Cue::End, tally.Visits.size(), total}, 0.0, false});
}

// Moves the clock on and returns the cues that fall due, in order; a long frame can return
// several. With 0.1 s left, a frame of 0.25 s brings the wait to -0.15, and a next step of 0.5 s
// leaves 0.35, so the overrun is not lost.
std::vector<CellRespinGrid::Collection::Event> CellRespinGrid::Collection::Advance(double realSeconds) {
    std::vector<Event> fired;
    wait_ -= realSeconds;
    while (true) {
        if (wait_ > 0.0) break;
        // After a step that opens a pop-up the next one needs both its wait spent and the pop-up
        // closed.
        if (awaitClose_) {
            if (popupOpen_) break;
            awaitClose_ = false;
        }
        if (next_ >= steps_.size()) break;
        const Step& step = steps_[next_++];
        fired.push_back(step.Fire);
        // A Visit leaves the total alone; it changes when the chip's amount is added.
        if (step.Fire.What != Cue::Visit) total_ = step.Fire.Total;
        if (step.OpensPopup) popupOpen_ = awaitClose_ = true;
        wait_ += step.WaitAfter;
    }
    // After the last step the wait is held at 0 instead of sinking further with each call.
    if (wait_ < 0.0 && next_ >= steps_.size()) wait_ = 0.0;
    return fired;
}

// ---------------------------------------------------------------- the panels

CellRespinGrid::Panels::Panel CellRespinGrid::Panels::Find(engine::Transform* root, const char* name,
                                                           const char* label) {
    Panel panel;
    if (root == nullptr) return panel;
    engine::Transform* found = root->Find(name);
    if (found == nullptr) {
        engine::GameObject* made = engine::GameObject::Create(name);
        made->AddComponent<engine::RectTransform>();
        made->transform()->SetParent(root, false);
        engine::GameObject* text = engine::GameObject::Create(label);
        text->AddComponent<engine::RectTransform>();
        text->AddComponent<engine::Text>();
        text->transform()->SetParent(made->transform(), false);
        engine::GameObject* effect = engine::GameObject::Create("Effect");
        effect->AddComponent<engine::RectTransform>();
        effect->transform()->SetParent(made->transform(), false);
        effect->SetActive(false);
        made->SetActive(false);
        found = made->transform();
    }
    panel.Root = found->gameObject();
    if (engine::Transform* text = found->Find(label)) panel.Label = text->gameObject()->GetComponent<engine::Text>();
    if (engine::Transform* effect = found->Find("Effect")) panel.Effect = effect->gameObject();
    return panel;
}

void CellRespinGrid::Panels::Link(engine::Transform* root) {
    counter_ = Find(root, CounterName, "Count");
    amount_ = Find(root, AmountName, "Amount");
}

// Unfolds a panel by growing its height from 0 to full after the delay.
void CellRespinGrid::Panels::Show(Panel& panel, float delay) {
    if (!panel.Root) return;
    engine::Transform* t = panel.Root->transform();
    // An earlier tween has to end first, or it would go on writing the same scale as the new one.
    tween::TweenManager::Kill(t);
    panel.Root->SetActive(true);
    engine::Vector3 scale = t->localScale();
    scale.y = 0.0f;
    t->SetLocalScale(scale);
    tween::ScaleYTo(t, 1.0f, ShowSeconds)->SetEase(tween::Ease::OutBack).SetDelay(delay).SetUpdate(true);
}

void CellRespinGrid::Panels::Hide(Panel& panel) {
    if (!panel.Root) return;
    tween::TweenManager::Kill(panel.Root->transform());
    Particles(panel, false);
    panel.Root->SetActive(false);
}

void CellRespinGrid::Panels::Particles(Panel& panel, bool on) {
    if (!panel.Effect) return;
    panel.Effect->SetActive(on);
}

void CellRespinGrid::Panels::SetCount(std::int32_t count) {
    count_ = count;
    if (counter_.Label) counter_.Label->text = std::to_string(count);
}

void CellRespinGrid::Panels::ShowCounter(std::int32_t count) {
    Show(counter_, CounterShowDelay);
    SetCount(count);
    Hide(amount_);
    shownAmount_ = pending_ = 0;
    if (amount_.Label) amount_.Label->text = "0";
    resetThisSpin_ = false;
}

// Puts the counter back to its full value with its effect, once until ShowCounter allows it again;
// so several chips held in one spin play it a single time. Nothing happens while the counter is
// hidden.
void CellRespinGrid::Panels::ResetCount(std::int32_t full) {
    if (resetThisSpin_ || !CounterShown()) return;
    resetThisSpin_ = true;
    Particles(counter_, true);
    SetCount(full);
    resetLeft_ = ResetSeconds;
}

void CellRespinGrid::Panels::ShowAmount() {
    Hide(counter_);
    Show(amount_, 0.0f);
    shownAmount_ = pending_ = 0;
    if (amount_.Label) amount_.Label->text = "0";
}

// Takes the new running total, not the amount added, and starts the count sequence over. A total
// arriving before the last one was shown simply replaces it, and the label still ends on the right
// sum.
void CellRespinGrid::Panels::Collected(std::int64_t total) {
    pending_ = total;
    // The first Advance after this lowers it to 1, the second to 0, and that one switches the
    // effect on.
    framesToParticles_ = 2;
    toCount_ = toStop_ = -1.0;
}

// Clears the numbers and stops all timers too, so that a count still under way cannot write to the
// label or switch an effect later.
void CellRespinGrid::Panels::HideBoth() {
    Hide(counter_);
    Hide(amount_);
    SetCount(0);
    shownAmount_ = pending_ = 0;
    if (amount_.Label) amount_.Label->text = "0";
    framesToParticles_ = -1;
    toCount_ = toStop_ = resetLeft_ = -1.0;
}

// Runs the counter's effect on its own timer and the amount's sequence in stages: effect on,
// CountLeadSeconds later the number changes, CountSeconds after that the effect goes off. A timer
// at or below 0 is idle.
void CellRespinGrid::Panels::Advance(double realSeconds) {
    if (resetLeft_ > 0.0) {
        resetLeft_ -= realSeconds;
        if (resetLeft_ <= 0.0) Particles(counter_, false);
    }
    if (framesToParticles_ > 0 && --framesToParticles_ == 0) {
        framesToParticles_ = -1;
        Particles(amount_, true);
        toCount_ = CountLeadSeconds;
        // Returning here keeps this frame's time from being taken off the lead that has just
        // begun; the return below does the same for the last stage.
        return;
    }
    if (toCount_ > 0.0) {
        toCount_ -= realSeconds;
        if (toCount_ <= 0.0) {
            toCount_ = -1.0;
            shownAmount_ = pending_;
            if (amount_.Label) amount_.Label->text = FormatAmount(shownAmount_);
            toStop_ = CountSeconds;
        }
        return;
    }
    if (toStop_ > 0.0) {
        toStop_ -= realSeconds;
        if (toStop_ <= 0.0) {
            toStop_ = -1.0;
            Particles(amount_, false);
        }
    }
}

bool CellRespinGrid::Panels::CounterShown() const { return counter_.Root && counter_.Root->activeSelf(); }

bool CellRespinGrid::Panels::AmountShown() const { return amount_.Root && amount_.Root->activeSelf(); }

std::string CellRespinGrid::Panels::FormatAmount(std::int64_t value) { return StringFormat::Format("{0:N0}", value); }
