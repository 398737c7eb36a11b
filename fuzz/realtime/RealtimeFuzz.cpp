// Fuzzes the game socket's reading side as FramedStream drives it: the input is the byte stream of a connection,
// read as header, body, header, body... Every header either gives a body length within the limit or throws
// WireError (which ends the connection), and every body either decodes or throws WireError. A decoded object
// must write bytes that read back to an object writing the same bytes, and those bytes must frame again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/realtime/FrameCodec.h"
#include "platform/realtime/ParamObject.h"
#include "platform/realtime/WireError.h"

namespace {

// A small frame limit lets the fuzzer reach the refusal of a long frame with short inputs.
constexpr std::size_t kMaxFrameSize = 8192;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> stream(data, size);
    while (stream.size() >= realtime::FrameCodec::HeaderSize) {
        std::size_t body = 0;
        try {
            body = realtime::FrameCodec::BodySize(stream.first<realtime::FrameCodec::HeaderSize>(), kMaxFrameSize);
        } catch (const realtime::WireError&) {
            return 0;
        }
        if (body == 0 || body > kMaxFrameSize) std::abort();
        stream = stream.subspan(realtime::FrameCodec::HeaderSize);
        if (stream.size() < body) return 0;  // the connection waits for the rest
        realtime::ParamObjectPtr message;
        try {
            message = realtime::FrameCodec::DecodeBody(stream.first(body));
        } catch (const realtime::WireError&) {
            return 0;
        }
        if (!message) std::abort();
        (void)message->ToText();
        const realtime::Bytes written = message->ToBinary();
        const realtime::ParamObjectPtr again = realtime::ParamObject::FromBinary(written);  // our own bytes
        if (!again || again->ToBinary() != written) std::abort();
        (void)realtime::FrameCodec::Encode(*message);
        stream = stream.subspan(body);
    }
    return 0;
}
