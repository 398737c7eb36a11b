/*
 * Publishes the waking client as Instance after the base has woken.
 */
#include "net/ClientGameSlot.h"

void ClientGameSlot::Awake() {
    ClientGame::Awake();
    Instance = this;
}
