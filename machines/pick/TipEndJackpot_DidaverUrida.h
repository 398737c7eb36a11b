#pragma once
// The pop-up that ends Didaverurida's jackpot pick: the prize tier's picture and the coins won. Show keeps the server's
// reward, pops the panel in to scale OpenScale (OpenSeconds, out-back, real time) and locks its button for LockSeconds;
// a tap after that closes it, and LockSeconds later still it closes by itself. Closing dispatches "JackpotShowEnd" with
// the reward once per showing; the controller then hides it. Main thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "app/bus/IEventData.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class TipEndJackpot_DidaverUrida : public engine::Component {
public:
    static constexpr const char* ClassName = "TipEndJackpot_DidaverUrida";
    static constexpr const char* EndEvent = "JackpotShowEnd";
    static constexpr float OpenSeconds = 0.4f;
    static constexpr float OpenScale = 0.9f;
    // Taps are ignored this long after the show; it closes itself as long again after that.
    static constexpr float LockSeconds = 2.0f;

    std::shared_ptr<IEventData> EventData_N;
    engine::Ref<engine::RectTransform> bgRect;
    engine::Ref<engine::Button> bgBtn;
    std::int64_t FreeSpinCount = 0;
    engine::Ref<engine::Text> CountText;
    engine::Ref<engine::Image> TipImage;
    std::array<std::shared_ptr<engine::Sprite>, 4> TipSprites;
    bool isclosing = false;

    void Show(const std::shared_ptr<IEventData>& eventData, std::int32_t index);
    void OnOk();
    void OnDestroy() override;

private:
    engine::Routine CloseLater();
    void Close();
};
