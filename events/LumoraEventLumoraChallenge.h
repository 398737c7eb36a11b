#pragma once
// The card challenge page of the events scene ("LumoraEventLumoraChallenge"), opened with Intial(argument) and closed
// with OnPageClose (LumoraEventChallengePage).

#include "events/LumoraEventChallengePage.h"

class LumoraEventLumoraChallenge : public LumoraEventChallengePage {};
