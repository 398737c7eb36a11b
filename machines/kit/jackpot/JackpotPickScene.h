#pragma once
// What the jackpot pick machines take from their scene, each in the same way: a named child's component, a named
// list's children, the pool plaques lifted on a tall screen, plain pick and won pop-ups for a scene that carries
// none, and the pick flow's trigger in the game process.
//
//   Child              the component T of the descendant `name` of `root` (none when either is missing).
//   Children           the children of the descendant `name` (empty when it is missing).
//   LiftForTallScreen  on a screen taller than the reference (ConfigSceneModel::RatioScreenOriginal r above 1)
//                      every plaque keeps its local x, takes local y x ((r - 1) x 0.5 + 1) and local z 0.
//   PlainPickPopup     a hidden pick pop-up of `items` face-down items; PlainWonPopup a hidden won pop-up with
//                      its panel, four tier pictures and its counter; PlainJackpotLayer a hidden jackpot-won
//                      layer (JackpotLayer_Get) with a background, the tier's picture and the count.
//   AddTrigger         the flow's JackPotUpdate as the step "JackPot" right after "ResultEffect".
//   Wire               the machine's pop-ups (the scene's by name, else plain ones under the tip layer) bound to
//                      its pick command and answer event, and the flow given the machine's spin record, layers,
//                      bowl and timings; the flow is then bound by the caller. A pick pop-up of the scene (a
//                      bundle's) takes the parts it lacks by name: its container "Items", its background "Bg", its
//                      own audio source, and as its items the JackpotPickItem children of the container in order,
//                      each with the skeleton of its child "Effect" (or its own) and its own button, which picks it.
//                      With Wiring::ItemLook every item takes that look, with Wiring::PickRules the pop-up those
//                      rules.
//   TakeBowl           the bowl's parts from the machine's scene (its object `root`), each only when the meter lacks
//   it: its skeleton
//                      "BowlEffect"; its animations by stage (idle1 to idle4, close1 to close4, open1 to open4, and
//                      "wait"); its sounds BowlGetAu, BowlCloseAu and BowlOpenAu from the machine's bundle; and its
//                      bursts, the particle objects "WildGetEffect_Pars_<reel>_<row>" (rows from 0) of each reel.
//   DeclareTemplateClasses  "JackpotPickPopup" and "JackpotPickItem" for a bundle's pop-up (JackpotPickItem's
//                      template form).
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "machines/kit/jackpot/JackpotBowlMeter.h"
#include "machines/kit/jackpot/JackpotPickFlow.h"
#include "machines/kit/jackpot/JackpotPickItem.h"
#include "machines/kit/jackpot/JackpotPickPopup.h"
#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/SlotMachineController.h"

class JackpotLayer_Get;

class JackpotPickScene {
public:
    template <class T>
    static T* Child(engine::Transform* root, const std::string& name) {
        engine::Transform* found = root != nullptr ? root->Find(name) : nullptr;
        return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
    }
    static std::vector<engine::Transform*> Children(engine::Transform* root, const std::string& name);
    static void LiftForTallScreen(const std::vector<engine::Transform*>& plaques);
    static JackpotPickPopup* PlainPickPopup(const std::string& name, engine::GameObject* parent, int items);
    static JackpotWonPopup* PlainWonPopup(const std::string& name, engine::GameObject* parent,
                                          engine::GameObject* tips);
    static JackpotLayer_Get* PlainJackpotLayer(const std::string& name, engine::GameObject* parent);
    // The parts a scene's pick pop-up lacks, taken by name (see Wire).
    static void TakeSceneParts(JackpotPickPopup& popup);
    static void AddTrigger(std::vector<SlotMachineController::GameStep>& steps, JackpotPickFlow& flow);

    struct Wiring {
        std::string PickName;
        std::string WonName;
        std::int32_t Items = 12;
        // The pick's answer event and "<machine>JackpotSelectStart".
        std::string SelectReplyEvent;
        std::string SelectStartEvent;
        std::function<void(std::int32_t index)> SendPick;
        bool WaitForResumedFreeSpins = true;
        // Real seconds from the award to the won pop-up.
        float AwardSeconds = JackpotPickFlow::AwardDelay;
        std::optional<JackpotPickItem::Look> ItemLook = std::nullopt;
        // The pick game's own rules (their ReplyEvent and Send are the ones above); none: the pop-up's.
        std::optional<JackpotPickPopup::Rules> PickRules = std::nullopt;
        // The bundle's sound of the last reveal, when the pop-up has none (empty: none).
        std::string SelectCompleteSound = "";
        JackpotPickFlow::PickSource Source = JackpotPickFlow::PickSource::Deduzeze;
    };
    static void DeclareTemplateClasses();
    static void TakeBowl(engine::Transform* root, JackpotBowlMeter& bowl);
    static void Wire(SlotMachineController& machine, JackpotPickFlow& flow, JackpotBowlMeter& bowl,
                     const Wiring& wiring);
};
