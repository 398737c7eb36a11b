#pragma once
// Raised when bytes from the network do not form a valid frame or parameter object.

#include <stdexcept>
#include <string>

namespace realtime {

class WireError : public std::runtime_error {
public:
    explicit WireError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace realtime
