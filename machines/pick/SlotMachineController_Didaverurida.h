#pragma once
// Machine 18, Didaverurida: see slotdef/pick/Rules_Didaverurida.h; on the client: its reels spin on the room reply's
// strip set of the bet level and spin kind: a bet change takes its level's base strips and kind 1 for free spins, a
// chosen kind switches the free-spin strips, resumed free spins keep the kind of the room's feature mode. Four pools
// above the reels count on the fixed step (TierPoolTicker) toward the "deduzezeJackpot" values times the chosen bet
// over the first option's bet.
//
// A spin (or the room reply of a player who comes back) may bring a jackpot pick: it is announced with the free-spin
// trigger, the first win group or, without either, once the presentation is done; AnnounceShare x the line delay later
// "JackpotShowStart" opens the choice pop-up (TipChooseJackpot_DidaverUrida) with the clock stopped; PrizeSeconds after
// the prize arrives ("Svr_JackpotBonusCollect") the end pop-up (TipEndJackpot_DidaverUrida) shows it, and its close
// ("JackpotShowEnd") hides both, runs the clock again and sends the prize's coin update on. While a pick is pending or
// a pop-up of it shows, "Spin" is refused, and free spins and auto-spin wait.
//
// Free spins open with the machine's choice pop-up (TipFreeSpinStartStart_DidaverUrida) once any pick is over,
// AfterPickSeconds after it; the chosen kind's strips play the series. The gold-pays bar beside the reels
// (DidaveruridaGoldpaysBar) follows the bet by itself; its first-bet guide stays shut on a machine entered with a pick
// or free spins. The pop-ups and the bar are the machine scene's when its bundle carries them, else plain ones built at
// the machine's build. Everything else is the base controller's.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "platform/audio/AudioClip.h"
#include "slotdef/pick/Rules_Didaverurida.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class DidaveruridaGoldpaysBar;
class TipChooseJackpot_DidaverUrida;
class TipEndJackpot_DidaverUrida;
class TipFreeSpinStartStart_DidaverUrida;

class SlotMachineController_Didaverurida : public SlotMachineController {
public:
    class OwnGrid;
    using Kinds = slotdef::Rules_Didaverurida;
    static constexpr const char* ClassName = "SlotMachineController_Didaverurida";
    static constexpr const char* PoolsEvent = slotdef::Rules_Didaverurida::JackpotPools.Event;
    static constexpr const char* ShowStartEvent = "JackpotShowStart";
    static constexpr const char* ShowEndEvent = "JackpotShowEnd";
    static constexpr const char* PickCommand = "deduzezeJackpotSelect";
    static constexpr const char* ChoiceCommand = "deduzezeFeature";
    static constexpr const char* ChooseName = "TipChooseJackpot_DidaverUrida";
    static constexpr const char* EndName = "TipEndJackpot_DidaverUrida";
    static constexpr const char* StartName = "TipFreeSpinStartStart_DidaverUrida";
    // The background effect container under the machine when the scene links none, and where the screen listener
    // hears how its pieces fit the screen ("3 stage pieces x1.10 and 1 light piece x1.20 fit the screen").
    static constexpr const char* BgEffectName = "BgEffect";
    static constexpr const char* ShownBackground = "DidaveruridaBackground";
    static constexpr std::int32_t DefaultCount = 5;
    static constexpr std::int32_t PickItems = 12;
    static constexpr const char* GoldPaysName = "DidaveruridaGoldpaysBar";
    // Pictures of a plain gold-pays bar, one per bet level.
    static constexpr std::int32_t GoldPaysPictures = 5;
    // The announcement's share of the line delay before the pick opens; the prize's wait; the free-spin pop-up's
    // wait after a pick; the polls of both waits.
    static constexpr float AnnounceShare = 0.9f;
    static constexpr float PrizeSeconds = 2.5f;
    static constexpr float AfterPickSeconds = 1.0f;
    static constexpr float PollSeconds = 0.2f;

    // By bet level, spin kind and reel: the room's strip texts and the strips as the reels keep them.
    std::map<int, std::map<int, std::map<int, std::string>>> AllStripData;
    std::map<int, std::map<int, SymbolDic>> AllSymbolData;
    engine::Ref<DidaveruridaGoldpaysBar> DidaveruridaGoldpaysBar_N;
    engine::Ref<engine::Text> GrandValue, MajorValue, MinorValue, MiniValue;
    std::int32_t CurrentBet = 0;
    std::int32_t BetIndex = 0;
    TierPoolTicker JackpotPools;
    // The carriers of the choice and end pop-ups.
    engine::Ref<engine::GameObject> JackpotShowStart, JackpotShowEnd;
    engine::Ref<TipChooseJackpot_DidaverUrida> TipChooseJackpot_N;
    engine::Ref<TipEndJackpot_DidaverUrida> TipEndJackpot_N;
    std::shared_ptr<audio::AudioClip> JackpotShowStartClip, JackpotShowEndClip;
    // Background pieces stretched upward on screens taller than the reference: the parallax pieces by the whole
    // ratio, the others by half the excess. The scene's, or the children of "BgList" and "BgParList" under the
    // background effect container (the scene's, or the machine's child BgEffectName).
    std::vector<engine::Ref<engine::Transform>> BgListTransforms, BgParListTransforms;

    SlotMachineController_Didaverurida();

    // Its registry entry's parts: the choice's and the pick's answers and the prize's coin update.
    static MachineRegistry::Parts RegistryParts();

    // BetIndex from the machine's remembered bet step (0 when none), CurrentBet its bet item.
    void GetCurrentBet();
    // The base-game strips of the bet level and the free-spin strips of the kind: on entering with free spins
    // left, the room's feature mode; otherwise featureMode (kind 1 when below 1, and for a mode of no kind).
    void GetCurrentSymbolData(bool isenter_game, std::int32_t featureMode);
    // A pick result becomes the pending pick of the spin record; false for none.
    bool GetJackpotResult(const std::shared_ptr<ProtoMessage::DeduzezeJackpotResult>& result);
    // A pick is pending in either stored reply, or one of its pop-ups shows.
    bool PickHolds() const;
    bool PopupsShown() const;

    void Intial() override;
    void SlotMachineIntial() override;
    void BgEffectIntial() override;
    EventResult OnBet(EventArg data) override;
    void FixedUpdate() override;
    EventResult OnSpin(EventArg data) override;
    void SpinStartIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void ResultLineFreeSpinEffect() override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    void TakeFreeSpinType(SpinEventData& spin) override;

private:
    void BuildStripTables();
    void PopupsInit();
    void PoolsInit();
    void ShowPool(std::size_t tier, double value);
    void Announce();
    void JackPotUpdate();
    EventResult OnJackpotShowStart(EventArg data);
    EventResult OnJackpotShowEnd(EventArg data);
    EventResult OnSvr_JackpotBonusCollect(EventArg data);
    engine::Routine ReslutLineJackpot();
    engine::Routine DelayShowJackpotShowEnd(EventArg eventData);
    engine::Routine DelayShowTips();
    engine::Routine OnFreeSpinStartStartTipDelay(EventArg data);
};

// The reels SlotMachineController_Didaverurida plays on, with the steps of its own.
class SlotMachineController_Didaverurida::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Didaverurida& machine) : machine_(machine) {}

    void ResultLineGroupEffectStart() override;
    // A wild's multiplier is not shown on its cell: every winning cell plays the plain win effect (the group's
    // text still carries the product).
    std::int32_t MultiplierEffectGroup(std::int32_t) const override { return 1; }

private:
    SlotMachineController_Didaverurida& Machine() const { return machine_; }
    SlotMachineController_Didaverurida& machine_;
};
