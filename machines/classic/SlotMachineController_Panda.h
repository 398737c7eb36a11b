#pragma once
// Machine 14, Panda: see slotdef/classic/Rules_Panda.h; on the client the reel stop watches marked letters the way the
// base watches scatters. The eight strip sets are built at set-up, and for the free spins of an award (its `panda_jkq`)
// the reels spin the listed set (drawing in free spins also shows any marked letter as its plain one). Free spins open
// with the intro PandaFreeSpinEffect (the reels hidden while it plays); its end selects the set and dispatches
// "SpinFreeStart". The scatter pay of `scatter_win` is shown by the gift step. No re-spins, no big-symbol effect.
// Everything else is the base controller's, on the classic frame.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "machines/classic/PandaFreeSpinEffect.h"
#include "slotdef/classic/Rules_Panda.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Panda : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Panda";
    static constexpr std::int32_t PandaId = slotdef::Rules_Panda::GoldPanda;
    static constexpr std::int32_t AllDataCount = slotdef::Rules_Panda::StripSets;
    static constexpr float GiftShowSeconds = 2.0f;

    engine::Ref<engine::GameObject> Go_Reels;
    engine::Ref<PandaFreeSpinEffect> PandaFreeSpinEffect_N;
    std::shared_ptr<SymbolData> SymbolDataK, SymbolDataQ, SymbolDataJ;
    std::int32_t CoverIndex = slotdef::Rules_Panda::FirstMarked;
    std::int32_t CoverDeltaName = slotdef::Rules_Panda::MarkedToPlain;
    std::map<std::int32_t, SymbolDic> AllSymboData;
    std::vector<std::int32_t> JKQ;
    // The strip set the reels spin now.
    std::int32_t CurStripSet = 0;

    SlotMachineController_Panda();

    void SlotMachineIntial() override;
    // The base end of the last reel's stop effect, except that the coin update waits only for free spins (the
    // re-spin flags are not read) and the small-win clip plays also on a spin that has just won free spins.
    void SpinStopUpdate() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void ResultLineGiftSymbolEffect() override;
    engine::Routine ResultLineGiftSymbolGetEffect() override;
    void ResultLineFreeSpinEffect() override;
    void OnLineGroupsCircled() override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    // Selects the strip set for a letter list (the tests in order: 17, 18 and 19; 17 and 18; 17 and 19; 18 and 19;
    // 17; 18; 19; otherwise set 0) and makes it the current strips.
    void GetFreeSpinReel(const std::vector<std::int32_t>& panda_jkq);
    static std::int32_t StripSetFor(const std::vector<std::int32_t>& panda_jkq);
    // A strip's ids with the marked ids rewritten for set k.
    static std::vector<std::int32_t> StripFor(std::int32_t set, std::vector<std::int32_t> ids);
    void PandaFreeSpinEffectAction();

private:
    // The id a cell counts as: a marked id as its plain letter.
    std::int32_t CountedId(std::int32_t id) const { return id >= CoverIndex ? id - CoverDeltaName : id; }
};

// The reels SlotMachineController_Panda plays on, with the steps of its own.
class SlotMachineController_Panda::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Panda& machine) : machine_(machine) {}

    std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    std::int32_t ScatterWatchWeight(const SymbolData* landed) const override;
    bool GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const override;

private:
    SlotMachineController_Panda& Machine() const { return machine_; }
    SlotMachineController_Panda& machine_;
};
