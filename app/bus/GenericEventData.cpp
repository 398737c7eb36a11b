/*
 * Keeps event arguments under lower-cased names, so storing and lookup ignore case.
 */
#include "app/bus/GenericEventData.h"

#include <utility>

#include "app/text/LowerCase.h"

void GenericEventData::AddArg(std::string_view argName, std::any arg) {
    // The first value wins: after "Bet", adding "bet" changes nothing.
    _argumentMap.try_emplace(ToLower(argName), std::move(arg));
}

std::any GenericEventData::GetArg(std::string_view argName) const {
    const auto it = _argumentMap.find(ToLower(argName));
    // An unknown name yields an empty any, without throwing.
    return it == _argumentMap.end() ? std::any() : it->second;
}

std::string GenericEventData::ToLower(std::string_view text) { return LowerCase(text); }
