#pragma once
// Machine 19, Zuvidararurudoz: see slotdef/pick/Rules_Zuvidararurudoz.h; on the client: the bowl (JackpotBowlMeter),
// the jackpot pick game the server awards with a spin or keeps for a player who comes back (JackpotPickFlow,
// "blessingJackpotSelect" per pick), and the four "blessingJackpot" pools shown twice, in the base-game frame and in
// the free-spin frame, at the chosen bet over the first option's bet (TierPoolTicker). A win group's tip shows its pay,
// the ways it is shown with and their total: "40 (x6) = 240".
//
// Symbol marks, in free spins only. The spin reply's wild_multipliers put a mark {symbol 1 to 5, cell 0 to 14} on
// cells; a marked cell also matches a win of its mark, and a mark on the unbroken run of a listed win is awarded. Once
// the reels have landed, every awarded mark, reel by reel, glows, flies to the top of its reel and becomes two symbols
// of its kind stacked above the reel, the reel's free-spin frame top growing by two symbol heights; the spin ends after
// the last one, and the stacked symbols count in the ways the win groups show until the next spin starts or free spins
// end. Spinning cells of reels 1 to 3 with the plain symbols 6 to 11 are decorated with a mark drawn by the room
// reply's weights (sticky_list): pictures only. Its definition's sticky flag gives it the sticky layer the marks fly
// in; no cell is ever held sticky. While a pick is pending "Spin" is refused and the series loops hold.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machines/kit/jackpot/JackpotBowlMeter.h"
#include "machines/kit/jackpot/JackpotPickFlow.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Random.h"
#include "slotdef/pick/Rules_Zuvidararurudoz.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

// A cell's mark: the symbol it stands for (0: none) and whether it took part in a win of this spin.
class SymbolMarkData {
public:
    std::int32_t Id = 0;
    bool IsAward = false;
};

class ISymbolSprites;

class SlotMachineController_Zuvidararurudoz : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Zuvidararurudoz";
    static constexpr const char* PickName = "TipJackpotSelect_Zuvidararurudoz";
    static constexpr const char* WonName = "TipJackpotGot_Zuvidararurudoz";
    static constexpr const char* SelectStartEvent = "ZuvidararurudozJackpotSelectStart";
    static constexpr const char* SelectReplyEvent = "ZuvidararurudozJackpotSelect";
    static constexpr const char* PickCommand = "blessingJackpotSelect";
    static constexpr const char* PoolsEvent = slotdef::Rules_Zuvidararurudoz::JackpotPools.Event;
    static constexpr std::int32_t PickItems = 12;
    // Where each stacked mark is reported to the screen listener: "reel 1: TURTLE x2 stacked, frame top 319".
    static constexpr const char* ShownMarks = "ZuvidararurudozMarks";
    static constexpr float AwardSeconds = 3.0f;
    // A free-spin frame top at rest.
    static constexpr float FrameTopWidth = 135.0f;
    static constexpr float FrameTopHeight = 19.0f;
    // Cells of these sprites draw above their neighbours.
    static constexpr std::array<const char*, 2> DrawnOnTop = {"12", "13"};
    // The mark presentation's steps, in real seconds.
    static constexpr float MarkGlowSeconds = 1.5f;
    static constexpr float MarkFlySeconds = 0.3f;
    static constexpr float MarkRestSeconds = 0.8f;
    static constexpr float MarkBurstSeconds = 1.33f;
    // The flight's swing aside as it rises, and its way back over the reel after it.
    static constexpr float MarkSwingSeconds = 0.1f;
    static constexpr float MarkSwingBackSeconds = 0.2f;
    // The glow's and the burst's animations of marks 1 to 5; any other mark plays none.
    static constexpr std::array<const char*, 5> GlowAnimations = {"animation", "animation2", "animation3",
                                                                  "animation4", "animation5"};
    static constexpr std::array<const char*, 5> BurstAnimations = {"animation6", "animation7", "animation8",
                                                                   "animation9", "animation10"};
    static constexpr const char* MarkAnimation(const std::array<const char*, 5>& names, std::int32_t id) {
        return id >= 1 && id <= 5 ? names[static_cast<std::size_t>(id - 1)] : "";
    }

    JackpotBowlMeter Bowl;
    JackpotPickFlow PickFlow;
    TierPoolTicker JackpotPools;
    engine::Ref<JackpotPickPopup> TipJackpotSelect_Zuvidararurudoz_N;
    engine::Ref<JackpotWonPopup> TipJackpotGot_Zuvidararurudoz;

    // The pool frames (0 base game, 1 free spins) and their texts, mini to grand.
    std::vector<engine::Ref<engine::RectTransform>> JackpotBgListTransforms;
    std::array<engine::Ref<engine::Text>, TierPoolTicker::MaxTiers> JackPotValues, JackPotValues_Freespin;
    // The bowl and its place in each frame.
    engine::Ref<engine::RectTransform> BowlEffectRect;
    std::array<engine::Vector2, 2> BowlEffectRectPos{engine::Vector2(0.0f, 260.0f), engine::Vector2(0.0f, 330.0f)};

    // The frame tops (0 base game, 1 free spins) and the free-spin frame top above each reel.
    std::vector<engine::Ref<engine::RectTransform>> Frame_TopContainerList;
    std::vector<engine::Ref<engine::RectTransform>> Frame_TopFreespinRectList;

    // Marks: the running sums of the decoration weights, and the mark of each result cell (list row order).
    std::int32_t MarkProbabilitySum = 0;
    std::optional<std::vector<std::int32_t>> MarkProbabilityList;
    std::map<std::int32_t, std::vector<std::shared_ptr<SymbolMarkData>>> CurReelSymbolMarkDataListDic;
    // The stacked mark symbols above each reel, bottom first, and the layer that holds them with the flights.
    CellDic StackedMarkSymbols;
    engine::Ref<engine::RectTransform> MarkContainer;
    // The mark presentation's pieces from the machine bundle: the glow on a paying marked cell, the landing burst
    // (a skeleton) and the flight's and the landing's sounds. A piece the bundle lacks is left out of the show.
    static constexpr const char* MarkEffectStartName = "MarkEffectStart";
    static constexpr const char* MarkEffectEndName = "MarkEffectEnd";
    // The flying mark: a symbol cell whose container holds the trail "Pars", shown with its mark's own sprite
    // ("<id>-1", "5-1" for any other) and, once it has landed, the burst's "0-1".
    static constexpr const char* MarkEffectFlyName = "MarkEffectFly";
    static constexpr const char* MarkFlyTrailName = "Pars";
    static constexpr const char* MarkFlyLandedSprite = "0-1";
    static std::string MarkFlySprite(std::int32_t id) {
        return (id >= 1 && id <= 4 ? std::to_string(id) : std::string("5")) + "-1";
    }
    // The flying mark's picture grows to this scale on its way.
    static constexpr float MarkFlyIconScale = 1.8f;
    static constexpr const char* MarkFlyAuName = "MarkFlyAu";
    static constexpr const char* MarkEndAuName = "MarkEndAu";
    engine::Ref<engine::GameObject> MarkEffectStart, MarkEffectFly, MarkEffectEnd;
    std::shared_ptr<audio::AudioClip> MarkFlyAu, MarkEndAu;
    bool IsSpinStopEnd_PreProcess = false;
    bool IsSpinStopEnd_MarkNeed = false;
    bool IsWildGetEffectEndNeed = false;

    SlotMachineController_Zuvidararurudoz();

    // Its registry entry's parts: the pick's answer and the prize's coin update.
    static MachineRegistry::Parts RegistryParts();

    // A decoration draw: 0 (no mark) or 1 to 5.
    std::int32_t MarkId_Random();
    // The frame of the pools and the bowl: 0 the base game, any other the free spins.
    void JackpotBgSet(std::int32_t type);

    void Intial() override;
    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    void FixedUpdate() override;
    EventResult OnSpin(EventArg data) override;
    void SpinStartIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void SpinStopIntial() override;
    void SpinStopUpdate() override;
    engine::Routine OnBankruptDetect() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;
    void OnDestroy() override;

    // The mark on a reel's list row; null for none.
    SymbolMarkData* MarkAt(std::int32_t reelIndex, std::int32_t row) const;

private:
    void SceneInit();
    void PopupsInit();
    void PoolsInit();
    void MarksInit();
    void ShowPool(std::size_t tier, double value);
    void ReadMarks(const ProtoMessage::SpinResp& reply);
    void AwardMarks(SpinResultDecoding::Decoded& decoded);
    engine::Routine SpinStopEnd_PreProcess();
    engine::Routine MarkStack(std::int32_t reelIndex, std::int32_t row, std::int32_t id);
    // The flying mark of `id` in the mark layer, a copy of MarkEffectFly (a plain symbol cell when the bundle
    // has none).
    SymbolController* MakeMarkFlight(std::int32_t reelIndex, std::int32_t id);
    // The stacked symbols, their layer and the grown frame tops taken down.
    void MarksTakeDown();
    void FrameTopSet(std::int32_t reelIndex, float height, float seconds);
    void PlayMarkSound(const std::shared_ptr<audio::AudioClip>& clip) const;
    void ShowCover(SymbolController& cell, std::int32_t id);
    bool IsMarkTime() const;

public:
    // A mark of symbol `id` on the cell: cover picture id - 1 of `sprites`; none where they have fewer pictures.
    static void ShowCover(SymbolController& cell, std::int32_t id, const ISymbolSprites& sprites);
    // The marks a broadcast win's picture shows: its listed {mark 1 to 5, cell 0 to 14, five a row from the top}
    // as the cell's reel and position from the bottom; an entry outside those is skipped.
    struct PictureMark {
        std::int32_t Reel = 0;
        std::int32_t Position = 0;
        std::int32_t Id = 0;
        bool operator==(const PictureMark&) const = default;
    };
    static std::vector<PictureMark> PictureMarks(
        const std::vector<std::shared_ptr<ProtoMessage::WildMultiplier>>& listed);

private:

    bool pickWithSpin_ = false;
    bool markShowRunning_ = false;
    engine::Ref<engine::RectTransform> frameTopsFree_;
    engine::RandomSource random_;
};

// The reels SlotMachineController_Zuvidararurudoz plays on, with the steps of its own.
class SlotMachineController_Zuvidararurudoz::OwnGrid : public ReelGrid {
public:
    using ReelGrid::SymbolAdd;
    explicit OwnGrid(SlotMachineController_Zuvidararurudoz& machine) : machine_(machine) {}

    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void ResultLineEffectIntial() override;
    void ResultLineGroupEffectStart() override;

private:
    SlotMachineController_Zuvidararurudoz& Machine() const { return machine_; }
    SlotMachineController_Zuvidararurudoz& machine_;
};
