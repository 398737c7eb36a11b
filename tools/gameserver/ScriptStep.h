#pragma once
// One thing the scripted responder does when its command arrives: send a message (an answer or a push, which
// look the same on the wire), stay silent, drop the connection, log the user out, or send a frame that is not
// a valid message. Before a session exists it may also answer a login with the login error, or give consent to
// the encryption handshake and then break it. Each step may wait before it happens, counted from the step before.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

class ScriptStep {
public:
    // LoginError answers the login request with the login error (code and text); BadHandshake consents to the
    // encryption handshake and then sends bytes that are no TLS record in place of the server's TLS greeting.
    // Answer lets the command be played and answered as usual (an arrival the script lets pass); Lost plays it as
    // usual and loses its answer on the way, after the server has stored what the command changed.
    enum class Kind { Message, Silence, Drop, Logout, Malformed, LoginError, BadHandshake, Answer, Lost };
    // What the message's parameter object holds.
    enum class Payload { None, Bytes, Text, ErrorBytes };

    Kind kind = Kind::Message;
    // Command text of the message; empty means the command that triggered the script.
    std::string command;
    Payload payload = Payload::None;
    // "b" bytes (Bytes), or the encoded Error message placed under "e" (ErrorBytes).
    std::vector<std::uint8_t> bytes;
    // The text of a Text step; it travels under "b" as a message whose field 1 is the text. The error text of a
    // LoginError step.
    std::string text;
    // The error code of a LoginError step.
    int code = DefaultLoginErrorCode;
    // The code and text of a scripted login error unless the script names them: the code of a refused credential.
    static constexpr int DefaultLoginErrorCode = 3;
    static constexpr const char* DefaultLoginErrorText = "the login was refused";
    double delaySeconds = 0.0;
    // The longest wait a step may have: a day is far beyond any scripted wait, and well inside what the timer's
    // clock counts (nanoseconds in 64 bits, about 292 years); a longer one does not convert to a timer wait.
    static constexpr double MaxDelaySeconds = 24.0 * 60 * 60;

    // The wait before the step as the server's timer takes it; delaySeconds must be 0 to MaxDelaySeconds.
    std::chrono::steady_clock::duration Delay() const;

    // A message whose "b" holds these bytes (zero bytes is an empty message, distinct from None).
    static ScriptStep Message(std::string command, std::vector<std::uint8_t> bytes, double delaySeconds = 0.0);
    // A message without "b".
    static ScriptStep Bare(std::string command, double delaySeconds = 0.0);
    // A message whose "b" holds one text value (the text answers of the pick commands).
    static ScriptStep Text(std::string command, std::string text, double delaySeconds = 0.0);
    // A message whose "e" holds the given encoded Error message.
    static ScriptStep Error(std::string command, std::vector<std::uint8_t> errorBytes, double delaySeconds = 0.0);
    // A message whose "e" holds an Error message with this text.
    static ScriptStep ErrorText(std::string command, const std::string& message, double delaySeconds = 0.0);
    static ScriptStep Fault(Kind kind, double delaySeconds = 0.0);
    // The login error with this code and text, in place of the login's answer.
    static ScriptStep LoginRefusal(int code, std::string message, double delaySeconds = 0.0);
};

}  // namespace gameserver
