#pragma once
// The jackpot pick pop-up of the pick machines: face-down items (JackpotPickItem) over which the server's fixed
// tier sequence (SpinEventData::JackpotResultTypes, 0 grand to 3 mini, the last entry the prize) is revealed one
// pick at a time. The player only chooses which item shows the next tier. The pop-up pays nothing and does not
// close itself: the machine shows its jackpot-won pop-up when the award arrives and calls ShowEnd after that one
// has closed.
//
//   Show        keeps the spin record, fits the background to the screen, puts every item face down with zero
//               counts, restores a resumed game (item JackpotResultSelected[k] shows tier JackpotResultTypes[k];
//               nothing is sent) and schedules the ready looks it already holds, pops the items' container in
//               (OpenSeconds, out-back, real time; with IsExtraEffectShow its decoration effect opens instead)
//               and, with the music switch on, mutes the machine's music under its own.
//   SelectItem  a tap: while picking is enabled, the sequence has tiers left and the item is face down, sends the
//               pick (Rules::Send with the item's list position) and waits for the answer with picking disabled.
//   the answer  on Rules::ReplyEvent, the answer to the pick out (AnswersPick: one that names another item, or
//               comes while no pick is out, is logged and changes nothing): "ok" in any case reveals the next tier
//               on the pending item (unless that item is revealed already) and plays the reveal sound; BonusType
//               becomes the latest revealed tier; the last reveal starts the completion. Every such answer
//               ("error", none) enables picking again.
//   ready       a tier seen on two items turns its items ready ReadyWait s later (Rules::ReadyRule says when the
//               looks are started again); completion CompleteWait s after the last reveal: the prize tier's items
//               play their prize look, the other revealed items hold their ready pose.
//   ShowEnd     gives the machine's music back and stops the pop-up's own; the decoration effect closes.
// The double (Rules::BonusReveal, a reveal value beside the tiers, counted at entry Slots - 1): at its second
// reveal its items turn ready, at its third they show the double as won while the pick goes on, and at the end
// the won pop-up (TipJackpotGot_N) is told whether the prize is doubled (IsBonus: three bonus reveals or more);
// the completion then plays the prize look on the bonus items too. Without a BonusReveal no value but a tier
// counts.
// A restored pick naming an item that does not exist, or a value that is neither a tier nor the bonus, is logged
// and left out of the counts; a resumed game that covers the whole sequence accepts no pick and starts no completion.
// The reveal is reported to the screen listener at ShownAt. Main thread only; every wait and tween runs on real time.
//
//   popup->PickRules.ReplyEvent = "VurivuzOdarazedJackpotSelect";
//   popup->PickRules.Send = [&machine](std::int32_t index) { machine.Session().Server()->...(index); };
//   popup->Bind(machine);
//   popup->Show(spin);

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/payloads/JackpotSelectEventData.h"
#include "app/payloads/SpinEventData.h"
#include "machines/kit/jackpot/JackpotPickItem.h"
#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "ui/effects/popup/TipEffect.h"

class MachineSession;
class SlotMachineController;

class JackpotPickPopup : public engine::Component {
public:
    static constexpr const char* ShownAt = "JackpotPick";
    static constexpr std::size_t Tiers = 4;
    // The tiers' counts and the bonus's.
    static constexpr std::size_t Slots = Tiers + 1;
    static constexpr float OpenSeconds = 0.4f;
    // The container's scale the pop-in starts from.
    static constexpr float OpenFromScale = 0.000001f;

    enum class ReadyRule {
        // Each tier's ready look is scheduled once a game, when its second item is revealed.
        OncePerTier,
        // Every reveal that leaves its tier on two items or more schedules the look of every such tier again.
        EveryReveal,
        // As EveryReveal, only for a reveal that brings its tier to exactly two items.
        AtSecond,
    };
    struct Rules {
        std::string ReplyEvent;
        // Sends the pick of the item at this list position to the server.
        std::function<void(std::int32_t index)> Send;
        ReadyRule Ready = ReadyRule::OncePerTier;
        float ReadyWait = 1.0f;
        float CompleteWait = 1.2f;
        // The reveal value of the double; -1: the game has none.
        std::int32_t BonusReveal = -1;
    };

    Rules PickRules;
    std::shared_ptr<SpinEventData> SpinEventData_N;
    engine::Ref<engine::RectTransform> ContainerRect;
    engine::Ref<engine::RectTransform> BgRect;
    engine::Ref<audio::AudioSource> BgAS;
    bool IsSelectEnable = false;
    std::vector<engine::Ref<JackpotPickItem>> JackpotSelectItems;
    std::array<std::int32_t, Slots> JackpotSelectTypeCount{};
    std::array<bool, Slots> JackpotSelectTypeCountEffected{};
    // The won pop-up whose IsBonus the double decides; none for a game without the double.
    engine::Ref<JackpotWonPopup> TipJackpotGot_N;
    // The pop-up opens and closes with a decoration effect instead of its container's pop-in.
    bool IsExtraEffectShow = false;
    engine::Ref<Utils::Effect::TipEffect> TipEffect;
    std::int32_t SelectedIndex = 0;
    std::int32_t SelectedIndex_Current = -1;
    std::int32_t BonusType = -1;
    std::shared_ptr<audio::AudioClip> TypeSelectAu;
    // Played instead of TypeSelectAu at the last reveal when set.
    std::shared_ptr<audio::AudioClip> TypeSelectCompleteAu;

    // Called when an answer has revealed the sequence's last tier (not for a resumed game's restored picks).
    std::function<void()> AllRevealed;

    // Takes the answer handler for PickRules.ReplyEvent into the machine's seat (again after a change; none for a
    // seat that takes none); removed when destroyed. The pop-up asks that seat for the music and sounds.
    void Bind(SlotMachineController& machine);
    void Show(const std::shared_ptr<SpinEventData>& spinEventData);
    void SelectItem(std::int32_t Index);
    void ShowEnd();

    // Picks the sequence still has for the player.
    bool HasPicksLeft() const { return SelectedIndex < SequenceLength(); }

    // Whether `answer` (null: a reply without payload) answers the pick of item `awaited` (none: no pick is out):
    // an answer that names its item must name that one. Another is logged under `who`: a late or repeated answer
    // is never taken for another item.
    static bool AnswersPick(const JackpotSelectEventData* answer, std::optional<std::int32_t> awaited,
                            const char* who);

    void OnDestroy() override;

private:
    std::shared_ptr<IEventData> OnSelectReply(std::shared_ptr<IEventData> data);
    void SelectEndEffect();
    engine::Routine SelectEndProcess(std::int32_t inEffectType);
    engine::Routine SelectCompleteProcess();
    engine::Routine SelectCompleteProcess_Double();
    bool IsDouble() const { return JackpotSelectTypeCount[Slots - 1] > 2; }
    std::int32_t SequenceLength() const;
    std::int32_t TierAt(std::int32_t position) const;
    JackpotPickItem* ItemAt(std::int32_t index) const;
    // The count's entry of a reveal value: its tier, or the bonus's; none for another value.
    std::optional<std::size_t> SlotOf(std::int32_t value) const;
    // One more item of the value; none (logged) for a value that is neither.
    std::optional<std::size_t> Count(std::int32_t value);
    void Report(const std::string& text) const;
    // "the <tier> items <what> (<animation>)" when the value's revealed items play an animation.
    void ReportLook(std::int32_t value, const char* what) const;

    void Unbind();
    MachineSession& Seat() const;

    std::string bound_;
    // The machine whose seat took the handler; it may be destroyed before the pop-up.
    engine::Ref<SlotMachineController> machine_;
    // The item whose pick is out, awaiting its answer.
    std::optional<std::int32_t> awaited_;
};
