/*
 * Does the rarer work behind the inline writers: growing the buffer, widening a length and handing
 * the bytes over. cur_ and end_ point into buffer_, so a resize has to set them again, and a
 * cursor from an earlier Reserve no longer holds after growth.
 */
#include "protocol/WireOutput.h"

#include <algorithm>

namespace ProtoMessage {

namespace {
constexpr std::size_t kInitialCapacity = 256;
}

WireOutput::WireOutput() {
    buffer_.resize(kInitialCapacity);
    cur_ = buffer_.data();
    end_ = cur_ + buffer_.size();
}

void WireOutput::Grow(std::size_t n) {
    const std::size_t used = Size();
    const std::size_t capacity = std::max(buffer_.size() * 2, used + n);
    buffer_.resize(capacity);
    cur_ = buffer_.data() + used;
    end_ = buffer_.data() + buffer_.size();
}

void WireOutput::WidenLength(std::size_t start, std::size_t length) {
    std::size_t lengthBytes = 1;
    // A length of 300 takes two bytes, so the payload moves up by one; 16384 takes three and moves
    // it by two.
    for (std::size_t v = length; v >= 0x80; v >>= 7) ++lengthBytes;
    const std::size_t extra = lengthBytes - 1;
    Reserve(extra);
    // Read after Reserve, which may have moved the buffer.
    std::uint8_t* base = buffer_.data();
    std::memmove(base + start + extra, base + start, length);
    PutVarint(base + start - 1, length);
    cur_ += extra;
}

std::vector<std::uint8_t> WireOutput::Take() {
    buffer_.resize(Size());
    std::vector<std::uint8_t> result = std::move(buffer_);
    buffer_.clear();
    cur_ = end_ = buffer_.data();
    return result;
}

}  // namespace ProtoMessage
