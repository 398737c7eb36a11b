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
// Every wait runs on real time: the game clock stands while the pop-up is open. The screen listener hears at
// TipFreeSpinStartStart's ShownAt the wheel's step ("step wheel: step 1 of 5, the feature win 0"), each stop ("the
// wheel stops on 15FS: 15 free spins") and the continue panel. A missing scene part is skipped. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessageFwd.h"
#include "slotdef/Rules_Virada.h"
#include "ui/wheel/DeceleratingWheel.h"

class SpinEventData;
class Svr_ViradaFeatureEventData;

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
    std::string ItemAt(std::int32_t step, std::int32_t index) const;

    bool handlersSet_ = false;
    bool inPlay_ = false;
    bool reported_ = false;
};
