#pragma once
// The coin store scene "Store": the statics its openers and readers use before the page itself is built. While
// IsShow is set the store credits a confirmed purchase itself, so the lobby and the game scene leave the coin
// update to it. Main thread only.

#include "store/StoreSceneController.h"

class StoreControllers : public StoreSceneController<StoreControllers> {
public:
    // The open store scene: set when it wakes, cleared when it is destroyed.
    static inline StoreControllers* Instance = nullptr;
    // The store scene exists: true from waking until it is destroyed.
    static inline bool IsShow = false;
};
