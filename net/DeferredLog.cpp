#include "net/DeferredLog.h"

#include "app/log/Debugger.h"

void DeferredLog::Warn(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
}

void DeferredLog::Flush() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        lines.swap(lines_);
    }
    for (const auto& line : lines) AppUtilities::Debugger::Warn(line);
}

void DeferredLog::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}
