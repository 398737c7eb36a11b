// Reading into an existing message (ProtoLoader::DeserializeInto): the result equals a new message read from the
// same bytes whatever the message held before, its storage is reused so that reading the same shape again
// allocates nothing, sub-messages held elsewhere are never written to, and a failed read leaves a new message.

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "StockGlue.h"
#include "protocol/DecodeError.h"

namespace {

// Allocations made through operator new on this thread while counting is on.
thread_local bool counting = false;
thread_local long allocations = 0;

}  // namespace

// The counting operator new and its operator delete, a matching pair over malloc and free; GCC warns when it
// inlines the pair around the standard allocator, which it takes for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace ProtoMessage;
using protocol_test::Bytes;
using protocol_test::Span;

namespace {

constexpr int kRoundsPerType = 40;

// An unknown field (number 5000, varint 1) that no message type has.
const std::string kUnknownField("\xC0\xB8\x02\x01", 4);

std::string Encoded(const Message& message) {
    const auto bytes = ProtoLoader::SerializeObject(message);
    return {bytes.begin(), bytes.end()};
}

// Three random messages one after the other: one message with longer lists and more sub-messages set (repeated
// sub-messages merge), so the message after it has lists to shrink and sub-messages to drop.
std::string Larger(int key, std::mt19937_64& random) {
    std::string bytes;
    for (int i = 0; i < 3; ++i) bytes += Encoded(*StockGlue::RandomMessage(key, random));
    return bytes;
}

TEST(ReuseDecode, OneReusedMessageReadsEveryInputAsANewMessageWould) {
    std::mt19937_64 random(0x2E05E);
    for (int key = 0; key < kMessageTypeCount; ++key) {
        SCOPED_TRACE(MessageTypeName(key));
        const auto reused = protocol_test::New(key);
        for (int round = 0; round < kRoundsPerType; ++round) {
            // Larger and smaller inputs alternate; some carry an unknown field, some are empty.
            std::string bytes = round % 2 == 0 ? Larger(key, random) : Encoded(*StockGlue::RandomMessage(key, random));
            if (round % 5 == 1) bytes += kUnknownField;
            if (round % 7 == 3) bytes.clear();
            protocol_test::DecodeInto(*reused, Span(bytes));
            ASSERT_TRUE(protocol_test::Same(*reused, *protocol_test::Decode(key, Span(bytes)))) << "round " << round;
        }
    }
}

// As a server writes them: each sub-message at most once. (A sub-message that occurs twice in one input is
// merged by the second occurrence, which reads as into a new message and may allocate.)
TEST(ReuseDecode, ReadingTheSameShapeAgainAllocatesNothing) {
    std::mt19937_64 random(0xA110C);
    for (int key = 0; key < kMessageTypeCount; ++key) {
        SCOPED_TRACE(MessageTypeName(key));
        for (int sample = 0; sample < 5; ++sample) {
            const std::string bytes = Encoded(*StockGlue::RandomMessage(key, random));
            const auto reused = protocol_test::New(key);
            protocol_test::DecodeInto(*reused, Span(bytes));
            counting = true;
            allocations = 0;
            protocol_test::DecodeInto(*reused, Span(bytes));
            counting = false;
            EXPECT_EQ(allocations, 0) << "sample " << sample;
        }
    }
}

TEST(ReuseDecode, SubMessagesHeldElsewhereAreLeftAsTheyWere) {
    // machine_info {id 1, name "first"}, machine_info {id 2, name "second"}, user_info {name "old"}
    const auto before =
        Bytes("0A 09 08 01 12 05 66 69 72 73 74  0A 0A 08 02 12 06 73 65 63 6F 6E 64  3A 05 0A 03 6F 6C 64");
    // machine_info {id 3}, machine_info {id 4}, user_info {name "new"}
    const auto after = Bytes("0A 02 08 03  0A 02 08 04  3A 05 0A 03 6E 65 77");
    JoinZoneResp zone;
    ProtoLoader::DeserializeInto(zone, before);
    const auto heldUser = zone.user_info;
    const auto heldMachine = zone.machine_info[0];
    const MachineInfo* unheldMachine = zone.machine_info[1].get();

    ProtoLoader::DeserializeInto(zone, after);
    EXPECT_TRUE(zone == *ProtoLoader::DeserializeObject<JoinZoneResp>(after));
    EXPECT_NE(zone.user_info, heldUser);
    EXPECT_EQ(heldUser->name, "old");
    EXPECT_NE(zone.machine_info[0], heldMachine);
    EXPECT_EQ(heldMachine->id, 1);
    EXPECT_EQ(heldMachine->name, "first");
    EXPECT_EQ(zone.machine_info[1].get(), unheldMachine) << "a sub-message nothing else holds is read into";
}

TEST(ReuseDecode, AFailedReadLeavesANewMessageAndFailsAsANewReadDoes) {
    // Inputs that fail deep inside, after parts of the message have been read into the kept storage.
    std::mt19937_64 random(0xFA11);
    const struct {
        int key;
        const char* tail;
    } cases[] = {
        {JoinZoneResp::kMessageKey, "3A 02 0A 05 61 62 63 64 65"},
        {JoinZoneResp::kMessageKey, "0A 02 08"},
        {JoinRoomResp::kMessageKey, "B2 02 02 18 02"},
        {SpinResp::kMessageKey, "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(MessageTypeName(c.key));
        const auto tail = Bytes(c.tail);
        std::string bytes = Larger(c.key, random);
        const auto reused = protocol_test::Decode(c.key, Span(bytes));
        bytes = Encoded(*StockGlue::RandomMessage(c.key, random)) + std::string(tail.begin(), tail.end());
        EXPECT_THROW(protocol_test::Decode(c.key, Span(bytes)), DecodeError);
        EXPECT_THROW(protocol_test::DecodeInto(*reused, Span(bytes)), DecodeError);
        EXPECT_TRUE(protocol_test::Same(*reused, *protocol_test::New(c.key)));
    }
}

TEST(ReuseDecode, TheMemoryBudgetHoldsForReadsIntoAMessage) {
    std::vector<std::uint8_t> entries;
    for (int i = 0; i < 2'000'000; ++i) entries.insert(entries.end(), {0x0A, 0x00});
    InboxMessageResp inbox;
    ProtoLoader::DeserializeInto(inbox, std::span(entries).first(20'000));
    ASSERT_EQ(inbox.messages.size(), 10'000u);
    EXPECT_THROW(ProtoLoader::DeserializeInto(inbox, entries), DecodeError);
    EXPECT_TRUE(inbox.messages.empty());
}

}  // namespace
