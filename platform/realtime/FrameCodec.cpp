#include "platform/realtime/FrameCodec.h"

#include <string>

#include "platform/realtime/WireError.h"

namespace realtime {

Bytes FrameCodec::Encode(const ParamObject& message, std::size_t maxFrameSize) {
    const Bytes body = message.ToBinary();
    if (body.size() > maxFrameSize) {
        throw WireError("message of " + std::to_string(body.size()) + " bytes exceeds the frame limit of " +
                        std::to_string(maxFrameSize));
    }
    Bytes frame;
    frame.reserve(HeaderSize + body.size());
    const auto size = static_cast<std::uint32_t>(body.size());
    for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<std::uint8_t>(size >> shift));
    frame.insert(frame.end(), body.begin(), body.end());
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
