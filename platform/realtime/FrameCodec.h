#pragma once
// Frames of the game-server connection: a four-byte big-endian length followed by that many bytes, which hold
// one parameter object. Both ends refuse frames above their size limit, so a peer can never make the other
// allocate more than the limit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/realtime/ParamObject.h"

namespace realtime {

class FrameCodec {
public:
    static constexpr std::size_t HeaderSize = 4;
    static constexpr std::size_t DefaultMaxFrameSize = 1024 * 1024;

    // The frame for one message. Throws WireError when the message is larger than maxFrameSize.
    static Bytes Encode(const ParamObject& message, std::size_t maxFrameSize = DefaultMaxFrameSize);

    // The body length announced by a header. Throws WireError when it is zero or above maxFrameSize.
    static std::size_t BodySize(std::span<const std::uint8_t, HeaderSize> header,
                                std::size_t maxFrameSize = DefaultMaxFrameSize);

    // The message held by a frame body; throws WireError when the body is not a parameter object.
    static ParamObjectPtr DecodeBody(std::span<const std::uint8_t> body);
};

}  // namespace realtime
