/*
 * Empties the parked machine records; each reset drops only the reference held here, so a record
 * shared elsewhere lives on.
 */
#include "net/MachineReplyState.h"

#include "app/bus/CommonEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_ViradaFeatureEventData.h"

void MachineReplyState::ResetAll() {
    Svr_ViradaFeatureEventData_N.reset();
    Svr_FeatureResult_N.reset();
    DuzezareFeature.reset();
    RevaviveDerChipsUpdate.reset();
    RurozErorChipsUpdate.reset();
}
