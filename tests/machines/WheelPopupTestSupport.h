#pragma once
// The wheel pop-up tests' fixture: a bus that delivers each frame, cleared after the test, and stepping until a
// condition holds.

#include <functional>

#include "app/bus/Dispatcher.h"
#include "platform/engine/objects/GameObject.h"
#include "tests/slots/SlotTestSupport.h"

namespace wheeltest {

class WheelFixture : public slottest::SlotFixture {
protected:
    void SetUp() override {
        SlotFixture::SetUp();
        engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
    }
    void TearDown() override {
        Dispatcher::Reset();
        SlotFixture::TearDown();
    }
    // Frames until `done` holds (at most a minute of them); the seconds they took.
    static float Until(const std::function<bool()>& done) {
        int frames = 0;
        while (!done() && frames < 45 * 60) {
            Frames(1);
            ++frames;
        }
        return frames / 45.0f;
    }
};

}  // namespace wheeltest
