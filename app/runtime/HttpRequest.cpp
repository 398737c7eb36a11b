/*
 * Creates a request with a fresh random id, the key under which Http's table holds it.
 */
#include "app/runtime/HttpRequest.h"

#include <mutex>
#include <random>

HttpRequest::HttpRequest() : Id(NewGuid()) {}

std::string HttpRequest::NewGuid() {
    // One generator serves all requests, and the lock keeps two threads from advancing it at the
    // same time.
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t high = 0, low = 0;
    {
        std::lock_guard lock(mutex);
        high = generator();
        low = generator();
    }
    // Version 4 (random), variant 1.
    high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    // Writes the highest digit first and keeps leading zeros: 0x1a in four digits gives "001a".
    auto put = [&](std::uint64_t value, int nibbles) {
        for (int i = nibbles - 1; i >= 0; --i) out.push_back(digits[(value >> (4 * i)) & 15]);
    };
    put(high >> 32, 8);
    out.push_back('-');
    put((high >> 16) & 0xFFFF, 4);
    out.push_back('-');
    put(high & 0xFFFF, 4);
    out.push_back('-');
    put(low >> 48, 4);
    out.push_back('-');
    put(low & 0xFFFFFFFFFFFFULL, 12);
    return out;
}
