#include "app/log/ILogContext.h"

#include <chrono>

#include "app/services/IClientState.h"
#include "app/services/ServiceSlot.h"

bool ILogContext::IsDebugLog() const { return ServiceSlot<IClientState>::Get().IsDebugLog(); }

std::tm ILogContext::LocalTime() const {
    std::tm now{};
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    localtime_r(&seconds, &now);
    return now;
}
