#pragma once
// Machine 22, Ridaduv: see slotdef/wilds/Rules_Ridaduv.h; on the client a held cell is a copy on the sticky layer over
// the reel cell beneath it. When a reply awards re-spins the machine re-spins by itself until the server's re-spins are
// used up or all 20 cells hold (the re-spins then end early, whatever count is left). The cells a re-spin adds play the
// two-phase sticky animation (group 2, then group 4 looping) before the next re-spin goes out; an award plays it on
// every held cell. The banner (RidaduvReSpinEffect) announces an award; the mask ("StickMask") darkens the reels under
// the held cells while re-spins run. No win line cycles during the re-spins, and no big win shows but the last
// re-spin's (before the series ends, so that the bottom bar's series total stands); free spins won on the way start
// `FreeSpinStartDelay` after they end, their total opening with the series' coins, as the server counts it. The held
// cells stay on screen, a win lighting them, until the next spin after the series. A player who comes back with
// re-spins left finds the held cells of the room reply's sticky list at once, the banner after `ResumedBannerDelay` and
// the animation after `ResumedAnimationDelay`.
//
// The sticky layer ("ReelsSticky", hidden until the first held cell) and its copies belong to this machine: the
// definition's sticky flag stays off, so free spins hold nothing. Everything else is the base controller's. Main thread
// only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/RectTransform.h"
#include "slotdef/wilds/Rules_Ridaduv.h"
#include "slots/engine/SlotMachineController.h"

class RidaduvReSpinEffect;

class SlotMachineController_Ridaduv : public SlotMachineController {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_Ridaduv;
    static constexpr const char* ClassName = "SlotMachineController_Ridaduv";
    // Where the re-spins are reported to the screen listener.
    static constexpr const char* ShownReSpins = "RidaduvReSpins";
    // The scene parts, children of the machine object.
    static constexpr const char* MaskName = "StickMask";
    static constexpr const char* BannerName = "RidaduvReSpinEffect";
    // The bundle's sounds: the banner's, the held cells' sticky start, the re-spins' end.
    static constexpr const char* ReSpinShowAudio = "RidaduvReSpinShowAudio";
    static constexpr const char* ReSpinStartAudio = "RidaduvReSpinStartAudio";
    static constexpr const char* ReSpinEndAudio = "RidaduvReSpinEndAudio";
    // The sticky animation: its groups, how long each plays, and the waits after its phases.
    static constexpr std::int32_t StickyStartGroup = 2, StickyEndGroup = 3, StickyLoopGroup = 4;
    static constexpr float StickyEffectSeconds = 1.6f, StickyEndEffectSeconds = 1.2f;
    static constexpr float FirstPhaseSeconds = 1.8f, SecondPhaseSeconds = 0.5f;
    // A wait shorter than this is none.
    static constexpr float NoWaitBelow = 0.01f;
    // The re-spins run with AutoSpinDelay and FreeSpinDelay at this many LineEffectDelaySet.
    static constexpr float ReSpinDelayShare = 1.2f;
    // The banner shows ReSpinBannerDelay after an award lands; a player who comes back with re-spins left sees
    // it after ResumedBannerDelay and the animation after ResumedAnimationDelay.
    static constexpr float ReSpinBannerDelay = 0.01f;
    static constexpr float ResumedBannerDelay = 1.0f;
    static constexpr float ResumedAnimationDelay = 2.0f;
    // Free spins won in the series start FreeSpinStartDelay after it ends; until then the start asks this often.
    static constexpr float FreeSpinPollSeconds = 0.2f;
    static constexpr float FreeSpinStartDelay = 2.0f;

    std::shared_ptr<SymbolData> SymbolData1;
    engine::Ref<engine::RectTransform> Go_StickMask;
    engine::Ref<RidaduvReSpinEffect> RidaduvReSpinEffect_N;
    // The cells that became held in the current re-spin: the reel of each, and its row from the bottom.
    std::vector<std::int32_t> StickyRows, StickyCols;
    bool IsAddedStickySymbol = false;
    bool IsReSpinAheadOver = false;
    bool IsStickySymbolEffectCompleted = true;

    SlotMachineController_Ridaduv();

    void Awake() override;
    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    void ResultLineFreeSpinEffect() override;
    engine::Routine ResultLineFreeSpin() override;

    EventResult OnReSpinStart(EventArg data) override;
    EventResult OnReSpinStartStartTip(EventArg data) override;
    EventResult OnReSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnReSpinEndEndTip(EventArg data) override;
    // The banner closes the start; no end pop-up shows, so the end follows the base's wait at once
    // (ReSpinEndTipShows false).
    bool ReSpinTipShows() const override { return true; }

    // Held cells from a room reply's sticky list (Rules::ReadList); a list that does not read holds nothing, logged.
    void InstantiateStickySymbols(const std::vector<std::int32_t>& stickyList);
    // The two-phase sticky animation on the cells the re-spin added (isReSpining) or on every held cell.
    engine::Routine ShowStickySymbolEffect(bool isReSpining, float delayTime);
    void ShowReSpinPanel(float delayTime);
    // Sets IsReSpinAheadOver when every cell is held.
    void CheckReSpinOver();

    // The held cell on a reel's row (from the bottom); none when the cell is free.
    SymbolController* HeldAt(std::int32_t reel, std::int32_t row) const;
    std::int32_t HeldCount() const;
    // The running spin is the last of its series (none left, or a full grid), the award excepted.
    bool IsLastReSpin() const;

private:
    bool IsHeldSymbol(const SymbolData* symbol) const;
    // The symbol a landed symbol is held as: the wild for wilds and wild-scatters, else symbol 1.
    std::shared_ptr<SymbolData> HeldAs(const SymbolData& symbol) const;
    // A held cell of `symbol` on the slot (reel, row) at `position`; the sticky layer shows from the first.
    SymbolController* Hold(std::int32_t reel, std::int32_t row, const std::shared_ptr<SymbolData>& symbol,
                           const engine::Vector3& position);
    void ReleaseHeld();
    // A reel cell fed to a turning reel: on the sticky layer for a 1 or wild in re-spins, else on the reel layer.
    void PlaceScrolling(SymbolController& cell, bool reSpin);
    // A cell the stop bound on a reel's `row` (or just above it): on the sticky layer, first there, for a 1 or
    // wild while that row is free, else on the reel layer.
    void PlaceLanded(SymbolController& cell, std::int32_t reel, std::int32_t row);
    engine::RectTransform* StickyContainer();
    void StickyStart(SymbolController& cell, std::int32_t group, bool loop);
    void ShowMask(bool shown);
    void Play(const char* sound) const;
    void Report(const std::string& text) const;
    engine::Routine PlayAfter(const char* sound, float seconds);

    // Free spins won during the series, started once it is over, and the series' coins their total opens with.
    std::int32_t freeSpinsWon_ = 0;
    std::int64_t freeSpinsOpeningWin_ = 0;
};

// The reels SlotMachineController_Ridaduv plays on, with the steps of its own.
class SlotMachineController_Ridaduv::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Ridaduv& machine) : machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void ResultEffectClear(bool IsStickyIgnore) override;
    // A win lights the held cell over a result cell.
    SymbolController* ShownCell(std::int32_t reelIndex, std::int32_t row) override;
    void ResultLineEffectIntial() override;
    void ResultLineGroupEffectStart() override;

private:
    SlotMachineController_Ridaduv& Machine() const { return machine_; }
    SlotMachineController_Ridaduv& machine_;
};
