#pragma once
// The lucky-eggs challenge page of the events scene ("LumoraEventLuckyEggsChallenge"), opened with Intial(argument) and
// closed with OnPageClose (LumoraEventChallengePage).

#include "events/LumoraEventChallengePage.h"

class LumoraEventLuckyEggsChallenge : public LumoraEventChallengePage {};
