#pragma once
// The jackpot art of the "Promote" bundle "lumoraeventjackpot": eight animation templates that the top bar clones
// onto the lobby's and the machine's jackpot displays (title, background, panel, roll items) and keeps as the win
// effects of the grand, major, minor and mini tiers. It holds the templates and does nothing else.

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"

class LumoraEventJackpot : public engine::Component {
public:
    engine::Ref<engine::GameObject> HomeJackpotTitleEffect;
    engine::Ref<engine::GameObject> HomeJackpotBgEffect;
    engine::Ref<engine::GameObject> JackpotRollItemEffect;
    engine::Ref<engine::GameObject> JackpotPanelEffect;
    engine::Ref<engine::GameObject> JackpotFireGrand;
    engine::Ref<engine::GameObject> JackpotFireMajor;
    engine::Ref<engine::GameObject> JackpotFireMinor;
    engine::Ref<engine::GameObject> JackpotFireMini;
};
