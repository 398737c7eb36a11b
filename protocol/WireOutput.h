#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ProtoMessage {

// Growable output buffer under the generated message writers.
// A writer reserves the most bytes a field can take, writes through the returned cursor and commits it.
// A length-delimited sub-message is written in place behind a one-byte length that EndLength widens when needed.
class WireOutput {
public:
    WireOutput();

    // Makes room for n more bytes and returns the write cursor.
    [[gnu::always_inline]] std::uint8_t* Reserve(std::size_t n) {
        if (static_cast<std::size_t>(end_ - cur_) < n) Grow(n);
        return cur_;
    }
    [[gnu::always_inline]] void Commit(std::uint8_t* cursor) { cur_ = cursor; }

    [[gnu::always_inline]] std::size_t Size() const { return static_cast<std::size_t>(cur_ - buffer_.data()); }

    // Writes the byte length of everything written since start into the placeholder byte at start - 1.
    [[gnu::always_inline]] void EndLength(std::size_t start) {
        const std::size_t length = Size() - start;
        if (length < 0x80) {
            buffer_[start - 1] = static_cast<std::uint8_t>(length);
            return;
        }
        WidenLength(start, length);
    }

    void PutBytes(const std::vector<std::uint8_t>& bytes) {
        if (bytes.empty()) return;
        std::uint8_t* p = Reserve(bytes.size());
        std::memcpy(p, bytes.data(), bytes.size());
        cur_ = p + bytes.size();
    }

    // The bytes written; the buffer is left empty.
    std::vector<std::uint8_t> Take();

    [[gnu::always_inline]] static std::uint8_t* PutVarint(std::uint8_t* p, std::uint64_t value) {
        while (value >= 0x80) {
            *p++ = static_cast<std::uint8_t>(value | 0x80);
            value >>= 7;
        }
        *p++ = static_cast<std::uint8_t>(value);
        return p;
    }

    [[gnu::always_inline]] static std::uint8_t* PutFixed64(std::uint8_t* p, std::uint64_t value) {
        for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
        return p + 8;
    }

    // Length and bytes of a text; the caller has reserved 10 + text.size() bytes.
    [[gnu::always_inline]] static std::uint8_t* PutString(std::uint8_t* p, const std::string& text) {
        p = PutVarint(p, text.size());
        if (!text.empty()) std::memcpy(p, text.data(), text.size());
        return p + text.size();
    }

private:
    void Grow(std::size_t n);
    void WidenLength(std::size_t start, std::size_t length);

    std::vector<std::uint8_t> buffer_;
    std::uint8_t* cur_ = nullptr;
    std::uint8_t* end_ = nullptr;
};

}  // namespace ProtoMessage
