#pragma once
// Whether a rewarded video is available and where it was last watched.

#include "app/bus/IEventData.h"

#include <optional>
#include <string>

class BonusVideoEventData : public IEventData {
public:
    bool IsVideoAvailable = false;
    bool IsVideoViewed = false;
    std::optional<std::string> VideoViewedPlace;
};
