// Our codec against the stock Protocol Buffers library's generated classes for the same schema: random
// messages of every type must encode to the same bytes, and each side must read the other's bytes to equal
// values, also with unrecognised fields and fields of the wrong wire type mixed in.

#include <random>
#include <string>

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "StockGlue.h"

using namespace ProtoMessage;
using protocol_test::Hex;
using protocol_test::Span;

namespace {

constexpr int kMessagesPerType = 150;

std::string StockBytes(const google::protobuf::Message& message) {
    std::string bytes;
    EXPECT_TRUE(message.SerializeToString(&bytes));
    return bytes;
}

TEST(Differential, RandomMessagesMatchTheStockLibrary) {
    std::mt19937_64 random(0x5107);
    for (int key = 0; key < kMessageTypeCount; ++key) {
        SCOPED_TRACE(MessageTypeName(key));
        for (int i = 0; i < kMessagesPerType; ++i) {
            const auto ours = StockGlue::RandomMessage(key, random);
            const auto stock = StockGlue::ToStock(*ours);
            const auto ourBytes = ProtoLoader::SerializeObject(*ours);
            const std::string stockBytes = StockBytes(*stock);
            ASSERT_EQ(Hex(ourBytes), Hex(Span(stockBytes))) << "message " << i;

            const auto readByUs = protocol_test::Decode(key, Span(stockBytes));
            ASSERT_TRUE(protocol_test::Same(*readByUs, *ours)) << "message " << i;

            const auto readByStock = StockGlue::NewStock(key);
            ASSERT_TRUE(readByStock->ParseFromArray(ourBytes.data(), static_cast<int>(ourBytes.size())));
            ASSERT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*readByStock, *stock)) << "message " << i;
        }
    }
}

// Fields that either side may not recognise: low tags with any wire type (so some land on known fields,
// some with the wrong wire type) and high tags that no message uses. Payloads are valid for any field kind.
std::string Noise(std::mt19937_64& random) {
    std::string out;
    const int count = static_cast<int>(random() % 4);
    for (int i = 0; i < count; ++i) {
        const std::uint32_t tag = random() % 3 == 0 ? 100 + random() % 2000 : 1 + random() % 50;
        static constexpr std::uint32_t kWireTypes[] = {0, 1, 2, 5};
        const std::uint32_t wireType = kWireTypes[random() % 4];
        for (std::uint32_t header = tag << 3 | wireType;; header >>= 7) {
            if (header < 0x80) {
                out += static_cast<char>(header);
                break;
            }
            out += static_cast<char>((header & 0x7F) | 0x80);
        }
        switch (wireType) {
        case 0: out += static_cast<char>(random() % 2); break;
        case 1: out += std::string("\x00\x00\x00\x00\x00\x00\xF8\x3F", 8); break;  // 1.5
        case 2: out += '\0'; break;
        default: out += std::string("\x01\x02\x03\x04", 4); break;
        }
    }
    return out;
}

TEST(Differential, UnrecognisedFieldsAreReadAndWrittenBackAlike) {
    std::mt19937_64 random(0x0DD);
    for (int key = 0; key < kMessageTypeCount; ++key) {
        SCOPED_TRACE(MessageTypeName(key));
        for (int i = 0; i < kMessagesPerType / 3; ++i) {
            const auto ours = StockGlue::RandomMessage(key, random);
            const auto body = ProtoLoader::SerializeObject(*ours);
            const std::string input = Noise(random) + std::string(body.begin(), body.end()) + Noise(random);

            const auto readByUs = protocol_test::Decode(key, Span(input));
            const auto readByStock = StockGlue::NewStock(key);
            ASSERT_TRUE(readByStock->ParseFromString(input));
            const auto ourBytes = ProtoLoader::SerializeObject(*readByUs);
            ASSERT_EQ(Hex(ourBytes), Hex(Span(StockBytes(*readByStock)))) << "input " << Hex(Span(input));
        }
    }
}

}  // namespace
