#pragma once
// "diceFeature" of the ridur88 machine: the player's choice of the feature a free-spin start, or a queued
// feature whose turn it is, opens (MachineRules_ridur88::Choose). Types 1 to 4 are free spins of that type, 5 free
// spins of a type and count the dice draw, 6 the dice game (no free spins). The choice replaces the count the
// triggering spin awarded and sets the series' type; it is answered once per feature, and refused (an error
// answer) when no feature of the player's on the machine waits for its choice, or for an unknown type.

#include "platform/realtime/ParamObject.h"
#include "tools/gameserver/DiceGames.h"
#include "tools/gameserver/ZoneContext.h"
#include "tools/gameserver/maths/SpinRandom.h"

namespace gameserver {

class DiceFeatureHandler {
public:
    explicit DiceFeatureHandler(DiceGames& games) : games_(games) {}

    // Throws ProtoMessage::DecodeError for a request that does not decode.
    void Answer(ZoneContext& zone, const realtime::ParamObject& params, slotmaths::SpinRandom& random);

private:
    DiceGames& games_;
};

}  // namespace gameserver
