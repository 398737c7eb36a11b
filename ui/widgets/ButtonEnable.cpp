/*
 * Passes one flag to a button and its touch handlers, so input and feedback change together.
 */
#include "ui/widgets/ButtonEnable.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"

void ButtonEnable(engine::Button* button, bool enable) {
    if (button == nullptr) return;
    button->interactable = enable;
    // Either handler may be absent, so each is checked separately.
    if (auto* press = button->gameObject()->GetComponent<Button_Press>()) press->SetEnable(enable);
    if (auto* release = button->gameObject()->GetComponent<Button_Release>()) release->SetEnable(enable);
}
