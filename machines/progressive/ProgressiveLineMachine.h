#pragma once
// The common body of the progressive line machines 3Varazirori and Vizozozuv: three pools above the reels, counted by
// the tier pool ticker (TierPoolTicker, every tier at the bet over the room's first bet step, stepped on the fixed
// step, started by the first bet and rescaled by later ones), and a won pool's award shown by the award sequence
// (JackpotAwardSequence) when the pool command's coin update arrives ("Svr_JackpotBonusCollect").
//
// The start-up routine links the pool texts and registers, before the base start-up builds the machine, the handlers of
// the machine's pool answer, "JackpotBroadcastMessage", "TipJackpotClosed", "Svr_JackpotBonusCollect" and "SpinEnd", in
// that order, so that the pool answer and the jackpot events of the first spin reach the machine and its handler runs
// before any the base adds for the same event; destruction removes them before the base's own.
//
// Beside that: a new free-spin series opens its start pop-up Copy::FreeSpinStartDelay (real time) after its trigger;
// neither background effect ever shows and the game process runs neither the background-effect step nor the re-spin
// step; the background pieces ("BgList"'s and "JackpotBgList"'s children) rise on a tall screen. What a machine's copy
// differs in is its Copy and the award's Setup. Main thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "machines/kit/jackpot/JackpotAwardSequence.h"
#include "platform/engine/ui/Text.h"
#include "slotdef/PoolRecord.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class ClientBase;
class TipJackpotGot;

class ProgressiveLineMachine : public SlotMachineController {
public:
    static constexpr std::size_t Tiers = 3;

    struct Copy {
        // The machine's name in the log and in the room's bet options.
        const char* Machine = "";
        // The machine's pool record: its request and the event of its answer.
        const slotdef::PoolRecord* Pools = nullptr;
        // The children of the machine object that show the pools, in the server's order.
        std::array<const char*, Tiers> PoolTexts{};
        float FreeSpinStartDelay = 2.0f;
    };

    // ---- scene widgets (children of the machine object of these names; a missing one is skipped)
    std::array<engine::Ref<engine::Text>, Tiers> PoolValues;
    std::vector<engine::Transform*> BgListTransforms;
    engine::Ref<TipJackpotGot> TipJackpotGot_N;

    TierPoolTicker JackpotPools{Tiers};
    JackpotAwardSequence JackpotAward;

    ProgressiveLineMachine(Copy copy, JackpotAwardSequence::Setup award, std::unique_ptr<ReelGrid> grid = nullptr);

    engine::Routine IntialSlot() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    void BgEffectIntial() override;
    void BgEffectSet(std::int32_t Type) override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    EventResult OnFreeSpinStart(EventArg data) override;

    // The five handlers the start-up routine registers.
    EventResult OnPoolAnswer(EventArg data);
    EventResult OnJackpotBroadcastMessage(EventArg data);
    EventResult OnTipJackpotClosed(EventArg data);
    virtual EventResult OnJackpotBonusCollect(EventArg data);
    EventResult OnSpinEnd(EventArg data);

    const Copy& Settings() const { return copy_; }

protected:
    // The jackpot-won pop-up when none is set: the machine object's child "TipJackpotGot", else the scene's.
    virtual TipJackpotGot* FindPopup();

private:
    engine::Routine DelayShowTips();
    void LinkScene();

    Copy copy_;
};
