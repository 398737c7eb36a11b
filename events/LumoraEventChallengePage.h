#pragma once
// What the events scene needs of a challenge page (the spin-collect, lucky-eggs and card challenges): the
// opening Intial(argument) (1 the home tip with paid offers, 2 the main page, 4 a reward to collect) and the
// close OnPageClose. A page flagged IsHide (the top bar's hidden copy, kept only for its bar art) ignores both.
//
// This base opens by activating the page and closes the events scene; each challenge's own page builds its panels
// on top of it. Main thread only.

#include <cstdint>

#include "platform/engine/objects/Component.h"

class LumoraEventChallengePage : public engine::Component {
public:
    bool IsHide = false;

    virtual void Intial(std::int32_t args);
    // Closes the events scene; nothing without one.
    virtual void OnPageClose();
};
