#pragma once
// The free-spin end pop-up: the amount won over the series (grouped whole number) and the number of free spins
// played. Its collect button, and the controller's back key, call OnBackToGame, which dispatches "SpinFreeEndEndTip"
// without payload once per showing (a second press finds it closed); the controller then restores the clock and
// returns to normal play, and the pop-up hides itself. Its tween runs on real time.
// The opening is reported to the screen listener at ShownAt with the amount and count, the closing as ShownAt
// closed. Main thread only.

#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/UiEvents.h"

class SpinEventData;

class TipFreeSpinEndStart : public engine::Component {
public:
    static constexpr const char* ShownAt = "TipFreeSpinEndStart";
    static constexpr const char* EndEvent = UiEvents::SpinFreeEndEndTip;
    static constexpr float OpenSeconds = 0.4f;

    int WinAmount = 0;
    int FreeSpinCount = 0;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Text> WinAmountText;
    engine::Ref<engine::Text> CountText;

    virtual void Show(const std::shared_ptr<SpinEventData>& spinEventData);
    virtual void ShowEnd();
    // Sends the closing event once per showing and hides the pop-up.
    virtual void OnBackToGame();
    // Shown and not yet closed.
    bool IsShowing() const;

protected:
    bool showing_ = false;
};
