/*
 * Holds the storage of Instance, null until a container wakes.
 */
#include "slots/engine/SlotReelsController.h"

SlotReelsController* SlotReelsController::Instance = nullptr;
