/*
 * Joins a jackpot pick machine to its pick flow. AddTrigger puts a step into the machine's game
 * process that calls the flow's JackPotUpdate; Wire settles which two pop-ups are used, readies
 * the pick pop-up and then fills the flow's FlowParts from the machine, the bowl and the names.
 */
#include "machines/kit/JackpotPickMachine.h"

#include <utility>

#include "machines/kit/JackpotPlainPopups.h"
#include "platform/engine/objects/Transform.h"

namespace {

// The pool tiers a won pop-up shows.
constexpr int Tiers = 4;

// Null for a null root, a missing child or a child without a T, so Wire needs just one null check
// before it builds a plain pop-up.
template <class T>
T* SceneChild(engine::Transform* root, const std::string& name) {
    engine::Transform* found = root != nullptr ? root->Find(name) : nullptr;
    return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void JackpotPickMachine::AddTrigger(SlotMachineController& machine, JackpotPickFlow& flow) {
    // The flow's trigger once no spin runs, after the presentation's step.
    auto& steps = machine.GameProcessSteps;
    for (auto at = steps.begin(); at != steps.end(); ++at) {
        if (at->Name != "ResultEffect") continue;
        // The step holds the flow by reference, so the flow must outlive the machine's step list.
        // The insert can invalidate the iterator, hence the break right after it.
        steps.insert(at + 1, SlotMachineController::GameStep{"JackPot", [&flow] { flow.JackPotUpdate(); }});
        break;
    }
}

void JackpotPickMachine::Wire(SlotMachineController& machine, JackpotPickFlow& flow, JackpotBowlMeter& bowl,
                              const Names& names, std::function<void(std::int32_t)> send) {
    // The machine's own object stands in for a missing tip layer, so plain pop-ups get a parent
    // either way.
    engine::GameObject* tips = machine.TipContainer.get() != nullptr ? machine.TipContainer.get() : machine.gameObject();
    auto* pick = SceneChild<JackpotPickPopup>(machine.transform(), names.Pick);
    if (pick == nullptr) pick = JackpotPlainPopups::Pick(names.Pick, tips, names.Items);
    auto* won = SceneChild<JackpotWonPopup>(machine.transform(), names.Won);
    if (won == nullptr) won = JackpotPlainPopups::Won(names.Won, tips, tips, Tiers);
    // The answer's event name and the sender are in place before Bind is called.
    pick->PickRules.ReplyEvent = names.ReplyEvent;
    pick->PickRules.Send = std::move(send);
    pick->Bind();

    auto& parts = flow.FlowParts;
    parts.Owner = &machine;
    parts.SpinRecord = machine.SpinEventDataN;
    parts.FrontContainer = machine.FrontContainer.get() != nullptr ? machine.FrontContainer.get() : machine.gameObject();
    parts.TipContainer = tips;
    parts.Pick = pick;
    parts.Won = won;
    parts.Bowl = &bowl;
    parts.SelectStartEvent = names.SelectStartEvent;
    parts.WaitForResumedFreeSpins = true;
    parts.LineEffectDelaySet = machine.LineEffectDelaySet;
    parts.AwardSeconds = names.AwardSeconds;
}
