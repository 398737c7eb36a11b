#pragma once
// Machine 16, VurivuzOdarazed: 243 ways, its wild 13 also counting as a scatter (the definition), a bowl that
// fills with the wilds 13 landing on every reel but the last (JackpotBowlMeter, stages from 10, 30 and 60 wilds),
// and the jackpot pick game the server awards with a spin or keeps for a player who comes back (JackpotPickFlow):
// while a pick is pending "Spin" is refused and the series loops hold; the pick pop-up sends each pick as
// "eternityJackpotSelect" and reveals the tiers in the order the server fixed; the won pop-up shows the prize and
// the coins reach the displays when it closes. The pop-ups are the machine scene's
// "TipJackpotSelect_VurivuzOdarazed" and "TipJackpotGot_VurivuzOdarazed" when its bundle carries them, else
// plain ones of PickItems items built at the machine's build. The four pools above the reels count on the fixed
// step (TierPoolTicker) toward the "eternityJackpot" values times the chosen bet over the first option's bet, no
// tier below 1. A spin that brings a pick skips the bankrupt check;
// the cells of symbols 16 and 17 draw above their neighbours; on a tall screen the pool plaques move up.
// Everything else is the base controller's.

#include <array>
#include <cstdint>
#include <vector>

#include "machines/kit/JackpotBowlMeter.h"
#include "machines/kit/JackpotPickFlow.h"
#include "machines/kit/MachineRegistry.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class SlotMachineController_VurivuzOdarazed : public SlotMachineController {
public:
    static constexpr const char* ClassName = "SlotMachineController_VurivuzOdarazed";
    static constexpr const char* PickName = "TipJackpotSelect_VurivuzOdarazed";
    static constexpr const char* WonName = "TipJackpotGot_VurivuzOdarazed";
    static constexpr const char* SelectStartEvent = "VurivuzOdarazedJackpotSelectStart";
    static constexpr const char* SelectReplyEvent = "VurivuzOdarazedJackpotSelect";
    static constexpr const char* PickCommand = "eternityJackpotSelect";
    static constexpr std::int32_t CollectedWildId = 13;
    static constexpr std::int32_t PickItems = 12;
    static constexpr const char* PoolsEvent = "VurivuzOdarazedGetJackPot";
    // Cells of these sprites draw above their neighbours.
    static constexpr std::array<const char*, 2> DrawnOnTop = {"16", "17"};

    JackpotBowlMeter Bowl;
    JackpotPickFlow PickFlow;
    engine::Ref<JackpotPickPopup> TipJackpotSelect_VurivuzOdarazed_N;
    engine::Ref<JackpotWonPopup> TipJackpotGot_VurivuzOdarazed;
    // The pool plaques ("JackpotBgList"'s children) and texts, mini to grand.
    std::vector<engine::Transform*> JackpotBgListTransforms;
    engine::Ref<engine::Text> JackPotMiniValue, JackPotMinorValue, JackPotMajorValue, JackPotGrandValue;
    TierPoolTicker JackpotPools;

    SlotMachineController_VurivuzOdarazed();

    // Its registry entry's parts: the pick's answer and the prize's coin update.
    static MachineRegistry::Parts RegistryParts();

    void Intial() override;
    void SlotMachineIntial() override;
    void BgEffectIntial() override;
    EventResult OnBet(EventArg data) override;
    void FixedUpdate() override;
    EventResult OnSpin(EventArg data) override;
    // The scatter count from reel 0 on, ending after the first reel without one: a wild 13 counts one, a cell of
    // a scatter type one (more).
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    // Skipped for the spin that brought a pick.
    engine::Routine OnBankruptDetect() override;
    void OnDestroy() override;

private:
    void PopupsIntial();
    void PoolsIntial();
    void HandlersSet(bool add);
    void ShowPool(std::size_t tier, double value);

    bool handlersSet_ = false;
    bool pickWithSpin_ = false;
};
