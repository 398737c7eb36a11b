#pragma once
// ReziVizura's re-spin count pick: three face-down cards worth 1, 2 and 3 re-spins. The player taps one (OnSelect,
// once per showing), which asks the server for the count ("chargeReSpin"); the answer ("ReziVizuraRespinAddCount",
// its Arg_Int the count) turns the tapped card to the server's count and the other two to the remaining counts in
// random order (each card's animation "animation{0}-{1}": its count, 1 for the tapped card, 2 for the others), the
// title turns to its second sprite, and RevealSeconds of real time later the count joins the spin record's re-spins
// left and in all (ReSpinCountAdd the count) and "SpinReAddPopEnd" is sent. A count outside 1 to 3 shows the first
// card's value but adds the count the server gave. The pick waits for the tap as long as it takes. Everything runs
// on real time (the game clock stands while the pick is open). The parts are the children "Panel", "Title",
// "Card1" to "Card3" (each a button with a skeletal animation) unless the scene links them; a scene without the
// pick gets one of plain parts (Build). Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/bus/IEventData.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "machines/kit/registry/PartMachine.h"

class SpinEventData;

class TipReSpinAddCound_66 : public engine::Component {
public:
    // The machine the pop-up plays for, handed by its controller when it links the pop-up.
    void LinkMachine(SlotMachineController& machine) { machine_.Link(machine); }
    static constexpr const char* ClassName = "TipReSpinAddCound_66";
    static constexpr const char* AnswerEvent = "ReziVizuraRespinAddCount";
    static constexpr const char* EndEvent = "SpinReAddPopEnd";
    // Where the pick is reported to the screen listener.
    static constexpr const char* ShownAt = "ReziVizuraCountPick";
    static constexpr float RevealSeconds = 3.0f;

    // A pick of plain parts (a panel, a title and three card buttons, no animations) under `parent`, hidden.
    static TipReSpinAddCound_66* Build(engine::Transform* parent);

    std::shared_ptr<SpinEventData> SpinEventData_N;
    std::vector<std::int32_t> TypeSelect_Values;
    std::vector<std::int32_t> TypeSelect_IntialIndexs;
    std::vector<std::int32_t> TypeSelect_OrderIndexs;
    std::int32_t TypeSelect_ClickIndex = -1;
    std::int32_t TypeSelect_Index = -1;
    std::int32_t TypeSelect_Value = 0;

    engine::Ref<engine::RectTransform> BgRect;
    std::vector<std::shared_ptr<engine::Sprite>> TittleSprs;
    engine::Ref<engine::Image> TittleIma;
    std::array<engine::Ref<engine::Button>, 3> TypeSelectBtns;
    std::array<engine::Ref<skeleton::SkeletonGraphic>, 3> TypeSelect_Effets;

    void Awake() override;
    void OnDestroy() override;

    void Show(std::shared_ptr<SpinEventData> spinEventData);
    void OnSelect(std::int32_t index);
    // True while a card can be tapped.
    bool TakesTap() const;
    std::shared_ptr<IEventData> OnReSpinAddCount(std::shared_ptr<IEventData> data);
    void ShowEnd();

private:
    PartMachine machine_;
    void LinkParts();
    void ButtonsEnable(bool enable);
    engine::Routine RevealRoutine(std::uint64_t showing);
    engine::Routine TitleRoutine();

    std::uint64_t showing_ = 0;
};
