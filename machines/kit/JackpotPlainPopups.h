#pragma once
// Plain pick and jackpot-won pop-ups for a pick machine whose scene carries none: the kit's pop-ups with the parts
// they need (items face down under a container, a background, a tier picture per tier, a counting value), hidden,
// under `parent`.

#include <string>

#include "machines/kit/JackpotPickPopup.h"
#include "machines/kit/JackpotWonPopup.h"
#include "platform/engine/objects/GameObject.h"

class JackpotPlainPopups {
public:
    static JackpotPickPopup* Pick(const std::string& name, engine::GameObject* parent, int items);
    // `tips`: the layer the pop-up goes back to when it closes.
    static JackpotWonPopup* Won(const std::string& name, engine::GameObject* parent, engine::GameObject* tips,
                                int tiers);
};
