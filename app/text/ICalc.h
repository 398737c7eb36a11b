#pragma once
// An arithmetic policy for generic sums (Extension::Sum): addition and subtraction in one type.

template <class T>
class ICalc {
public:
    virtual ~ICalc() = default;
    virtual T Add(T a, T b) const = 0;
    virtual T Sub(T a, T b) const = 0;
};
