#pragma once
// Virada's free-spin start pop-up: the step wheel, or the continue panel of free spins that already have their type.
// Shown with the spin record (Show): with free spins and a type below 1 the wheel opens and asks once for its
// configuration ("viradaFeatureConfig", answered as "ViradaFeatureConfig": the sector texts of every step, the step
// and the feature's win); the wheel of that step is dressed and its spin button takes a press while the step is
// below Rules_Virada::Steps. A press (OnWheel_Spin) sends "viradaFeature" and turns the wheel at full speed for at
// least Wheel_StopStartDelaySet real seconds and until the answer (the kept record's ViradaFeatureResp,
// "ViradaFeature") is in, then it lands on the answer's sector (DeceleratingWheel). Wheel_CollectDelaySet real seconds
// later the sector is collected: free spins set the record's count, sum and type 1 and close the pop-up; a jackpot
// takes the coin change of "viradaJackpot" as the win, leaves no free spin and closes the pop-up once its coins are
// shown; a multiplier takes the answer's win and dresses the next step, or closes the pop-up after the last step (the
// trigger's free spins are played). Closing dispatches "SpinFreeStartEndTip" with the record. With a type of 1 or
// more only the continue panel shows the count; its OK closes the pop-up.
//
// Each step slides its banner in and shows its banner and face pictures; a free-spin or jackpot sector shows its
// item's icon in place of its text. The feature's win is a counter that counts up to each new win, and the
// pop-up goes on once it has reached it; a jackpot's own amount (the pay less the win before) pops up over the
// wheel in digit sprites and flies into the counter.
//
// Every wait runs on real time: the game clock stands while the pop-up is open. The screen listener hears at
// TipFreeSpinStartStart's ShownAt the wheel's step ("step wheel: step 1 of 5, the feature win 0"), each stop ("the
// wheel stops on 15FS: 15 free spins") and the continue panel. A missing scene part is skipped. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "machines/kit/registry/PartMachine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessageFwd.h"
#include "slotdef/intrusion/Rules_Virada.h"
#include "ui/wheel/DeceleratingWheel.h"

class IconNumberAuto;
class MachineSession;
class NumberStep;
class SpinEventData;
class Svr_ViradaFeatureEventData;
class SlotMachineController;

class TipFreeSpinStartStart_Virada : public engine::Component {
public:
    using Rules = slotdef::Rules_Virada;
    static constexpr const char* ClassName = "TipFreeSpinStartStart_Virada";
    static constexpr const char* ConfigEvent = "ViradaFeatureConfig";
    static constexpr const char* ResultEvent = "ViradaFeature";
    // Sent as a jackpot's collection begins; the machine then refreshes its pools.
    static constexpr const char* JackpotCollectedEvent = "Svr_JackpotBonusCollectComplete";
    // Real seconds of the collection's steps: after a multiplier, a jackpot and free spins; before closing.
    static constexpr float MultiplierWait = 0.1f;
    static constexpr float JackpotWait = 2.4f;
    static constexpr float FreeSpinsWait = 1.0f;
    static constexpr float CloseWait = 0.4f;

    // The kept record of the wheel's answers: the last "viradaFeature" reply and the coin change of
    // "viradaJackpot" (set by the reply router, emptied as each step is dressed).
    static inline std::shared_ptr<Svr_ViradaFeatureEventData> Svr_ViradaFeatureEventData_N;

    std::shared_ptr<SpinEventData> SpinEventData_N;

    // ---- panels
    bool IsWheelType = false;
    engine::Ref<engine::RectTransform> Wheel_ContainerRect, Wheel_Center_WheelRotationRect, Continue_ContainerRect;
    engine::Ref<engine::Button> Wheel_Center_WheelSpinBtn, Continue_OkBtn;
    engine::Ref<engine::Text> Continue_Tex, Wheel_WinText;
    // The step banner ("Wheel/StepBanner") sliding in with the step's picture; the turning part's picture per step;
    // per sector (20) an icon ("Wheel/Face/Icon_<n>") shown for a free-spin or jackpot item in place of its text.
    engine::Ref<engine::RectTransform> Wheel_Top_TipContainerRect;
    engine::Ref<engine::Image> Wheel_Top_TipStepIma, Wheel_Center_WheelRotationIma;
    std::vector<std::shared_ptr<engine::Sprite>> Wheel_Top_TipStepSprList, Wheel_Center_WheelRotationStepSprs;
    std::vector<engine::Ref<engine::Image>> Wheel_Center_WheelItemIconImaList;
    // The eight item icons: 10, 12, 15, 18 and 25 free spins, then minor, major and grand.
    std::array<std::shared_ptr<engine::Sprite>, 8> Wheel_Center_WheelItemIconSprList;
    // The pictures' names among the bundle's symbol sprites.
    static constexpr const char* StepPicture = "ViradaWheelStep_";
    static constexpr const char* FacePicture = "ViradaWheelFace_";
    static constexpr const char* ItemPicture = "ViradaWheelItem_";
    // Where the banner rests, and how far right of it it waits off screen.
    static constexpr float BannerRestX = 640.0f, BannerOffX = 300.0f;
    // Real seconds of the banner's slide in.
    static constexpr float BannerSlideSeconds = 0.6f;
    // A won jackpot's amount in digit sprites ("Wheel/JackpotNumber"), and the counter of the feature's win (on
    // Wheel_WinText) that counts up to each new win.
    engine::Ref<IconNumberAuto> Wheel_IconNumberAuto_Virada;
    engine::Ref<NumberStep> Wheel_WinNumberStep;
    static constexpr float JackpotNumberY = 266.0f;
    // Real seconds: the amount's opening, then from JackpotNumberFlyAt its flight to the win counter.
    static constexpr float JackpotNumberOpenSeconds = 0.4f, JackpotNumberFlyAt = 1.4f, JackpotNumberFlySeconds = 1.0f;
    // The pools shown above the wheel, minor to grand ("Wheel/JackPotMinorValue" ...): the machine's pool texts.
    std::array<engine::Ref<engine::Text>, Rules::Tiers> Wheel_JackPotValues;
    // Per sector the text it shows ("1\nx" for a multiplier of 1, the item's name otherwise).
    std::vector<std::string> SectorTexts;

    // ---- configuration
    bool IsWheel_ConfigDataGet = false;
    bool IsWheel_ConfigDataComplete = false;
    std::shared_ptr<ProtoMessage::ViradaFeatureConfig> Config;
    std::vector<std::vector<std::string>> Svr_ViradaFeatureConfigItemsList;

    // ---- the wheel
    bool IsWheel_SpinDataGet = false;
    bool IsWheel_SpinDataComplete = false;
    float Wheel_StopStartDelaySet = 2.0f;
    DeceleratingWheel Wheel{{.Sectors = Rules::Sectors, .RotationSpeedSet = -2000.0f, .StopStartDelaySet = 2.0f}};

    // ---- collection: 1 multiplier, 2 jackpot, 3 free spins, 0 none yet
    float Wheel_CollectDelaySet = 0.5f;
    float Wheel_CollectDelay = 0.0f;
    std::int32_t Wheel_CollectType = 0;
    bool IsWheel_CollectEffect = false;
    bool IsWheel_CollectEffectComplete = false;
    // The feature's win shown so far.
    std::int64_t ShownWin = 0;

    // A plain pop-up of the parts above under `parent` (hidden), for a scene that gives none.
    static TipFreeSpinStartStart_Virada* Plain(const std::string& name, engine::GameObject* parent);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // The machine whose server the wheel asks; until it links the pop-up, the pop-up asks none.
    void LinkMachine(SlotMachineController& machine) {
        machine_.Link(machine);
        WinRecorded();
    }

    void Show(const std::shared_ptr<SpinEventData>& spinEventData);
    // Writes the machine's pool text of `tier` above the wheel.
    void ShowPool(std::size_t tier, const std::string& text);
    void OnWheel_Spin();
    void Continue_Ok();
    // Leaves an open wheel that has not been spun: it closes and the trigger's free spins play (the server settles
    // the wheel so at their first spin). Nothing while the wheel turns or collects.
    void Leave();
    // Stops the wheel where it stands when the pop-up is closed from outside (its watchdog).
    void Abandon();

    std::shared_ptr<IEventData> OnWheel_ConfigData(std::shared_ptr<IEventData> data);
    std::shared_ptr<IEventData> OnWheel_SpinData(std::shared_ptr<IEventData> data);

    // The step of the configuration (-1 before it is in).
    std::int32_t Step() const;
    // The spin button takes a press: the wheel is dressed for a step below Rules::Steps and not turning.
    bool SpinReady() const;
    // The wheel is in play: open and not yet closed.
    bool InPlay() const { return inPlay_; }
    bool ContinueShown() const;
    // The text of an item as its sector shows it.
    static std::string SectorText(const std::string& item);
    // The entry of the eight item icons an item shows; none for a multiplier.
    static std::optional<std::size_t> ItemIcon(const std::string& item);
    // The picture of step `step` from a list of pictures per step (the first below 0, the last beyond the list).
    static std::shared_ptr<engine::Sprite> StepSprite(const std::vector<std::shared_ptr<engine::Sprite>>& list,
                                                      std::int32_t step);

    void Wheel_Intial();
    void Wheel_ConfigDataIntial();
    void Wheel_SpinIntial();
    void Wheel_CollectIntial();
    void Wheel_ProcessUpdate(float dt);

private:
    void LinkParts();
    void Report(const std::string& text);
    void Close();
    void Wheel_DataGetUpdate();
    void Wheel_SpinUpdate(float dt);
    void Wheel_CollectUpdate(float dt);
    engine::Routine Wheel_CollectEffect();
    // Dresses the banner, the turning part and the sector icons for the configuration's step.
    void DressStep(std::int32_t step);
    // Shows the win counter at `win` at once (hidden while 0).
    void WinCounterSet(std::int64_t win);
    void ShowJackpotNumber(std::int64_t amount, std::int32_t tier);
    float BannerOffScreenX() const;
    std::string ItemAt(std::int32_t step, std::int32_t index) const;

    // The machine's seat; the empty seat before the machine links the pop-up (or while none is above it) and once
    // it is gone.
    MachineSession& Seat() const;

    // The configuration's win has changed: the machine's round record holds it, the feature win a jackpot's coin
    // update pays with the jackpot.
    void WinRecorded();

    mutable PartMachine machine_;
    bool inPlay_ = false;
    bool reported_ = false;
};
