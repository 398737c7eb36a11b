#pragma once
// Didaverurida's free-spin start pop-up: five choices, the kinds 1 to 4 (more free games with fewer wilds added, or
// fewer games with more) and the gold choice (5), for which the server draws the games and the wilds. A fresh series
// (the record's FreeSpinType below 1) offers the choice: a click sends it ("deduzezeFeature") and the answer
// ("DidaverUridaFeature": Amount1 the free games, Amount2 the wilds added) writes the record's counts; a kind closes at
// once ("SpinFreeStartEndTip" with the record), gold shows its draw: GoldRevealSeconds of its animation, the drawn
// counts blinking GoldBlinks times BlinkSeconds apart, CloseSeconds more, then the close; the record's FreeSpinType
// becomes the kind whose wilds the draw added (-1 for a count no kind adds). Resumed free spins whose kind is known
// (FreeSpinType 1 to 4, or 6 to 9 for a gold kind) show it without a choice: its button blinks KnownBlinks times
// BlinkSeconds apart after KnownFirstSeconds, the others greyed, and the pop-up closes CloseSeconds later. The pop-up
// never hides itself: the controller does on "SpinFreeStartEndTip". Every wait and tween is on real time, since the
// clock stands still while it shows. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/bus/IEventData.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slotdef/pick/Rules_Didaverurida.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "machines/kit/registry/PartMachine.h"

class TipFreeSpinStartStart_DidaverUrida : public TipFreeSpinStartStart {
public:
    // The machine the pop-up plays for, handed by its controller when it links the pop-up.
    void LinkMachine(SlotMachineController& machine) { machine_.Link(machine); }
    using Kinds = slotdef::Rules_Didaverurida;
    static constexpr const char* ClassName = "TipFreeSpinStartStart_DidaverUrida";
    static constexpr const char* FeatureEvent = "DidaverUridaFeature";
    static constexpr const char* ChoiceGames = "20, 12, 8\nor 5 free\ngames";
    static constexpr const char* ChoiceWilds = "8, 18, 28\nor 38 wilds\nadded";
    static constexpr const char* GamesSuffix = " free\ngames";
    static constexpr const char* WildsSuffix = " wilds\nadded";
    static constexpr const char* GoldAnimation = "animation";
    static constexpr std::size_t Choices = 5;
    static constexpr float GoldRevealSeconds = 3.0f;
    static constexpr float BlinkSeconds = 0.2f;
    static constexpr int GoldBlinks = 8;
    static constexpr float KnownFirstSeconds = 0.5f;
    static constexpr int KnownBlinks = 10;
    static constexpr float CloseSeconds = 1.2f;

    engine::Ref<engine::Text> Tips1, Tips2;
    engine::Ref<engine::GameObject> Btn5;
    engine::Ref<skeleton::SkeletonGraphic> Btn5_Ani;
    std::shared_ptr<audio::AudioClip> EffectSelectAu;
    // The kind chosen or shown: 1 to 4, or 5 for gold.
    std::int32_t FreeSpinType = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override {}

    void Show(const std::shared_ptr<SpinEventData>& spinEventData) override;
    void ShowEnd() override;
    using TipFreeSpinStartStart::OnOk;
    // The click on choice `index` (1 to 5).
    void OnOk(int index);
    void OnTypeSelect(int inType) override { OnOk(inType); }

    // What choice `index` (1 to 5) offers, as the player reads it: "12 free games with 18 wilds added", "gold".
    static std::string ChoiceText(int index);

    // From a show until its close is dispatched: a choice, its answer or a reveal is before the player.
    bool InPlay() const { return inPlay_; }

private:
    PartMachine machine_;
    std::shared_ptr<IEventData> OnDidaverUridaFeature(std::shared_ptr<IEventData> data);
    engine::Routine DelayModeGold();
    engine::Routine DelayModeSelect(engine::Button* btn);
    void Close();

    bool inPlay_ = false;
};
