#pragma once
// A developer's scene component for trying out compression; its hooks are empty.

#include "platform/engine/objects/Component.h"

class TestCompression : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};
