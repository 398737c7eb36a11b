#include "app/bus/GenericEventData.h"

#include <utility>

void GenericEventData::AddArg(std::string_view argName, std::any arg) {
    _argumentMap.try_emplace(ToLower(argName), std::move(arg));
}

std::any GenericEventData::GetArg(std::string_view argName) const {
    const auto it = _argumentMap.find(ToLower(argName));
    return it == _argumentMap.end() ? std::any() : it->second;
}

std::string GenericEventData::ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}
