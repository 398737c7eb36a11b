/*
 * Undoes the run-time choices only: SpinTestDataBuild, fixed by the build, still holds afterwards.
 */
#include "net/MachineServices.h"

#include "app/services/ServiceSlot.h"
#include "net/IMachineScreen.h"

void MachineServices::ResetAll() {
    SpinTestData = false;
    ServiceSlot<IMachineScreen>::Reset();
}
