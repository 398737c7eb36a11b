#pragma once
// One item of Didaverurida's jackpot choice pop-up (TipChooseJackpot_DidaverUrida): a face-down button that flies up
// into place, and the tier picture (0 grand, 1 major, 2 minor, 3 mini) it turns over to once its pick is confirmed; at
// the end the items of the prize tier hop. Init puts it face down StartY below its place, tilted at random by up to
// MaxTilt degrees, and ArriveAfter later (plus ArriveStep per position) moves it up to its place in ArriveSeconds;
// Selected shows a tier at once (a resumed pick), Select turns the item over (the button shrinks away in TurnSeconds,
// the picture grows in after TurnSeconds); Jump makes the picture of the prize tier hop Hops times HopHeight high in
// HopSeconds after HopDelay. Every animation runs on real time and stops when the item is disabled. Main thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/resources/Sprite.h"

class DidaveruridaJackpotSelectItem : public engine::Component {
public:
    static constexpr float StartY = -600.0f;
    static constexpr float MaxTilt = 1.5f;
    static constexpr float ArriveAfter = 0.8f;
    static constexpr float ArriveSeconds = 0.4f;
    static constexpr float ArriveStep = 0.08f;
    static constexpr float TurnSeconds = 0.25f;
    static constexpr float HopDelay = 0.5f;
    static constexpr float HopSeconds = 2.0f;
    static constexpr float HopHeight = 10.0f;
    static constexpr int Hops = 8;

    std::array<std::shared_ptr<engine::Sprite>, 4> JackpotSprites;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Image> img;
    // The tier shown; -1 face down.
    std::int32_t Index = -1;

    bool IsSelected() const { return Index != -1; }

    void Init(std::int32_t index, float posy);
    void Selected(std::int32_t type);
    void Select(std::int32_t type);
    void Jump(std::int32_t prize);

    void OnDisable() override;

private:
    engine::Routine Arrive(std::int32_t index, float posy);
    void ShowTier(std::int32_t type);
    void StopAll();
};
