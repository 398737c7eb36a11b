#pragma once
// Machine 57, ZuvurIdadodiv: five reels of four rows on 20 pay lines with a board of lanterns over the cells
// (ZuvurIdadodivLanterns, slotdef::Rules_ZuvurIdadodiv) and four pools above the reels (mini, minor, major, grand,
// in the server's order of the "tigerJackpot" answer; TierPoolTicker, every tier at the bet over the room's first
// bet step).
//
// Lanterns: the room reply's lantern_list is the board on entry. With each spin reply the board rises one row: the
// top row's lanterns leave, the reply's bottom row enters, and a spin at another bet than the last drops the old
// lanterns first; the board then is the reply's (lantern_list, lantern_list1 in free spins; a board that differs
// from the rise is logged and the reply's taken). A lantern that rests over a collect symbol (12) is collected:
// coins (in the spin's win, which the spin's own coin update pays), free spins (the reply's free-spin count) or a
// jackpot (listed in jackpot_result, type 0 grand .. 3 mini), whose coins come in a coin update of the pool
// command after the reply: the award sequence (JackpotAwardSequence) shows each in the jackpot-won pop-up once the
// reels have stopped and rolls its coins on as it closes. Collected coin lanterns glow as the presentation's
// first step, and the next spin waits for it. A collected lantern stays and rises on.
//
// The free spins play the board of lantern_list1 from the trigger's reply (a resumed series: the room reply's);
// their end brings the base game's board of the last reply back. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machines/cell_value/ZuvurIdadodivLanterns.h"
#include "machines/kit/JackpotAwardSequence.h"
#include "machines/kit/MachineRegistry.h"
#include "platform/engine/ui/Text.h"
#include "slots/engine/SlotMachineController.h"
#include "ui/jackpot/TierPoolTicker.h"

class TipJackpotGot;

class SlotMachineController_ZuvurIdadodiv : public SlotMachineController {
public:
    using Rules = slotdef::Rules_ZuvurIdadodiv;
    static constexpr const char* ClassName = "SlotMachineController_ZuvurIdadodiv";
    static constexpr const char* Machine = "ZuvurIdadodiv";
    static constexpr const char* PoolCommand = "tigerJackpot";
    // Where the rise and the collection of each spin are reported to the screen listener.
    static constexpr const char* ShownRise = "LanternRise";
    static constexpr const char* ShownCollected = "LanternCollected";
    static constexpr const char* ShownCoinGlow = "LanternCoins";

    static MachineRegistry::Parts RegistryParts();

    // ---- pools
    std::array<engine::Ref<engine::Text>, Rules::Tiers> PoolValues;  // JackPotMiniValue .. JackPotGrandValue
    TierPoolTicker JackpotPools{Rules::Tiers};
    JackpotAwardSequence JackpotAward{{.Machine = Machine}};
    engine::Ref<TipJackpotGot> TipJackpotGot_N;

    // ---- lanterns
    ZuvurIdadodivLanterns Lanterns;
    // The lanterns collected by the current spin (reels from the left, rows from the top).
    std::vector<ZuvurIdadodivLanterns::Cell> Collected;
    // The last reply's boards: the base game's and the free spins'.
    std::vector<std::string> BaseLanternTexts, FreeLanternTexts;
    // The bet step of the last spin reply; a spin at another one drops the old lanterns.
    std::int32_t LastSpinBetIndex = 0;
    bool IsSpinBetChanged = false;
    // Collected coin lanterns wait for their glow, the presentation's first step: meanwhile a "Spin" is ignored
    // and the free-spin and auto-spin loops wait.
    bool IsResultLineBalloonChipEffect = false;

    SlotMachineController_ZuvurIdadodiv();

    engine::Routine IntialSlot() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void ResultPresentationStep() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    EventResult OnZuvurIdadodivGetJackPot(EventArg data);
    EventResult OnJackpotBroadcastMessage(EventArg data);
    EventResult OnJackpotBonusCollect(EventArg data);
    EventResult OnTipJackpotClosed(EventArg data);
    EventResult OnSpinEnd(EventArg data);

    // The coin glow: the cells under the collected coin lanterns lit, their coins told.
    void ResultLineBalloonChipEffect();

private:
    void LinkScene();
    void HandlersSet(bool add);
    // The board shown from `texts` (none for a list that is not the 20 cells).
    void ShowBoard(const std::vector<std::string>& texts);

    bool handlersSet_ = false;
};
