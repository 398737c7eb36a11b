#pragma once
// Machine 28, Aztec: see slotdef/freespin/Rules_Aztec.h; on the client the free spins play on a layout of their own.
//
// Layout: a geometry (ChangeReelsFeature: the definition's reel anchors and pitch, or the free-spin anchors X1/Y1
// with the pitch SymbolHeight1 and the cells scaled to it) and a row stage (ChangeReelsValue: 0 the definition's
// rows, 1 four rows, 2 five rows on free-spin strips 2). The machine plays on its own copy of the definition's reel
// records, which carries the current layout, so that every base step that reads a reel's rows, anchor or pitch (the
// feeding, the stop, the reply decoding, the win rows) follows it. The reply's element list is dealt onto the
// current rows (top row first, a full reel passing its id on); the strip window above the rows is filled up to the
// five-row stage's top.
//
// Free spins: the start pop-up's close switches to the free-spin geometry, sets the counters for a new run and
// applies the rows they give; each free spin's presentation takes its scatters off the counters, unlocks a row stage
// when one runs out (a `RowUnlockDelaySet` pause before the next free spin, `CounterFallDelaySet` when scatters only
// fell), and the end pop-up's close brings the base layout back. The counters come from the room reply's
// aztec_scatter (exactly two values; any other list is ignored), so a resumed run shows the rows the server plays.
// The machine's free spins have no scatter anticipation.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "slotdef/freespin/Rules_Aztec.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Aztec : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Aztec";
    static constexpr std::int32_t LINE4_VALUE = slotdef::Rules_Aztec::FifthRowStart;
    static constexpr std::int32_t LINE3_VALUE = slotdef::Rules_Aztec::FourthRowStart;
    // The pause before the next free spin after scatters fell on an open counter, and after a counter ran out.
    static constexpr float CounterFallDelaySet = 2.5f;
    static constexpr float RowUnlockDelaySet = 4.0f;
    // The delay of a landing wild's or scatter's effect; the wait from the win display to the free-spin start
    // (then every `PoolWaitSeconds` while a pool win shows), to the added spins' effect and to the start pop-up.
    static constexpr float LandingEffectSeconds = 0.1f;
    static constexpr float FreeSpinStartSeconds = 1.2f;
    static constexpr float PoolWaitSeconds = 0.2f;
    static constexpr float AddEffectSeconds = 1.5f;
    static constexpr float StartTipSeconds = 1.0f;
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

// The reels SlotMachineController_Aztec plays on, with the steps of its own.
class SlotMachineController_Aztec::OwnGrid : public ReelGrid {
public:
    using ReelGrid::SymbolAdd;
    explicit OwnGrid(SlotMachineController_Aztec& machine) : machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;

private:
    SlotMachineController_Aztec& Machine() const { return machine_; }
    SlotMachineController_Aztec& machine_;
};
