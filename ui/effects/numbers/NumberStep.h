#pragma once
// A counting number on a text that closes a tenth of the remaining gap each step. Callers start a count by writing
// TarNumber; every DelaySet seconds of real time (the first step at once) CurNumber moves toward it by the whole
// part of gap / 10, or by 1 while the gap is below 10, and the text is rewritten. Tared is raised once on the frame
// that finds the target reached after a step (and on the first frame of a counter that starts on its target);
// SetToTar jumps without raising it. From 0 to 1000: 59 steps (100, 90, 81, ... then 19 single units).
//
// Text by Type: 1 the coin form (UIExtension::CoinNumberString), 2 the bet form (BetNumberString), otherwise the
// grouped whole number.

#include <cstdint>
#include <functional>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/ui/Text.h"

class NumberStep : public engine::Component {
public:
    float DelaySet = 0.1f;
    float Delay = 0.0f;
    int Type = 0;
    engine::Ref<engine::Text> CurText;
    std::int64_t CurNumber = 0;
    std::int64_t TarNumber = 0;
    bool ischeckTared = true;

    const std::function<void()>& Tared() const { return tared_; }
    void SetTared(std::function<void()> tared) { tared_ = std::move(tared); }

    void SetToTar(std::int64_t number);

    void Start() override;
    void Update() override;

private:
    void Redraw();
    std::function<void()> tared_;
};
