#pragma once
// The machine's side of a jackpot pick game, from the server's pick result to the credited prize, for the pick
// machines whose bowl and pop-ups are the kit's (JackpotBowlMeter, JackpotPickPopup, JackpotWonPopup). The machine
// hands in its parts (Parts), binds the flow when it builds and unbinds it when destroyed, and calls the steps
// below from its own; the flow owns no clock of its own: its routines run on the machine (Parts::Owner). Bound by a
// machine, the flow's handlers are rows of the machine's seat (none for a seat that takes none); another owner's
// flow puts them on the bus itself.
//
//   GetJackpotResult  a result becomes the pending pick in the spin record (JackpotResultTypes, ..Selected,
//                     IsGotJackpotResult set, IsShownJackpotResult cleared), and the stored room and spin replies
//                     lose it, so that neither is taken twice. FromSpin also marks the presentation's jackpot branch
//                     due (IsLineEffectJackpot).
//   "SpinEnd"         while a pick is pending the bottom bar stays disabled.
//   the trigger       ResultLineJackpotEffect (the presentation's jackpot branch) or JackPotUpdate (every frame,
//                     once no spin runs): the first to find the pick pending and not shown plays the jackpot sound,
//                     marks it shown and, LineEffectDelaySet (x StartDelayScale) real seconds later, dispatches
//                     SelectStartEvent. With StartsAtJackpotTick JackPotUpdate leaves a pick the spin brought to
//                     the presentation's branch.
//   the pick start    on SelectStartEvent: waits in steps of ResumeCheckEvery while resumed free spins come
//                     first (when WaitForResumedFreeSpins), opens the bowl, brings the pick pop-up to the front layer
//                     and shows it; JackpotBowlMeter::ResetSeconds later the bowl empties.
//   the prize's wait  once an answer has revealed the last tier (JackpotPickPopup::AllRevealed) and no award is
//                     in yet (the server sends it before that answer, but it may come after), the award is awaited
//                     under the reply watchdog (AwaitedPush::JackpotPickPrize). When it has not come in the
//                     watchdog's time, the lost-connection flow starts ("LoadingLoginLost"): the flow logs it and
//                     ends the pick as a close does but sends no coins (the new login's zone reply brings the
//                     server's balance, the prize in it once); an award that comes later is logged and dropped.
//                     A lost connection at any step of a pending pick (a pick's answer lost, the award in and its
//                     won pop-up still to come) ends the pick the same way: the clock runs and the bar is back, and
//                     the new login's room reply resumes a pick the server still holds.
//   the award         "Svr_JackpotBonusCollect": AwardSeconds later the game clock stops and the won pop-up shows the
//                     sequence's last tier and the award's coin change (with no tiers, or no won pop-up, the award is
//                     credited and the pick ends at once, as a close does).
//   "TipJackpotClosed" the clock runs again, the pick is over, both pop-ups go back to the tip layer hidden, the
//                     award's coin update goes out once ("Svr_ChipsUpdate"; none without one), the stored spin's
//                     coin update (shown again where a series ends) takes the award's balance and, outside free
//                     spins, the bottom bar comes back.
//   Resume            at the machine's build: a pick result in the room reply resumes the pick at once, shown
//                     already and without the bowl's opening.
// A machine's replies carry its pick result in one of two fields of the same form (Parts::Source): the spin and
// room replies' deduzeze_jackpot_result, or their jackpot_select_result.
// Main thread only; every wait is on real time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "machines/kit/jackpot/JackpotBowlMeter.h"
#include "machines/kit/jackpot/JackpotPickPopup.h"
#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Routine.h"
#include "protocol/ProtoMessageFwd.h"
#include "slots/engine/MachineSession.h"

class SlotMachineController;

class JackpotPickFlow {
public:
    static constexpr float AwardDelay = 5.0f;
    static constexpr float ResumeCheckEvery = 0.2f;

    enum class PickSource { Deduzeze, JackpotSelect };

    struct Parts {
        // The field of the replies that carries the pick result.
        PickSource Source = PickSource::Deduzeze;
        // The machine: its routines run the flow's waits.
        engine::Component* Owner = nullptr;
        std::shared_ptr<SpinEventData> SpinRecord;
        engine::Ref<engine::GameObject> FrontContainer;
        engine::Ref<engine::GameObject> TipContainer;
        engine::Ref<JackpotPickPopup> Pick;
        engine::Ref<JackpotWonPopup> Won;
        // The machine's bowl; none for a machine without one.
        JackpotBowlMeter* Bowl = nullptr;
        // "<machine>JackpotSelectStart".
        std::string SelectStartEvent;
        bool WaitForResumedFreeSpins = true;
        float LineEffectDelaySet = 2.0f;
        // The pick starts this part of LineEffectDelaySet after its trigger.
        float StartDelayScale = 1.0f;
        // The trigger waits for the presentation's jackpot branch (ResultLineJackpotEffect), which the machine
        // runs at a tick of its win display: JackPotUpdate passes while IsLineEffectJackpot is set.
        bool StartsAtJackpotTick = false;
        // Real seconds from the award to the won pop-up.
        float AwardSeconds = AwardDelay;
        std::shared_ptr<audio::AudioClip> JackpotShowEndClip;
    };

    Parts FlowParts;
    bool IsLineEffectJackpot = false;
    std::shared_ptr<Svr_JackpotBonusEventData> svr_JackpotBonusEventData_N;

    void Bind();
    void Unbind();

    bool GetJackpotResult(const std::shared_ptr<ProtoMessage::DeduzezeJackpotResult>& result);
    bool GetJackpotResult(const std::shared_ptr<ProtoMessage::JackpotSelectResult>& result);
    // The spin reply's result; true when it carried one (the machine then skips its bankrupt check).
    bool FromSpin(const std::shared_ptr<ProtoMessage::DeduzezeJackpotResult>& result);
    // The same from the field of the machine's source.
    bool FromSpinReply(const ProtoMessage::SpinResp& reply);
    void ResultLineJackpotEffect();
    void JackPotUpdate();
    void Resume();

    // A pick is pending: "Spin" is refused and the series loops hold.
    bool IsPending() const;

private:
    // Takes a result's types and picks; both fields of the stored replies lose theirs.
    bool Take(const std::vector<std::int32_t>& types, const std::vector<std::int32_t>& selected);
    std::shared_ptr<IEventData> OnSpinEnd(std::shared_ptr<IEventData> data);
    std::shared_ptr<IEventData> OnSelectStart(std::shared_ptr<IEventData> data);
    std::shared_ptr<IEventData> OnJackpotBonusCollect(std::shared_ptr<IEventData> data);
    std::shared_ptr<IEventData> OnTipJackpotClosed(std::shared_ptr<IEventData> data);
    std::shared_ptr<IEventData> OnLoginLost(std::shared_ptr<IEventData> data);
    engine::Routine ResultLineJackpot();
    engine::Routine SelectStartProcess();
    engine::Routine DelayShowJackpotEnd(std::shared_ptr<Svr_JackpotBonusEventData> award);
    void Trigger();
    MachineSession::Rows Handlers();
    // The machine among the flow's parts (its Owner); none for a flow run by another component, which hears no
    // event and reads no record.
    SlotMachineController* Machine() const;
    MachineSession& Seat() const;
    // The last tier is revealed: the award is awaited unless it is in already.
    void AwaitPrize();
    void PrizeAwaited(bool awaited);
    // The pick is over: the clock runs, both pop-ups are parked, the award's coin update (if any) goes out and,
    // outside free spins, the bottom bar is back.
    void EndPick(const std::shared_ptr<Svr_JackpotBonusEventData>& award);

    bool bound_ = false;
    // The machine whose seat took the handlers at Bind.
    SlotMachineController* seat_ = nullptr;
    bool awaitingPrize_ = false;
    // The award's wait ran out: the pick ended without it, and an award that still comes is not the screen's.
    bool prizeGivenUp_ = false;
};
