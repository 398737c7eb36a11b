// Fuzzes the user log's stored form and its masking: decoding any file gives a text (empty for a damaged one)
// that encodes and decodes back to itself, and a masked line never keeps a value after a "giftcode" key.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/userlog/S3_UserLog_Manager.h"

namespace {

// Whether a "giftcode" key in the text is followed (past its separators) by anything but "***".
bool KeepsACode(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t at = lower.find("giftcode"); at != std::string::npos; at = lower.find("giftcode", at + 1)) {
        std::size_t value = at + 8;
        while (value < text.size() && std::string(" =:\"'").find(text[value]) != std::string::npos) ++value;
        if (value < text.size() && text.compare(value, 3, "***") != 0 &&
            (std::isalnum(static_cast<unsigned char>(text[value])) || text[value] == '-' || text[value] == '_'))
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    const std::string text = S3_UserLog_Manager::UserLog_Decompress(input);
    if (!text.empty() && S3_UserLog_Manager::UserLog_Decompress(S3_UserLog_Manager::UserLog_Compress(text)) != text)
        std::abort();
    if (S3_UserLog_Manager::UserLog_Decompress(S3_UserLog_Manager::UserLog_Compress(input)) != input) std::abort();

    if (KeepsACode(S3_UserLog_Manager::MaskSecrets(input))) std::abort();
    return 0;
}
