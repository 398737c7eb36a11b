#pragma once
// Machine 79, Rurozidu: a hold-and-spin machine of the kit (HoldAndSpinMachine) on a 5-reel, 4-row line window
// (slotdef::Rules_Rurozidu). The strips' chip 13 lands as a chip without a value; each bet keeps the chips its
// reels show, in the records the room reply lists (JoinRoomResp.ruroziduInfoMsg, one per bet, cells numbered as
// the server lists a window), which a spin reply's record of its bet replaces once its reels have landed. The kept
// chips of the current bet stand above the reels; at every spin at that bet each rises one row (KeptRiseSeconds,
// in game time) as the reels start, a chip of the top row leaving the grid, and the reels land a chip under each.
// Six chips open the re-spins: the trigger's window shows each chip's value chip (15 to 31 pay their multiplier x
// the bet, 32 is the special chip), the kit lifts them onto the re-spin layer, a new chip sets the count back to
// three and twenty end the series. The special chip absorbs the others as the series opens and again at every
// re-spin that lands a chip: each ordinary chip it has not absorbed yet flies its value onto it
// (AbsorbFlightSeconds, one after another AbsorbStepSeconds apart) and its label counts up the series' sum, so that
// it always shows what it pays besides them at the collection (the reply's bonus); the re-spin ends once it has.
// A full base grid is collected at once, its special chip absorbing the others first. Everything else is the
// kit's. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/HoldAndSpinMachine.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/engine/time/Routine.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Rules_Rurozidu.h"

class IconNumberAuto;

namespace engine {
class GameObject;
}

class SlotMachineController_Rurozidu : public HoldAndSpinMachine {
public:
    using Rules = slotdef::Rules_Rurozidu;
    using Record = ProtoMessage::RuroziduInfoMsg;
    using Records = std::vector<std::shared_ptr<Record>>;

    static constexpr const char* ClassName = "SlotMachineController_Rurozidu";
    // Where the kept chips of the current bet (a picture of the grid) and the special chip's absorption are
    // reported to the screen listener.
    static constexpr const char* ShownKept = "RuroziduKept";
    static constexpr const char* ShownAbsorbed = "RuroziduAbsorbed";
    // The hold of the collection while the special chip absorbs the others.
    static constexpr const char* AbsorbHold = "RuroziduAbsorb";
    static constexpr float KeptRiseSeconds = 0.25f;
    static constexpr float AbsorbFlightSeconds = 0.6f;
    static constexpr float AbsorbStepSeconds = 0.7f;

    // The chip band: the value chips 15 to 32, no jackpot chip.
    static HoldChipTable::Layout ChipBand();
    static MachineRegistry::Parts RegistryParts();

    // The kept cells of `bet` among `records` (its first record), within the grid, ascending; none without one.
    static std::vector<std::int32_t> KeptOf(const Records& records, std::int64_t bet);
    // A spin reply's record replaces the kept record of its bet's cells (one is made when there is none).
    static void TakeReplyRecord(Records& records, std::int64_t bet, const Record& reply);
    // The grid's picture of kept cells, rows from the top separated by "/", each cell "o" kept or "." not.
    static std::string Picture(const std::vector<std::int32_t>& cells);
    // The collection's tally with the special chip's absorption: each special chip (Rules::SpecialChip) adds the
    // sum of the ordinary chips' values (Rules::Absorbed); the running totals follow.
    static HoldCollection::Tally Absorbed(HoldCollection::Tally plain);

    SlotMachineController_Rurozidu();

    void SlotMachineIntial() override;
    void OnDestroy() override;
    void SpinStartIntial() override;
    EventResult OnBet(EventArg data) override;
    // The strips' chip stays a chip without a value while the reels turn and when it lands.
    std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const override;

    // Free spins won in free spins together with re-spins wait for the re-spins' end (the kit keeps them apart);
    // the free spins the last reply won, kept apart or not.
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    std::int32_t FreeSpinsWonShown() const;

    // The kept chips standing above the reels now, by cell.
    std::vector<std::int32_t> KeptShown() const;
    bool Absorbing() const { return absorbing_; }
    // The sum the special chip shows of the chips it has absorbed (0 before it has absorbed any).
    std::int64_t AbsorbedShown() const { return Rules::Absorbed(absorbedCoins_); }

private:
    using Cell = HoldCollection::Cell;
    Records* RoomRecords() const;
    void KeptShow(const std::vector<std::int32_t>& cells, bool report);
    void KeptClear();
    void KeptRise();
    // The landed reply's record of the spin's bet is kept, and its chips stand above the reels (once a spin).
    bool KeptSettle();
    engine::Vector3 CellAt(std::int32_t cell) const;
    // The chips a landed re-spin shows: the held ones and those it landed.
    std::vector<Cell> ReSpinChips() const;
    // The special chip among `chips` absorbs the ordinary ones it has not absorbed yet: true when it started.
    bool AbsorbStart(const std::vector<Cell>& chips);
    engine::Routine Absorb(std::vector<Cell> ordinary, std::vector<Cell> specials);
    // The cell that shows a chip: its held copy, else the reel's cell.
    SymbolController* ChipCell(const Cell& at) const;
    // The special chip's label on a cell, hidden or not; none on a cell without one.
    static IconNumberAuto* SpecialLabel(const SymbolController& cell);
    void ShowAbsorbed(SymbolController& cell) const;
    engine::Routine SeriesOpens();

    struct Kept {
        std::int32_t Cell = 0;
        engine::GameObject* Object = nullptr;
    };
    std::vector<Kept> kept_;
    engine::GameObject* layer_ = nullptr;
    std::int64_t keptBet_ = -1;
    std::int32_t freeSpinsKeptApart_ = 0;
    std::string reported_;
    bool settled_ = true;
    bool absorbing_ = false;
    // This spin's landed chips were offered to the special chip.
    bool absorbOffered_ = false;
    // The ordinary chips the special chip has absorbed since the series opened (or the full grid's), and their coins.
    std::vector<Cell> absorbed_;
    std::vector<std::int64_t> absorbedCoins_;
    std::vector<engine::GameObject*> flights_;
};
