#pragma once
// 5dedivev's free-spin start dialog: seven type buttons. Types 1 to 6 are fixed (the upper half of a button its count
// of free spins, the lower half its feature); after the choice the button's fire animation plays and `FireSeconds` of
// real time later the dialog sets the record's FreeSpinType and dispatches "SpinFreeStartEndTip". Type 7 asks the
// server for a draw ("dragonRandomFeature"): the waiting panel shows until the reply, which the game-server dialog's
// feature answer (FeatureReplies) stores and hands to OnSvrPick (through IMachineScreen, installed while the dialog
// lives); the drawn halves show on the result panel `ResultDelaySeconds` after the reply and the dialog closes as for
// the other types `FireSeconds` after that. Resumed free spins of type 1 to 7 replay their type without a choice.
// Everything counts real time, since the game clock stands still while the dialog shows. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "net/IMachineScreen.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slotdef/classic/Rules_5dedivev.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"

class SlotMachineController;

class TipFreeSpinStartStart_5Dedivev : public TipFreeSpinStartStart, public IMachineScreen {
public:
    static constexpr const char* ClassName = "TipFreeSpinStartStart_5Dedivev";
    static constexpr const char* GameName = "5dedivev";
    static constexpr std::size_t TypeCount = 7;
    static constexpr std::int32_t RandomType = slotdef::Rules_5dedivev::RandomType;
    // The fire animation runs this long before the dialog closes; the result panel shows this long after the reply.
    static constexpr float FireSeconds = 2.0f;
    static constexpr float ResultDelaySeconds = 2.0f;
    static constexpr float ReplyPollSeconds = 0.2f;
    static constexpr const char* FireAnimation = "animation";

    static constexpr const char* FeatureCommand = "dragonRandomFeature";
    // The last "dragonRandomFeature" answer, kept by the dialog's feature answer.
    static inline std::shared_ptr<ProtoMessage::DragonRandomFeatureResp> DragonRandomFeatureResp_N;

    // The feature answer of 5dedivev's machine entry: "dragonRandomFeature" is kept in DragonRandomFeatureResp_N.
    static std::vector<MachineRegistry::FeatureReply> FeatureReplies();

    bool IsTypeSelect = false;
    bool IsTypeSelectData = false;
    std::int32_t Type7_UpType = 1;
    std::int32_t Type7_DownType = 0;
    std::vector<engine::Ref<engine::Image>> TypeSelectTops, TypeSelectBottoms, TypeDrags;
    std::vector<engine::Ref<skeleton::SkeletonGraphic>> TypeEffects;
    engine::Ref<engine::RectTransform> Type7Rect_Start, Type7Rect_Middle, Type7Rect_End;
    engine::Ref<engine::Image> Type7Top, Type7Bottom;
    std::vector<engine::Ref<particles::ParticleSystem>> Type7EffectPars;
    std::shared_ptr<audio::AudioClip> TypeDragonFireAu;
    // The machine that opens the dialog, set by it as it does: its definition gives the type of the drawn count.
    engine::Ref<const SlotMachineController> Machine;

    // Binds the parts a bundle's dialog object names by its children when the lists are empty: "Panel" (bgRect),
    // "Type1" to "Type7" (the type buttons, each bound to OnTypeSelect with its number, with "Drag" and "Fire" and,
    // for 1 to 6, "Top" and "Bottom"), "Type7Start", "Type7Middle" and "Type7End" (with "Top" and "Bottom").
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Show(const std::shared_ptr<SpinEventData>& spinEventData) override;
    void ShowEnd() override;
    void OnTypeSelect(int inType) override;

    void OnTypeSelect7();
    // The "dragonRandomFeature" reply is in DragonRandomFeatureResp_N.
    void OnSvrPick();
    void TypeSelectBtnsEnable(bool enable);

    // IMachineScreen: the feature answer's call after it stored a "dragonRandomFeature" reply.
    void OnFeatureAnswer(const std::string& command) override;

    // From a show with its type buttons until it closes: the choice, the server's draw for the random type and the
    // chosen type's fire are before the player, and the dialog closes itself when done.
    bool InPlay() const { return inPlay_; }

private:
    void BindChildren();
    engine::Routine OnTypeSelect7Process();
    engine::Routine OnTypeSelectProcess(int inType);
    void SetType(std::size_t index, bool enable);
    bool inPlay_ = false;
};
