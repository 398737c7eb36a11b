#pragma once
// Machine 86, Davevu (and machine 71, Davevu II): see slotdef/wheel/Rules_Davevu.h; on the client the mystery symbol
// shows as the symbol the server announces (RandIds).
//
// Heights: the rows above a reel's height lie under the reel's cover (ReelItemTop, local y = ReelTableHeight x h).
// After every base-game result the heights are those of the result (its defined rows from the bottom), kept in the
// player's record (LastResult_ServerData) and the covers move to them one reel after the other, CoverStep apart on
// game time; the hidden rows show strip symbols. In free spins the heights are the free-spin type's layout
// (FreeSpinReels), in super free spins "66666".
//
// Free spins: each base-game trigger lights one of SuperLimit lamps (GameCount); ChooseDelay later the pick of the
// type opens (FreeSpinLayer_Select_Davevu, with the clock held) or, on the lamp that fills the counter, super free
// spins start. The type the pick hands over sets the heights; the start pop-up then shows the free spins and the
// ways and closes by itself after StartClose (super free spins SuperStartClose) unless the player closes it first.
// When super free spins end the lamps empty. A pick that cannot be shown (its board does not fit the tiles) is
// logged and skipped: the free spins start, the server settles their type, and their covers follow the results. A
// pick or free spins left unfinished resume ResumeDelay after entering. Super free spins play at the average bet
// the server names (AverageBet, the room's mini_game_bet on a resume), and the bar returns to its step when they
// end.
//
// Jackpots: five pools above the reels (SeedGrowthPools, "davevuJackpot" / "DavevuGetJackpot", JackPot5Value ..
// JackPot9Value), held in their periodic request while a won jackpot is pending. Jackpot symbols that land on
// reels 1 and 2, on reel 3 from two and on reel 4 from four show their landing; from four landed the reels still
// to stop run the anticipation, its effect scaled to the next reel's height. Three or more open the presentation
// with the jackpot-symbol step (their cells win-lit through every group), five or more then light the panel of
// their count (Jackpot_Shine_5 .. 9 and Jackpot_Ps_5 .. 9, PanelDelay after the step, for PanelShow). The pool's
// coins come in a coin update of their own ("Svr_JackpotBonusCollect"): the bottom bar stays off from "SpinEnd",
// the jackpot-won pop-up (JackpotAwardSequence) opens AwardDelaySeconds after the reels rest (looked at every
// ReelsLookSeconds) with the clock running, and its close ("TipJackpotClosed") rolls the coins on, gives the bar
// back and asks for the pools again, shown at once.
//
// Lamps: Sgs_Super_On (the lit lamps) and Sgs_Super_Effect (their lighting, "posui"); a lamp lights LampLightDelay
// after its effect starts, and the emptied lamps fade out from the last, LampFade each, LampFadeStep apart. Covers
// move in CoverMove on game time with ReelUp / ReelDown.
//
// Reported to the screen listener: ShownCovers, ShownLamps, ShownWays, ShownJackpots. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machines/kit/jackpot/JackpotAwardSequence.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/jackpot/SeedGrowthPools.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "slotdef/wheel/Rules_Davevu.h"
#include "slots/engine/SlotMachineController.h"

class FreeSpinLayer_Select_Davevu;
class Svr_JackpotBonusEventData;
class TipJackpotGot;

namespace particles {
class ParticleSystem;
}
namespace skeleton {
class SkeletonGraphic;
}

class SlotMachineController_Davevu : public SlotMachineController {
public:
    class OwnGrid;
    using Shared = slotdef::Rules_Davevu;
    static constexpr const char* ClassName = "SlotMachineController_Davevu";
    // The openings of the machine its record counts at most.
    static constexpr std::int32_t MostOpeningsCounted = 6;
    static constexpr const char* ShownCovers = "DavevuCovers";
    static constexpr const char* ShownLamps = "DavevuLamps";
    static constexpr const char* ShownWays = "DavevuWays";
    static constexpr const char* ShownJackpots = "DavevuJackpots";
    static constexpr const char* PoolEvent = "DavevuGetJackpot";
    static constexpr const char* ChooseStartEvent = "SpinFreeChooseStartTip";
    static constexpr std::int32_t SID = Shared::Scatter;
    static constexpr std::int32_t WID = Shared::Wild;
    static constexpr std::int32_t RID = Shared::Mystery;
    static constexpr std::int32_t JID = Shared::JackpotSymbol;
    // Real seconds from a trigger's lamp to the pick or the super free spins, and from start-up to a resume.
    static constexpr float ChooseDelay = 2.0f;
    static constexpr float ResumeDelay = 1.0f;
    // Real seconds after which the free-spin start closes by itself (super free spins: the longer).
    static constexpr float StartClose = 3.0f, SuperStartClose = 5.0f;
    // Game seconds between two covers that move, and of one cover's move.
    static constexpr float CoverStep = 0.1f;
    static constexpr float CoverMove = 0.3f;
    // The award's waits: the look at the reels, and the delay once they rest.
    static constexpr float ReelsLookSeconds = 0.4f;
    static constexpr float AwardDelaySeconds = 2.0f;
    // Real seconds between two looks: of a resume for the spin record, of the series' end for the award's close.
    static constexpr float ResumeLookSeconds = 0.1f, AwardLookSeconds = 0.2f;
    // Real seconds from the jackpot-symbol step to its panel, and the panel's show.
    static constexpr float PanelDelay = 1.5f;
    static constexpr float PanelShow = 1.34f;
    // Real seconds from a lamp's effect to the lamp; an emptied lamp's fade and the step between two.
    static constexpr float LampLightDelay = 0.1f;
    static constexpr float LampFade = 0.2f;
    static constexpr float LampFadeStep = 0.1f;
    // The animations' lengths of a lamp made where the scene has none: its idle, its lighting.
    static constexpr float LampIdleSeconds = 1.0f, LampEffectSeconds = 0.6f;
    static constexpr std::size_t Panels = Shared::Pools;

    static MachineRegistry::Parts RegistryParts();
    // What the machine waits for the player to tap (MachineRegistry::PlayerTap).
    static bool PlayerTap(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at);

    static constexpr float ReelTableHeight = 130.0f;
    std::vector<engine::Ref<engine::Transform>> ReelItemTop;
    std::vector<std::int32_t> RandIds;
    std::array<std::string, Shared::Types> FreeSpinReels{};
    std::array<std::string, Shared::Types> FreeSpinWays{};
    std::string SuperFreeSpinReel;
    std::string SuperFreeSpinWay;
    std::int32_t SuperLimit = Shared::SuperLimit;
    std::int32_t SuperType = Shared::SuperType;
    engine::Ref<FreeSpinLayer_Select_Davevu> FreeSpinChooseLayer;

    // ---- pools and award
    SeedGrowthPools Pools;
    std::array<engine::Ref<engine::Text>, Panels> JackPotValues;  // JackPot5Value .. JackPot9Value
    std::shared_ptr<Svr_JackpotBonusEventData> JackpotBonusEventData_N;
    engine::Ref<TipJackpotGot> JackpotLayer_Get_N;
    JackpotAwardSequence JackpotAward;

    // ---- jackpot panels, for 5 to 9 jackpot symbols
    std::array<engine::Ref<skeleton::SkeletonGraphic>, Panels> Jackpot_Shine;
    std::array<std::string, Panels> Jackpot_Shine_Name = {"jack_zhongjiang_a", "jack_zhongjiang_b", "jack_zhongjiang_c",
                                                          "jack_zhongjiang_d", "jack_zhongjiang_e"};
    std::array<engine::Ref<particles::ParticleSystem>, Panels> Jackpot_Ps;

    // ---- super counter lamps, SuperLimit of each
    std::vector<engine::Ref<skeleton::SkeletonGraphic>> Sgs_Super_On;
    std::vector<engine::Ref<skeleton::SkeletonGraphic>> Sgs_Super_Effect;
    std::string Sg_Super_Effect_Name = "posui";

    SlotMachineController_Davevu();

    void FixedUpdate() override;
    engine::Routine IntialSlot() override;
    void OnDestroy() override;
    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void ResultPresentationStep() override;
    void ResultLineGiftSymbolEffect() override;
    engine::Routine ResultLineGiftSymbolGetEffect() override;
    engine::Routine OnFreeSpinEndStartTipProcess() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    void TakeFreeSpinType(SpinEventData& spin) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    EventResult OnSpinFreeChooseStartTip(EventArg data);
    EventResult OnSpinFreeChooseEndTip(EventArg data);
    EventResult OnDavevuGetJackPot(EventArg data);
    EventResult OnSpinEnd(EventArg data);
    EventResult OnJackpotBonusCollect(EventArg data);
    EventResult OnJackpotLayerClosed(EventArg data);
    EventResult OnJackpotBroadcastMessage(EventArg data);
    bool AwardHeld() const;
    // The cells of this result that show a jackpot symbol, reel by reel from the bottom row.
    const std::vector<engine::Ref<SymbolController>>& JackpotCells() const { return jackpotCells_; }

    // The recorded heights, one per reel; 3 for every reel when the record does not hold one per reel.
    std::vector<std::int32_t> Heights() const;
    // Places every cover at its recorded height at once.
    void InitialTop();
    // Records the heights of the current result and moves the covers to them.
    void ResultTop();
    std::int32_t GetRandId() const;
    std::shared_ptr<SymbolData> GetRandSymbol() const;
    // The cover heights as the covers stand (local y / ReelTableHeight), for the tests.
    std::vector<float> CoverRows() const;

private:
    void LinkScene();
    void RecordHeights(const std::vector<std::int32_t>& heights);
    engine::Routine EffectTop();
    engine::Routine FreeSpinStartDelay();
    engine::Routine ResumeAfterStart();
    engine::Routine StartLayerAutoClose(float seconds);
    void LinkJackpotScene();
    // The lamps: all at once (set-up), the newest one lit, or every one emptied.
    void LampsShow();
    engine::Routine LampLight(std::int32_t lamp);
    engine::Routine LampsEmpty();
    // The running free spins play a layout of their type (else their covers follow each result).
    bool freeLayoutSet_ = false;
    std::uint64_t startOpening_ = 0;
    std::vector<engine::Ref<SymbolController>> jackpotCells_;
    // The free spins play at the average bet: the bar returns to its step when they end.
    bool averageBetPlayed_ = false;
};

// The reels SlotMachineController_Davevu plays on, with the steps of its own.
class SlotMachineController_Davevu::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Davevu& machine) : machine_(machine) {}

    std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    void BeforeStopResult(std::int32_t reelIndex) override;
    void AfterReelStop(std::int32_t reelIndex, bool holdsScatter) override;
    engine::Routine SpinFastEffect(std::int32_t reelIndex) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void ResultLineEffectIntial() override;

private:
    SlotMachineController_Davevu& Machine() const { return machine_; }
    SlotMachineController_Davevu& machine_;
};
