#pragma once
// Machine 62, ZavoriZadozazo: see slotdef/cell_value/Rules_ZavoriZadozazo.h; on the client four pools (mini, minor,
// major, grand, in the server's order of the "raiderJackpot" answer) show above the reels.
//
// Cell values: a stopped wild shows the value the reply lists for its cell (sticky_list): coins at the bet ("1K"), or
// "Mini"; in free spins a scatter shows its count. Cells of reel 5 show the marks the reply names (fire_indexes). While
// the reels spin, wilds, scatters (in free spins) and reel 5's cells entering the window get values and marks drawn
// from the same tables. A collecting line's win text adds its wilds' values: "50 +600 = 650 (line 3)". The last
// result's values and marks stay in the machine record and are shown again on entry.
//
// Line jackpots and pools (LineJackpotMachine): a minor, major or grand jackpot names its line by LinePay::index; its
// pop-up is "TipJackpotGot_ZavoriZadozazo" and the pools answer "raiderJackpot". The mini is never presented: it is
// inside its line's sum. Each tier's pool multiple is raised to its floor (JackPotBetMultiple_*MinBet).
//
// Presentation: a wild's label rests at 0.6 below its cell and grows to full size at the cell's centre while its
// collecting line shows (LabelTweenSeconds each way); a landing scatter plays the one-shot EffectGet_13; free spins
// never anticipate a scatter (the next reel stops after the short wait); in free spins a scatter's count pulses
// (ScatterCountPulse, ScatterCountWaitSeconds into the scatter step), whose free-spin start waits FreeSpinHandOverShare
// x LineEffectDelaySet. At the end of the free spins the cells of reel 5 above the window are dealt anew from its
// base-game strip, with drawn labels and marks. Tall screens move the background effect pieces (BgEffectList) and the
// pool plaques (JackpotBgList) up. Everything else is the base controller's. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/jackpot/LineJackpotMachine.h"
#include "platform/engine/objects/RectTransform.h"
#include "slotdef/cell_value/Rules_ZavoriZadozazo.h"

class SlotMachineController_ZavoriZadozazo : public LineJackpotMachine {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_ZavoriZadozazo;
    static constexpr const char* ClassName = "SlotMachineController_ZavoriZadozazo";
    static constexpr const char* Machine = "ZavoriZadozazo";
    static constexpr const char* PoolCommand = "raiderJackpot";
    static constexpr const char* PopupName = "TipJackpotGot_ZavoriZadozazo";
    // The names of the widgets hung on a cell: a wild's value, a scatter's count.
    static constexpr const char* ValueLabel = "IconNumberAuto_N";
    static constexpr const char* CountLabel = "IconNumberAuto_ScatterCount_N";
    // Where the stopped reels' values and marks and a collecting line are reported.
    static constexpr const char* ShownCellValues = "CellValues";
    static constexpr const char* ShownCollected = "CollectedLine";
    // The chance that a cell of reel 5 entering the window while spinning shows a mark.
    static constexpr float MarkReelIntrudeProbability = 0.17f;
    static constexpr float LabelTweenSeconds = 0.5f;
    // In free spins a scatter's count pulses ScatterCountWaitSeconds into the scatter step: to ScatterCountPulse in
    // ScatterCountPulseSeconds and back in as long from ScatterCountBackDelaySeconds on.
    static constexpr float ScatterCountWaitSeconds = 0.5f, ScatterCountPulse = 1.2f, ScatterCountPulseSeconds = 0.4f,
                           ScatterCountBackDelaySeconds = 0.5f;
    // The free-spin start after the scatter step waits this share of LineEffectDelaySet.
    static constexpr float FreeSpinHandOverShare = 1.2f;
    // A winning last free spin shows this long before the end pop-up, on top of the base step's own wait.
    static constexpr float FreeSpinEndWinSeconds = 1.5f;

    static MachineRegistry::Parts RegistryParts();

    // ---- the scatter's landing effect (a one-shot of ScatterLandingSeconds; none: the symbol's own landing effect)
    engine::Ref<engine::GameObject> EffectGet_13;
    static constexpr float ScatterLandingSeconds = 1.0f;

    // ---- marks
    engine::Ref<engine::GameObject> MarkTagGo;
    // The mark template of a machine object: its "MarkTagGo", or a plain hidden mark picture made under it.
    static engine::GameObject* MarkTemplate(engine::GameObject& machine);
    static constexpr engine::Vector2 MarkTagAnchoredPos{0.0f, 0.0f};

    // ---- label sizes: on a collecting line, and at rest
    engine::Vector2 IconNumberAuto_Pos{0.0f, 0.0f};
    float IconNumberAuto_Scale = 1.0f;
    engine::Vector2 IconNumberAuto_NoAward_Pos{-50.0f, -60.0f};
    float IconNumberAuto_NoAward_Scale = 0.6f;

    // ---- pools and screen shape
    double JackPotBetMultiple_MiniMinBet = 1.0, JackPotBetMultiple_MinorMinBet = 1.0,
           JackPotBetMultiple_MajorMinBet = 1.0, JackPotBetMultiple_GrandMinBet = 1.0;
    std::vector<engine::RectTransform*> BgEffectList;
    std::vector<engine::Transform*> JackpotBgListTransforms;

    SlotMachineController_ZavoriZadozazo();

    void SlotMachineIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void BgEffectIntial() override;
    void ResultLineFreeSpinEffect() override;
    float FreeSpinHandOverDelay() const override;
    engine::Routine OnFreeSpinEndStartTipProcess() override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;
    // The count label's pulse, ScatterCountWaitSeconds after the scatter step starts.
    engine::Routine SymbolScaterCountEffect(engine::Ref<SymbolController> cell);
    // The value label a cell carries, or none.
    static engine::Transform* ValueLabelOf(const SymbolController& cell);
    // `amount` the first line's pay times the bet multiplier, `lineCount` the group's lines, `collected` the sum its
    // wilds collect; the line numbers follow the indexes on a definition of pay lines (`noLine` and `ways` clear).
    static std::string GroupText(std::int64_t amount, std::int64_t lineCount, std::int64_t collected, bool noLine,
                                 bool ways, const std::vector<std::int32_t>& indexes);

    // A cell's value: from `list` when given (the machine record's), else from the stored reply; 0 beyond it.
    std::int32_t WildScaterBonus_Get(std::int32_t reel, std::int32_t rowFromBottom,
                                     const std::vector<std::int32_t>* list) const;
    // Drawn values of the spinning reels.
    static std::int32_t WildBonus_Random(std::int32_t reel);
    static std::int32_t ScaterBonus_Random();
    // Whether reel 5's cell at `rowFromBottom` is marked by the stored reply (or by `marks`, the record's texts).
    bool MarkReel4_IsMark(std::int32_t rowFromBottom, const std::vector<std::string>* marks) const;
    // A cell's labels: a wild's value (Mini for 3) or, in free spins, a scatter's count; none for a value of 0.
    void CellLabel(SymbolController& cell, std::int32_t value);
    void MarkReel4Intrude(SymbolController& cell, bool isForce);
    // The coins a line collects (0 for a line that does not collect).
    std::int64_t LineCollected(const LineRewardData& line) const;
    // The label a cell shows ("" without one), for tests and the transcript.
    static std::string LabelText(const SymbolController& cell);

protected:
    void LinkScene() override;

private:
    void ReportCells();
    // The labels of the collecting lines' wilds grow to full size.
    void CollectingLabelsGrow(const std::vector<std::shared_ptr<LineRewardData>>& lines);
    // Reel 5's cells above the window: each bound to the wild (before the end pop-up), or dealt from its base-game
    // strip (after it).
    void WildsAboveWindow();
    // Reel 5's cells above the window dealt from its base-game strip.
    void RedealReelAboveWindow();
    std::int64_t MiniOfLine(std::int32_t lineIndex) const;
};

// The reels SlotMachineController_ZavoriZadozazo plays on, with the steps of its own.
class SlotMachineController_ZavoriZadozazo::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_ZavoriZadozazo& machine) : machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    void AfterReelStop(std::int32_t reelIndex, bool holdsScatter) override;
    void CellLandingEffectStart(SymbolController& cell, const SymbolData& symbol) override;
    void ResultLineEffectIntial() override;
    // A group's text shows no wild multiplier: the pay, the lines (on a line definition), the wilds' collected sum
    // and the total; a definition without pay lines shows the pay and the sum alone ("500 +300 = 800").
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;

private:
    SlotMachineController_ZavoriZadozazo& Machine() const { return machine_; }
    SlotMachineController_ZavoriZadozazo& machine_;
};
