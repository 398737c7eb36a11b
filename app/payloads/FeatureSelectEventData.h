#pragma once
// The server's answer to a feature selection.

#include "app/bus/IEventData.h"

#include <optional>
#include <string>

class FeatureSelectEventData : public IEventData {
public:
    std::optional<std::string> Result_N;
};
