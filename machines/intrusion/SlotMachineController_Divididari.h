#pragma once
// Machine 40, Divididari (the northern forest): a line machine whose server sends, with every reply, the theme
// map of the next spin: a theme symbol (1 to 4) for some of its reels. At the spin's start the map becomes
// current and each mapped reel runs its own theme over its spinning and stopping cells (machines/kit
// ReelIntrusion with per-reel themes, no request command: the map comes in the room reply and in each spin
// reply); no spin starts until the next map is held. A stopping mapped reel deals its plain cells, then its theme
// up to the end of the stop; once a spin-time run is spent, a cell batch may carry the theme on
// (SpinIntrudeExRate).
//
// Free spins do not start by themselves: the scatter on the centre reel grows (spins refused while it plays),
// then every scatter of the result takes a tap; the tapped one reveals the free spins' theme
// (SpinResp::rudev_first_theme), the others dimmed decoys, and the free spins start once the reveal has run.
// Until the tap the scatters' win effect comes back every RepeatSeconds and after each cycle of win groups.
//
// The first win group shown after a spin, when it is a theme filling three to five whole reels in a row, lays one
// large animation of that theme over them (ColumnEffect); spins are refused while it plays.
//
// Left to the bundle and not shown here: the effect templates' art (their pictures, masks and animations), the
// tap tip's art and the reveal sounds. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machines/kit/MachineRegistry.h"
#include "machines/kit/ReelIntrusion.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Divididari : public SlotMachineController {
public:
    static constexpr const char* ClassName = "SlotMachineController_Divididari";
    // Where the screen listener hears the free spins' theme as a scatter reveals it ("the scatter on reel 3 shows
    // STAG; the others WOLF, OWL"), and a theme laid over whole reels ("STAG over reels 1 to 3").
    static constexpr const char* ShownReveal = "DivididariReveal";
    static constexpr const char* ShownColumns = "DivididariColumns";

    // Seconds: the grown centre scatter before the scatters take a tap, the scatters' win effect coming back,
    // the reveal from the tap to the free spins' release, a theme's column animation.
    static constexpr float BigScatterSeconds = 3.2f;
    static constexpr float RepeatSeconds = 2.5f;
    static constexpr float RevealSeconds = 3.8f;
    static constexpr float ColumnSeconds = 3.2f;
    // The decoy list's entries: two of each theme.
    static constexpr std::size_t DecoyCount = 8;

    // A theme laid over whole reels: how many reels in a row it fills and the reel of its anchor cell (row 1).
    struct ColumnEffect {
        std::int32_t Columns = 0;
        std::int32_t FirstReel = 0;
        std::int32_t AnchorReel = 0;
        bool operator==(const ColumnEffect&) const = default;
    };
    // One reel's result cells for the scan: how many there are and how many show the scanned symbol.
    struct ReelCount {
        std::int32_t Cells = 0;
        std::int32_t Showing = 0;
    };
    // The scan of the reels from the left for `symbol` (a theme, 4 or below): filled reels count, a first partly
    // filled reel 0 or 1 leads (the count starts again), an empty reel ends the scan; none below three reels.
    static std::optional<ColumnEffect> ScanColumns(std::int32_t symbol, const std::vector<ReelCount>& reels);
    // The decoys' theme indexes (symbol id - 1) for a reveal of `theme`: two of each; when `coin` is false one of
    // `theme` is traded for `c` (0 to 3), or for the index before `c` when `c` is the revealed one's (3 for 0),
    // and the list is sorted.
    static std::vector<std::int32_t> DecoyThemes(std::int32_t theme, bool coin, std::int32_t c);

    ReelIntrusion Intrusion;
    std::optional<std::vector<ProtoMessage::RudevIntrusionMap>> RudevIntrusionMapListCurrent, RudevIntrusionMapListNext;
    bool IsSetterClicked = false;
    bool IsSpinDisable = false;
    bool IsBigEffect = false;
    engine::Ref<engine::GameObject> go_clickTips, Go_ClickTips, Go_Reels, Go_EffectExtra;
    // The free spins' theme of the last reply (0 none).
    std::int32_t FreeSpinTheme = 0;

    SlotMachineController_Divididari();

    // The current map's first entry for `reel`; none.
    const ProtoMessage::RudevIntrusionMap* RudevIntrusionMapListCurrentGet(std::int32_t reel) const;

    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    using SlotMachineController::SymbolAdd;
    std::shared_ptr<SymbolData> DealtSymbol(std::int32_t reelIndex, const std::shared_ptr<SymbolData>& strip,
                                            bool isSlotMachineIntial) override;
    std::int32_t StopReserve(std::int32_t reelIndex) override;
    void BeforeStopResult(std::int32_t reelIndex) override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void ResultLineFreeSpinEffect() override;
    engine::Routine ResultLineFreeSpin() override;
    void ResultLineGroupEffectStart() override;

    // A tap on a scatter cell of the result.
    void OnSatterClick(SymbolController* cell);
    void ShowClickTipsUI();
    void ShowFreeSpinUI();

private:
    // The map of a reply as the next one.
    void TakeMap(const std::vector<std::shared_ptr<ProtoMessage::RudevIntrusionMap>>& map);
    // Calls `visit` for every scatter cell of the result, reels in order, rows from the top down.
    void ForEachScatter(const std::function<void(std::int32_t reel, SymbolController& cell)>& visit);
    std::string ThemeName(std::int32_t theme) const;
    // The bundle's clip of a theme symbol, when it has one.
    void PlayThemeClip(std::int32_t theme) const;
    engine::Routine BigScatter();
    engine::Routine RepeatFreeSpinEffect();
    engine::Routine Reveal();
    engine::Routine ColumnPlay();

    std::int64_t spinsStarted_ = 0;
};
