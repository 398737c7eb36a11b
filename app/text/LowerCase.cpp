/*
 * Copies the text, then shifts ASCII capitals byte by byte, ignoring locale.
 */
#include "app/text/LowerCase.h"

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}
