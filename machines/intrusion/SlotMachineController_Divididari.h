#pragma once
// Machine 40, Divididari: see slotdef/intrusion/Rules_Divididari.h; on the client a line machine whose theme map
// becomes current at the spin's start: each mapped reel runs its own theme over its spinning and stopping cells with
// the ReelsIntrude rates (machines/kit ReelIntrusion with per-reel themes, no request command); no spin starts until
// the next map is held. A stopping mapped reel deals its plain cells, then its theme up to the end of the stop;
// once a spin-time run is spent, a cell batch may carry the theme on (SpinIntrudeExRate).
//
// Free spins do not start by themselves: the scatter on the centre reel grows to three times its size and plays
// its animation (spins refused while it plays), then a pulsing tap tip shows and every scatter of the result
// takes a tap; the tapped one grows into the free spins' theme (SpinResp::rudev_first_theme), flies to the
// middle of the reels and plays it, the others grow dimmed decoy themes behind it, and the free spins start once
// the reveal has run. Until the tap the scatters' win effect comes back every RepeatSeconds and after each cycle
// of win groups.
//
// The first win group shown after a spin, when it is a theme filling three to five whole reels in a row, lays one
// large animation of that theme over them (ColumnEffect: the theme's picture and masks for that many reels, its
// animation group and clip); spins are refused while it plays.
//
// Every effect is an object under the effect container (Go_EffectExtra) made from the bundle's template of its
// symbol (its Effect name, else "Effect<id>"; a plain one when the bundle has none), sized, moved and faded by
// real-time tween timelines. A template's pictures (ImageList: one cell, then three, four and five reels) and
// the mask pictures (Symbol1_Masks, Symbol2_Masks: two per reel count) default to placeholders of those sizes.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/reels/ReelIntrusionMachine.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/tween/Sequence.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotMachineController.h"

class SymbolEffectController;

class SlotMachineController_Divididari : public ReelIntrusionMachine<SlotMachineController> {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Divididari";
    // Where the screen listener hears the free spins' theme as a scatter reveals it ("the scatter on reel 3 shows
    // STAG; the others WOLF, OWL"), and a theme laid over whole reels ("STAG over reels 1 to 3").
    static constexpr const char* ShownReveal = "DivididariReveal";
    static constexpr const char* ShownColumns = "DivididariColumns";
    // Where it hears the centre scatter grow and the tap tip come up ("tap a scatter").
    static constexpr const char* ShownGrow = "DivididariGrow";
    static constexpr const char* ShownTapTip = "DivididariTapTip";
    // The scene's names of the effect container and the tap tip's template.
    static constexpr const char* EffectExtraName = "EffectExtra";
    static constexpr const char* ClickTipsName = "ClickTips";

    // Seconds: the grown centre scatter before the scatters take a tap, the scatters' win effect coming back,
    // the reveal from the tap to the free spins' release, a theme's column animation.
    static constexpr float BigScatterSeconds = 3.2f;
    static constexpr float RepeatSeconds = 2.5f;
    static constexpr float RevealSeconds = 3.8f;
    static constexpr float ColumnSeconds = 3.2f;
    // Seconds: from the trigger to the free spins' start and the look for a jackpot still shown; a winning cell's
    // icon hides this long after its win animation starts.
    static constexpr float FreeSpinStartSeconds = 0.3f, JackpotLookSeconds = 0.2f, WinIconHideSeconds = 0.1f;
    // The decoy list's entries: two of each theme.
    static constexpr std::size_t DecoyCount = 8;
    // The reveal's grey for the decoys.
    static constexpr float DecoyGrey = 0.5882353f;
    // The tap tip's place and pulse.
    static constexpr float TipY = 290.0f, TipOpenSeconds = 0.3f, TipPulseScale = 0.9f, TipPulseSeconds = 1.0f,
                           TipCloseSeconds = 0.2f;
    // The effects' animation variants, one per group (Play's name text).
    static constexpr const char* EffectAnimations = "animation.animation2.animation3.animation4";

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

    std::optional<std::vector<ProtoMessage::RudevIntrusionMap>> RudevIntrusionMapListCurrent, RudevIntrusionMapListNext;
    bool IsSetterClicked = false;
    bool IsSpinDisable = false;
    bool IsBigEffect = false;
    engine::Ref<engine::GameObject> go_clickTips, Go_ClickTips, Go_Reels, Go_EffectExtra;
    // The reveal clip of each theme (entry = id - 1; the bundle's win sound of the symbol when empty) and the
    // mask pictures of themes 1 and 2.
    std::vector<std::shared_ptr<audio::AudioClip>> SymbolClipList;
    std::vector<std::shared_ptr<engine::Sprite>> Symbol1_Masks, Symbol2_Masks;
    // The free spins' theme of the last reply (0 none).
    std::int32_t FreeSpinTheme = 0;

    SlotMachineController_Divididari();

    // The current map's first entry for `reel`; none.
    const ProtoMessage::RudevIntrusionMap* RudevIntrusionMapListCurrentGet(std::int32_t reel) const;

    void SlotMachineIntial() override;
    void OnDestroy() override;
    void SpinStartIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void ResultLineFreeSpinEffect() override;
    engine::Routine ResultLineFreeSpin() override;

    // An effect of `symbolId` (its scatter template first with `scatter`) under the effect container at `cell`'s
    // place and size, drawn behind the others with `behind`; its pictures filled where the template has none.
    SymbolEffectController* EffectAt(std::int32_t symbolId, bool scatter, const SymbolController& cell, bool behind);
    // A theme effect's look: picture `picture` of its ImageList (at its own size with `nativeSize`), and for
    // themes 1 and 2 the mask pictures of pair `maskPair` on its children "Mask1" and "Mask2".
    void ThemeLook(SymbolEffectController& effect, std::int32_t theme, std::size_t picture,
                   std::optional<std::size_t> maskPair, bool nativeSize);
    // A grown theme effect takes its animation: themes 1 and 2 hide their picture for their masks, themes 3 and 4
    // mask theirs; it plays animation group `group` with the theme's clip.
    void ThemePlays(SymbolEffectController& effect, std::int32_t theme, std::int32_t group);
    // The live effects (the tap tip among them); their timelines end with the machine.
    std::size_t LiveEffects() const;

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
    // The theme's clip (SymbolClipList, else the bundle's), when there is one.
    void PlayThemeClip(std::int32_t theme) const;
    void LinkScene();
    // The centre scatter's growth; when it ends the scatters take a tap.
    void BigScatter();
    void ScattersTappable();
    engine::Routine RepeatFreeSpinEffect();
    // The tapped scatter's reveal of `theme` and the decoys at the other scatters.
    void Reveal(const SymbolController& tapped, std::int32_t theme, const std::vector<std::int32_t>& decoyThemes);
    void ColumnPlay(const ColumnEffect& effect, std::int32_t theme);
    // The pixel size of picture `index` of `effect`.
    static engine::Vector2 PictureSize(const SymbolEffectController& effect, std::size_t index);
    // A timeline on real time for an effect object, which it destroys at its end after `done`.
    std::shared_ptr<tween::Sequence> Timeline(engine::GameObject* effect, std::function<void()> done);
    void Forget(engine::GameObject* effect);

    std::int64_t spinsStarted_ = 0;
    std::vector<engine::Ref<engine::GameObject>> live_;
};

// The reels SlotMachineController_Divididari plays on, with the steps of its own.
class SlotMachineController_Divididari::OwnGrid : public IntrusionGrid<ReelGrid> {
public:
    explicit OwnGrid(SlotMachineController_Divididari& machine)
        : IntrusionGrid<ReelGrid>(machine.Intrusion), machine_(machine) {}

    void ResultLineGroupEffectStart() override;

private:
    SlotMachineController_Divididari& Machine() const { return machine_; }
    SlotMachineController_Divididari& machine_;
};
