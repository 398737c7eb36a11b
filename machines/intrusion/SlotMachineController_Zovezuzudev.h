#pragma once
// Machine 37, Zovezuzudev: see slotdef/intrusion/Rules_Zovezuzudev.h; on the client a line machine whose reels carry
// the server's theme (machines/kit ReelIntrusion, asked with "rhinoIntrusionResult"): no spin starts until the next
// intrusion is held, the theme runs over the spinning reels with the ReelsIntrude rates, and the reels the intrusion
// names drop a theme column before their result lands (reel 0's result that many cells higher). The reply's symbols
// are dealt reel by reel in turn, a full reel skipped, so reels of different heights fill; wins of symbol 5 are
// shown first.
//
// Free spins: from Rules_Zovezuzudev::ChoiceFreeSpins won the start pop-up offers the three forms
// (TipFreeSpinStartStart_Zovezuzudev); the bonus prize is sent as a "spin" of feature mode 3 whose reply's win is
// the prize, shown by the end pop-up with no free spin played. Fewer, or a resumed run, show the normal pop-up. A new
// type asks for an intrusion of its mode first (0 for the bonus prize); the first free spin sends the type as its
// feature mode. Free spins resumed with a type take it without sending it.
//
// While free spins run, a star flashes at random places over the free-spin background (FreeSpinStarEffect: shown
// StarShownSeconds, then hidden for StarHiddenMinSeconds to StarHiddenMaxSeconds, on a real-time tween timeline);
// the choice pop-up's music loops until a form is taken (FreeSpinStartStartTipAS, with the player's sound on); the
// series ends on the machine's own end pop-up
// (TipFreeSpinEndStart_Zovezuzudev), which tells a bonus prize from free spins played. The background effects,
// the star, the start music and the end pop-up are found by name in the machine's scene (the end pop-up is made
// plain when the scene has none). Main thread only.

#include <cstdint>
#include <memory>

#include "machines/kit/registry/MachineRegistry.h"
#include "platform/audio/AudioSource.h"
#include "machines/kit/reels/ReelIntrusionMachine.h"
#include "slots/engine/SlotMachineController.h"

class TipFreeSpinStartStart_Zovezuzudev;
class TipFreeSpinEndStart_Zovezuzudev;

class SlotMachineController_Zovezuzudev : public ReelIntrusionMachine<SlotMachineController> {
public:
    class OwnGrid;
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
    // Where the screen listener hears the free-spin stars begin and end, and the start pop-up's music loop.
    static constexpr const char* ShownStars = "ZovezuzudevStars";
    static constexpr const char* ShownStartMusic = "ZovezuzudevStartMusic";
    // The scene's names of the star, the start music's source and its clip in the bundle.
    static constexpr const char* StarName = "FreeSpinStarEffect";
    static constexpr const char* StartMusicSourceName = "FreeSpinStartStartTipAS";
    static constexpr const char* StartMusicClipName = "FreeSpinStartStartAu";
    // The star's timeline: shown this long, hidden for a uniform time between the two others, at a uniform place
    // in the rectangle below (local to the free-spin background effect).
    static constexpr float StarShownSeconds = 1.4f;
    static constexpr float StarHiddenMinSeconds = 0.1f;
    static constexpr float StarHiddenMaxSeconds = 1.0f;
    static constexpr float StarMinX = -460.0f, StarMaxX = 780.0f, StarMinY = 160.0f, StarMaxY = 380.0f;

    // What the machine's own files give its registry entry: the "rhinoIntrusionResult" answer, and the cause of
    // the bonus prize's coins, which come as a spin's ("bonus prize" while its spin is out).
    static MachineRegistry::Parts RegistryParts();

    // A bonus prize spin is out and its reply awaited.
    bool IsZovezuzudev_FreeSpinBonusPrize = false;
    engine::Ref<engine::GameObject> FreeSpinStartStartTipNormal, FreeSpinStartStartTipSpecial;
    engine::Ref<engine::GameObject> FreeSpinStarEffect;
    engine::Ref<audio::AudioSource> FreeSpinStartStartTipAS;
    engine::Ref<TipFreeSpinEndStart_Zovezuzudev> tipFreeSpinEndStart_Zovezuzudev;
    // The star's running timeline: how many times it has shown since free spins began (0 while stopped).
    std::int32_t StarShows = 0;

    explicit SlotMachineController_Zovezuzudev(std::unique_ptr<ReelGrid> grid = nullptr);

    void Intial() override;
    void OnDestroy() override;
    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    EventResult OnSvr_SpinResult(EventArg data) override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    bool ShowFreeSpinStart() override;
    void TakeFreeSpinType(SpinEventData& spin) override;
    EventResult OnFreeSpinStartEndTip(EventArg data) override;
    engine::Routine OnFreeSpinEndStartTipProcess() override;
    void BgEffectSet(std::int32_t Type) override;

    EventResult OnRhinoIntrusionResult(EventArg data);
    // The bonus prize reply has come: the series' total is the prize and the end pop-up opens.
    void OnFreeSpinBonusPrizeProcess(std::int64_t amount);

    // The star's cycles while free spins run: one hidden wait and one showing each, until stopped.
    void FreeSpinStarEffectProcess();
    void FreeSpinStarEffectStop();
    bool IsStarRunning() const;

private:
    void LinkScene();
    void StartMusicStop();
    TipFreeSpinStartStart_Zovezuzudev* TipOf(const engine::Ref<engine::GameObject>& tip) const;
};

// The reels SlotMachineController_Zovezuzudev plays on, with the steps of its own.
class SlotMachineController_Zovezuzudev::OwnGrid : public IntrusionGrid<ReelGrid> {
public:
    explicit OwnGrid(SlotMachineController_Zovezuzudev& machine)
        : IntrusionGrid<ReelGrid>(machine.Intrusion), machine_(machine) {}

    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;

private:
    SlotMachineController_Zovezuzudev& Machine() const { return machine_; }
    SlotMachineController_Zovezuzudev& machine_;
};
