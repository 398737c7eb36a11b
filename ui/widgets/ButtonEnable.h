#pragma once
// Switches a control on or off together with its touch feedback: the button's interactable flag, then its
// Button_Press and Button_Release handlers (in that order, so that an enabled control ends white and a disabled
// one grey). Nothing happens without a button. Main thread only.

namespace engine {
class Button;
}

void ButtonEnable(engine::Button* button, bool enable);
