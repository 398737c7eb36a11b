#pragma once
// Machine 63, RivaveRize: see slotdef/hold/Rules_RivaveRize.h; on the client the free-spin type is picked in the
// machine's start pop-up (TipFreeSpinStartStart_RivaveRize). A spin whose reply says a game was
// bought (bought_game) runs a collection once the spin's own win display is over: each collector wild of the grid,
// in visiting order (reel by reel from the left, each reel from its top row down), asks the server for its chip
// ("starBoughtGame"), one request at a time, and turns into it; then every chip of the grid is added to the total,
// value chips at their whole multiplier times the bet, jackpot chips by the amounts the last answer lists, in
// order. The balance takes the server's coin update of the game (in free spins too, since the server credits the
// game at once), and the win shown grows by it: the bottom bar's win, and in free spins the series' total, which
// the server's holds too. While a collection is due, spins, auto spins, free-spin pacing and the level-up effect
// wait; while it runs the result presentation waits.
//
// Each answer is matched to its request by its index (the wild's place in the visiting order); an answer for
// another wild, or one that arrives when none is awaited, is dropped and logged. An answer not come within
// ReplyWaitSeconds ends the collection unpaid (logged; the server pays the game it keeps with the next spin), so
// the machine never stays locked. A second collection asked for while one is due or running is refused, so no chip
// is shown or credited twice. Its pools are those of "starJackpot" ("RivaveRizeGetJackpot"), each tier at the bet
// over the room's first bet step with the tier's floor.
//
// Every chip cell shows the chip face's picture with its label (a value chip its whole multiplier times the bet, a
// jackpot chip its tier's name). The window opens on the last result played here; a game left unpaid (the room's
// chip_mutiplier lists its window) is shown and collected at once, the first answer of a resumed collection
// naming the wild the server is at.
//
// While the reels turn, a chip face (10) shows a chip drawn by weight from the chips 14 to 24 with its label, and a
// collector wild 11 shows as 13 by its mode's chance (Rules_RivaveRize::SecondWildChance). Type-1 free spins run
// reel 1 as a twin of reel 0 and reel 4 of reel 3 (linked reels on the free-spin strips; the cells above the window
// line up when they start); type-2 free spins play the third strips with reel 4 wild, and a reel 2 or 3 that has
// landed full of wilds turns wild from the next spin on. When free spins end, the cells above the window take the
// normal strips again. What the player sees of the reels is reported at ShownReels. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "machines/kit/series/FreeSpinPacing.h"
#include "machines/kit/hold/HoldChipTable.h"
#include "machines/kit/reels/LinkedReelMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Text.h"
#include "slotdef/hold/Rules_RivaveRize.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class Svr_RivaveRizeBoughtGameEventData;
class Svr_RivaveRizeBoughtGameBonusEventData;
class SymbolController;
namespace engine {
class RectTransform;
class Transform;
}
namespace skeleton {
class SkeletonGraphic;
}

class SlotMachineController_RivaveRize : public LinkedReelMachine {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_RivaveRize";
    static constexpr int Code = slotdef::Rules_RivaveRize::Code;
    static constexpr const char* PoolEvent = "RivaveRizeGetJackpot";
    static constexpr const char* BoughtGameEvent = "RivaveRizeBoughtGame";
    static constexpr const char* BoughtGameBonusEvent = "RivaveRizeBoughtGameBonus";
    // Where the collection reports to the screen listener.
    static constexpr const char* ShownCollection = "RivaveRizeCollection";
    // Where the twin and wild reels are reported.
    static constexpr const char* ShownReels = "RivaveRizeReels";
    // The cells above the window that the free spins' start and end change: above the reel position plus these
    // symbol heights (twin reels; wild reels).
    static constexpr float TwinAboveRows = 3.4f;
    static constexpr float WildAboveRows = 2.4f;
    // The longest wait for one bought chip.
    static constexpr float ReplyWaitSeconds = 15.0f;
    static constexpr float PollSeconds = 0.2f;
    // The collection's pace: the chips and wilds lit, the banner's big effect, the wait before the chips are carried,
    // each chip carried into the total, the total shown, the carrier gone, and the end; a lit cell's effect.
    static constexpr float HighlightSeconds = 2.0f;
    static constexpr float BannerSeconds = 1.5f;
    static constexpr float CollectStartSeconds = 0.4f;
    static constexpr float CarrySeconds = 0.8f;
    static constexpr float AddSeconds = 0.8f;
    static constexpr float CarrierOffSeconds = 0.6f;
    static constexpr float EndSeconds = 0.6f;
    static constexpr float EffectSeconds = 2.0f;
    // The landing effect of a chip or a collector wild.
    static constexpr float LandingEffectSeconds = 1.0f;
    // A lit chip's label: its growth and its return to size once grown.
    static constexpr float LabelGrowSeconds = 1.2f, LabelSettleSeconds = 0.8f;
    // A carried chip's label beats: down, up, down and back to its size, each step's length and when the later ones
    // start.
    static constexpr float BeatDownSeconds = 0.3f, BeatUpSeconds = 0.5f, BeatDipSeconds = 0.15f, BeatBackSeconds = 0.2f;
    static constexpr float BeatUpAtSeconds = 0.3f, BeatDipAtSeconds = 0.8f, BeatBackAtSeconds = 0.95f;
    // The banner's object under the machine.
    static constexpr const char* TipName = "BoughtGameTip";

    // A cell the collection visits: its reel, its row (0 the bottom) and the cell.
    struct GiftCell {
        int Reel = 0;
        int Row = 0;
        SymbolController* Cell = nullptr;
    };

    // The chip label's name on a cell.
    static constexpr const char* LabelName = "IconNumberAuto";

    // What the machine's own files give its registry entry.
    static MachineRegistry::Parts RegistryParts();

    SlotMachineController_RivaveRize();

    void SlotMachineIntial() override;
    // A spin's stop starts with the landing effects free to play (IsChipWildBreak cleared).
    void SpinStopIntial() override;
    static constexpr const char* WildLandEffect = "EffectWildGet";
    static constexpr const char* SecondWildLandEffect = "EffectWild2Get";
    static constexpr const char* WildLandAnimation = "animation";
    static constexpr const char* ChipLandEffect = "Effect10Get";
    static constexpr const char* ChipLandAnimation = "animation3";
    static constexpr const char* ChipGetAu = "ChipGetAu";
    static constexpr const char* ShownLanding = "RivaveRizeLanding";
    // A reel of this spin landed without a chip or a collector wild: no chip or collector wild lights up any more.
    bool IsChipWildBreak = false;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;
    // Free spins are handed over after HandOver x the line delay, in the base game and in free spins alike, and
    // their end pop-up opens EndAfterWin after a last spin that won, EndAfterNoWin after one that won nothing.
    static constexpr FreeSpinPacing FreeSpins{.HandOver = 1.2f,
                                              .HandOverInFreeSpins = 1.2f,
                                              .StartTotal = FreeSpinPacing::Total::TriggerWin,
                                              .EndAfterWin = 3.0f,
                                              .EndAfterNoWin = 1.0f};
    float FreeSpinHandOverDelay() const override;
    engine::Routine OnFreeSpinEndStartTipProcess() override;
    void FixedUpdate() override;
    void SpinStartIntial() override;
    // On a screen taller than the reference the pool backgrounds move up with the reels' frame.
    void BgEffectIntial() override;
    EventResult OnBet(EventArg data) override;
    // Leaving for the lobby waits while a collection is due, as a spin does.
    EventResult OnBackToHome(EventArg data) override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void ResultEffectUpdate() override;
    // A re-spin goes out once the spin's own display is over (ReSpinAfterDisplay), and the presentation moves on at
    // once.
    void ResultLineReSpinEffect() override;
    static constexpr float ReSpinFirstSeconds = 0.1f;

    EventResult OnRivaveRizeBoughtGame(EventArg data);
    EventResult OnRivaveRizeBoughtGameBonus(EventArg data);

    // The carrier's animation of the cell at `reel`, `row` (0 the bottom): "animation{rows from the top, from 1}_{reel
    // from 1}".
    static std::string CarrierAnimation(int reel, int row);

    // Starts the collection unless one is due or running; false when refused.
    bool StartCollection();
    // The bet the window's chips are worth: the spin's, else the machine's.
    std::int64_t CurrentBet() const;
    // Shows a chip cell's face and label at the current bet; clears the label of another cell.
    void Label(SymbolController& cell) const;
    // Shows `ids` (the window's cells, rows from the top) on the result cells; 0 leaves a cell as it is.
    void ShowWindow(const std::vector<std::int32_t>& ids);
    // The gift cells of the result grid in visiting order.
    std::vector<GiftCell> GiftCells() const;
    // The coins a chip adds at `bet`: a value chip its whole multiplier times the bet, a jackpot chip the next
    // amount of `jackpots` (taken from its front; 0 when none is left), another id 0.
    std::int64_t ChipCoins(std::int32_t id, std::int64_t bet, std::vector<std::int64_t>& jackpots) const;

    // Every chip of the window (14 to 26; the jackpot chips 23 to 26), and those a chip face draws (14 to 24).
    HoldChipTable Chips, FeedChips;
    // The mode the reels play: 0 the base game, else the free-spin type (1 twin reels, 2 wild reels).
    int Mode() const;
    // True when `reel` shows only collector wilds while it turns: reel 4 in type 2, and reels 2 and 3 once held.
    bool WildWhileTurning(int reel) const;
    // Type 2: reels 2 and 3 held wild since they landed full of wilds.
    bool WildChangeFlag_2 = false, WildChangeFlag_3 = false;

    // Sends the request for the next collector wild's chip; false when nothing could be sent (no game-server
    // client). The game-server client's by default.
    std::function<bool()> AskBoughtChip;

    bool IsChipCollectData = false;
    bool IsChipCollectEffect = false;
    std::int64_t BoughtGameRewardAmount = 0;
    std::shared_ptr<Svr_RivaveRizeBoughtGameEventData> svr_RivaveRizeBoughtGameEventData;
    std::shared_ptr<Svr_RivaveRizeBoughtGameBonusEventData> svr_RivaveRizeBoughtGameBonusEventData;
    TierPoolTicker Pools;
    // The pool labels' backgrounds (the children of "JackpotBgList").
    std::vector<engine::Transform*> JackpotBgListTransforms;
    // The collection's views (made under the machine when its scene has none, TipName with BigEffect, Amount/Text,
    // Carrier/Effect): the banner, the big effect played over the reels before the buying, the total's frame and
    // text, and the carrier that takes each chip into the total.
    engine::Ref<engine::RectTransform> BoughtGameTipRect, BoughtGameRewardAmountTipRect,
        BoughtGameRespinRewardAmountAnimatorRect;
    engine::Ref<skeleton::SkeletonGraphic> BoughtGameBigEffect, BoughtGameRewardAmountEffect;
    engine::Ref<engine::Text> RespinRewardAmountTex;
    engine::Ref<engine::Text> JackPotMiniValue, JackPotMinorValue, JackPotMajorValue, JackPotGrandValue;
    // The least multiple each pool tier shows at (mini to grand; 1 each unless the scene sets more).
    double JackPotBetMultiple_MiniMinBet = 1.0, JackPotBetMultiple_MinorMinBet = 1.0,
           JackPotBetMultiple_MajorMinBet = 1.0, JackPotBetMultiple_GrandMinBet = 1.0;

private:
    engine::Routine CollectProcess();
    // After ReSpinFirstSeconds: the line wins' delay when the spin won, the bottom bar's count and any big win;
    // then "SpinReStart".
    engine::Routine ReSpinAfterDisplay();
    // Turns a collector wild's cell into the chip of `chipId`.
    void WildToChip(SymbolController& cell, int reel, std::int32_t chipId);
    void EndCollection(bool paid);
    void MakeCollectionViews();
    void ShowTotal(std::int64_t total);
    void BannerShown(bool shown);
    void Highlight(const GiftCell& gift);
    void Carry(const GiftCell& gift);
    void CarrierOff();
    // A cell just fed to `reel` while it turns: a wild reel's cell a collector wild, an 11 a 13 by chance, a chip
    // face a drawn chip, labelled.
    void Dress(SymbolController& cell, int reel, float intialAlpha);
    void Show(SymbolController& cell, int reel, std::int32_t id, float intialAlpha);
    // The cells of `reels` above the window (`aboveRows`) take `id`, or with 0 the reel's strip from a random place.
    void ChangeAbove(std::initializer_list<int> reels, float aboveRows, std::int32_t id);
    // The room's game left unpaid, shown on the window and collected; false when the room lists none.
    bool ResumeCollection();

    SymbolDic thirdStrips_;
    // The index of the bought chip awaited, -1 when none is.
    std::int32_t awaitedIndex_ = -1;
    // What the server's index of the collection's first wild is: 0, or for a resumed collection -1 until its first
    // answer names it.
    std::int32_t firstIndex_ = 0;
};

// The reels SlotMachineController_RivaveRize plays on, with the steps of its own.
class SlotMachineController_RivaveRize::OwnGrid : public LinkedReelMachine::OwnGrid {
public:
    using LinkedReelMachine::OwnGrid::SymbolAdd;
    using LinkedReelMachine::OwnGrid::SymbolRemove;
    explicit OwnGrid(SlotMachineController_RivaveRize& machine)
        : LinkedReelMachine::OwnGrid(machine), machine_(machine) {}

    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    // A reel's landing, a frame after it landed: its chips and collector wilds enter the gift list; unless a reel
    // before it or this one landed with neither (IsChipWildBreak, set here for the rest of the spin), its collector
    // wilds play WildLandEffect (11) or SecondWildLandEffect (13) and its chips ChipLandEffect with
    // ChipLandAnimation, then ChipGetAu sounds; a scatter of a run that can still reach the definition's count plays
    // its landing effect with its icon hidden, then the scatter sound. Nothing lands lit on the last reel, nor on the
    // twin pair of reels 4 and 5 in type-1 free spins; what lights up is reported at ShownLanding.
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    const SymbolList* StripInUse(std::int32_t reelIndex) const override;

private:
    SlotMachineController_RivaveRize& Machine() const { return machine_; }
    SlotMachineController_RivaveRize& machine_;
};
