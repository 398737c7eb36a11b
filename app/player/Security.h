#pragma once
// The app's reversible text encoding of stored records: "L1" followed by the Base64 of the text's bytes.
// Decrypt(Encrypt(s)) == s for any text, and the encoded text holds only characters that the preferences store
// keeps unchanged. It keeps stored records from being read or edited by eye; it is an encoding, not a protection
// of secrets, and no secret is stored with it.

#include <optional>
#include <string>
#include <string_view>

class Security {
public:
    static std::string Encrypt(std::string_view text);
    // The original text; none when `text` is not something Encrypt made.
    static std::optional<std::string> Decrypt(std::string_view text);
};
