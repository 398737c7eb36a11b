#pragma once
// Machine 14, Panda (shown as Rozaz): a pay-line machine whose letters K, Q and J come plain (7, 8, 9) and marked
// (17, 18, 19). A marked letter pays as its plain letter, and the reel stop watches marked letters the way the
// base watches scatters. A free-spin award lists in `panda_jkq` which marked letters take part: for the free spins
// of that award the reels spin one of eight strip sets built at set-up, in which the listed letters have become
// the gold panda (13) and the others plain letters (set 0, the strips unchanged, serves the base game; drawing
// in free spins also shows any marked letter as its plain one). Free spins open with the intro PandaFreeSpinEffect
// (the reels hidden while it plays); its end selects the set and dispatches "SpinFreeStart". The scatter pay of
// `scatter_win` is shown by the gift step. No re-spins, no big-symbol effect. Everything else is the base
// controller's, on the classic frame.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "machines/classic/PandaFreeSpinEffect.h"
#include "slotdef/Rules_Panda.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Panda : public SlotMachineController {
public:
    static constexpr const char* ClassName = "SlotMachineController_Panda";
    static constexpr std::int32_t PandaId = slotdef::Rules_Panda::GoldPanda;
    static constexpr std::int32_t AllDataCount = slotdef::Rules_Panda::StripSets;
    static constexpr float GiftShowSeconds = 2.0f;

    engine::Ref<engine::GameObject> Go_Reels;
    engine::Ref<PandaFreeSpinEffect> PandaFreeSpinEffect_N;
    std::shared_ptr<SymbolData> SymbolDataK, SymbolDataQ, SymbolDataJ;
    std::int32_t CoverIndex = 17;
    std::int32_t CoverDeltaName = 10;
    std::map<std::int32_t, SymbolDic> AllSymboData;
    std::vector<std::int32_t> JKQ;
    // The strip set the reels spin now.
    std::int32_t CurStripSet = 0;

    SlotMachineController_Panda();

    void SlotMachineIntial() override;
    // The base end of the last reel's stop effect, except that the coin update waits only for free spins (the
    // re-spin flags are not read) and the small-win clip plays also on a spin that has just won free spins.
    void SpinStopUpdate() override;
    std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    std::int32_t ScatterWatchWeight(const SymbolData* landed) const override;
    void ResultLineGiftSymbolEffect() override;
    engine::Routine ResultLineGiftSymbolGetEffect() override;
    void ResultLineFreeSpinEffect() override;
    bool GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const override;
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
