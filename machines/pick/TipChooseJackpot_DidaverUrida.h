#pragma once
// Didaverurida's jackpot choice pop-up: its items (DidaveruridaJackpotSelectItem) fly up into place and each confirmed
// pick turns one over to show the next tier of the server's fixed sequence (the spin record's JackpotResultTypes, 0
// grand to 3 mini, the last the prize). Show restores the picks of a resumed game (JackpotResultSelected) and pops the
// panel in (OpenSeconds, out-back, real time); the resting heights of the items are taken from the layout at the first
// show. A tap (OnOk with the item's list position) while picking is enabled, the sequence has tiers left and the item
// is face down sends it ("deduzezeJackpotSelect") and disables picking until the answer ("DidaverUridaJackpotSelect";
// one for another item, or while no pick is out, is logged and changes nothing, JackpotPickPopup::AnswersPick): "ok"
// turns the pending item over to the next tier (unless it shows one already), plays the pick sound and, once the
// sequence is complete, makes the prize tier's items hop; the answer enables picking again. The pop-up pays nothing and
// never hides itself: the controller does when the end pop-up closes. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "machines/kit/registry/PartMachine.h"

class DidaveruridaJackpotSelectItem;
class SpinEventData;

class TipChooseJackpot_DidaverUrida : public engine::Component {
public:
    // The machine the pop-up plays for, handed by its controller when it links the pop-up.
    void LinkMachine(SlotMachineController& machine) { machine_.Link(machine); }
    static constexpr const char* ClassName = "TipChooseJackpot_DidaverUrida";
    static constexpr const char* ReplyEvent = "DidaverUridaJackpotSelect";
    static constexpr float OpenSeconds = 0.4f;

    std::shared_ptr<SpinEventData> SpinEventData_N;
    engine::Ref<engine::RectTransform> bgRect;
    std::vector<engine::Ref<DidaveruridaJackpotSelectItem>> JackpotSelectItems;
    std::shared_ptr<audio::AudioClip> TypeSelectAu;
    std::int32_t SelectedIndex_Current = -1;
    std::int32_t SelectedIndex = 0;
    std::vector<float> BtnsPosY;
    bool IsEnableSelect = false;

    void Awake() override;
    void OnDestroy() override;

    void Show(const std::shared_ptr<SpinEventData>& spinEventData);
    void OnOk(std::int32_t index);
    void ShowEnd();

    // Tiers of the sequence not revealed yet.
    bool HasPicksLeft() const { return SelectedIndex < SequenceLength(); }

private:
    PartMachine machine_;
    std::shared_ptr<IEventData> OnSelectReply(std::shared_ptr<IEventData> data);
    std::int32_t SequenceLength() const;
    // What the player sees, for the screen's listener.
    void Report(const std::string& text) const;
    DidaveruridaJackpotSelectItem* ItemAt(std::int32_t index) const;

    bool shownOpen_ = false;
    // The item whose pick is out, awaiting its answer.
    std::optional<std::int32_t> awaited_;
};
