#pragma once
// Machine 35, Reridovi: see slotdef/cell_value/Rules_Reridovi.h; on the client its cells show the strip window at the
// server's stops, each cell keeping the server's symbol as its second symbol; wins, scatter and wild counts are read
// from the server's symbols. Once the last reel's stop effect has completed, every reel whose shown cells hold a wild
// (type 1; the lowest such cell) becomes a wild column: the wild's column effect grows from that cell to the reel's
// rest place at the top row in ExpandSeconds of real time, with its own sound, and the spin's "SpinEnd" follows
// ColumnEndWait later (at once when nothing expands). In the base game the column is the reel's own cell and goes at
// the next spin start; in free spins it is a sticky cell of its own in the sticky layer ("ReelsSticky") and stays until
// the first spin start after them. The free spins start without columns; resumed free spins put the room reply's column
// reels (sticky_list) back at once, without sound, as the start pop-up closes, and empty the list. In the win
// presentation a column stands for its reel's cells where the server's symbols take part in a win.
//
// Two pools (major, grand) count above the reels (TierPoolTicker of two tiers), scaled by the room's per-bet multiples
// (zoredi_jackpot_info); a spin whose reply lists a jackpot shows it in the jackpot-won pop-up (HoldJackpotWin) once
// its reels have stopped, the tier named by the result's type. No background effects; no anticipation and no scatter
// landing in free spins. The columns of each spin are reported at ShownColumns. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "machines/kit/hold/HoldJackpotWin.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "slotdef/cell_value/Rules_Reridovi.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

namespace audio {
class AudioClip;
}  // namespace audio
namespace engine {
class Sprite;
}  // namespace engine

class Svr_JackpotBonusEventData;
class TipJackpotGot;

class SlotMachineController_Reridovi : public SlotMachineController {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_Reridovi;
    static constexpr const char* ClassName = "SlotMachineController_Reridovi";
    static constexpr const char* ShownColumns = "ReridoviColumns";
    static constexpr const char* JackpotWinStep = "ReridoviJackpotWin";
    static constexpr const char* BigWildSprite = "11_big";
    static constexpr const char* ExpansionSound = "EffectColumn_WildExpansion_Au";
    // Real seconds of a column's growth and of the spin end's wait after columns grew.
    static constexpr float ExpandSeconds = 1.0f;
    static constexpr float ColumnEndWait = 1.5f;
    // The animation groups of the wild's column effect: its growth, and its rest and win pose.
    static constexpr std::int32_t ExpandGroup = 2;
    static constexpr std::int32_t RestGroup = 1;
    // The result row a restored column stands on.
    static constexpr std::int32_t RestoreRow = 2;

    // The coin cause of a pool prize pushed apart from the spin.
    static MachineRegistry::Parts RegistryParts();

    std::vector<engine::Transform*> JackpotBgListTransforms;
    TierPoolTicker JackpotPools{Rules::Tiers};
    engine::Ref<engine::Text> JackPotMajorValue, JackPotGrandValue;
    engine::Ref<TipJackpotGot> TipJackpotGot_N;
    HoldJackpotWin JackpotWin;
    // The last pool prize pushed apart from a spin (kept, not shown: the spin's results are).
    std::shared_ptr<Svr_JackpotBonusEventData> JackpotBonusEventData_N;
    // Per reel its wild column, or none.
    std::map<std::int32_t, engine::Ref<SymbolController>> CurReelSymbolResultColumnSymbolDic;
    bool IsSpecialColumn_BeforeEnd = false;
    bool IsEffectColumn_Expansioning = false;
    // The picture of a wild over a whole reel (the broadcast replay shows it) and the sound of a column growing.
    std::shared_ptr<engine::Sprite> EffectColumn_Wild_Big;
    std::shared_ptr<audio::AudioClip> EffectColumn_WildExpansion_Au;

    SlotMachineController_Reridovi();

    void Intial() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    void BgEffectSet(std::int32_t Type) override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void SpinStopUpdate() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;

    // The column step, once per spin after the last reel's stop effect, and its routine (growth, wait, spin end).
    void SpecialColumn_BeforeEnd();
    engine::Routine SpecialColumn_BeforeEndProcess();
    // The columns of the room reply's sticky_list put back at once (resumed free spins); the list is emptied.
    void RestoreColumns();
    bool HasColumn(std::int32_t reelIndex) const;

private:
    void LinkScene();
    void ShowPool(std::size_t tier, double value);
    EventResult OnSpinEnd(EventArg data);
    EventResult OnJackpotBonusCollect(EventArg data);
    EventResult OnTipJackpotClosed(EventArg data);
    void RunJackpotWin();
    // The reel's lowest shown cell with a wild (type 1), or none.
    SymbolController* ShownWildCell(std::int32_t reelIndex) const;
    // A new sticky cell bound to the wild at `position` in the sticky container (made on first need).
    SymbolController* MakeColumnCell(std::int32_t reelIndex, const engine::Vector3& position);
    void DropColumns();
    float ShiftOf(std::int32_t row) const;
    const engine::GameObject* ColumnEffect() const;

    bool endReady_ = false;
};

// The reels SlotMachineController_Reridovi plays on, with the steps of its own.
class SlotMachineController_Reridovi::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Reridovi& machine) : machine_(machine) {}

    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void ResultEffectClear(bool IsStickyIgnore) override;
    void ResultLineEffectIntial() override;
    void ResultLineGroupEffectStart() override;
    SymbolController* ShownCell(std::int32_t reelIndex, std::int32_t row) override;

private:
    SlotMachineController_Reridovi& Machine() const { return machine_; }
    SlotMachineController_Reridovi& machine_;
};
