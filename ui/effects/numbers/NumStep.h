#pragma once
// A ramped counter on a text (see RampedCounter.h): the text by Type is Prefix + form + Suffix, the form being
// 1 Extension::ToString_12 (whole below 10^12), 2 ToString_6 (whole below 10^6), 3 ToString_3 with "0.##",
// otherwise the grouped whole number. Text_Format is taken from the component's own object when it starts.

#include <functional>
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Text.h"
#include "ui/effects/numbers/RampedCounter.h"

class NumStep : public RampedCounter {
public:
    float Delay_Start = 0.2f;
    std::string Prefix;
    std::string Suffix;
    engine::Ref<engine::Text> Text_Format;

    const std::function<void()>& OnComplete() const { return onComplete_; }
    void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

    // The form of a value by Type, shared with NumSprStep.
    static std::string FormText(std::int64_t value, int type);

    void Start() override;

protected:
    float FirstWait() const override { return Delay_Start; }
    void Redraw() override;
    void RaiseComplete() override;
    virtual std::string Decorate(const std::string& form) const { return Prefix + form + Suffix; }

private:
    std::function<void()> onComplete_;
};

// As NumStep, without a suffix.
class NumSprStep : public NumStep {
protected:
    std::string Decorate(const std::string& form) const override { return Prefix + form; }
};
