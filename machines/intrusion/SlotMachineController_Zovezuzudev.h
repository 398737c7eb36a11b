#pragma once
// Machine 37, Zovezuzudev (the rhino savanna): a line machine whose reels carry the theme symbol the server names
// one spin ahead (machines/kit ReelIntrusion, asked with "rhinoIntrusionResult"): no spin starts until the next
// intrusion is held, the theme runs over the spinning reels, and the reels the intrusion names drop a theme column
// before their result lands (reel 0's result that many cells higher). The reply's symbols are dealt reel by reel
// in turn, a full reel skipped, so reels of different heights fill; wins of symbol 5 are shown first.
//
// Free spins: from 20 won the start pop-up offers three forms (TipFreeSpinStartStart_Zovezuzudev): all of them
// (type 1), a quarter of them (type 2), or a bonus prize in their place (type 3, sent as a "spin" of feature mode 3
// whose reply's win is the prize, shown by the end pop-up with no free spin played). Fewer than 20, or a resumed
// run, show the normal pop-up. A new type asks for an intrusion of its mode first (0 for the bonus prize); the
// first free spin sends the type as its feature mode. Free spins resumed with a type take it without sending it.
//
// Left to the bundle and not shown here: the free-spin star effect and background effects, and the machine's
// own end pop-up art (the scene's end pop-up shows the total). Main thread only.

#include <cstdint>
#include <memory>

#include "machines/kit/MachineRegistry.h"
#include "machines/kit/ReelIntrusion.h"
#include "slots/engine/SlotMachineController.h"

class TipFreeSpinStartStart_Zovezuzudev;

class SlotMachineController_Zovezuzudev : public SlotMachineController {
public:
    static constexpr const char* ClassName = "SlotMachineController_Zovezuzudev";
    static constexpr const char* IntrusionCommand = "rhinoIntrusionResult";
    static constexpr const char* SpecialEndEvent = "SpinFreeStartEndTipSpecial";
    // The symbol whose wins are shown first.
    static constexpr std::int32_t FirstShownSymbol = 5;
    static constexpr const char* NormalTipName = "TipFreeSpinStartStart_Zovezuzudev";
    static constexpr const char* SpecialTipName = "TipFreeSpinStartStartSpecial_Zovezuzudev";
    // Where the bonus prize is reported to the screen listener when its reply comes ("1,200 coins for 20 free
    // spins").
    static constexpr const char* ShownPrize = "ZovezuzudevBonusPrize";

    // What the machine's own files give its registry entry: the "rhinoIntrusionResult" answer, and the cause of
    // the bonus prize's coins, which come as a spin's ("bonus prize" while its spin is out).
    static MachineRegistry::Parts RegistryParts();

    ReelIntrusion Intrusion;
    // A bonus prize spin is out and its reply awaited.
    bool IsZovezuzudev_FreeSpinBonusPrize = false;
    engine::Ref<engine::GameObject> FreeSpinStartStartTipNormal, FreeSpinStartStartTipSpecial;

    SlotMachineController_Zovezuzudev();

    void Intial() override;
    void OnDestroy() override;
    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    std::shared_ptr<SymbolData> DealtSymbol(std::int32_t reelIndex, const std::shared_ptr<SymbolData>& strip,
                                            bool isSlotMachineIntial) override;
    std::int32_t StopReserve(std::int32_t reelIndex) override;
    void BeforeStopResult(std::int32_t reelIndex) override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    bool ShowFreeSpinStart() override;
    void TakeFreeSpinType(SpinEventData& spin) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;

    EventResult OnRhinoIntrusionResult(EventArg data);
    // The bonus prize reply has come: the series' total is the prize and the end pop-up opens.
    void OnFreeSpinBonusPrizeProcess(std::int64_t amount);

private:
    void LinkScene();
    TipFreeSpinStartStart_Zovezuzudev* TipOf(const engine::Ref<engine::GameObject>& tip) const;
    void RegisterOwnHandlers(bool add);
};
