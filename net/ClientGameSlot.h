#pragma once
// The live game-server client of the process. Instance is set when it wakes; it reads null once the component
// is destroyed.

#include "net/ClientGame.h"
#include "platform/engine/core/Ref.h"

class ClientGameSlot : public ClientGame {
public:
    static inline engine::Ref<ClientGameSlot> Instance;

    void Awake() override;
};
