#pragma once
// The re-spin grid of a cell re-spin host: a grid of a multi-grid host (MultiGridGrid) whose every cell spins on
// its own (CellReelGrid) and whose chips stay where they land for the rest of the re-spins. Pieces:
//
// - the held layer: a held chip is a copy of its landed cell, made in the layer over the cells at the cell's
//   place and bound to the chip, while the cell's own objects are hidden under it; a held cell neither moves nor
//   lands, and each row's stop indexes step over it, so the rows stop from left to right without waiting for it.
//   A series starts with the chips of the board it takes over (HoldBoard); during re-spins each chip that lands on
//   a free cell is held at once (ChipHeld tells the machine, which shows the counter back at its full count);
// - the column stop: the base reel pipeline, where a column has stopped once every row's cell there has
//   overshot and has landed once every row's cell there has settled;
// - Collection: the chips visited one by one on real time, with the running total shown after each;
// - Panels: the host's re-spin counter panel and collected-amount panel.
//
// The machine decides what is a chip and how a chip is labelled (IsChip, LabelChip); it builds the cells (BuildCells)
// from its own build. Main thread only; several grids may live at once, each on its own objects.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "machines/kit/grid/CellReelGrid.h"
#include "machines/kit/hold/HoldCollection.h"
#include "machines/kit/grid/MultiGridGrid.h"
#include "platform/engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class CellRespinGrid : public MultiGridGrid, protected CellReelGrid::Feed {
public:
    class OwnGrid;
    using Cell = HoldCollection::Cell;

    explicit CellRespinGrid(std::unique_ptr<ReelGrid> grid = nullptr);

    CellReelGrid Cells{Grid(), *this};
    // The parent of the held copies (made under the grid on first need when the scene gives none).
    engine::Ref<engine::Transform> HeldLayer;
    // Whether a symbol is a chip that the grid holds; none: no symbol is.
    std::function<bool(const SymbolData& symbol)> IsChip;

    // A cell strip written as "."-separated symbol ids, read from its last id; an id the definition lacks is logged
    // (naming `machine`) and left out.
    static SymbolList ReadCellStrip(const SlotData& slotData, std::string_view text, std::string_view machine);

    // The cells, `reels` x `rows`, in the row masks under `area` (at the grid's build, once its strips are in).
    void BuildCells(std::int32_t reels, std::int32_t rows, engine::Transform* area);

    // ---- the held layer
    bool IsHeld(std::int32_t reel, std::int32_t row) const;
    std::int32_t HeldCount() const;
    // Every cell holds a chip.
    bool IsFull() const;
    // The chip a cell holds, or null.
    std::shared_ptr<SymbolData> HeldChip(std::int32_t reel, std::int32_t row) const;
    // The copy that stands for a held cell, or null.
    SymbolController* HeldCopy(std::int32_t reel, std::int32_t row) const;
    // Holds `chip` on a free cell: false for a held cell, a cell outside the grid or a symbol that is no chip.
    bool Hold(std::int32_t reel, std::int32_t row, const std::shared_ptr<SymbolData>& chip);
    // The series starts on a board (per reel, bottom row first): its chips are held, reels from the last to the
    // first and each from the top row down; a layer still held is released first. Returns the chips held.
    std::size_t HoldBoard(const std::map<std::int32_t, SymbolList>& board);
    // Every copy dropped and every cell free again, its own objects shown.
    void ReleaseAll();
    // The held cells in visiting order (reels from the left, each from the top row down).
    std::vector<Cell> HeldCells() const;
    // What the board shows, per reel bottom row first: a held cell's chip, else its result object's symbol (null
    // where it has none); the board a series hands back to the grid it came from.
    std::map<std::int32_t, SymbolList> ShownBoard() const;

    // The grid's build (the host's): the reels from the definition without whole reels' cells, then the cells
    // under the grid's reels.
    void Build() override;

    // ---- the spin, on the playing grid only
    // The base's start, keeping the held cells' result objects (the others land anew).
    void SpinStarts() override;
    void StopReset() override;
    void SpinFrame() override;
    void StopFrame() override;

    // The chips visited one by one at the end of a series: per chip its visit (Visit: the collect effect, the
    // sound), ChipSeconds later its value added (Added: the running total shown), then RestSeconds before the
    // next; a visit whose chip opens a pop-up (`opensPopup`) waits after its rest until it has closed. After the
    // chips the tally's pop-up result opens (PopupOpen) with its value added to the total shown (it is paid with
    // the chips), PopupSeconds later the run waits until it has closed, then ends (End, with the total paid). A
    // chip without a table record is passed over without a wait; so is one that adds nothing, unless
    // EmptyChipsVisited: then it is visited (its collect effect), with no value added and ChipSeconds to the next.
    class Collection {
    public:
        struct Timing {
            double ChipSeconds = 0.3;
            double RestSeconds = 1.3;
            double PopupSeconds = 0.6;
            bool EmptyChipsVisited = false;
        };
        enum class Cue { Visit, Added, PopupOpen, End };
        struct Event {
            Cue What = Cue::End;
            std::size_t VisitIndex = 0;
            std::int64_t Total = 0;
            bool operator==(const Event&) const = default;
        };
        // `opensPopup`: whether a visit's chip opens its jackpot's pop-up (none: none do).
        Collection(const HoldCollection::Tally& tally, Timing timing,
                   const std::function<bool(const HoldCollection::Visit&)>& opensPopup = nullptr);
        std::vector<Event> Advance(double realSeconds);
        void PopupClosed() { popupOpen_ = false; }
        bool PopupOpen() const { return popupOpen_; }
        bool Finished() const { return next_ >= steps_.size() && wait_ <= 0.0 && !awaitClose_; }
        std::int64_t Total() const { return total_; }

    private:
        struct Step {
            Event Fire;
            double WaitAfter = 0.0;
            bool OpensPopup = false;
        };
        std::vector<Step> steps_;
        std::size_t next_ = 0;
        double wait_ = 0.0;
        bool popupOpen_ = false, awaitClose_ = false;
        std::int64_t total_ = 0;
    };

    // The host's re-spin panels, found under its object by name or made there: the counter panel ("RespinCount":
    // its text "Count" and its particle holder "Effect") and the amount panel ("RespinAmount": "Amount" and
    // "Effect"). Each shows with a vertical-scale tween from 0 to 1 over ShowSeconds, ease-out-back, on real time
    // (the counter's after CounterShowDelay). A chip held during re-spins shows the counter back at its full count
    // once per spin, with the particles on for ResetSeconds; a chip collected plays the amount's particles two frames
    // later, counts the amount to the total CountLeadSeconds after them and stops them CountSeconds after that. Stepped
    // on real time by the host.
    class Panels {
    public:
        static constexpr const char* CounterName = "RespinCount";
        static constexpr const char* AmountName = "RespinAmount";
        static constexpr float ShowSeconds = 0.4f;
        static constexpr float CounterShowDelay = 0.4f;
        static constexpr double ResetSeconds = 0.5;
        static constexpr double CountLeadSeconds = 0.1;
        static constexpr double CountSeconds = 0.8;

        void Link(engine::Transform* root);
        // Re-spins start: the counter shows `count`, the amount hides at 0.
        void ShowCounter(std::int32_t count);
        void SetCount(std::int32_t count);
        // A chip held in this spin: the counter shows `full` (once per spin; NewSpin allows the next).
        void ResetCount(std::int32_t full);
        void NewSpin() { resetThisSpin_ = false; }
        // The collection starts: the counter hides, the amount shows at 0.
        void ShowAmount();
        void Collected(std::int64_t total);
        void HideBoth();
        void Advance(double realSeconds);

        bool CounterShown() const;
        // A whole amount as the panel writes it ("12,345").
        static std::string FormatAmount(std::int64_t value);
        bool AmountShown() const;
        std::int32_t Count() const { return count_; }
        // The amount the panel shows (the last total counted to).
        std::int64_t Amount() const { return shownAmount_; }

    private:
        struct Panel {
            engine::Ref<engine::GameObject> Root;
            engine::Ref<engine::Text> Label;
            engine::Ref<engine::GameObject> Effect;
        };
        static Panel Find(engine::Transform* root, const char* name, const char* label);
        static void Show(Panel& panel, float delay);
        static void Hide(Panel& panel);
        static void Particles(Panel& panel, bool on);
        Panel counter_, amount_;
        std::int32_t count_ = 0;
        std::int64_t shownAmount_ = 0, pending_ = 0;
        bool resetThisSpin_ = false;
        double resetLeft_ = 0.0;
        // The amount's particles: frames before they start, then seconds to the count and to their stop.
        std::int32_t framesToParticles_ = -1;
        double toCount_ = -1.0, toStop_ = -1.0;
    };

protected:
    // A chip landed on a free cell during re-spins and is held now.
    virtual void ChipHeld(std::int32_t /*reel*/, std::int32_t /*row*/) {}
    // The cells of a column have all settled (after the chips that landed there are held).
    virtual void ColumnLanded(std::int32_t /*reel*/) {}
    // Puts a chip's label on a cell bound to it (a landed chip, a held copy).
    virtual void LabelChip(SymbolController& /*cell*/) {}
    // The sprite a chip shows in place of its own (every chip kind drawn on one face); empty: its own.
    virtual std::string ChipFace(const SymbolData& /*chip*/) const { return {}; }

    // CellReelGrid::Feed: the strip's symbol as it is, chips labelled; a held cell is the held layer's.
    std::shared_ptr<SymbolData> CellSymbol(std::int32_t reel, std::int32_t row,
                                           const std::shared_ptr<SymbolData>& entry, bool checkLastIndex) override;
    void CellFed(SymbolController& cell, std::int32_t reel, std::int32_t row) override;
    void CellLanded(SymbolController& cell, std::int32_t reel, std::int32_t row) override;
    bool DrawnOnTop(const SymbolData& symbol) const override;
    bool Held(std::int32_t reel, std::int32_t row) const override { return IsHeld(reel, row); }

private:
    bool Inside(std::int32_t reel, std::int32_t row) const;
    bool Chip(const SymbolData* symbol) const { return symbol != nullptr && IsChip && IsChip(*symbol); }
    void ShowCellObjects(std::int32_t reel, std::int32_t row, bool shown);
    // A cell bound to a chip: its face (binding it again when the chip has one of its own) and its label.
    void DressChip(SymbolController& cell, std::int32_t reel);
    void AdvanceColumns();
    struct HeldEntry {
        std::shared_ptr<SymbolData> Chip;
        engine::Ref<SymbolController> Copy;
    };
    // Per reel, per row.
    std::vector<std::vector<HeldEntry>> held_;
};

// The reels CellRespinGrid plays on, with the steps of its own.
class CellRespinGrid::OwnGrid : public MultiGridGrid::OwnGrid {
public:
    explicit OwnGrid(CellRespinGrid& machine) : MultiGridGrid::OwnGrid(machine), machine_(machine) {}

    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;

private:
    CellRespinGrid& Machine() const { return machine_; }
    CellRespinGrid& machine_;
};
