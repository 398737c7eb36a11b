#pragma once
// Machine 58, Rurozevuzura: see slotdef/pick/Rules_Rurozevuzura.h; on the client: the strips of the bet level and, in
// free spins, of the free-spin type (the room reply's 20 sets), the four pools locked below their minimum bets (both
// LevelBetStep's), the gold-pays bar (RurozevuzuraGoldPaysBar), the bowl that the wilds 17 and 18 fill on every reel
// but the last, and the jackpot pick game the server awards with a spin or keeps for a player who comes back
// (JackpotPickMachine; its pick's bonus reveal is 10).
//
// A won series opens the type choice (TipFreeSpinStartStart_Rurozevuzura, a FreeSpinTypeChoice): the types the bet
// step allows, sent with "treeFeature" and confirmed on "RurozevuzuraFeatureSelect". The free spins then play the
// level's strips of that type, whose tall gold symbol (three rows of one id) pays as the type's gold symbol and as
// symbol 14. A reel
// that cuts the tall gold symbol lands with its missing pieces beyond the window: reaching below, it lands as many
// rows lower, the pieces laid on the cells under the reply's rows (StopReserve); reaching above, they stand on the
// cells above, the low symbols covering only what lies above them. Where
// a stopped reel cuts the tall gold symbol and the spin pays the gold symbol or symbol 14, the reel's window grows
// after the stop to show the whole symbol (TallGoldReveal): the mask and the reel's frame piece grow by the rows it
// reaches beyond the window at ExpandRowSeconds a row, the reel's cells rise when it reaches below, an expansion
// effect plays at the symbol, and the spin ends RevealTailSeconds after the longest reel (checked every
// RevealCheckSeconds); the window is back at rest at the next spin start or when the free spins end. Resumed free
// spins and a choice still open come back through the pop-up, after a kept pick. The wild 18 of the base game
// multiplies the ways through it by the multipliers the reply lists; the wins through an 18 are grouped apart, one
// "_swild" in the group key for each 18 on the way, and a scatter win with an 18 on the scatter count's reels shows
// its pay tripled (IsScatterWildx3). Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "machines/kit/jackpot/GoldPaysBar.h"
#include "machines/kit/jackpot/JackpotPickMachine.h"
#include "machines/kit/jackpot/LevelBetStep.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/ui/Button.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slotdef/pick/Rules_Rurozevuzura.h"

class FreeSpinTypeChoice;

// Rurozevuzura's bar also has a bet tip (TipBtn opens it while the bet may change): five buttons, one per bet step
// 0 to 4, shown in GuideOpenSeconds (out-back) under the front layer, whose highlights light one after the other from
// the fifth down to the first, BetEffectSeconds each ("animation"), until the player taps one: its highlight plays
// "animation3", the others stop and hide, a second tap is ignored, and BetChosenSeconds later "BetSet" takes that
// step (with the room's line) and the tip closes. Its start tip (the guide) stays until the player closes it
// (its CloseBtn), and the bet tip opens then. Its parts are the bar's children GoldPaysBetTipRect (with BetBtn_<i>,
// each with its highlight BetEffect), TipBtn and the guide's CloseBtn, made plain when the scene has none. Real time.
class RurozevuzuraGoldPaysBar : public GoldPaysBar {
public:
    static constexpr std::int32_t BetSteps = 5;
    static constexpr float BetEffectSeconds = 2.3f;
    static constexpr float BetChosenSeconds = 1.6f;
    static constexpr const char* ShownBetTip = "RurozevuzuraBetTip";

    RurozevuzuraGoldPaysBar() : GoldPaysBar(GuideRule::AfterFramesUnlessShown) { GuideWaitsForPlayer = true; }

    engine::Ref<engine::Button> TipBtn;
    engine::Ref<engine::Button> StartTipCloseBtn;
    engine::Ref<engine::RectTransform> GoldPaysBetTipRect;
    std::array<engine::Ref<engine::Button>, BetSteps> BetBtns{};
    std::array<engine::Ref<skeleton::SkeletonGraphic>, BetSteps> BetEffects{};
    bool IsBetSelect = false;
    bool IsBetEffect = false;
    std::int32_t BetEffectIndex = BetSteps - 1;
    // Whether the bet may change now (the machine's: no spin running, no free spins won or under way).
    std::function<bool()> BetChangeable;

    // Takes the tip's parts from the bar's children, making the missing ones, and binds the buttons; the bet a
    // step sets takes the line of `machine`'s room.
    void BetTipInit(SlotMachineController& machine);
    void OnGoldPaysBetTipShow();
    // The start tip's close control: the tip closes and the bet tip opens.
    void OnGoldPaysStartTipClose();
    void OnGoldPaysBetTipBetSelect(std::int32_t index);
    bool IsBetTipShowing() const;
    void OnDestroy() override;
    // The bar in the still picture of a broadcast win: gold up to the winner's bet level, no guide, no tip.
    void OnBet_Broadcast(std::int32_t level);

private:
    engine::Routine BetTipShowProcess();
    engine::Routine BetSelectProcess(std::int32_t index);
    void HighlightOff(std::int32_t index);
    void BetTipClose();

    // The tip's openings so far: a walk left from an earlier opening stops.
    std::uint32_t opens_ = 0;
    engine::Ref<SlotMachineController> machine_;
};

class SlotMachineController_Rurozevuzura : public JackpotPickMachine {
public:
    class OwnGrid;
    using Shared = slotdef::Rules_Rurozevuzura;
    static constexpr const char* ClassName = "SlotMachineController_Rurozevuzura";
    static constexpr const char* PickName = "TipJackpotSelect_Rurozevuzura";
    static constexpr const char* WonName = "TipJackpotGot_Rurozevuzura";
    static constexpr const char* GoldPaysName = "RurozevuzuraGoldPaysBar";
    static constexpr const char* ChoiceName = "TipFreeSpinStartStart_Rurozevuzura";
    static constexpr const char* SelectStartEvent = "RurozevuzuraJackpotSelectStart";
    static constexpr const char* SelectReplyEvent = "RurozevuzuraJackpotSelect";
    static constexpr const char* PoolsEvent = slotdef::Rules_Rurozevuzura::JackpotPools.Event;
    static constexpr const char* FeatureEvent = "RurozevuzuraFeatureSelect";
    // The screen's places of the type choice and of a tall gold symbol.
    static constexpr const char* ShownChoice = "RurozevuzuraChoice";
    static constexpr const char* ShownTall = "RurozevuzuraTall";
    static constexpr const char* ShownTriple = "RurozevuzuraTriple";
    static constexpr std::int32_t PickItems = 12;
    static constexpr std::int32_t BonusReveal = Shared::BonusReveal;
    static constexpr float ExpandRowSeconds = 0.5f;
    static constexpr float RevealTailSeconds = 0.5f;
    static constexpr float RevealCheckSeconds = 0.2f;
    static constexpr float MaskWidth = 669.0f;
    static constexpr float MaskHeight = 344.0f;
    // The low symbols that cover the tall gold symbol's pieces left above a stopped reel's window in free spins.
    static constexpr std::array<std::int32_t, 4> AboveCoverIds = {10, 11, 12, 13};

    // A reel's tall gold symbol beyond the window: the rows it reaches (Shared::Reach) and whether the window grows.
    struct TallReel {
        std::int32_t Reach = 0;
        bool Holds = false;
        bool Grows = false;
    };

    SlotMachineController_Rurozevuzura();
    static MachineRegistry::Parts RegistryParts();

    LevelBetStep BetStep;
    engine::Ref<RurozevuzuraGoldPaysBar> GoldPaysBar_N;
    // The expansion's mask (the scene's "ReelsSticky"), which holds the expansion effects.
    engine::Ref<engine::RectTransform> ExpandMask;
    std::int32_t GoldSymbolId = 0;
    std::int32_t GoldBigSymbolId = 0;
    std::array<TallReel, Shared::Reels> TallReels{};
    // The window grows this spin, and is grown now.
    bool IsGrowing = false;
    bool IsGrown = false;
    // The decoded window shows the wild 18 on the scatter count's reels: the scatter win triples.
    bool IsScatterWildx3 = false;

    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    EventResult OnSpin(EventArg data) override;
    void SpinStartIntial() override;
    bool HoldsSpinEnd() const override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;
    void ResultLineFreeSpinEffect() override;

    // The gold and tall gold symbols of a free-spin type (0 and 0 outside 1 to 5).
    void GoldIdsSet(std::int32_t type);
    // The strips of the bet level and, in free spins, of the type in force.
    void SetReelSymbolData();
    // The tall gold symbol of the decoded reels: each reel's reach, and whether the window grows (a win of the
    // gold symbol or of symbol 14).
    static std::array<TallReel, Shared::Reels> TallReelsOf(const std::vector<SymbolList>& result, std::int32_t tall,
                                                           bool grows);
    FreeSpinTypeChoice* TypeChoice() const;
    // A reel's window grows over its tall gold symbol after this spin's stop, not yet done.
    bool RevealDue() const;
    // A cell counts for a win of the symbol: the symbol, a wild, or a tall gold symbol in a win of its gold symbol
    // or of symbol 14.
    static bool PaysFor(const SymbolData* cell, std::int32_t rewardSymbolId);
    // Files the decoded ways wins again under their symbol, "_" and one "_swild" for each cell of their rows that
    // holds the wild 18, so that the wins an 18 multiplies show apart from the others of their symbol.
    static void KeyTripleWins(SpinResultDecoding::Decoded& decoded);
    // The scatter win's text: its pay, and with the triple " (x3) = " and the tripled pay.
    static std::string ScatterWinText(std::int64_t pay, bool tripled);
    // The screen's line for the wild 18 of the decoded spin: the ways it triples, and the scatter win tripled.
    static std::string TripleLine(const SpinResultDecoding::Decoded& decoded, bool scatterTripled);

protected:
    bool FillsBowl(const SymbolData& cell) const override;

private:
    // The rows of the reel's tall gold symbol the stop lays below the reply's rows, and above them.
    std::int32_t TallRowsBelow(std::int32_t reelIndex) const;
    std::int32_t TallRowsAbove(std::int32_t reelIndex) const;
    void TallPiecesAbove(std::int32_t reelIndex);
    void CoverAboveWindow(std::int32_t reelIndex);
    void MarkTallRuns(std::int32_t reelIndex);
    engine::Routine TallGoldReveal();
    engine::Routine ExpandReel(std::int32_t reel, std::int32_t rows);
    void WindowRest();

    std::int32_t expanding_ = 0;
    // The cells moved up by the expansion, with the rows they rose.
    std::vector<std::pair<engine::Transform*, float>> raised_;
    std::vector<engine::GameObject*> effects_;
};

// The reels SlotMachineController_Rurozevuzura plays on, with the steps of its own.
class SlotMachineController_Rurozevuzura::OwnGrid : public JackpotPickMachine::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_Rurozevuzura& machine)
        : JackpotPickMachine::OwnGrid(machine), machine_(machine) {}

    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    // A reel whose tall gold symbol reaches below the window lands that many rows lower: the stop lays the missing
    // pieces on the cells below the reply's rows, which then come to rest below the window.
    std::int32_t StopReserve(std::int32_t reelIndex) override;
    void BeforeStopResult(std::int32_t reelIndex) override;
    void AfterReelStop(std::int32_t reelIndex, bool holdsScatter) override;
    bool GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const override;

private:
    SlotMachineController_Rurozevuzura& Machine() const { return machine_; }
    SlotMachineController_Rurozevuzura& machine_;
};
