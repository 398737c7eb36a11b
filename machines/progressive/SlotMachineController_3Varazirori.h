#pragma once
// Machine 50, 3Varazirori: a 5-reel, 3-row line machine with a wild (11), a scatter (10) whose three or more win
// free spins, the "any bar" (12), which pays a line of the bars 1, 2 and 3 mixed (its win shows the three bars and
// "ANY" with the count), and three progressive pools above the reels, mini, minor and major, in the server's order
// of the "bullJackpot" answer.
//
// Its start-up routine registers, before the base start-up builds the machine, its handlers of the pool answer
// ("VaraziroriGetJackPot"), of "JackpotBroadcastMessage", "TipJackpotClosed", "Svr_JackpotBonusCollect" and
// "SpinEnd", in that order, so that the pool answer and the jackpot events of the first spin reach the machine, and
// its handler runs before any the base adds for the same event; destruction removes them before the base's own.
//
// The pools are the tier pool ticker (TierPoolTicker), every tier at the bet over the room's first bet, stepped on
// the fixed step, started by the first bet and rescaled by later ones. A won jackpot is listed in the spin reply and
// credited by a coin update of "bullJackpot"; the award sequence (JackpotAwardSequence, its default values) shows
// it in the jackpot-won pop-up. The reply counts the pools from the mini up (type 0 mini, 1 minor, 2 major); the
// pop-up's pictures run from the grand down, so the pop-up shows tier 3 - type.
//
// Beside that: a new free-spin series opens its start pop-up 2 s after the trigger, a retrigger's next free spin
// follows after a twentieth of the line-effect delay; neither background effect ever shows and the game process runs neither the background-effect step
// nor the re-spin step; the background pieces ("BgList"'s and "JackpotBgList"'s children) rise on a tall screen.
// Everything else is the base controller's. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "machines/kit/JackpotAwardSequence.h"
#include "machines/kit/MachineRegistry.h"
#include "slotdef/Rules_3Varazirori.h"
#include "platform/engine/ui/Text.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class TipJackpotGot;

class SlotMachineController_3Varazirori : public SlotMachineController {
public:
    static constexpr const char* ClassName = "SlotMachineController_3Varazirori";
    static constexpr const char* Machine = "3Varazirori";
    static constexpr std::size_t Tiers = 3;
    static constexpr std::int32_t WildId = 11;
    static constexpr std::int32_t ScatterId = 10;
    static constexpr std::int32_t AnyBarId = slotdef::Rules_3Varazirori::AnyBarSymbol;

    // What the machine's own files give its registry entry: the pool command's coin update is the award.
    static MachineRegistry::Parts RegistryParts();
    // The pop-up's tier picture (0 grand to 3 mini) of a reply's jackpot type (0 mini up).
    static std::int32_t PopupType(std::int32_t type);

    // ---- scene widgets (children of the machine object of these names; a missing one is skipped)
    // The pool texts, in the server's order: "MiniValue", "MinorValue", "MajorValue".
    std::array<engine::Ref<engine::Text>, Tiers> PoolValues;
    std::vector<engine::Transform*> BgListTransforms;
    engine::Ref<TipJackpotGot> TipJackpotGot_N;

    TierPoolTicker JackpotPools{Tiers};
    JackpotAwardSequence JackpotAward{{.Machine = Machine, .PopupType = &PopupType}};

    SlotMachineController_3Varazirori();

    engine::Routine IntialSlot() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    void BgEffectIntial() override;
    void BgEffectSet(std::int32_t Type) override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    bool GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const override;
    // An any-bar win: "ANY <count>" with the three bars' pictures, always on the scene's shared line tip.
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;

    // A new free-spin series shows its start pop-up FreeSpinStartDelay s (real time) after its trigger; a retrigger's
    // next free spin waits LineEffectDelaySet x RetriggerDelayShare.
    static constexpr float FreeSpinStartDelay = 2.0f;
    static constexpr float RetriggerDelayShare = 0.05f;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinAddEndEffect(EventArg data) override;

    // The five handlers the start-up routine registers.
    EventResult OnVaraziroriGetJackPot(EventArg data);
    EventResult OnJackpotBroadcastMessage(EventArg data);
    EventResult OnTipJackpotClosed(EventArg data);
    EventResult OnJackpotBonusCollect(EventArg data);
    EventResult OnSpinEnd(EventArg data);

    // A cell that counts on a win of `rewardSymbolId`: the paid symbol or a wild, and for the any bar the bars.
    static bool CountsOnWin(const SymbolData* cell, std::int32_t rewardSymbolId);

private:
    void HandlersSet(bool add);
    engine::Routine DelayShowTips();
    void LinkScene();

    bool handlersSet_ = false;
};
