/*
 * Builds script steps: each factory starts from a default step and sets just the fields its kind
 * or payload uses. Nothing is checked here, delays included.
 */
#include "tools/gameserver/ScriptStep.h"

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"

namespace gameserver {

// The cast drops what is finer than the clock's tick; with a nanosecond clock 1.5 seconds becomes
// 1,500,000,000 ticks.
std::chrono::steady_clock::duration ScriptStep::Delay() const {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(delaySeconds));
}

ScriptStep ScriptStep::Message(std::string command, std::vector<std::uint8_t> bytes, double delaySeconds) {
    ScriptStep s;
    s.command = std::move(command);
    s.payload = Payload::Bytes;
    s.bytes = std::move(bytes);
    s.delaySeconds = delaySeconds;
    return s;
}

// The payload stays None, which is what sets this apart from Message with zero bytes.
ScriptStep ScriptStep::Bare(std::string command, double delaySeconds) {
    ScriptStep s;
    s.command = std::move(command);
    s.delaySeconds = delaySeconds;
    return s;
}

ScriptStep ScriptStep::Text(std::string command, std::string text, double delaySeconds) {
    ScriptStep s;
    s.command = std::move(command);
    s.payload = Payload::Text;
    s.text = std::move(text);
    s.delaySeconds = delaySeconds;
    return s;
}

ScriptStep ScriptStep::Error(std::string command, std::vector<std::uint8_t> errorBytes, double delaySeconds) {
    ScriptStep s;
    s.command = std::move(command);
    s.payload = Payload::ErrorBytes;
    s.bytes = std::move(errorBytes);
    s.delaySeconds = delaySeconds;
    return s;
}

// Encodes the text first, so the step is the same as one made by Error from ready bytes.
ScriptStep ScriptStep::ErrorText(std::string command, const std::string& message, double delaySeconds) {
    ProtoMessage::Error error;
    error.message = message;
    return Error(std::move(command), ProtoLoader::SerializeObject(error), delaySeconds);
}

ScriptStep ScriptStep::Fault(Kind kind, double delaySeconds) {
    ScriptStep s;
    s.kind = kind;
    s.delaySeconds = delaySeconds;
    return s;
}

// Takes code and text as given: an empty message stays empty, without falling back to
// DefaultLoginErrorText.
ScriptStep ScriptStep::LoginRefusal(int code, std::string message, double delaySeconds) {
    ScriptStep s = Fault(Kind::LoginError, delaySeconds);
    s.code = code;
    s.text = std::move(message);
    return s;
}

}  // namespace gameserver
