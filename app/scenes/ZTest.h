#pragma once
// A developer's test object: where a scene holds it, the app runs without vertical sync at 60 frames per second.

#include "platform/engine/device/Application.h"
#include "platform/engine/objects/Component.h"

class ZTest : public engine::Component {
public:
    void Start() override {
        engine::Application::SetVSyncCount(0);
        engine::Application::SetTargetFrameRate(60);
    }
};
