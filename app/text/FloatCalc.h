#pragma once
// Arithmetic policy for single-precision numbers.

#include "app/text/ICalc.h"

class FloatCalc final : public ICalc<float> {
public:
    float Add(float a, float b) const override { return a + b; }
    float Sub(float a, float b) const override { return a - b; }
};
