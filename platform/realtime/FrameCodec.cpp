/*
 * Turns a message into a length-prefixed frame and back. Encode builds header and body in one
 * buffer; a reader passes the four header bytes to BodySize first, then gives DecodeBody the body
 * once that many bytes have arrived.
 */
#include "platform/realtime/FrameCodec.h"

#include <string>

#include "platform/realtime/WireError.h"

namespace realtime {

Bytes FrameCodec::Encode(const ParamObject& message, std::size_t maxFrameSize) {
    // The body is written behind room for the header, which then goes in front of it.
    Bytes frame = message.ToBinary(HeaderSize);
    const std::size_t bodySize = frame.size() - HeaderSize;
    // The limit counts the body alone, so a whole frame may be four bytes longer.
    if (bodySize > maxFrameSize) {
        throw WireError("message of " + std::to_string(bodySize) + " bytes exceeds the frame limit of " +
                        std::to_string(maxFrameSize));
    }
    const auto size = static_cast<std::uint32_t>(bodySize);
    // Highest byte first: a body of 300 bytes gets the header 0, 0, 1, 44, which BodySize folds
    // back as 1 * 256 + 44.
    for (std::size_t i = 0; i < HeaderSize; ++i)
        frame[i] = static_cast<std::uint8_t>(size >> (8 * (HeaderSize - 1 - i)));
    return frame;
}

std::size_t FrameCodec::BodySize(std::span<const std::uint8_t, HeaderSize> header, std::size_t maxFrameSize) {
    std::uint32_t size = 0;
    for (std::uint8_t b : header) size = (size << 8) | b;
    if (size == 0) throw WireError("empty frame");
    if (size > maxFrameSize) {
        throw WireError("frame of " + std::to_string(size) + " bytes exceeds the limit of " +
                        std::to_string(maxFrameSize));
    }
    return size;
}

ParamObjectPtr FrameCodec::DecodeBody(std::span<const std::uint8_t> body) { return ParamObject::FromBinary(body); }

}  // namespace realtime
