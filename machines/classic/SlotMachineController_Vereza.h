#pragma once
// Machine 6, Vereza: see slotdef/classic/Rules_Vereza.h; on the client the reel stop collects the wild-scatters as
// scatters; the stopped second reel shows its strip window, and a pyramid stands in for the real result symbol of its
// row until, once every reel has landed, a reveal (`RevealEffectAt`, `RevealSymbolAfter` and `RevealEndAfter`) shows
// the real symbol before the spin counts as ended (ProductPyramid). The wins of symbol 14 and the scatter pay show as
// "ANY" with the count and the icons of 11 and 12. During free spins (the free-spin flag, FreeSpiningFlag) every
// multiplier in the win texts shows doubled. The base background effects stay off, the "shui" child too. Everything
// else is the base controller's, on the classic frame.

#include <cstdint>
#include <memory>

#include "machines/classic/FreeSpiningFlag.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "slotdef/classic/Rules_Vereza.h"
#include "slots/engine/SlotMachineController.h"

class SlotMachineController_Vereza : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Vereza";
    static constexpr std::int32_t WildScatterId1 = slotdef::Rules_Vereza::WildScatter1;
    static constexpr std::int32_t WildScatterId2 = slotdef::Rules_Vereza::WildScatter2;
    static constexpr std::int32_t PyramidId = slotdef::Rules_Vereza::Pyramid;
    static constexpr std::int32_t AnyPaySymbolId = slotdef::Rules_Vereza::AnyPaySymbol;
    static constexpr std::int32_t ScatterPaySymbolId = slotdef::Rules_Vereza::ScatterPaySymbol;
    static constexpr std::int32_t PyramidReel = slotdef::Rules_Vereza::PyramidReel;
    // The reveal: the effect after RevealEffectAt, the real symbol RevealSymbolAfter later, the effect gone
    // RevealEndAfter after that (real seconds).
    static constexpr float RevealEffectAt = 0.5f;
    static constexpr float RevealSymbolAfter = 0.5f;
    static constexpr float RevealEndAfter = 1.0f;
    static constexpr std::int64_t FreeSpinTextFactor = slotdef::Rules_Vereza::FreeSpinMultiplier;

    SlotMachineController_Vereza();

    std::shared_ptr<SymbolData> WildSymbolData1, WildSymbolData2;
    engine::Ref<engine::GameObject> Go_Pyramid;
    std::shared_ptr<audio::AudioClip> Au_Pyramid;
    engine::Ref<SymbolController> controllerPyramid;
    std::int32_t replacePyramidId = -1;
    bool isProductPyramiding = false;
    engine::Ref<engine::GameObject> FreeSpinFrameEffectContainer;
    FreeSpiningFlag FreeSpining;

    void BgEffectIntial() override;
    void BgEffectSet(std::int32_t Type) override;
    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    EventResult OnSpin(EventArg data) override;
    void FreeSpinUpdate() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    void SpinStopUpdate() override;
    void ResultLineFreeSpinEffect() override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    engine::Routine ProductPyramid();

private:
    void HideFrameEffect();
    // The three-icon tip: "ANY " and the count, the icons of 11 and 12.
    void ShowAny(std::int32_t count, const std::string& text) const;
};

// The reels SlotMachineController_Vereza plays on, with the steps of its own.
class SlotMachineController_Vereza::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Vereza& machine) : machine_(machine) {}

    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    engine::Routine SpecialGet(std::int32_t reelIndex) override;
    void ResultLineGroupEffectStart() override;

private:
    SlotMachineController_Vereza& Machine() const { return machine_; }
    SlotMachineController_Vereza& machine_;
};
