#pragma once
// Machine 62, ZavoriZadozazo: five reels of three rows on 20 pay lines (slotdef::Rules_ZavoriZadozazo), with four
// pools (mini, minor, major, grand, in the server's order of the "raiderJackpot" answer) above the reels.
//
// Cell values: a stopped wild shows the value the reply lists for its cell (sticky_list): coins at the bet ("1K"),
// or "Mini"; in free spins a scatter shows its count. Cells of reel 5 show the marks the reply names
// (fire_indexes). While the reels spin, wilds, scatters (in free spins) and reel 5's cells entering the window get
// values and marks drawn from the same tables. A line of five ending on a marked cell collects its wilds' values
// (a Mini: the line's mini pool) and its win text adds them: "50 +600 = 650 (line 3)". The last result's values and
// marks stay in the machine record and are shown again on entry.
//
// Line jackpots (LineJackpotQueue): each win line group that carries a minor, major or grand jackpot of the reply
// (named by the line's LinePay::index) is presented first, one by one, each lit, then its pop-up
// ("TipJackpotGot_ZavoriZadozazo", a JackpotWonPopup); each close rolls the coins by its jackpot (a coin update of
// the machine's own, "raiderJackpot"); a "Spin" waits. The mini is never presented: it is inside its line's sum.
//
// The pools (TierPoolTicker) take the room's jackpot record's multiple at the bet; a broadcast refreshes them, then
// others are not heard for 1 s. Everything else is the base controller's. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/LineJackpotQueue.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/engine/ui/Text.h"
#include "slotdef/Rules_ZavoriZadozazo.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class JackpotBroadcastEventData;
class JackpotWonPopup;

class SlotMachineController_ZavoriZadozazo : public SlotMachineController {
public:
    using Rules = slotdef::Rules_ZavoriZadozazo;
    static constexpr const char* ClassName = "SlotMachineController_ZavoriZadozazo";
    static constexpr const char* Machine = "ZavoriZadozazo";
    static constexpr const char* PoolCommand = "raiderJackpot";
    static constexpr const char* PopupName = "TipJackpotGot_ZavoriZadozazo";
    // The names of the widgets hung on a cell: a wild's value, a scatter's count.
    static constexpr const char* ValueLabel = "IconNumberAuto_N";
    static constexpr const char* CountLabel = "IconNumberAuto_ScatterCount_N";
    // Where the stopped reels' values and marks, a collecting line and a presented jackpot line are reported.
    static constexpr const char* ShownCellValues = "CellValues";
    static constexpr const char* ShownCollected = "CollectedLine";
    static constexpr const char* ShownJackpotLine = "JackpotLine";
    static constexpr float BroadcastHoldSeconds = 1.0f;
    // The chance that a cell of reel 5 entering the window while spinning shows a mark.
    static constexpr float MarkReelIntrudeProbability = 0.17f;

    static MachineRegistry::Parts RegistryParts();

    // ---- pools
    std::array<engine::Ref<engine::Text>, Rules::Tiers> PoolValues;  // JackPotMiniValue .. JackPotGrandValue
    TierPoolTicker JackpotPools{Rules::Tiers};
    float JackpotDelay = 0.0f;
    std::shared_ptr<JackpotBroadcastEventData> JackpotBroadcast_N;

    // ---- marks and line jackpots
    engine::Ref<engine::GameObject> MarkTagGo;
    engine::Vector2 MarkTagAnchoredPos{0.0f, 0.0f};
    engine::Ref<JackpotWonPopup> TipJackpotGot_ZavoriZadozazo_N;
    LineJackpotQueue JackpotLines{{.Machine = Machine,
                                   .LineNumberOffset = 0,
                                   .Presented = [](const ProtoMessage::JackpotResult& r) { return r.type != Rules::MiniType; },
                                   .CoinCommand = PoolCommand}};

    SlotMachineController_ZavoriZadozazo();

    engine::Routine IntialSlot() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SpinStartIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    void ResultPresentationStep() override;
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;
    void OnLineGroupsCircled() override;

    EventResult OnZavoriZadozazoGetJackPot(EventArg data);
    EventResult OnSpinEnd(EventArg data);
    EventResult OnJackpotBonusCollect(EventArg data);
    EventResult OnTipJackpotClosed(EventArg data);
    EventResult OnJackpotBroadcastMessage(EventArg data);

    // A cell's value: from `list` when given (the machine record's), else from the stored reply; 0 beyond it.
    static std::int32_t WildScaterBonus_Get(std::int32_t reel, std::int32_t rowFromBottom,
                                            const std::vector<std::int32_t>* list);
    // Drawn values of the spinning reels.
    static std::int32_t WildBonus_Random(std::int32_t reel);
    static std::int32_t ScaterBonus_Random();
    // Whether reel 5's cell at `rowFromBottom` is marked by the stored reply (or by `marks`, the record's texts).
    static bool MarkReel4_IsMark(std::int32_t rowFromBottom, const std::vector<std::string>* marks);
    // A cell's labels: a wild's value (Mini for 3) or, in free spins, a scatter's count; none for a value of 0.
    void CellLabel(SymbolController& cell, std::int32_t value);
    void MarkReel4Intrude(SymbolController& cell, bool isForce);
    // The coins a line collects (0 for a line that does not collect).
    std::int64_t LineCollected(const LineRewardData& line) const;
    // The label a cell shows ("" without one), for tests and the transcript.
    static std::string LabelText(const SymbolController& cell);

private:
    void LinkScene();
    void HandlersSet(bool add);
    void PresentJackpotGroup(const std::string& key);
    void ReportCells();
    std::int64_t MiniOfLine(std::int32_t lineIndex) const;

    bool handlersSet_ = false;
    bool outOfCycle_ = false;
};
