// The stored form of the user log: two random characters, then Base64 of the raw liblzf block.

#include <cerrno>
#include <chrono>
#include <random>
#include <vector>

#include <liblzf/lzf.h>

#include "app/text/ExtensionText.h"
#include "services/userlog/S3_UserLog_Manager.h"

// Draws each character from one random number: an even one gives a digit, an odd one a letter. For
// example 36 gives '6' (36 % 10) and 37 gives 'L' (37 % 26 = 11).
std::string S3_UserLog_Manager::UserLog_RandCharacters() {
    const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto low = static_cast<std::uint32_t>(ticks);
    std::minstd_rand random(low | (low >> 1));
    std::string text;
    for (int i = 0; i < UserLog_RandCharacters_Count; ++i) {
        const auto n = static_cast<std::uint32_t>(random());
        text += n % 2 == 0 ? static_cast<char>('0' + n % 10) : static_cast<char>('A' + n % 26);
    }
    return text;
}

std::string S3_UserLog_Manager::UserLog_Compress(const std::string& log) {
    if (log.empty()) return log;
    // liblzf's bound: a block of literals costs one byte in 32 more than its input.
    std::vector<char> out(log.size() + log.size() / 16 + 64);
    const unsigned size =
        lzf_compress(log.data(), static_cast<unsigned>(log.size()), out.data(), static_cast<unsigned>(out.size()));
    // lzf_compress reports 0 when the result does not fit the buffer; the caller then gets an
    // empty string without the two-character prefix.
    if (size == 0) return std::string();
    return UserLog_RandCharacters() + Extension::Base64Encode(std::string_view(out.data(), size));
}

// Undoes UserLog_Compress by dropping the prefix, decoding the Base64 and unpacking. Input that is
// too short, badly encoded or corrupt yields an empty string, so callers need no error handling.
std::string S3_UserLog_Manager::UserLog_Decompress(const std::string& log) {
    if (log.empty()) return log;
    if (log.size() <= static_cast<std::size_t>(UserLog_RandCharacters_Count)) return std::string();
    std::vector<std::uint8_t> packed;
    try {
        packed = Extension::Base64DecodeBytes(std::string_view(log).substr(UserLog_RandCharacters_Count));
    } catch (const std::exception&) {
        return std::string();
    }
    if (packed.empty()) return std::string();
    // The unpacked size is not stored, so it is guessed and doubled: 100 packed bytes try 464,
    // then 928, then 1856, up to DecodedMaxBytes.
    std::size_t capacity = packed.size() * 4 + 64;
    while (capacity <= DecodedMaxBytes) {
        std::vector<char> out(capacity);
        errno = 0;
        const unsigned size = lzf_decompress(packed.data(), static_cast<unsigned>(packed.size()), out.data(),
                                             static_cast<unsigned>(out.size()));
        if (size > 0) return std::string(out.data(), size);
        // Only E2BIG means the buffer was too small; any other error is bad data, which a larger
        // buffer would not cure.
        if (errno != E2BIG) return std::string();
        capacity *= 2;
    }
    return std::string();
}
