#pragma once
// Machine 57, ZuvurIdadodiv: see slotdef/cell_value/Rules_ZuvurIdadodiv.h; on the client a board of lanterns over the
// cells (ZuvurIdadodivLanterns) and four pools above the reels (mini, minor, major, grand, in the server's order of the
// "tigerJackpot" answer; TierPoolTicker, every tier at the bet over the room's first bet step).
//
// Lanterns: the room reply's lantern_list is the board on entry. With each spin reply the board rises one row: the top
// row's lanterns leave, the reply's bottom row enters, and a spin at another bet than the last drops the old lanterns
// first; the board then is the reply's (lantern_list, lantern_list1 in free spins; a board that differs from the rise
// is logged and the reply's taken). Collected coins are in the spin's win, which the spin's own coin update pays; free
// spins are the reply's free-spin count; a jackpot's coins come in a coin update of the pool command after the reply:
// the award sequence (JackpotAwardSequence) shows each in the jackpot-won pop-up once the reels have stopped and rolls
// its coins on as it closes. Collected coin lanterns glow as the presentation's first step, and the next spin waits for
// it.
//
// The free spins play the board of lantern_list1 from the trigger's reply (a resumed series: the room reply's); their
// end brings the base game's board of the last reply back, and the reels the symbols of the spin that won them.
//
// On screen each lantern is a cell of its kind's template (SymbolControllerWild_Coins .. _Bonus; the machine makes
// plain ones from the bundle's cell when its scene has none) in a container over the reels, with five effect children
// (ZuvurIdadodivBalloonEffect) in its extension slots 1..5 and, for coins, the number in slot 0. With the reply the
// lanterns rise one row in RiseSeconds (swaying SwayRight right, SwayLeft left and back), side by side with the
// first-stop delay; the top row's rises out and is destroyed, the bottom row's enters from one row below, and after a
// bet change the old ones go at once. A reel that lands under a collected lantern pulses it (PulseSeconds); the spin
// ends once the rise and its pulses are over. On a paying line a lantern plays its wild animation (over a collect
// symbol the wild-type one). A bet change away from the last spin's bet while lanterns show raises the bet-change tip
// over the bet bar once (BetTipMoveSeconds up, BetTipSeconds, BetTipMoveSeconds down). Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machines/cell_value/ZuvurIdadodivBalloonEffect.h"
#include "machines/cell_value/ZuvurIdadodivLanterns.h"
#include "machines/kit/jackpot/JackpotAwardSequence.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/ui/Text.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class SymbolController;
class TipJackpotGot;

class SlotMachineController_ZuvurIdadodiv : public SlotMachineController {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_ZuvurIdadodiv;
    static constexpr const char* ClassName = "SlotMachineController_ZuvurIdadodiv";
    static constexpr const char* Machine = "ZuvurIdadodiv";
    static constexpr const char* PoolCommand = "tigerJackpot";
    // Where the rise and the collection of each spin are reported to the screen listener.
    static constexpr const char* ShownRise = "LanternRise";
    static constexpr const char* ShownCollected = "LanternCollected";
    static constexpr const char* ShownCoinGlow = "LanternCoins";
    static constexpr const char* ShownBetTip = "LanternBetTip";
    static constexpr const char* ShownLanterns = "Lanterns";
    static constexpr const char* ShownReels = "LanternReels";
    // The lantern's extension slots: the number, then the rise, wild, collect, type and wild-type effects.
    enum Slot { SlotNumber = 0, SlotUp, SlotWild, SlotTypeGet, SlotType, SlotWildType, Slots };
    static constexpr const char* EffectNames[Slots] = {"Container/Icon/IconNumberAuto_ZuvurIdadodiv",
                                                       "Container/Effect_BalloonUp",
                                                       "Container/Effect_Wild",
                                                       "Container/Effect_TypeGet",
                                                       "Container/Effect_Type",
                                                       "Container/Effect_WildType"};
    static constexpr float RiseSeconds = 1.0f;
    static constexpr float PulseSeconds = 0.4f;
    // The sway over the rise: SwayRight in SwayOutSeconds, then SwayLeft in SwayOverSeconds, then back in
    // SwayOutSeconds from SwayBackDelaySeconds on.
    static constexpr float SwayRight = 20.0f, SwayLeft = 10.0f, SwayOutSeconds = 0.3f, SwayOverSeconds = 0.4f,
                           SwayBackDelaySeconds = 0.7f;
    // How often the spin's end looks whether the lanterns' pulses are over.
    static constexpr float PulseLookSeconds = 0.1f;
    // The bet-change tip over the bet bar: up in BetTipMoveSeconds, shown BetTipSeconds, down in BetTipMoveSeconds.
    static constexpr float BetTipMoveSeconds = 0.4f, BetTipSeconds = 2.4f;

    static MachineRegistry::Parts RegistryParts();

    // ---- pools
    std::array<engine::Ref<engine::Text>, Rules::Tiers> PoolValues;  // JackPotMiniValue .. JackPotGrandValue
    TierPoolTicker JackpotPools{Rules::Tiers};
    JackpotAwardSequence JackpotAward{{.Machine = Machine, .ShownLater = JackpotAwardSequence::HeldCoins::Results}};
    engine::Ref<TipJackpotGot> TipJackpotGot_N;

    // ---- lanterns
    ZuvurIdadodivLanterns Lanterns;
    // The lanterns collected by the current spin (reels from the left, rows from the top).
    std::vector<ZuvurIdadodivLanterns::Cell> Collected;
    // The last reply's boards: the base game's and the free spins'.
    std::vector<std::string> BaseLanternTexts, FreeLanternTexts;
    // The bet step of the last spin reply; a spin at another one drops the old lanterns.
    std::int32_t LastSpinBetIndex = 0;
    bool IsSpinBetChanged = false;
    // Collected coin lanterns wait for their glow, the presentation's first step: meanwhile a "Spin" is ignored
    // and the free-spin and auto-spin loops wait.
    bool IsResultLineBalloonChipEffect = false;

    // ---- lanterns on screen
    engine::Ref<SymbolController> SymbolControllerWild_Coins, SymbolControllerWild_Mini, SymbolControllerWild_Minor,
        SymbolControllerWild_Major, SymbolControllerWild_Grand, SymbolControllerWild_Bonus;
    // The scene's names of those templates, by kind: coins, mini, minor, major, grand, bonus.
    static constexpr const char* LanternTemplateNames[] = {"SymbolControllerWild_Coins", "SymbolControllerWild_Mini",
                                                           "SymbolControllerWild_Minor", "SymbolControllerWild_Major",
                                                           "SymbolControllerWild_Grand", "SymbolControllerWild_Bonus"};
    // The words of those kinds, for the cells' names and the screen's lines.
    static constexpr const char* LanternKindWords[] = {"coins", "mini", "minor", "major", "grand", "bonus"};
    // The kind (an index of LanternTemplateNames) of a lantern of the board model; -1 for none.
    static int LanternKind(std::int64_t lantern);
    // The template of a lantern's kind; none before the scene is linked or for "0".
    SymbolController* LanternTemplate(std::int64_t lantern) const;
    engine::Ref<engine::RectTransform> LanternContainer;
    // The lantern object over each cell (reel, row from the bottom), the one leaving the top of each reel during a
    // rise, and the collected one of each cell.
    std::array<std::array<engine::Ref<SymbolController>, Rules::Rows>, Rules::Reels> LanternCells, GiftCells;
    std::array<engine::Ref<SymbolController>, Rules::Reels> LeavingCells;
    bool IsBalloonUpEffect = false, IsOneBalloonUpEffect = false, IsBalloonUpEffectComplete = false;
    // A reel whose landing still has a collected lantern to pulse.
    std::array<bool, Rules::Reels> IsResultLineBalloonGetEffect{};
    std::shared_ptr<audio::AudioClip> BalloonGetAu, BalloonCoinAu, BalloonFreespinAu;
    // The displayed symbols of the spin that won the free spins, per reel from the bottom; back on the reels at
    // their end.
    SymbolDic CurReelSymbolResultDataExListDic;

    // ---- bet-change tip and screen shape
    bool IsSpinBetChangeShowNeed = true;
    bool IsSpinBetChangeTipShowProcess = false;
    engine::Ref<engine::RectTransform> SpinBetChangeTipRect;
    std::vector<engine::RectTransform*> BgEffectList;
    std::vector<engine::Transform*> JackpotBgListTransforms;

    SlotMachineController_ZuvurIdadodiv();

    engine::Routine IntialSlot() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void ResultPresentationStep() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;
    void BgEffectIntial() override;
    void SpinStopUpdate() override;
    void ResultLineFreeSpinEffect() override;
    float FreeSpinHandOverDelay() const override;

    // The lantern of one cell from its text ("0" makes none), one row low with isDownMoveUp to rise into its row.
    SymbolController* StickyBalloonCreate(const std::string& balloonType, int x, int y, bool isDownMoveUp);
    void BalloonUpEffect();
    engine::Routine BalloonUpEffectProcess();
    engine::Routine OneBalloonUpEffectProcess(engine::Ref<SymbolController> cell, int x, int y, bool isRemoveTop);
    engine::Routine BalloonTypeGetProcess(int reelIndex, engine::Ref<SymbolController> cell);
    bool SpinBetTipShowCheck() const;
    engine::Routine SpinBetTipShowProcess();
    // Where a lantern sits in its container at reel x, `rows` rows up from the bottom row.
    engine::Vector3 LanternPlace(int x, float rows) const;
    // The effect of a lantern's slot, or none (slots 2..5 only with every slot present).
    static ZuvurIdadodivBalloonEffect* Effect(const SymbolController& cell, Slot slot);

    EventResult OnZuvurIdadodivGetJackPot(EventArg data);
    EventResult OnJackpotBroadcastMessage(EventArg data);
    EventResult OnJackpotBonusCollect(EventArg data);
    EventResult OnTipJackpotClosed(EventArg data);
    EventResult OnSpinEnd(EventArg data);

    // The coin glow: the cells under the collected coin lanterns lit, their coins told.
    void ResultLineBalloonChipEffect();

private:
    void LinkScene();
    // The board shown from `texts` (none for a list that is not the 20 cells).
    void ShowBoard(const std::vector<std::string>& texts);
    // The lantern objects made anew from the model board (a new container; none for an empty board).
    void RebuildLanternObjects();
    void LanternContainerMake();
    void LinkLanternTemplates();
    // The bet a coin lantern's coins are counted at.
    std::int64_t LanternBet() const;
    static void DestroyCell(engine::Ref<SymbolController>& cell);
    // Both depth passes: cells and lanterns reel by reel from the top, then collect symbols and the jackpot and
    // bonus lanterns in front.
    void LanternDepthOrder();
    void LanternEffectsReset(bool clearWin, bool IsStickyIgnore);
    // The collected lanterns of one kind glow (slot 4).
    int CollectedGlow(bool coins);

    bool betChangedThisRise_ = false;
    // The reels whose landing step has run this spin.
    std::array<bool, Rules::Reels> landed_{};
};

// The reels SlotMachineController_ZuvurIdadodiv plays on, with the steps of its own.
class SlotMachineController_ZuvurIdadodiv::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_ZuvurIdadodiv& machine) : machine_(machine) {}

    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void ResultEffectClear(bool IsStickyIgnore) override;
    void ResultLineEffectIntial() override;
    void ResultLineGroupEffectStart() override;

private:
    SlotMachineController_ZuvurIdadodiv& Machine() const { return machine_; }
    SlotMachineController_ZuvurIdadodiv& machine_;
};
