#pragma once
// The spin-collect challenge page of the events scene ("LumoraEventSpinCollectChallenge"), opened with Intial(argument)
// and closed with OnPageClose (LumoraEventChallengePage).

#include "events/LumoraEventChallengePage.h"

class LumoraEventSpinCollectChallenge : public LumoraEventChallengePage {};
