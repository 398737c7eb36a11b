#pragma once
// Zoredi's free-spin start pop-up, one component for two objects of the machine: the box pick (Type "Special",
// the machine's FreeSpinStartStartTip_Zoredi) that opens in place of won free spins, and the plain tip (Type
// "Normal", the machine's FreeSpinStartStartTip) that announces free spins resumed with their mode.
//
// The box pick: two boxes; a box pressed sends "zorediMiniGame" (the server alone decides what is inside), hides
// the title, disables both boxes and stops the music. The answer ("ZorediMiniGameResult", heard by the Special
// instance only) is revealed on real time, the game clock standing at 0 while the pop-up is open: the chosen box
// opens, the mask darkens, the prize panel flies up from the box and settles, and kPrizeShownSeconds later the prize is
// taken (OnTypeSelect): a re-spin prize sets IsReSpinData and dispatches "SpinFreeStartEndTip_ZorediRespin"; a
// free-spin prize replaces the trigger's free-spin count with the server's and takes its feature mode as
// InFreeSpinType, then dispatches "SpinFreeStartEndTip". The free-spin panel shows the count's picture and the
// mode's wild-count picture (CountSprite, WildSprite). The plain tip shows the free spins left and its OK
// dispatches "SpinFreeStartEndTip".
//
// A missing scene part is skipped. The screen listener hears both at TipFreeSpinStartStart::ShownAt (opened and
// closed, as the common start pop-up), and the box pick's press and prize at ShownAt ("box 2 opened",
// "3 re-spins", "10 free spins in mode 2"). Every operation below but the pictures' rules is the pop-up's own;
// those marked virtual are for a machine's variant. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/animator/Animator.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"
#include "machines/kit/registry/PartMachine.h"

class SlotMachineController;
class SpinEventData;
class Svr_ZorediMiniGameEventData;

class TipFreeSpinStartStart_Zoredi : public engine::Component {
public:
    // The machine the pop-up plays for, handed by its controller when it links the pop-up.
    void LinkMachine(SlotMachineController& machine) { machine_.Link(machine); }
    static constexpr const char* ClassName = "TipFreeSpinStartStart_Zoredi";
    static constexpr const char* SpecialType = "Special";
    static constexpr const char* NormalType = "Normal";
    static constexpr const char* ResultEvent = "ZorediMiniGameResult";
    static constexpr const char* ReSpinChosenEvent = "SpinFreeStartEndTip_ZorediRespin";
    // Where the box pick's press and prize are reported.
    static constexpr const char* ShownAt = "TipFreeSpinStartStart_Zoredi";
    static constexpr const char* BoxClosedState = "baoxiang_1";
    static constexpr const char* BoxOpenState = "baoxiang_2";

    // The count picture of a free-spin prize: 0 below 7 and from 16, 1 from 7 to 9, 2 from 10 to 15.
    static std::size_t CountSprite(std::int32_t freeSpins);
    // The wild-count picture of a feature mode: 0, 1, 2 for modes 2, 3, 4; none (the picture stays) otherwise.
    static std::optional<std::size_t> WildSprite(std::int32_t featureMode);
    // The player's answer to the box pick of a machine that shows it (MachineRegistry::PlayerTap): one of the two
    // boxes opened at random while both take a press; the plain tip of resumed free spins taken with its OK.
    static bool PlayerTap(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at);

    std::string Type = NormalType;
    std::shared_ptr<SpinEventData> SpinEventData_N;
    engine::Ref<engine::RectTransform> bgRect;
    engine::Ref<engine::Text> CountTex;
    engine::Ref<engine::RectTransform> bgIconRect;
    engine::Ref<particles::ParticleSystem> bgIconPar, bgIconHuo1Par, bgIconHuo2Par;
    engine::Vector2 TittleIconRectAnPosTar{0.0f, 250.0f};
    engine::Ref<engine::RectTransform> TittleIconRect;
    engine::Ref<animator::Animator> BoxAnimator1;
    engine::Ref<engine::RectTransform> BoxRect1;
    engine::Ref<engine::Button> BoxBtn1;
    engine::Ref<Button_Press> BoxBtn1_Press;
    engine::Ref<Button_Release> BoxBtn1_Release;
    engine::Ref<engine::RectTransform> BoxRectPlaceHolder1;
    engine::Ref<animator::Animator> BoxAnimator2;
    engine::Ref<engine::RectTransform> BoxRect2;
    engine::Ref<engine::Button> BoxBtn2;
    engine::Ref<Button_Press> BoxBtn2_Press;
    engine::Ref<Button_Release> BoxBtn2_Release;
    engine::Ref<engine::RectTransform> BoxRectPlaceHolder2;
    engine::Ref<animator::Animator> BoxAnimatorSelect;
    engine::Ref<engine::RectTransform> BoxRectPlaceHolderYHigh, BoxRectPlaceHolderTar, BoxRectPlaceHolderSelect;
    engine::Ref<engine::Image> RespinFreespinRectMask;
    engine::Ref<engine::RectTransform> RespinRect, FreespinRect;
    engine::Ref<engine::Image> CountIma, WildIma;
    std::vector<std::shared_ptr<engine::Sprite>> CountSprs, WildCountSprs;
    engine::Ref<audio::AudioSource> TipFreeSpinStartBgAs;
    std::shared_ptr<audio::AudioClip> TipFreeSpinStartBgClip, BoxSelectClip, BoxSelectResultClip;
    std::shared_ptr<Svr_ZorediMiniGameEventData> Svr_ZorediMiniGameEventData_N;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void Show(const std::shared_ptr<SpinEventData>& spinEventData);
    virtual void ShowNormal(const std::shared_ptr<SpinEventData>& spinEventData);
    virtual void ShowEnd();
    virtual void OnBoxSelect(std::int32_t Id);
    virtual std::shared_ptr<IEventData> OnZorediMiniGameResult(std::shared_ptr<IEventData> data);
    virtual void OnTypeSelect();
    virtual void OnOk();

    void BoxBtnEnable(bool enabled);
    void SelectIntial();
    engine::Routine RespinSelectProcess();
    engine::Routine FreespinSelectProcess();

    bool IsSpecial() const { return Type == SpecialType; }
    // The box pick between its press and its prize taken: the player cannot choose again and the server's answer
    // or its reveal is on its way.
    bool InPlay() const { return inPlay_; }
    // Both boxes take a press.
    bool BoxesOpen() const { return boxesOpen_; }

private:
    PartMachine machine_;
    void LinkParts();
    engine::Routine Reveal(engine::RectTransform* panel, bool freeSpins);
    void SetPictures();
    void ReportClosed();

    bool inPlay_ = false;
    bool boxesOpen_ = false;
    bool reported_ = false;
};
