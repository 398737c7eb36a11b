#pragma once
// Scales its object uniformly to the screen's shape when it wakes, shrinking only: by the smaller of
// ConfigSceneModel::RatioScreenOriginal and 1, so it shrinks on screens wider than the reference and never grows.
// Main thread only.

#include "platform/engine/objects/Component.h"

class UISelfAdaptationDown : public engine::Component {
public:
    void Awake() override;
};
