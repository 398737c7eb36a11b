#pragma once
// Dozoduza's box pick, shown in place of the free-spin start pop-up whenever a spin wins free spins (in the base game
// or during free spins) and on re-entering the machine with a pick left open. The player opens PickCount() boxes (the
// configuration's DozoduzaSlotConfig MaxChoicesCount) one at a time; each tap sends "dozoduzaMiniGame" with the box's
// Index, and the box waits, jumping, for the answer ("DozoduzaMiniGame", a MiniGameEventData): every box the answer
// lists as selected that is still waiting is counted once, opens and shows the free spins the server put in it; a box
// listed again, or not waiting, is passed over. `TotalDelaySeconds` after each counted answer the total shows; once
// every pick is counted, `EndDelaySeconds` later the total is handed to the spin record (added to FreeSpinCount and
// FreeSpinCountSum for free spins starting anew, else kept in FreeSpinCountAdd for the controller to add) and
// "SpinFreeStartEndTip" is dispatched. Taps are locked for `TapLockSeconds` after each. A pick resumed from the room
// reply shows its opened boxes open at once, counted.
//
// Every wait and tween runs on real time: the game clock stands at 0 while the pick is open. The screen listener
// hears the pick opened and closed where the common start pop-up is heard (TipFreeSpinStartStart::ShownAt: "open
// 3 of 6 boxes"), and at ShownAt each box revealed ("box 3: 4 free spins") and the total handed over ("11 free
// spins picked"). The boxes are the pop-up's DozoduzaFreeSpinSelectItem children in Index order; a
// missing scene part is skipped. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/bus/IEventData.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "machines/kit/registry/PartMachine.h"

class MiniGameEventData;
class SpinEventData;

// One box of the pick: closed (its button usable), waiting for its answer (button shown, not usable), or open
// (the opened box and its count shown).
class DozoduzaFreeSpinSelectItem : public engine::Component {
public:
    // The machine the box plays for, handed by its controller when it links the box.
    void LinkMachine(SlotMachineController& machine) { machine_.Link(machine); }
    static constexpr const char* ClassName = "DozoduzaFreeSpinSelectItem";
    static constexpr const char* OpeningAnimation = "animation";
    static constexpr const char* OpenedAnimation = "animation2";
    // Real seconds from an answer (or the opening's end) to the button hiding and the count showing.
    static constexpr float RevealLagSeconds = 0.1f;

    // The box index sent to the server.
    std::int32_t Index = 0;
    engine::Ref<engine::Button> SelectBtn;
    engine::Ref<skeleton::SkeletonGraphic> SelectedItem;
    engine::Ref<engine::Text> AddedText;
    std::shared_ptr<audio::AudioClip> SelectClip;
    std::int32_t AddedCount = 0;
    bool IsCanSelect = false;
    engine::Vector3 StopPos{0.0f, 0.0f, 0.0f};

    // The count's text: the number in size 65 above "FREE" and "SPINS".
    static std::string CountText(std::int32_t count);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Init();
    void Show();
    void OnSelect();
    void OnSelected();
    void HadSelected();
    void OnCancellSelect();
    void Reset();
    // Waiting for its answer: the button shown and not usable.
    bool IsSelected() const;
    bool IsOpen() const;

private:
    PartMachine machine_;
    void LinkParts();
    void OnAnimationComplete(const std::string& name);
    engine::Routine DelayHideBtn(float time);
    engine::Routine DelayShowText(float time);

    bool stopPosTaken_ = false;
    bool waiting_ = false;
    bool open_ = false;
    int completeListener_ = -1;
};

class TipFreeSpinStartMid_Dozoduza : public engine::Component {
public:
    // The machine the pop-up plays for, handed by its controller when it links the pop-up.
    void LinkMachine(SlotMachineController& machine) { machine_.Link(machine); }
    static constexpr const char* ClassName = "TipFreeSpinStartMid_Dozoduza";
    static constexpr const char* ReplyEvent = "DozoduzaMiniGame";
    static constexpr const char* ShownAt = "TipFreeSpinStartMid_Dozoduza";
    // Taps locked after each, in real seconds.
    static constexpr float TapLockSeconds = 0.6f;
    // After a counted answer, the wait until the total shows, and once every pick is counted, the wait until it is
    // handed to the spin record.
    static constexpr float TotalDelaySeconds = 1.0f;
    static constexpr float EndDelaySeconds = 2.0f;
    // The picks when the configuration gives none, or fewer than 1.
    static constexpr std::int32_t DefaultPicks = 3;

    std::shared_ptr<SpinEventData> SpinEventData_N;
    std::shared_ptr<MiniGameEventData> DozoduzaMiniGameEventData_N;
    engine::Ref<engine::RectTransform> maskRect, bgRect;
    std::int32_t FreeSpinCount = 0;
    engine::Ref<engine::Text> FreeSpinCountText;
    std::int32_t RemainingCount = 0;
    std::int32_t ClaimingCount = 0;
    engine::Ref<engine::Text> RemainingCountText;
    std::vector<engine::Ref<DozoduzaFreeSpinSelectItem>> DozoduzaFreeSpinSelectItems;
    bool IsEnableSelect = false;
    float delaySelect = 0.0f;

    // The boxes the player opens: MaxChoicesCount of the configuration, DefaultPicks without one.
    std::int32_t PickCount();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Show(const std::shared_ptr<SpinEventData>& spinEventData, const std::shared_ptr<IEventData>& eventData);
    void ShowEnd();
    // A tap on the button of the box at `position` in DozoduzaFreeSpinSelectItems.
    void OnClickSelect(std::size_t position);
    std::shared_ptr<IEventData> OnDozoduzaMiniGame(std::shared_ptr<IEventData> data);
    engine::Routine DelayShowFreeSpinCount(float time);

    // The pick is open and its total not yet handed over.
    bool InPlay() const { return inPlay_; }

private:
    PartMachine machine_;
    void LinkParts();
    void ShowTexts();

    bool started_ = false;
    bool inPlay_ = false;
    // The opening is reported to the screen listener, its closing still to come.
    bool reported_ = false;
    std::int32_t maxChoices_ = DefaultPicks;
};
