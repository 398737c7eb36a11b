#pragma once
// Base64 of bytes (the standard alphabet, "A-Z a-z 0-9 + /", padded with "=" to a whole group of four), the one
// encoding every part of the build uses: the app's texts and stored records, the user log, the store's receipt
// signatures.
//
//   engine::Base64::Encode("fo")                           == "Zm8="
//   engine::Base64::Decode("Zm8=")                         == "fo"
//   engine::Base64::Decode("Zm9v\r\nZm8=", Spaces::Skipped) == "foofo"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Base64 {
public:
    // Whether spaces, tabs and line breaks between the characters are passed over or make the text invalid.
    enum class Spaces { Refused, Skipped };

    static std::string Encode(std::string_view bytes);
    // The bytes, or none when the text is not Base64: a character outside the alphabet, a length that is not a
    // whole number of groups of four, "=" anywhere but as the last one or two characters. The empty text is the
    // empty bytes.
    static std::optional<std::string> Decode(std::string_view text, Spaces spaces = Spaces::Refused);
};

}  // namespace engine
