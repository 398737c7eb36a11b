/*
 * Answers input queries from one process-wide State, the Application's back key and the
 * EventSystem's touch. A reset only records the current frame number, so the queries recover by
 * themselves once the frame count moves on.
 */
#include "platform/engine/ui/Input.h"

#include "platform/engine/device/Application.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/EventSystem.h"

namespace engine {
namespace {

struct State {
    long long resetFrame = -1;
    int resets = 0;
    Vector3 acceleration;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

bool Input::GetKeyDown(KeyCode key) {
    if (S().resetFrame == Time::frameCount()) return false;
    switch (key) {
    case KeyCode::Escape: return Application::GetBackKeyDown();
    }
    return false;
}

// The touch itself stays held in the EventSystem through a reset: a button still down reads true
// again in the next frame.
bool Input::GetMouseButton(int button) {
    return button == 0 && S().resetFrame != Time::frameCount() && EventSystem::isPointerHeld();
}

Vector3 Input::acceleration() { return S().acceleration; }

void Input::SetAcceleration(const Vector3& acceleration) { S().acceleration = acceleration; }

void Input::ResetInputAxes() {
    S().resetFrame = Time::frameCount();
    ++S().resets;
}

int Input::resetCount() { return S().resets; }

void Input::Reset() {
    S() = State{};
    EventSystem::Reset();
}

}  // namespace engine
