#pragma once
// Machine 69, Vozirudove: see slotdef/pick/Rules_Vozirudove.h; on the client: the mystery symbol 13 shown as the symbol
// the previous reply named (Rand_EndId: rand_element[0]; at the build the record's GameDatas[0], else the room's), wild
// columns laid as whole-reel wild cells before the reels stop (the reply's gold_positions, or in free spins the pick's
// wild reels, laid once and kept while the feature count lasts), the four pools of the pick machines and the jackpot
// pick game (JackpotPickMachine; the replies carry it as jackpot_select_result). Each pool is its seed at the bar's
// mean bet (JackpotIntial_Get) over the reply's growth, every multiple 1; a bet step rebuilds the targets, and the
// server pays the pick at that same mean bet.
//
// The energy bar: each reply names its amount (rudev_first_theme, never above the room's whales_gold_probability; a
// full amount of 0 shows an empty bar). When the amount changed or a pick result came, the presentation's first step
// flies every landed energy symbol 12 off a reel without a wild column into the bar (FlyRiseSeconds, then FlySeconds to
// the bar's start anchor), the bar fills FillDelay after (FillSeconds), and with a pick result the bar flares
// FlightsSettle after the flights and the pick starts FlareSeconds later. A pick result with no symbol flying starts
// the pick at once, so spins are never refused for good. The bar empties when the pick opens and when it closes.
//
// Free spins: the count comes from the wheel of TipFreeSpinStartStart_Vozirudove ("evilFeature"); every free spin opens
// with the pick of TipPickStart_Vozirudove ("evilPick", "VozirudovePick", "VozirudovePickEnd") unless the feature count
// (the spins a retrigger's wheel won, the room's respin_left_count) keeps the pick in force; the pick multiplies the
// spin's wins (the win texts show it) or lays its wild reels. A retrigger spins the wheel again; its count is added to
// the spins left and to the feature count, shown by the free-spins-added layer (FreeSpinLayer_Add: in front, its
// background popping open, hidden at once after RetriggerLayerSeconds) while the game clock is held; three frames later
// the clock runs again and the bottom bar counts the spins in. A room reply whose pick has to_pick owes such a wheel,
// spun before the first resumed spin. The energy bar and the pool bar hide while free spins run. The pick state is the
// class's (static): it outlives the machine object, as the reply router keeps it. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/jackpot/JackpotPickMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessageFwd.h"
#include "slotdef/pick/Rules_Vozirudove.h"
#include "slots/scene/tips/FreeSpinLayer_Add.h"

class TipFreeSpinStartStart_Vozirudove;
class TipPickStart_Vozirudove;

// The free-spins-added layer of a retrigger: the count its wheel won (the spin's award), the pick in force below it
// (Type_Ima takes Type_Sprs[the pick's index] at its native size: x2, x3, x5, x10, wild reels) and the background
// popping open. Its parts are its children "Type" (the type row) with "Icon", made plain when the scene has none,
// and placeholder sprites named after the results when it has no art.
class FreeSpinLayer_Add_Vozirudove : public FreeSpinLayer_Add {
public:
    static constexpr const char* ShownType = "FreeSpinLayer_Add_Vozirudove";
    static constexpr float TypeSpriteSize = 120.0f;

    engine::Ref<engine::RectTransform> Type_Container_Rect;
    engine::Ref<engine::Image> Type_Ima;
    std::array<std::shared_ptr<engine::Sprite>, slotdef::Rules_Vozirudove::PickSets.size()> Type_Sprs{};

    void Show(const std::shared_ptr<SpinEventData>& eDC_Spin, int specialCountAdd) override;
    // Takes the type row from the layer's children, making what is missing.
    void TypeInit();
};

class SlotMachineController_Vozirudove : public JackpotPickMachine {
public:
    class OwnGrid;
    using Shared = slotdef::Rules_Vozirudove;
    static constexpr const char* ClassName = "SlotMachineController_Vozirudove";
    static constexpr const char* PickName = "TipJackpotSelect_Vozirudove";
    static constexpr const char* WonName = "TipJackpotGot_Vozirudove";
    static constexpr const char* SelectStartEvent = "VozirudoveJackpotSelectStart";
    static constexpr const char* SelectReplyEvent = "VozirudoveJackpotSelect";
    static constexpr const char* PoolsEvent = slotdef::Rules_Vozirudove::JackpotPools.Event;
    static constexpr std::int32_t PickItems = 12;
    // The screen's places of the machine's own steps.
    static constexpr const char* ShownEnergy = "VozirudoveEnergy";
    static constexpr const char* ShownColumns = "VozirudoveColumns";
    static constexpr const char* ShownFeature = "VozirudoveFeature";
    // Real seconds of the energy effect and of the wild columns' appearance.
    static constexpr float FlyRiseSeconds = 0.5f;
    static constexpr float FlySeconds = 0.6f;
    static constexpr float FlyEndSeconds = 0.7f;
    static constexpr float FillDelay = 1.2f;
    static constexpr float FillSeconds = 0.35f;
    static constexpr float FlightsSettle = 1.8f;
    static constexpr float FlareSeconds = 0.9f;
    static constexpr int MaxParticles = 1000;
    static constexpr float ColumnsAppearSeconds = 0.9f;
    static constexpr float RetriggerLayerSeconds = 2.0f;
    // The wild columns' hold once they have risen, and the frame's worth after it before the reels stop.
    static constexpr float ColumnsShownSeconds = 0.8f;
    static constexpr float ColumnsSettleSeconds = 0.1f;
    // The pick panel's pop (out-back); the presentation's wait for the energy step; the free-spin delay of a spin.
    static constexpr float PanelOpenSeconds = 1.0f;
    static constexpr float EnergyStepSeconds = 1.0f;
    static constexpr float FreeSpinStartSeconds = 0.1f;

    // ---- the pick state, shared with the pop-ups and the reply router
    static inline std::shared_ptr<ProtoMessage::EvilPickResp> EvilPickResp_N;
    static inline bool FreespinFeature_IsRetrigger = false;
    static inline std::int32_t FreespinFeature_Count = 0;
    // 0 no pick, 1 a multiplier, 2 wild reels; the result index of the pick (Shared::PickIndexOf).
    static std::int32_t EvilPick_Type();
    static std::int32_t EvilPick_Index();
    static void EvilPick_Set(std::shared_ptr<ProtoMessage::EvilPickResp> resp);
    // The pick's multiplier of a free spin's wins; 1 without one.
    std::int64_t PickMultiplier() const;

    SlotMachineController_Vozirudove();
    static MachineRegistry::Parts RegistryParts();
    // The still picture of a broadcast win: the common layout, each wild column the message lists one reel-high
    // wild over its hidden cells.
    static void DrawReplay(ReplayPicture& picture);

    // ---- state
    std::int32_t Rand_EndId = Shared::DefaultMysteryFace;
    std::int64_t Jackpot_Amount_Full = 0;
    std::int64_t Jackpot_Amount_N = 0;
    std::int64_t Jackpot_Amount_Pre = 0;
    bool JackpotEnergy_IsData = false;
    bool JackpotEnergy_IsEffect = false;
    float JackpotEnergy_Process_Value = 0.0f;
    // Flights started by the last energy effect.
    std::int32_t EnergyFlights = 0;
    bool SpinStart_IsPicking = false;
    bool IsSpinStop_Ahead = false;
    bool IsSpinStop_AheadComplete = false;
    std::vector<std::int32_t> WildFeature_ColumnIndexs;
    bool OnFreeSpinStart_RetriggerEnd_IsProcess = false;

    // ---- scene
    engine::Ref<engine::RectTransform> JackpotEnergy_Rect, JackpotEnergy_Process_StartRect, JackpotBar_Rect,
        FreespinFeature_Rect, FreespinFeature1_Rect, WildColumns_Rect;
    engine::Ref<engine::Image> JackpotEnergy_Process_Ima, FreespinFeature_TipC_1_Ima;
    engine::Ref<engine::Text> FreespinFeature1_Count_Text;
    engine::Ref<engine::GameObject> JackpotEnergy_CollectGo;
    // The bar's effects: the top effect riding on the fill level in its container ("Top"), whose height is taken
    // at the build; the dot and bubble particles, living MaxLeftTime times the fill (none at an empty bar); the
    // start effect ("01" as the bar fills), the end effect (its flare "chufa" when the bar wins the pick, idle
    // "daiji" after a reset), and the flights' own "effect" ("maozi").
    engine::Ref<engine::RectTransform> JackpotEnergy_Process_TopRect;
    engine::Ref<skeleton::SkeletonGraphic> JackpotEnergy_Process_Ima_TopEffect, JackpotEnergy_Process_StartEffect,
        JackpotEnergy_Process_EndEffect;
    engine::Ref<particles::ParticleSystem> JackpotEnergy_Process_Ima_DotPar, JackpotEnergy_Process_Ima_BubblePar;
    float JackpotEnergy_Process_Ima_MaxLeftTime = 20.0f;
    float JackpotEnergy_TopHeight = 0.0f;
    engine::Ref<TipPickStart_Vozirudove> TipPickStart_Vozirudove_N;
    // The free-spins-added layer: the scene's, else a plain one under the tip container, taken at its first show.
    engine::Ref<FreeSpinLayer_Add_Vozirudove> FreeSpinLayer_Add_69_N;
    // The wild-column cell on each reel, or none.
    std::vector<engine::Ref<SymbolController>> ColumnCells;

    void SlotMachineIntial() override;
    void OnDestroy() override;
    EventResult OnSpin(EventArg data) override;
    // The back key never leaves during free spins (a level-up showing or not): it only closes the free-spin end
    // pop-up when that shows, so that no pick or wheel of the series is left behind.
    EventResult OnBackToHome(EventArg data) override;
    void SpinStartIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void SpinStopUpdate() override;
    void ResultPresentationStep() override;
    void ResultLineFreeSpinEffect() override;
    static constexpr const char* ColumnEffectName = "EffectWild_Big";
    EventResult OnFreeSpinStart(EventArg data) override;
    bool ShowFreeSpinStart() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    // The bar takes Jackpot_Amount_N over (capped at the full amount), filling with its effect or at once.
    void JackpotEnergy_SetAmount(bool isEffect);
    // The top effect's rectangle, or none.
    engine::RectTransform* TopEffectRect() const;
    // Shows `effect` and plays `name` on it from the start.
    static void PlayOnce(skeleton::SkeletonGraphic* effect, std::string_view name, bool loop);
    // A pool's seed part: the seed per whole first bet of the room times the bar's mean bet (Shared::BarBet of the
    // room's mini_game_bet, the bet and the bar's amounts); 0 without a room or a first bet.
    std::int64_t JackpotIntial_Get(std::int64_t seed) const;
    // Empties the bar at once (the pick's opening and closing).
    void JackpotEnergy_ReSet();
    EventResult OnJackpotPickOpenOrClose(EventArg data);
    // The pick pop-up's end ("VozirudovePickEnd"): the spin the pick held goes out.
    EventResult SpinStart_OnPickEnd(EventArg data);
    // The count wheel of a retrigger is over: the add layer, then its count joins the feature count.
    void RetriggerEnd();
    // The pop-ups of the scene.
    TipFreeSpinStartStart_Vozirudove* Wheel() const;

protected:
    bool FillsBowl(const SymbolData& cell) const override;

private:
    void LinkScene();
    void PanelsSet();
    void ColumnsRelease();
    engine::Routine SpinStopAhead();
    engine::Routine EnergyEffectProcess();
    engine::Routine FlyEffectProcess(engine::Vector3 from);
    engine::Routine FillProcess(float ratio);
    engine::Routine RetriggerEndProcess();
    engine::Routine AddedLayerProcess();

    // The spin request goes out, with the pick's multiplier of this spin kept for its win texts.
    EventResult SpinOut(EventArg data);

    std::int64_t spinMultiplier_ = 1;
    // The pick game of the reply is shown by the energy effect, and that effect has begun it.
    bool pickDue_ = false;
};

// The reels SlotMachineController_Vozirudove plays on, with the steps of its own.
class SlotMachineController_Vozirudove::OwnGrid : public JackpotPickMachine::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_Vozirudove& machine)
        : JackpotPickMachine::OwnGrid(machine), machine_(machine) {}

    std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void AfterReelStop(std::int32_t reelIndex, bool holdsScatter) override;
    // A win through a reel under a wild column lights the whole column once per group step ("EffectWild_Big" of
    // the bundle, effect variant 2) instead of the reel's cells; each step clears it with the cells.
    void ResultLineGroupEffectStart() override;
    void ResultLineEffectIntial() override;
    std::int64_t GroupTextFactor() const override { return Machine().spinMultiplier_; }

private:
    SlotMachineController_Vozirudove& Machine() const { return machine_; }
    SlotMachineController_Vozirudove& machine_;
};
