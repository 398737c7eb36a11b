#pragma once

#include <stdexcept>
#include <string>

namespace ProtoMessage {

// The one error that decoding protocol bytes raises: malformed wire data, a bool other than 0 or 1,
// or input beyond the decoder's limits. No partial message accompanies it.
class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const std::string& what) : std::runtime_error("protocol decode: " + what) {}
};

}  // namespace ProtoMessage
