#include "platform/engine/ui/Input.h"

#include "platform/engine/device/Application.h"
#include "platform/engine/time/Time.h"

namespace engine {
namespace {

struct State {
    long long resetFrame = -1;
    int resets = 0;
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

void Input::ResetInputAxes() {
    S().resetFrame = Time::frameCount();
    ++S().resets;
}

int Input::resetCount() { return S().resets; }

void Input::Reset() { S() = State{}; }

}  // namespace engine
