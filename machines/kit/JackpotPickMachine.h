#pragma once
// What every jackpot pick machine wires alike on the kit: the pick flow's trigger as a game-process step after
// the presentation ("JackPot"), and its pop-ups: the machine scene's by name when its bundle carries them, else
// plain ones (JackpotPlainPopups) under the tip layer; the pick pop-up sends each pick with the machine's command
// and hears its answer on the machine's event, and the flow gets the machine's spin record, layers, bowl and
// timings. Main thread, at the machine's build.

#include <cstdint>
#include <functional>
#include <string>

#include "machines/kit/JackpotBowlMeter.h"
#include "machines/kit/JackpotPickFlow.h"
#include "slots/engine/SlotMachineController.h"

class JackpotPickMachine {
public:
    struct Names {
        std::string Pick;
        std::string Won;
        // "<machine>JackpotSelect", the pick's answer.
        std::string ReplyEvent;
        // "<machine>JackpotSelectStart".
        std::string SelectStartEvent;
        std::int32_t Items = 12;
        // Real seconds from the award to the won pop-up.
        float AwardSeconds = JackpotPickFlow::AwardDelay;
    };

    static void AddTrigger(SlotMachineController& machine, JackpotPickFlow& flow);
    static void Wire(SlotMachineController& machine, JackpotPickFlow& flow, JackpotBowlMeter& bowl, const Names& names,
                     std::function<void(std::int32_t)> send);
};
