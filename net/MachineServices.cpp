#include "net/MachineServices.h"

#include "app/runtime/ServiceSlot.h"
#include "net/IMachineScreen.h"

void MachineServices::ResetAll() {
    SpinTestData = false;
    ServiceSlot<IMachineScreen>::Reset();
}
