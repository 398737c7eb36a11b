#pragma once
// Machine 30, Vazoduzova: see slotdef/freespin/Rules_Vazoduzova.h; on the client the win tips split a win into its pay
// and its doubling ("100 (x4) = 400 (line 3)").
//
// Lion stacks: the server names the stacks' positions in the room reply and in each spin reply
// (africa_insert_result, for the spin after it). The machine inserts the same stacks into its strips at set-up (the
// room's) and at each spin start (the last reply it decoded; the first spin after entering keeps the room's stacks,
// which are the server's for it), removing the previous ones first, so that the reels it scrolls and the strip
// window it reads are the server's.
//
// Lion change: a reply with a feature type of 1 or more (feature_mode) holds the reels spinning. The pop-up
// (VazoduzovaTipChangeLion) shows which animals turn into lions, lion pieces drop through every reel, and from
// then on every cell fed into a reel shows its changed symbol; the pop-up opens `TipDelaySeconds` after the result,
// the pieces drop `DropDelaySeconds` after it has closed, and `DropSeconds` later the stop is enabled and the reels
// land on the reply's symbols, which the server has changed already. Free spins are plain free spins on the same
// strips.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "slots/engine/SlotMachineController.h"

class VazoduzovaTipChangeLion;

class SlotMachineController_Vazoduzova : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_vazoduzova";
    static constexpr const char* FeatureStartEvent = "VazOduZovaFeatureStart";
    // Where the screen listener hears the stacks each spin plays on ("reel 2 at 12, reel 4 at 7").
    static constexpr const char* ShownStacks = "VazoduzovaStacks";
    // The waits of the lion change, in real seconds: before the pop-up, after it until the pieces drop, and the
    // drop until the stop is enabled.
    static constexpr float TipDelaySeconds = 0.5f;
    static constexpr float DropDelaySeconds = 1.0f;
    static constexpr float DropSeconds = 4.0f;
    static constexpr float ScatterWaitSeconds = 2.0f;
    // The wait while a pool win shows, before the free spins start.
    static constexpr float PoolWaitSeconds = 0.2f;
    // The lion pieces' drop: each piece moves in for `PieceMoveSeconds`, stays `PieceStaysSeconds` after it began and
    // falls out as long; a reel's pieces start `PieceReelSeconds` after the reel before's, each `PieceStepSeconds`
    // after the piece before.
    static constexpr float PieceMoveSeconds = 0.5f;
    static constexpr float PieceStaysSeconds = 1.0f;
    static constexpr float PieceReelSeconds = 0.25f;
    static constexpr float PieceStepSeconds = 0.3f;

    SlotMachineController_Vazoduzova();

    // The positions now applied to the strips, one per reel; none before the first insertion.
    std::optional<std::vector<std::int32_t>> InsertPostions;
    // Reels whose fed cells take the lion change.
    std::vector<bool> IsChange;
    engine::Ref<engine::GameObject> VazoduzovaTipChangeLion_N, ChangeLionEffect, EffectExtra;
    std::shared_ptr<audio::AudioClip> TipChangeLionClip;

    // Removes the stacks of the previous insertion and inserts those of `posData` (a list of another length than
    // the reel count inserts none).
    void InsertSymbol(const std::vector<std::int32_t>* posData);
    // The win tip's text of a group: `pay` the listed pay of one line in bet-multiplier units, `doubling` the
    // doubling count n, `product` the wild multipliers', `lines` the group's lines with their indexes.
    static std::string GroupText(std::int32_t pay, std::int64_t betMultiplier, int doubling, std::int64_t product,
                                 const std::vector<std::int32_t>& indexes, bool showsLines, bool ways);
    // The doubling count of a win of `paid` over the result cells at `rows` (per reel, from the first).
    static int DoublingOf(const std::vector<SymbolList>& result, const std::vector<std::int32_t>& rows,
                          std::int32_t paid);
    // True while the lion change holds the reels.
    bool ChangePlays() const { return changeRoutines_ > 0; }
    VazoduzovaTipChangeLion* ChangeTip() const;
    // The lion pieces now dropping.
    const std::vector<engine::GameObject*>& Pieces() const { return pieces_; }

    void Intial() override;
    void OnDestroy() override;
    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void SpinResultReady() override;
    engine::Routine ResultLineFreeSpin() override;

    EventResult OnVazOduZovaFeatureStart(EventArg data);
    EventResult OnVazOduZovaFeatureEnd(EventArg data);

private:
    engine::Routine ShowChangeTips();
    engine::Routine ShowFeatureEffect();
    void ReportStacks();

    bool roomStacksDue_ = false;
    std::int32_t feedingReel_ = -1;
    std::int32_t changeRoutines_ = 0;
    std::vector<engine::GameObject*> pieces_;
    // The last spin reply this machine decoded, whose stacks the next spin plays on.
    std::shared_ptr<ProtoMessage::SpinResp> lastReply_;
};

// The reels SlotMachineController_Vazoduzova plays on, with the steps of its own.
class SlotMachineController_Vazoduzova::OwnGrid : public ReelGrid {
public:
    using ReelGrid::SymbolAdd;
    explicit OwnGrid(SlotMachineController_Vazoduzova& machine) : machine_(machine) {}

    void SymbolCreate(std::int32_t reelIndex) override;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    bool GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const override;
    std::int32_t GroupCellEffect(const SymbolData& cell, const LineRewardData& line,
                                 std::int32_t groupSymbolId) const override;
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;

private:
    SlotMachineController_Vazoduzova& Machine() const { return machine_; }
    SlotMachineController_Vazoduzova& machine_;
};
