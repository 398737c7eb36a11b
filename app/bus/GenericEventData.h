#pragma once
// Named arguments of any type. Names are case-insensitive (kept lower-cased) and the first value given for a name
// wins: later values under the same name are ignored.

#include "app/bus/IEventData.h"

#include <any>
#include <map>
#include <string>
#include <string_view>

class GenericEventData : public IEventData {
public:
    std::map<std::string, std::any> _argumentMap;

    void AddArg(std::string_view argName, std::any arg);

    // The value stored under the name, or an empty value when there is none.
    std::any GetArg(std::string_view argName) const;

    // The value stored under the name as T, or T's zero value when there is none. A value of another type throws
    // std::bad_any_cast.
    template <class T>
    T GetArg(std::string_view argName) const {
        const auto it = _argumentMap.find(ToLower(argName));
        if (it == _argumentMap.end()) return T{};
        return std::any_cast<T>(it->second);
    }

private:
    static std::string ToLower(std::string_view text);
};
