#pragma once
// Marks a reel container: the machine controller finds its containers as its children named "Reels" and
// "ReelsSticky". Instance is set when a container wakes and cleared when it is destroyed.

#include "platform/engine/objects/Component.h"

class SlotReelsController : public engine::Component {
public:
    static SlotReelsController* Instance;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
