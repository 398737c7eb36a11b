#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessageTypes.h"
#include "protocol/ProtoMessages.h"

namespace protocol_test {

inline std::vector<std::uint8_t> Bytes(const std::string& hex) {
    std::vector<std::uint8_t> out;
    int high = -1;
    for (const char c : hex) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else
            continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

inline std::string Hex(std::span<const std::uint8_t> bytes) {
    std::string out;
    char buf[4];
    for (const auto b : bytes) {
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", b);
        out += buf;
    }
    return out;
}

inline std::span<const std::uint8_t> Span(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Decodes bytes as the message type of the key.
std::shared_ptr<ProtoMessage::Message> Decode(int key, std::span<const std::uint8_t> bytes);

// Decodes bytes into an existing message of any type, replacing its contents (ProtoLoader::DeserializeInto).
void DecodeInto(ProtoMessage::Message& message, std::span<const std::uint8_t> bytes);

// A new message of the key's type.
std::shared_ptr<ProtoMessage::Message> New(int key);

// Deep equality of two messages of any type.
bool Same(const ProtoMessage::Message& a, const ProtoMessage::Message& b);

}  // namespace protocol_test
