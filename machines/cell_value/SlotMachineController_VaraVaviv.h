#pragma once
// Machine 76, VaraVaviv: see slotdef/cell_value/Rules_VaraVaviv.h; on the client the chip placeholder 11 shows a chip
// drawn by weight while the reels turn, and every chip its label at the current bet (the hold kit's rule). Behind the
// reels the bingo cards the server marks: the stored cards come with the room reply and are kept up to date here: a
// spin whose card holds a newer mark merges it (each new mark flies from its chip to the card), lines lacking one cell
// get a looping frame on it (on the card layer and on the reels), and a bingo the server reports plays its banner,
// collects its cells in the server's order (the centre's turn spins the bingo wheel, TipBingoWheel_VaraVaviv, on the
// server's prize; a grand or major prize opens the jackpot-won pop-up after it), shows the card's total on the end
// pop-up and replaces the card by the fresh one. The last window of every bet is kept in the player's machine record
// (BetWindows) and shown again when the player comes back to that bet. "SpinEnd", the spin's coin update and the
// big-win, free-spin and auto-spin steps wait for all of it. Four pools ("vuzadOredeJackpot" / "VuzadOredeGetJackPot")
// show above the reels on the tier pool ticker; a broadcast during an award changes nothing, the award's close asks
// again. Free spins won during free spins show the added pop-up (FreeSpinsAddedTip) before the bottom bar counts them.
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machines/kit/grid/CellReelGrid.h"
#include "machines/kit/hold/HoldChipTable.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/animator/Animator.h"
#include "slotdef/cell_value/Rules_VaraVaviv.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class FreeSpinLayer_Add;
class IconNumberAuto;
class JackpotWonPopup;
class NumSpriteStep;
namespace Utils::Effect {
class TipEffect;
}
namespace engine {
class Button;
}
class TipBingoWheel_VaraVaviv;

class SlotMachineController_VaraVaviv : public SlotMachineController, private CellReelGrid::Feed {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_VaraVaviv;
    static constexpr const char* ClassName = "SlotMachineController_VaraVaviv";
    // What the card shows to the screen listener.
    static constexpr const char* ShownCard = "BingoCard";
    static constexpr const char* ShownFrames = "BingoFrames";
    static constexpr const char* ShownBingo = "Bingo";
    static constexpr const char* ShownBingoEnd = "BingoEnd";
    static constexpr const char* ShownCentre = "CentreWild";
    static constexpr const char* PopupName = "JackpotLayer_Get_VaraVaviv";
    // The spin-end sequence's real-time waits.
    static constexpr float CardStartSeconds = 0.2f, CardFlightSeconds = 1.8f, FrameSeconds = 0.5f, LookSeconds = 0.3f,
                           BannerSeconds = 1.4f, IdleSeconds = 1.1f, CollectSeconds = 0.6f, CollectAddSeconds = 0.4f,
                           EndDelaySeconds = 0.5f, ResetSeconds = 1.0f, ResetEndSeconds = 1.5f, AwardLookSeconds = 0.4f;
    // A collected cell: its effect, its label's swell (by LabelSwell of its scale) and its shrink and fade, the
    // wait before its amount is added and the wait after.
    static constexpr float CollectEffectSeconds = 1.0f, LabelSwell = 0.15f, LabelSwellSeconds = 0.15f,
                           LabelShrinkSeconds = 0.5f, CollectAddWaitSeconds = 0.2f, BingoChipSeconds = 1.33f;
    // The reset layer's animations.
    static constexpr const char* BingoResetAni1Name = "chongzhi_b_Animation";
    static constexpr const char* BingoResetAni2Name = "chongzhi_Animation";
    static constexpr const char* BingoResetEffectName = "all";

    static MachineRegistry::Parts RegistryParts();
    // The chips 15 to 28, of which 27 and 28 carry a tier's name; every chip shows the face of 11.
    static HoldChipTable::Layout ChipBand();
    // The still picture of a broadcast win: five reels of five rows, each chip with its value or its jackpot's
    // name, in free spins the centre wild's face of its multiplier.
    static void DrawReplay(ReplayPicture& picture);
    static constexpr const char* LabelName = "Chip_Num";

    HoldChipTable ChipReward_N{ChipBand()};
    // One-shot effect templates of the machine's scene, found by name under the machine (an effect without its
    // template is not played): a chip's landing, its turn in the card's merge and in a bingo.
    engine::Ref<engine::GameObject> ChipEffectGet, ChipEffect;
    static constexpr float ChipEffectGetSeconds = 1.0f;
    // ---- the card's layers and effects: the scene's, found by name under the machine, else made plain (an
    // effect without its template is an object with particles of its own).
    // ReelsEffect holds the flights; ReelsBingoMasks are the card's row masks (row y at the reel cells' row y);
    // ReelsBingoSticky the frames over the card; ReelsBingoStickyMask the dimming over the reels in a bingo;
    // ReelsBingoFrameEffect the looping frame around the card and ReelsBingoAchieve the banner.
    engine::Ref<engine::Transform> ReelsEffect, ReelsBingoSticky;
    std::vector<engine::Ref<engine::Transform>> ReelsBingoMasks;
    engine::Ref<engine::Image> ReelsBingoStickyMask;
    engine::Ref<skeleton::SkeletonGraphic> ReelsBingoFrameEffect, ReelsBingoAchieveEffect;
    engine::Ref<engine::GameObject> ReelsBingoAchieve;
    engine::Ref<engine::GameObject> ChipEffectFlyPs, ChipEffectRespPs, ChipFrameLoop, ChipEffectCollectPs,
        ChipEffectCollect, ChipEffectIdle;
    // The effects in play: flights and arrivals of the marks, and the frames of the cells one short of a line on
    // the card layer and on the reels (the cells themselves in ChipFrameLoopList).
    std::vector<engine::Ref<engine::GameObject>> ChipEffectFlyPSList, ChipEffectRespPSList, ChipFrameLoops,
        SymbolFrameLoopList, ChipEffectCollectPSList;
    bool ChipACFlyPlayed = false, ChipACRespPlayed = false;
    // A mark's flight: the chip's effect, FlyDelaySeconds, the flight (FlySeconds, bowed by FlyBow of its length),
    // the arrival RespDelaySeconds later, its effects gone RespSeconds after that; the bingo's dimming (to DimAlpha)
    // and banner fades (FadeSeconds).
    static constexpr float ChipEffectSeconds = 2.0f, FlyDelaySeconds = 0.2f, FlySeconds = 0.5f, FlyBow = 0.3f,
                           RespDelaySeconds = 0.2f, RespSeconds = 1.5f, FadeSeconds = 0.2f, DimAlpha = 0.8f;
    // Every one of the 25 cells is a reel of its own.
    CellReelGrid Cells{Grid(), *this};
    // The server's random symbols, which the strip's placeholder 14 shows (the first; 1 when there is none).
    std::vector<std::int32_t> RandIds;

    // ---- the card of the current bet as it is shown: per card index, whether the card layer holds a cell and
    // what it shows ("wheel" on the centre, the value, the tier label or both).
    std::array<std::string, Rules::Cells> CardCells;
    // The card layer's cells, per card index: a chip face under the card's row mask with the cell's label (the
    // centre "wheel"); none for an unmarked cell.
    std::array<engine::Ref<SymbolController>, Rules::Cells> BingoSymbols;
    // The end pop-up (its counter shows the card's total; the player closes it with its button) and the reset
    // layer, shown from the pop-up's close until the fresh card is drawn: its two state-machine animations (each
    // playing its reset state) and its skeleton.
    engine::Ref<Utils::Effect::TipEffect> BingoEndLayer;
    engine::Ref<NumSpriteStep> BingoEndNumSprite;
    engine::Ref<engine::Button> BingoEndButton;
    engine::Ref<engine::GameObject> BingoResetLayer;
    engine::Ref<animator::Animator> BingoResetAni1, BingoResetAni2;
    engine::Ref<skeleton::SkeletonGraphic> BingoResetEffect;
    std::vector<int> ChipFrameLoopList;
    std::string BingoWheelStripInfo;
    engine::Ref<TipBingoWheel_VaraVaviv> BingoWheelLayer;
    engine::Ref<JackpotWonPopup> JackpotLayer_Get_N;
    engine::Ref<FreeSpinLayer_Add> FreeSpinLayer_Add_N;

    bool IsBingoGetData = false, IsBingoGetEffect = false, IsBingoGetEffectCompleted = false;
    bool IsBingoAchieveData = false, IsBingoAchieveEffect = false, IsBingoAchieveEffectCompleted = false;
    std::int64_t lastBet = 0;

    TierPoolTicker JackpotPools{Rules::Tiers};
    std::vector<engine::Ref<engine::Text>> JackPotValues;

    SlotMachineController_VaraVaviv();

    void Intial() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void SpinStopIntial() override;
    void SpinUpdate() override;
    void SpinStopUpdate() override;
    // Gives every cell of a reel its result object, with its stop sound and the scatter anticipation after it.
    void SpinStop_Cells(std::int32_t reelIndex, bool isDone, float alpha);

    std::int32_t CentreMultiplier() const;
    // The centre wild's overlay ("Wild_Sticky", laid over the centre at the build): it loops its idle animation,
    // plays the reward animation of the spin's multiplier in a win through the centre (x2, x3, x5, else the plain
    // one; WildRewardSeconds, with its particles "PS" on) and goes back to idle when the win effects are cleared.
    engine::Ref<SymbolController> WildOverlay;
    engine::Ref<engine::GameObject> WildEffect;
    const std::vector<std::string> WildIdleEffectName{"wild_daiji_shang", "wild_daiji_xia"};
    const std::vector<std::string> WildRewardEffectName{"wild_zhongjiang_shang", "wild_zhongjiang_xia"};
    const std::vector<std::string> WildRewardEffectName2{"wild_zhongjiang_x2_shang", "wild_zhongjiang_x2_xia"};
    const std::vector<std::string> WildRewardEffectName3{"wild_zhongjiang_x3_shang", "wild_zhongjiang_x3_xia"};
    const std::vector<std::string> WildRewardEffectName5{"wild_zhongjiang_x5_shang", "wild_zhongjiang_x5_xia"};
    const std::vector<std::string>* WildOverlayAnimations = nullptr;
    static constexpr float WildRewardSeconds = 2.0f;

    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnSpinFreeAddStartTip(EventArg data);
    EventResult OnJackpotLayerClosed(EventArg data);

    // The stored card of the current bet, created empty when there is none (needs the room reply).
    ProtoMessage::VuzadOredeInfoMsg* StoredCard(bool create);
    // True when the spin's card holds a mark newer than the stored card's.
    bool IsBingoGet(const ProtoMessage::SpinResp& reply);
    // Merges the spin's card into the stored card; the cells that took a mark, in card order.
    std::vector<int> BingoCopy();
    // The near-miss frames of the card shown; true when a new frame was made.
    bool BingoAbout();
    // Redraws the card layer from the stored card of the current bet (taking `card`'s marks first when given).
    void ResetBingoSymbolListResult(const ProtoMessage::VuzadOredeInfoMsg* card);
    // Destroys every cell of the card layer.
    void ClearBingoSymbolListResult();
    // The label a card cell carries.
    static IconNumberAuto* LabelOf(const SymbolController& cell);
    // The end pop-up's button: the pop-up closes, and the bingo goes on to the card's reset.
    void OnBingoEndClick();
    // The player's answer to the end pop-up: its button, once looked at.
    static bool PlayerTap(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at);
    // Shows on the result cells the last window of the current bet (the centre keeps its wild).
    void BetChangeSymbol();
    // What a card cell shows for its marks; empty for none.
    static std::string CellLabel(int index, std::int64_t value, std::int32_t tier);
    bool BingoHolds() const;
    bool AwardHeld() const;

private:
    // CellReelGrid::Feed
    std::shared_ptr<SymbolData> CellSymbol(std::int32_t reel, std::int32_t row,
                                           const std::shared_ptr<SymbolData>& entry, bool checkLastIndex) override;
    void CellFed(SymbolController& cell, std::int32_t reel, std::int32_t row) override;
    void CellLanded(SymbolController& cell, std::int32_t reel, std::int32_t row) override;
    bool DrawnOnTop(const SymbolData& symbol) const override;

    void SpinStopEnd();
    void WildOverlayLay();
    void WildOverlayIdle();
    void WildOverlayReward();
    void ParticlesShown(bool shown);
    engine::Transform* Layer(const char* name, engine::Transform* parent);
    engine::GameObject* EffectCopy(const engine::GameObject* effect, const char* name, engine::Transform* parent,
                                   const engine::Vector3& position);
    void LinkCardLayers();
    engine::Vector3 CardCellPosition(int index) const;
    SymbolController* ResultCellAt(int index) const;
    engine::Routine BingoAdd(int index);
    void FramesShow();
    void Dim(float alpha);
    void BannerShow(bool shown);
    void ClearChipAddEffect();
    void ClearChipAboutEffect();
    void ClearChipAchieveEffect();
    void ClearChipEffect();
    // Makes the card layer's cell of `index` for its marks (replacing the one there), shown or hidden.
    SymbolController* BingoSymbolSet(int index, std::int64_t value, std::int32_t tier, bool shown);
    void LinkBingoLayers();
    // The machine's child object of `name`; none when it has none.
    engine::GameObject* ChildObject(const char* name) const;
    // Shows the reset layer playing its animations and its sound (hidden again once the fresh card is drawn).
    void ResetLayerPlay();
    // A one-shot effect on a cell, its icon transparent from CellIconHideSeconds until the effect ends.
    static constexpr float CellIconHideSeconds = 0.01f;
    void PlayCellEffect(SymbolController& cell, const engine::GameObject* effect, float seconds);
    void LinkScene();
    void ShowPool(std::size_t tier, double value);
    // Every result cell that shows a chip shows its label at the current bet.
    void LabelResultCells(std::int32_t reelIndex);
    const ProtoMessage::SpinResp* StoredReply() const;
    engine::Routine SpinStopEnd_Process();
    engine::Routine BingoAchieve(std::vector<std::int32_t> indexList);
    engine::Routine DelayShowJackpot(ProtoMessage::JackpotResult won);

    std::vector<engine::Coroutine> flights_;
    bool spinEndStarted_ = false;
    bool bingoEndBound_ = false;
};

// The reels SlotMachineController_VaraVaviv plays on, with the steps of its own.
class SlotMachineController_VaraVaviv::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_VaraVaviv& machine) : machine_(machine) {}

    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const override;
    // A win group whose run counts the centre wild shows the spin's centre multiplier (the reply's feature_mode,
    // below 2 none): "pay (xM) = total".
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;
    void ResultEffectClear(bool IsStickyIgnore) override;

private:
    SlotMachineController_VaraVaviv& Machine() const { return machine_; }
    SlotMachineController_VaraVaviv& machine_;
};
