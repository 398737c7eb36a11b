/*
 * Supplies plain double addition and subtraction to generic code such as Extension's Sum.
 */
#pragma once
// Arithmetic policy for double-precision numbers.

#include "app/text/ICalc.h"

class DoubleCalc final : public ICalc<double> {
public:
    double Add(double a, double b) const override { return a + b; }
    double Sub(double a, double b) const override { return a - b; }
};
