#pragma once
// Rurozidu's base grid (grid 0 of its host): five whole reels of four rows. Each bet keeps the chips its reels show,
// in the records the room reply lists (JoinRoomResp.ruroziduInfoMsg, one per bet, cells numbered as the server
// lists a window), which a spin reply's record of its bet replaces once the reels have landed. The kept chips of
// the current bet stand above the reels; at every base spin at that bet each rises one row (KeptRiseSeconds, in game
// time) as the reels start, a chip of the top row leaving the grid, and the reels land a chip under each. Each new
// picture of the kept cells is reported (ShownKept: "bet 100 ..o../...../...../....."). The host keeps each base
// reply's window as its bet's last picture (BetWindows), which a bet the player changes back to shows again; as a
// bet's kept chips stand up again (the grid's build, a bet change) a cell under one that shows the strips' chip
// shows a random plain symbol instead.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/hold/HoldChipTable.h"
#include "machines/kit/grid/MultiGridGrid.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/cell_respin/Rules_Rurozidu.h"

namespace engine {
class GameObject;
}

class SlotMachineController_Rurozidu_S : public MultiGridGrid {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_Rurozidu;
    using Record = ProtoMessage::RuroziduInfoMsg;
    using Records = std::vector<std::shared_ptr<Record>>;
    static constexpr const char* ShownKept = "RuroziduKept";
    static constexpr float KeptRiseSeconds = 0.25f;
    // A scatter combining with a kept chip on the last reel holds the presentation's first step this share of a
    // step longer.
    static constexpr float ScatterCombineDelayShare = 0.55f;

    // The kept cells of `bet` among `records` (its first record), within the grid, ascending; none without one.
    static std::vector<std::int32_t> KeptOf(const Records& records, std::int64_t bet);
    // A spin reply's record replaces the kept record of its bet's cells (one is made when there is none).
    static void TakeReplyRecord(Records& records, std::int64_t bet, const Record& reply);
    // The grid's picture of kept cells, rows from the top separated by "/", each cell "o" kept or "." not.
    static std::string Picture(const std::vector<std::int32_t>& cells);

    SlotMachineController_Rurozidu_S();

    static constexpr const char* LabelName = "Chip_Num";
    // The value chips the reels land (the re-spin grid's band).
    HoldChipTable Chips;

    void Build() override;
    void OnDestroy() override;
    void TakeBet(const std::shared_ptr<BetEventData>& bet, std::int64_t stake) override;
    void SpinStarts() override;
    // A cell that comes onto a reel showing a value chip carries its coins at the bet (the special chip no number);
    // one that leaves for the pool loses its chip look.
    // The spin that opens the re-spins: its chips pulse once (the special chip not) as the re-spins are shown.
    void PresentReSpinTrigger() override;
    // The scatter pay: outside free spins, a counted scatter under a kept chip plays the scatter's combine there
    // instead of its highlight.
    void PresentFreeSpinTrigger() override;

    // The kept chips standing above the reels now, by cell.
    std::vector<std::int32_t> KeptShown() const;

private:
    Records* RoomRecords() const;
    // The result cells show the last picture kept for the bet (BetWindows), its chips as the strips' chip.
    void ShowBetPicture();
    void KeptShow(const std::vector<std::int32_t>& cells);
    // The result cell under each kept chip that shows the strips' chip shows a random plain symbol instead (a bet's
    // chips stood up again over its last picture).
    void PlainUnderKept();
    void KeptClear();
    void KeptRise();
    void KeptSettle();
    engine::Vector3 CellAt(std::int32_t cell) const;
    // The kept chip on a result cell (rows from the bottom), or null.
    engine::GameObject* KeptAt(std::int32_t reel, std::int32_t row) const;
    // A kept chip stood on a result cell (rows from the bottom) as the spin's reels landed.
    bool KeptStanding(std::int32_t reel, std::int32_t row) const;
    // The result cell of a reel and row (from the bottom), or null.
    SymbolController* ResultCell(std::int32_t reel, std::int32_t row) const;

    struct Kept {
        std::int32_t Cell = 0;
        engine::GameObject* Object = nullptr;
    };
    std::vector<Kept> kept_;
    std::vector<std::int32_t> standing_;
    engine::GameObject* layer_ = nullptr;
    std::int64_t keptBet_ = -1;
    std::string reported_;
};

// The reels SlotMachineController_Rurozidu_S plays on, with the steps of its own.
class SlotMachineController_Rurozidu_S::OwnGrid : public MultiGridGrid::OwnGrid {
public:
    using MultiGridGrid::OwnGrid::SymbolAdd;
    using MultiGridGrid::OwnGrid::SymbolRemove;
    explicit OwnGrid(SlotMachineController_Rurozidu_S& machine) : MultiGridGrid::OwnGrid(machine), machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    void AfterReelStop(std::int32_t reelIndex, bool holdsScatter) override;
    // A settled reel's landings (RuroziduEffects): a strips' chip on a cell without a kept chip appears and loops, a
    // scatter under a kept chip
    // combines with it, a wild on any reel but the last marks its sound; the reel's sounds once each.
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    // A win through a kept chip plays its combine (the scatter's when a scatter lies under it).
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;

private:
    SlotMachineController_Rurozidu_S& Machine() const { return machine_; }
    SlotMachineController_Rurozidu_S& machine_;
};
