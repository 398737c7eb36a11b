#pragma once
// Machine 28, Aztec: a five-reel ways machine whose free spins play on a layout of their own that grows from the
// definition's rows to four and then five rows per reel as two scatter counters run out (slotdef::Rules_Aztec).
//
// Layout: a geometry (ChangeReelsFeature: the definition's reel anchors and pitch, or the free-spin anchors X1/Y1
// with the pitch SymbolHeight1 and the cells scaled to it) and a row stage (ChangeReelsValue: 0 the definition's
// rows, 1 four rows, 2 five rows on free-spin strips 2). The machine plays on its own copy of the definition's reel
// records, which carries the current layout, so that every base step that reads a reel's rows, anchor or pitch (the
// feeding, the stop, the reply decoding, the win rows) follows it. The reply's element list is dealt onto the
// current rows (top row first, a full reel passing its id on); the strip window above the rows is filled up to the
// five-row stage's top.
//
// Free spins: the start pop-up's close switches to the free-spin geometry, sets the counters to 5 and 10 for a new
// run and applies the rows they give; each free spin's presentation takes its scatters off each counter that has
// not run out, unlocks a row stage when one does (a 4 s pause before the next free spin, 2.5 s when scatters
// only fell), and the end pop-up's close brings the base layout back. The counters come from the room reply's
// aztec_scatter (exactly two values; any other list is ignored), so a resumed run shows the rows the server plays.
// The machine's free spins have no scatter anticipation.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "slotdef/Rules_Aztec.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Aztec : public SlotMachineController {
public:
    static constexpr const char* ClassName = "SlotMachineController_Aztec";
    static constexpr std::int32_t LINE4_VALUE = slotdef::Rules_Aztec::FifthRowStart;
    static constexpr std::int32_t LINE3_VALUE = slotdef::Rules_Aztec::FourthRowStart;
    // The pause before the next free spin after scatters fell on an open counter, and after a counter ran out.
    static constexpr float CounterFallDelaySet = 2.5f;
    static constexpr float RowUnlockDelaySet = 4.0f;
    // Where the rows and the counters are reported to the screen listener: when the free spins start and after
    // each free spin whose scatters counted.
    static constexpr const char* ShownCounters = "AztecScatterCounters";

    // ---- the current layout (the pitch is the own reel records' SymbolHeight, read through SymbolHeight())
    std::vector<float> Xs, Ys;
    std::vector<std::int32_t> Counts;
    engine::Vector3 SymbolScale = engine::Vector3::one();
    // The free-spin geometry and the two grown row counts.
    std::vector<float> X1 = {-356.0f, -176.0f, 0.0f, 176.0f, 356.0f};
    std::vector<float> Y1 = {-205.0f, -205.0f, -205.0f, -205.0f, -205.0f};
    std::vector<std::int32_t> Count1 = {5, 5, 5, 5, 5};
    std::vector<std::int32_t> Count2 = {4, 4, 4, 4, 4};
    float SymbolHeight1 = 101.0f;
    SymbolDic CurReelSymbolDataListDic_FreeSpin_1, CurReelSymbolDataListDic_FreeSpin_2;
    bool IsFreeSpining = false;

    // ---- the counters and their panel (the parent of Line4)
    engine::Ref<engine::GameObject> Line4, Line3, Line4_Cpld, Line3_Cpld;
    engine::Ref<engine::Text> Line4_Count, Line3_Count;
    std::int32_t Line4_Value = LINE4_VALUE;
    std::int32_t Line3_Value = LINE3_VALUE;
    bool ischeckScatter = false;

    SlotMachineController_Aztec();

    void ChangeReelsFeature(bool is5mul5);
    void ChangeReelsValue(std::int32_t type);
    // The row stage in force (ChangeReelsValue's last type).
    std::int32_t RowStage() const { return rowStage_; }
    // Whether the free-spin geometry is on.
    bool FreeSpinGeometry() const { return freeGeometry_; }

    void SlotMachineIntial() override;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    using SlotMachineController::SymbolAdd;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;

    void SpinStartIntial() override;
    void ResultLineFreeSpinEffect() override;
    engine::Routine ResultLineFreeSpin() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    engine::Routine DelayShowAddEffect();
    engine::Routine DelayShowStartStartTips();

private:
    void LinkScene();
    // The counters panel: the parent of Line4.
    engine::GameObject* CountersPanel() const;
    // Each counter's widget and badge as its value gives them, the rows following (start pop-up's close).
    void ShowCounters();
    // A counter with its widget, its badge, its text and the row stage it opens, in the order they open.
    struct Counter {
        std::int32_t& Value;
        engine::Ref<engine::GameObject>& Widget;
        engine::Ref<engine::GameObject>& Badge;
        engine::Ref<engine::Text>& Count;
        std::int32_t Stage;
    };
    std::array<Counter, 2> CountersInOrder();
    // The counters after `scatters` in one free spin; true when a row stage opened.
    bool CountScatters(std::int32_t scatters);
    // "4 rows; the fifth row in 6 scatters": the rows shown and what each open counter still needs.
    std::string CountersText() const;
    bool AnyCounterOpen() const { return Line3_Value > 0 || Line4_Value > 0; }

    // The definition's own geometry, kept when the reel records became the machine's.
    std::vector<float> defXs_, defYs_;
    std::vector<std::int32_t> defCounts_;
    float defPitch_ = 0.0f;
    std::int32_t rowStage_ = 0;
    bool freeGeometry_ = false;
};
