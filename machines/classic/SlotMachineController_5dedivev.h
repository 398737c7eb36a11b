#pragma once
// Machine 4, 5dedivev: see slotdef/classic/Rules_5dedivev.h; on the client the type is picked in the machine's own
// start dialog (TipFreeSpinStartStart_5Dedivev). In free spins the first win group of a spin whose wild multiplier is
// above 1 brings a badge beside the reels with the multiplier and, for free spins added without enough scatters, the
// number added; the next spin takes it away. Wins show only the first wild's multiplier. The base background effects
// stay off. Everything else is the base controller's, on the classic frame.

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_5dedivev : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_5dedivev";
    // The badge's way in and out: it enters from BadgeShift to the right of its place, in BadgeSeconds.
    static constexpr float BadgeShift = 180.0f;
    static constexpr float BadgeInset = 80.0f;
    static constexpr float BadgeY = 254.0f;
    static constexpr float BadgeSeconds = 0.4f;
    static constexpr float BadgeHeight = 200.0f;
    static constexpr float BadgeHeightWithAdded = 240.0f;
    // The next presentation step after a skipped scatter pay comes after this share of the step delay.
    static constexpr float SkippedScatterDelay = 0.1f;

    SlotMachineController_5dedivev();

    std::int32_t FreeSpinWildMultipliersAll = 1;
    std::int32_t FreeSpinWildCoundAdd = 0;
    engine::Ref<engine::GameObject> FreeSpinWildMultipliersAllGo;
    engine::Ref<engine::RectTransform> FreeSpinWildMultipliersAllRect;
    engine::Ref<engine::RectTransform> FreeSpinWildBgRect;
    engine::Ref<engine::Image> FreeSpinWildIma;
    engine::Ref<engine::Text> FreeSpinWildMultipliersAllTex;
    engine::Ref<engine::Text> FreeSpinWildCountAddTex;
    engine::Ref<engine::Image> FreeSpinStartStartTipIma;
    std::shared_ptr<audio::AudioClip> FreeSpinStartStartClip_5Dedivev;

    void BgEffectSet(std::int32_t Type) override;
    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void ResultLineFreeSpinEffect() override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;

private:
    engine::Routine OnFreeSpinStartEndProcess(EventArg data);
    // The badge's resting x: half the reference width less the inset, in the middle container's scale.
    static float BadgeX();
    void BadgeShow(std::int32_t multiplier, std::int32_t wildId);
};

// The reels SlotMachineController_5dedivev plays on, with the steps of its own.
class SlotMachineController_5dedivev::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_5dedivev& machine) : machine_(machine) {}

    void ResultLineGroupEffectStart() override;

private:
    SlotMachineController_5dedivev& Machine() const { return machine_; }
    SlotMachineController_5dedivev& machine_;
};
