#pragma once
// Machine 20, Zirivozud: see slotdef/freespin/Rules_Zirivozud.h; on the client every win arrives as a way (one row per
// reel, read as a mixed-radix number over the reels); a wild on a way may carry a multiplier, which plays the wild's
// win animation group 1, 2 (x3) or 3 (x5); the ways of one symbol are shown in two groups, those with a wild anywhere
// on the way ("_wild") and those without. The machine has no background effects, no re-spins, gifts or sticky cells,
// and sends only the spin command.
//
// Free spins run the linked columns through machines/kit/reels/LinkedReels.h: a group is fed, scrolled, stopped and
// landed by its lead; the stops go to reels 0, 2 and 3 only, and the last pair plays no landing effect, as the last
// reel never does. The start pop-up's close readies the reels so that the pairs match from the first free spin and
// shows the flame frame fitted to the screen; the end pop-up's close gives the followers symbols of their own strips
// again and hides the frame. What the player sees of the linked reels is reported at ShownLinkedReels.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/GameObject.h"
#include "machines/kit/reels/LinkedReelMachine.h"
#include "slotdef/freespin/Rules_Zirivozud.h"

class SlotMachineController_Zirivozud : public LinkedReelMachine {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Zirivozud";
    static constexpr const char* ShownLinkedReels = "ZirivozudLinkedReels";
    // The delay of a landing wild's or scatter's effect.
    static constexpr float LandingEffectSeconds = 0.1f;
    // The flame frame below the machine object, and its eight pieces below the frame.
    static constexpr const char* FrameObjectName = "FreeSpinFrameEffect";
    static constexpr const char* FlamePieces[8] = {
        "bgfreespineffect/huo_l/huo (1)", "bgfreespineffect/huo_l/huo (2)", "bgfreespineffect/huo_l/huo (3)",
        "bgfreespineffect/huo_l/huo (4)", "bgfreespineffect/huo_r/huo (1)", "bgfreespineffect/huo_r/huo (2)",
        "bgfreespineffect/huo_r/huo (3)", "bgfreespineffect/huo_r/huo (4)"};
    // The cells above the window (above the reel position plus this many symbol heights) that the free spins'
    // start and end change.
    static constexpr float AboveWindowRows = 3.4f;

    // The flame frame shown during free spins (the machine object's child FreeSpinFrameEffect when not set).
    engine::Ref<engine::GameObject> FreeSpinFrameEffectContainer;

    SlotMachineController_Zirivozud();

    // The horizontal scale each flame piece gets on a screen of ratio `ratio` (RatioScreenOriginal) from its
    // scale as authored.
    static float FlameWidthScale(float authored, float ratio);

    void SlotMachineIntial() override;
    void BgEffectIntial() override;
    void BgEffectSet(std::int32_t Type) override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void SpinStopUpdate() override;


    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;
    engine::Routine OnFreeSpinStartEndTipProcess();
    void OnFreeSpinStartEndTip_Pre();
    void OnFreeSpinEndEndTip_Pre();

private:
    void FitFlames();
    // The flame pieces' scales as authored, read once.
    std::vector<engine::Vector3> authoredFlames_;
};

// The reels SlotMachineController_Zirivozud plays on, with the steps of its own.
class SlotMachineController_Zirivozud::OwnGrid : public LinkedReelMachine::OwnGrid {
public:
    explicit OwnGrid(SlotMachineController_Zirivozud& machine)
        : LinkedReelMachine::OwnGrid(machine), machine_(machine) {}

    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    std::int32_t MultiplierEffectGroup(std::int32_t multiplier) const override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;

private:
    SlotMachineController_Zirivozud& Machine() const { return machine_; }
    SlotMachineController_Zirivozud& machine_;
};
