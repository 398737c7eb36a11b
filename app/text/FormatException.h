#pragma once
// Raised when a text is not in the form asked for: a number that does not parse, text that is not Base64.

#include <stdexcept>
#include <string>

class FormatException : public std::runtime_error {
public:
    explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};
