#pragma once
// Machine 36, Ridazizu: see slotdef/wilds/Rules_Ridazizu.h; on the client, after the reels land, every wild 12, 13 or
// 14 on a cell without a sticky wild is collected, reel by reel and from the top row down, `WildGapSeconds` apart: it
// sends one, two or three flying copies to the collector above the reels, each arrival raising
// Collector_Wild_Multiplier by 1, and the display shows "x{0}". In the base game the multiplier starts at 1 on every
// spin and only a winning spin collects; in free spins it lasts the whole series, every spin collects, and each
// collected wild stays on its cell as a sticky wild (sprite "{id}_1") until the next base-game spin; a wild landing
// under one is not collected again and its reel cell shows a filler. The spin ends ("SpinEnd") only once the collection
// is over, so the win groups show the collected multiplier ("100 (x3) = 300 (line 4)").
//
// The ladder pop-up (TipFreeSpinStartStart_Ridazizu, the machine's child "LadderTip") opens on the rung the scatters
// earned (FreeSpinCount_Index). Its answer starts the free spins when FreeSpinType is -1 with free spins to play, and
// cancels them otherwise (a lost gamble): the record's free-spin state is cleared and "SpinFreeEndBackToGame" follows
// `CancelFrames` frames later.
//
// The symbols of each spin reply are kept in the player's record of the machine (LastResult_ServerData) and laid on the
// reels again at the next build, with the sticky wilds of unfinished free spins (the room reply's sticky_list, one wild
// id or 0 per cell) over them; the ladder resumes on the room's feature mode, its continue panel alone when that is -1
// (collected). The screen listener hears each collected wild at ShownCollector once its last flight arrives ("the wild
// x3 on reel 2, row 1 from the bottom is collected: x4"), and each wild effect a base-game collection or a first
// showing of a win group plays ("the wild x3 on reel 2, row 1 from the bottom flashes"). No re-spins, no background
// effects. Main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Text.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slotdef/wilds/Rules_Ridazizu.h"
#include "slots/engine/SlotMachineController.h"

namespace audio {
class AudioClip;
}  // namespace audio

class TipFreeSpinStartStart_Ridazizu;

class SlotMachineController_Ridazizu : public SlotMachineController {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_Ridazizu;
    static constexpr const char* ClassName = "SlotMachineController_Ridazizu";
    static constexpr const char* ShownCollector = "RidazizuCollector";
    // Real seconds: the display's pop, between two wilds, between two flights of a wild, a flight's path, the
    // arrival's swell, the flying copy's stay after it, and the end of spin's poll while a collection runs.
    static constexpr float DisplayPopSeconds = 0.4f;
    static constexpr float WildGapSeconds = 1.5f;
    static constexpr float FlightGapSeconds = 0.1f;
    static constexpr float FlightSeconds = 0.4f;
    static constexpr float ArrivalSeconds = 0.25f;
    static constexpr float FlyLingerSeconds = 1.5f;
    static constexpr float WildEffectSeconds = 2.0f;
    static constexpr float CollectPollSeconds = 0.1f;
    // Frames from the answer of a lost gamble to "SpinFreeEndBackToGame".
    static constexpr int CancelFrames = 2;

    // What the machine's own files give its registry entry: the ladder's answer.
    static MachineRegistry::Parts RegistryParts();

    bool IsSpinStopEnd_PreProcess = false;
    engine::Ref<engine::RectTransform> Collector_Rect, Collector_Effect_Container;
    engine::Ref<engine::GameObject> Collector_Effect_Blue_Container, Collector_Effect_Yellow_Container;
    std::string Collector_Effect_Blue_IdleName, Collector_Effect_Blue_RespName;
    std::string Collector_Effect_Yellow_IdleName, Collector_Effect_Yellow_RespName;
    // Each look's collector animation (idle looping, the arrival once, then idle again) and its fireworks, shown and
    // played with an arrival and hidden when the arrival animation completes.
    engine::Ref<skeleton::SkeletonGraphic> Collector_Effect_Blue, Collector_Effect_Yellow;
    std::vector<engine::Ref<particles::ParticleSystem>> Collector_Effect_Blue_Fireworks, Collector_Effect_Yellow_Fireworks;
    bool Collector_Wild_Effect_Start = false;
    std::int32_t Collector_Wild_Multiplier = 1;
    engine::Ref<engine::RectTransform> Collector_Wild_Rect;
    engine::Ref<engine::Text> Collector_Wild_NumSprite;
    engine::Ref<engine::GameObject> Collector_Fly_Blue, Collector_Fly_Yellow;
    std::shared_ptr<audio::AudioClip> Collector_Fly_Clip;
    std::vector<std::int32_t> FreeSpinCount_Set;
    std::int32_t FreeSpinCount_Index = 0;
    engine::Ref<engine::GameObject> LadderTip;

    SlotMachineController_Ridazizu();

    TipFreeSpinStartStart_Ridazizu* Ladder() const;
    // The multiplier display's text.
    static std::string MultiplierText(std::int32_t multiplier) { return "x" + std::to_string(multiplier); }
    // The sticky wild over the reel's cell at `row` (0 the bottom), or none.
    SymbolController* StickyAt(std::int32_t reelIndex, std::int32_t row) const;
    // The wild waiting to be collected at the reel's `row`, or none.
    SymbolController* WaitingAt(std::int32_t reelIndex, std::int32_t row) const;
    // The machine's screen fit (MiddleScale): the game scene's middle scaled to the screen's ratio, at most this.
    static constexpr float MiddleScaleCap = 1.2f;
    // The free spins are running (started and not yet back to the base game).
    bool FreeSpinsRunning() const;

    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    void SpinStopIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void SpinStopUpdate() override;
    void ResultLineFreeSpinEffect() override;
    bool ShowFreeSpinStart() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    void SpinStopEnd();
    engine::Routine SpinStopEndProcess();
    engine::Routine SpinStopEnd_WildGet_Process();
    engine::Routine SpinStopEnd_WildGet_OneProcess(SymbolController* symbolController, std::int32_t x, std::int32_t y);
    // One flight from the world position `from`; the last flight of a wild reports it as `collected` on arrival.
    engine::Routine SpinStopEnd_WildGet_FlyProcess(engine::Vector3 from, engine::Vector2 shiftFlyPos, bool isFirst,
                                                   bool isEnd, std::string collected);
    // Turns the waiting wilds into sticky wilds, their values added to the multiplier (resumed free spins).
    void FreeSpin_Sticky();

private:
    void LinkParts();
    std::shared_ptr<SymbolData> SymbolOf(std::int32_t id) const;
    // Binds a result cell to `symbol` without sticky data, its sprite named as the symbol's, at full opacity.
    void BindCell(SymbolController& cell, std::int32_t reelIndex, const std::shared_ptr<SymbolData>& symbol);
    std::shared_ptr<SymbolData> Filler() const;
    // A sticky copy of the wild `id` over the result cell at (reel, row): made in the sticky layer and kept in the
    // sticky slot; none without the templates it needs.
    SymbolController* MakeSticky(SymbolController& cell, std::int32_t reelIndex, std::int32_t row, std::int32_t id);
    void RemoveSticky();
    // The bundle's wild effect "EffectWild<value><suffix>" of the collector wild `id` played once on `cell` for
    // WildEffectSeconds, its icon hidden meanwhile; false when the bundle has no such effect or `id` is no
    // collector wild.
    bool PlayWildEffect(SymbolController& cell, std::int32_t id, const std::string& suffix);
    void DisplaySet(bool pop);
    void DisplayHide();
    void CollectorLook(bool free);
    // The look's arrival: its arrival animation once and its fireworks.
    void CollectorArrival(bool free);
    void CollectorAnimationComplete(bool free, const skeleton::TrackEntry& trackEntry);
    void LastResultRestore();
    engine::Routine CancelFreeSpins();

    // The free-spin look holds from the start of the free spins to their end.
    bool freeLook_ = false;
};

// The reels SlotMachineController_Ridazizu plays on, with the steps of its own.
class SlotMachineController_Ridazizu::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Ridazizu& machine) : machine_(machine) {}

    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void ResultEffectClear(bool IsStickyIgnore) override;
    std::int64_t GroupTextFactor() const override {
        return Machine().Collector_Wild_Multiplier > 1 ? Machine().Collector_Wild_Multiplier : 1;
    }
    // A collector wild of a win plays the bundle's wild effect instead of the win animation, every time its group
    // shows: on its sticky copy when it has one ("EffectWild<value>_1"), else on its cell ("EffectWild<value>").
    std::int32_t GroupCellEffect(const SymbolData& cell, const LineRewardData& line,
                                 std::int32_t groupSymbolId) const override;
    void ResultLineGroupEffectStart() override;

private:
    SlotMachineController_Ridazizu& Machine() const { return machine_; }
    SlotMachineController_Ridazizu& machine_;
};
