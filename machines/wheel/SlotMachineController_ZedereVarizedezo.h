#pragma once
// Machine 75, ZedereVarizedezo: see slotdef/wheel/Rules_ZedereVarizedezo.h; on the client a meter of keys above each
// reel: when the server reports wild spins for a reel, the reel is wild for each of them (its cells drawn with the
// wild-coloured sprites named by WildNumFormat). The room reply lists every bet's record, which the client keeps as
// its working copy for the visit; each spin start counts the wild spins of the bet's record down, each reply is
// compared with the copy (Num_Arrive) and taken over once the reels have landed (Num_Copy), after the keys have
// flown to their meters. The big-win, free-spin and auto-spin steps wait for that meter update; a bet change shows
// the meters of the new bet. A retrigger in free spins shows the added pop-up (FreeSpinsAddedTip) before the
// bottom bar counts the added spins, and keeps the free-spin type the reply set.
//
// Hearts and super free spins: each series won in the base game lights one more heart (the room's bonus); a series
// of type 1 or more (feature_mode) is a super series: at its start the meters of the awarding reply are taken
// over (not at the reel stop), the bet in force becomes the super meter key (the room's pepper_count), the bar
// plays at the server's average bet (SuperFreeSpinBet), the reels turn on the room's super strips (strip set 4)
// and the meters are the smaller TopTipKeysMax_Super, looked up under that key. When it ends the hearts go out,
// the key is dropped and the bar returns to the step of the last reply's meter key (the first step when none
// matches). A room reply of feature_mode 1 with free spins left resumes super free spins at its average_bet.
//
// What the player sees of the meters is reported at ShownMeters, the hearts and super free spins at ShownSuper.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machines/kit/replay/ReplayPicture.h"
#include "slotdef/wheel/Rules_ZedereVarizedezo.h"
#include "slots/engine/SlotMachineController.h"

namespace ProtoMessage {
class PawSitivelyInfoMsg;
}  // namespace ProtoMessage

class FreeSpinLayer_Add;
class KeyMeters_ZedereVarizedezo;
class SymbolController;

class ReplayPicture;
class SlotMachineController_ZedereVarizedezo : public SlotMachineController {
public:
    class OwnGrid;
    using Rules = slotdef::Rules_ZedereVarizedezo;
    static constexpr const char* ClassName = "SlotMachineController_ZedereVarizedezo";
    static constexpr const char* ShownMeters = "ZedereVarizedezoMeters";
    static constexpr const char* ShownSuper = "ZedereVarizedezoSuper";
    // The room's strip sets of free spins and of super free spins (the engine reads set 1 as its free strips; this
    // machine's set 1 is that of the wild reels of the base game).
    static constexpr std::size_t FreeStripSet = 2;
    static constexpr std::size_t SuperStripSet = 4;
    // Real seconds the lit heart shows before the start pop-up.
    static constexpr float HeartSeconds = 2.0f;
    static constexpr std::int32_t KEYID1 = Rules::KeyOne;
    static constexpr std::int32_t KEYID2 = Rules::KeyTwo;
    static constexpr std::int32_t KEYID3 = Rules::KeyThree;
    static constexpr std::int32_t RL = Rules::Reels;
    // The sprite name of a symbol on a wild reel; {0} is the symbol id.
    static constexpr const char* WildNumFormat = "{0}_2";
    // The still picture of a broadcast win: the common layout, the symbols of the wild reels the message lists in
    // their wild-coloured faces.
    static void DrawReplay(ReplayPicture& picture);
    // Real seconds the end of a spin holds after the meters start taking the reply: long when a reel's meter
    // filled (its bubble shows), short otherwise.
    static constexpr float WildHoldSeconds = 2.0f;
    static constexpr float KeyHoldSeconds = 0.1f;
    // Key flights: the key's own effect on its cell, the pause before the keys leave, the flight, the pause
    // between two keys, and the wait before the flown copies go.
    static constexpr float KeyEffectSeconds = 2.0f;
    static constexpr float KeyLeaveSeconds = 0.3f;
    static constexpr float KeyFlightSeconds = 0.5f;
    static constexpr float KeyGapSeconds = 0.1f;
    static constexpr float KeyArriveSeconds = 0.6f;
    static constexpr float KeyBow = 0.3f;
    // Delays of the meter and bubble updates after the keys set off.
    static constexpr float MeterDelaySeconds = 0.8f;
    static constexpr float BubbleDelaySeconds = 1.2f;
    // At the start of super free spins: the pause before the awarding reply's keys fly, and the time they take.
    static constexpr float SuperMetersDelaySeconds = 0.3f;
    static constexpr float SuperMetersSeconds = 3.0f;
    // A landing key's effect.
    static constexpr float KeyLandingSeconds = 1.0f;
    // The wait before a key cell's own picture hides under its effect.
    static constexpr float KeyHideSeconds = 0.01f;

    // Keys that fill the meter of each reel.
    std::array<std::int32_t, RL> TopTipKeysMax = Rules::MeterSize;
    std::array<std::int32_t, RL> TopTipKeysMax_Super = Rules::MeterSize_Super;
    // The free-spin and super strips, per reel (stored last id first, as the engine's).
    SymbolDic ReelSymbolListDic_FreeSpin, ReelSymbolListDic_SuperFreeSpin;
    // Per reel, for the current spin: the reel's last wild spin is being played.
    std::vector<bool> IsKeepWildData;
    // Per reel, for the current spin: 1 or more = the reel is wild.
    std::vector<std::int32_t> LastWildNum;
    // The last reply raised a meter; its update has been shown; it holds a reel with a full meter's wild spins.
    bool IsGoldNumData = false;
    bool IsGoldNumCompleted = false;
    bool IsWildNumData = false;
    // The bet whose meters are shown; 0 = none.
    std::int64_t Bet_Last = 0;
    engine::Ref<FreeSpinLayer_Add> FreeSpinLayer_Add_N;
    // The key panels, hearts, wild-reel backgrounds and overlays, and the layer of the flying keys.
    engine::Ref<KeyMeters_ZedereVarizedezo> Panels;

    SlotMachineController_ZedereVarizedezo();

    // The sprite name of `id` on a wild reel.
    static std::string WildSpriteName(std::int32_t id);

    // The bet whose meters show: the super key (pepper_count) in super free spins, else the bet in force.
    std::int64_t MeterKey() const;
    // The keys that fill reel r's meter now (the super size in super free spins, or when `super`).
    std::int32_t MeterSize(std::size_t r, bool super) const;
    bool IsSuper() const;
    // The working copy's record of the meter key; none when the room lists none.
    ProtoMessage::PawSitivelyInfoMsg* CurrentRecord() const;
    std::int32_t WildNum_Get(std::int32_t reelIndex) const;
    std::int32_t GoldNum_Get(std::int32_t reelIndex) const;
    bool IsWildReel(std::int32_t reelIndex) const;

    // Shows the meters of a bet (the bet in force when targetBet < 1) without animation.
    void Initial_TopTip(std::int64_t targetBet);
    // The spin-start count-down of the bet's record.
    void Use_TopTip();
    // Compares the stored reply's record with the working copy: true when it raises a meter; `wildNumData` set
    // when some reel of the reply has at least a full meter's wild spins. A record new to the copy is appended.
    bool Num_Arrive(bool& wildNumData);
    // Takes the stored reply's record into the working copy, reporting and animating the keys and wild spins it
    // adds: true when it adds any.
    bool Num_Copy();

    EventResult OnBet(EventArg data) override;
    void SlotMachineIntial() override;
    void SpinStopIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void SpinStopUpdate() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnSpinFreeAddStartTip(EventArg data);
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;
    void OnDestroy() override;
    // The scatters of the trigger and the wins' symbol-1, scatter and wild cells light with their own extra
    // effects (the wild-reel forms on a wild reel) before the base lights the rest.
    void ResultLineFreeSpinEffect() override;
    // The extra win effect of a cell showing `symbol` ("Effect1", "EffectScatter", "EffectWild", with "_Ex" on a
    // wild reel); empty for a symbol without one.
    static std::string WinEffectName(const SymbolData& symbol, bool wildReel);

    // The keys of reel r's key cells fly to its meter, aiming from slot currentNum on.
    engine::Routine GoldSymbol_Fly_Process(std::int32_t reelIndex, std::int32_t currentNum);
    engine::Vector3 GoldSymbol_FlyEnd_Pos(std::int32_t reelIndex, std::int32_t effectIndex,
                                          std::int32_t currentNum) const;

private:
    void PanelsBuild();
    // The reel whose result cells hold `cell`; -1 when none does.
    std::int32_t ReelOf(const SymbolController& cell) const;
    // Lights `cell` for a win and plays the bundle's template `name` over it as its extra effect; false when the
    // bundle has none or the cell is already lit.
    bool LightWithExtra(SymbolController& cell, const std::string& name);
    // The meter slot the effectIndex-th key of a cell aims at when the meter held currentNum keys.
    std::int32_t FlySlot(std::int32_t reelIndex, std::int32_t effectIndex, std::int32_t currentNum) const;
    // The bundle's effect template `name`; none when the bundle lacks it (said once per name).
    const engine::GameObject* EffectTemplate(const std::string& name) const;
    mutable std::vector<std::string> missingEffects_;
    // Once every reel has landed: lets the keys fly, takes the reply's meters and lets the spin end.
    engine::Routine SpinStopEnd_Process();
    // A new award lights its heart and shows it before the start pop-up.
    engine::Routine FreeSpinStartStartTip_Process(EventArg data);
    // The awarding reply's meters taken over at the start of super free spins.
    engine::Routine SuperMeters_Process();
    void ReportHearts(const std::string& text) const;
    void ReadStripSet(std::size_t set, SymbolDic& strips);
    // Draws the reel's cells with the wild-coloured sprites (or the plain ones).
    void Sprite_Reel(std::int32_t reelIndex, bool wildColor, bool resultOnly);
    std::string MetersText(const ProtoMessage::PawSitivelyInfoMsg& record) const;
    bool GateHolds() const { return IsGoldNumData && !IsGoldNumCompleted; }
    bool spinStopEndStarted_ = false;
    bool spinStopEndReady_ = false;
};

// The reels SlotMachineController_ZedereVarizedezo plays on, with the steps of its own.
class SlotMachineController_ZedereVarizedezo::OwnGrid : public ReelGrid {
public:
    using ReelGrid::SymbolAdd;
    using ReelGrid::SymbolRemove;
    explicit OwnGrid(SlotMachineController_ZedereVarizedezo& machine) : machine_(machine) {}

    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    void SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) override;
    void SymbolRemove(std::int32_t reelIndex) override;
    const SymbolList* StripInUse(std::int32_t reelIndex) const override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    // A landing scatter plays the scatter landing effect, its wild-reel form on a wild reel.
    void CellLandingEffectStart(SymbolController& cell, const SymbolData& symbol) override;
    void ResultLineGroupEffectStart() override;

private:
    SlotMachineController_ZedereVarizedezo& Machine() const { return machine_; }
    SlotMachineController_ZedereVarizedezo& machine_;
};
