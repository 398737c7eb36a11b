/*
 * Hands the logger an owned copy of the name with the three numbers, written as a warning.
 */
#include "slots/engine/data/SaturatingSum.h"

#include <string>

#include "app/log/Debugger.h"

namespace SaturatingSum {

void LogClipped(std::string_view what, long long sum, long long add, long long kept) {
    AppUtilities::Debugger::Warn("{0}: {1} + {2} is out of range; kept at {3}", std::string(what), sum, add, kept);
}

}  // namespace SaturatingSum
