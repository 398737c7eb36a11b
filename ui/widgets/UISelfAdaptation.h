#pragma once
// Scales its object uniformly to the screen's shape when it wakes: by ConfigSceneModel::RatioScreenOriginal (the
// screen's height-to-width ratio over the reference resolution's). Main thread only.

#include "platform/engine/objects/Component.h"

class UISelfAdaptation : public engine::Component {
public:
    void Awake() override;
};
